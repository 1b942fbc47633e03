// Builds the shipped files of the program folder from the sources in data/.
//
//   nuca-datatool stage DATA_DIR PROGRAM_DIR
//
// Texts in data/ are UTF-8 under version control; the program reads GBK with CR LF lines.

#include "base/Gbk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(const QString& text) {
    std::fprintf(stderr, "nuca-datatool: %s\n", text.toUtf8().constData());
    return 1;
}

// UTF-8 text file -> GBK with CR LF line ends. Refuses characters without a GBK form.
bool writeGbkText(const QString& source, const QString& target, QString* error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + source;
        return false;
    }
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    auto bytes = base::encodeGbk(text);
    if (!bytes) {
        *error = source + QStringLiteral(": text that has no GBK form");
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size() || !out.commit()) {
        *error = QStringLiteral("cannot write ") + target;
        return false;
    }
    return true;
}

int stage(const QString& dataDir, const QString& programDir) {
    QDir program(programDir);
    // The folders an installation has from the start; Working, Temp_ and UpDate are made at run time.
    for (const char* folder : {"UserFile", "SdbFile", "CYLib", "PrintFiles"}) {
        if (!program.mkpath(QString::fromLatin1(folder))) {
            return fail(QStringLiteral("cannot create ") + program.filePath(QString::fromLatin1(folder)));
        }
    }
    QString error;
    if (!writeGbkText(dataDir + QStringLiteral("/Options.ini"), program.filePath(QStringLiteral("Options.ini")), &error)) {
        return fail(error);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("stage")) return stage(args.at(2), args.at(3));
    std::fprintf(stderr, "usage: nuca-datatool stage DATA_DIR PROGRAM_DIR\n");
    return 2;
}
