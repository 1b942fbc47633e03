/*
 * Installs the Chinese Qt translation from the program's translations folder, or else from Qt's
 * translations path, stopping at the first that loads and installs.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

QTranslator* installChineseQtTexts(QCoreApplication& application, const QString& programFolder) {
    const QStringList folders = {QDir(programFolder).filePath(QStringLiteral("translations")),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(&application);
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder) &&
            QCoreApplication::installTranslator(translator)) {
            return translator;
        }
        // Failed attempts are deleted, so they do not linger as children of the application.
        delete translator;
    }
    return nullptr;
}

}  // namespace app
