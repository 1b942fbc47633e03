// Builds the setup program at build time: the bare installer followed by the payload of the
// staged program folder, the uninstaller and the installer's texts.
//   nucaq-payload PROGRAM_DIR TEXTS_DIR UNINSTALL BARE_SETUP WORK_DIR OUTPUT [OBJCOPY]
// With OBJCOPY the programs are carried without their debugging information (a twentieth of
// their size); the stripped copies go into WORK_DIR, where they take the place of the staged
// ones. Afterwards the program folder as the installer lays it out can be staged for a system
// package:
//   nucaq-payload --stage PROGRAM_DIR WORK_DIR OUTPUT_DIR
#include "installer/PayloadBuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() == 5 && a.at(1) == QLatin1String("--stage")) {
        QString error;
        if (!installer::stageFolder(a.at(2), a.at(3), a.at(4), &error)) {
            std::fprintf(stderr, "nucaq-payload: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (a.size() != 7 && a.size() != 8) {
        std::fprintf(stderr,
                     "usage: nucaq-payload PROGRAM_DIR TEXTS_DIR UNINSTALL BARE_SETUP WORK_DIR "
                     "OUTPUT [OBJCOPY]\n");
        return 2;
    }
    const QString objcopy = a.size() == 8 ? a.at(7) : QString();
    const QString work = a.at(5);
    QDir(work).removeRecursively();
    if (!QDir().mkpath(work)) {
        std::fprintf(stderr, "nucaq-payload: cannot create %s\n", qPrintable(work));
        return 1;
    }
    QStringList copies;
    for (const QString& text : QDir(a.at(2)).entryList(QDir::Files))
        copies << a.at(2) + QLatin1Char('/') + text;
    copies << a.at(3);
    for (const QString& from : copies) {
        const QString to = work + QLatin1Char('/') + QFileInfo(from).fileName();
        if (!QFile::copy(from, to)) {
            std::fprintf(stderr, "nucaq-payload: cannot copy %s\n", qPrintable(from));
            return 1;
        }
    }
    QString head = a.at(4);
    if (!objcopy.isEmpty()) {
        // The programs at the top of the program folder, the uninstaller and the setup itself.
        QStringList programs = {work + QStringLiteral("/") + QFileInfo(a.at(3)).fileName()};
        for (const QFileInfo& f : QDir(a.at(1)).entryInfoList(QDir::Files | QDir::Executable))
            if (f.suffix().isEmpty())
                programs << f.absoluteFilePath();
        head = QDir(QDir(work).filePath(QStringLiteral("..")))
                   .absoluteFilePath(QStringLiteral("nucaqSetup-stripped"));
        QList<std::pair<QString, QString>> strips = {{a.at(4), head}};
        for (const QString& p : programs)
            strips.append({p, work + QLatin1Char('/') + QFileInfo(p).fileName()});
        for (const auto& [from, to] : strips) {
            if (QProcess::execute(objcopy, {QStringLiteral("--strip-debug"), from, to}) != 0) {
                std::fprintf(stderr, "nucaq-payload: cannot strip %s\n", qPrintable(from));
                return 1;
            }
        }
    }
    QString error;
    if (!installer::buildPayload(a.at(1), work, head, a.at(6), &error)) {
        std::fprintf(stderr, "nucaq-payload: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
