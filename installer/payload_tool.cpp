// Builds the setup program at build time: the bare installer followed by the payload of the
// staged program folder, the uninstaller and the installer's texts.
//   nucaq-payload PROGRAM_DIR TEXTS_DIR UNINSTALL BARE_SETUP WORK_DIR OUTPUT
#include "installer/PayloadBuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() != 7) {
        std::fprintf(stderr,
                     "usage: nucaq-payload PROGRAM_DIR TEXTS_DIR UNINSTALL BARE_SETUP WORK_DIR "
                     "OUTPUT\n");
        return 2;
    }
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
    QString error;
    if (!installer::buildPayload(a.at(1), work, a.at(4), a.at(6), &error)) {
        std::fprintf(stderr, "nucaq-payload: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
