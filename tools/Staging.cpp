/*
 * Fills a program folder from the data folder in a fixed order. It creates the starting folders,
 * converts Options.ini and the eight quick-entry lists from UTF-8 into GBK with CR LF, copies the
 * help, guideline and picture files unchanged, and then writes the shipped tables through
 * writeShippedTables. The first failure returns and leaves the earlier steps done.
 */
#include "Staging.h"

#include "SdbTables.h"
#include "base/FileNames.h"
#include "base/Gbk.h"
#include "base/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace datatool {

store::Status writeGbkText(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return store::Status::failure(store::ErrorCode::NotFound,
                                      source + QStringLiteral(": cannot read the file"));
    }
    QString text = QString::fromUtf8(in.readAll());
    // Line ends are first folded to LF so that both LF and CR LF input end up as a single CR LF.
    // For example, "a\r\nb\n" becomes "a\r\nb\r\n" instead of getting a doubled CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const auto bytes = base::encodeGbk(text);
    if (!bytes) {
        return store::Status::failure(store::ErrorCode::InvalidValue,
                                      source + QStringLiteral(": text that has no GBK form"));
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or a failed commit leaves any old target in place.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size() || !out.commit())
        return store::Status::failure(store::ErrorCode::Io,
                                      QStringLiteral("cannot write ") + target);
    return store::Status();
}

store::Status stageProgramFolder(const QString& dataDir, const QString& programDir) {
    namespace names = base::names;
    const base::ProgramFolder folder(programDir);
    // The folders an installation has from the start; Working, Temp_ and UpDate are made at
    // run time.
    for (const QString& name :
         {names::kUserFile, names::kSdbFile, names::kCYLib, names::kPrintFiles}) {
        const QString path = folder.path(name);
        // mkpath also succeeds when the folder already exists, so staging into an existing
        // installation carries on.
        if (!QDir().mkpath(path)) {
            return store::Status::failure(store::ErrorCode::Io,
                                          QStringLiteral("cannot create ") + path);
        }
    }
    if (auto s = writeGbkText(QDir(dataDir).filePath(names::kOptionsIni),
                              folder.path(names::kOptionsIni));
        !s) {
        return s;
    }
    // The help page, the guideline texts and the pictures of the working-mode button, copied as
    // they are.
    const QDir data(dataDir);
    const struct {
        QString source;
        QString target;
    } copies[] = {
        {QStringLiteral("help/YyHelp.html"), QStringLiteral("YyHelp.html")},
        {QStringLiteral("guidelines/Sszn01.html"), names::kGuidelinesGeneral},
        {QStringLiteral("guidelines/Sszn02.html"), names::kGuidelinesPagoda},
        {QStringLiteral("guidelines/Sszn03.html"), names::kGuidelinesGroups},
        {QStringLiteral("images/Move1.BMP"), QStringLiteral("SdbFile/Image/Move1.BMP")},
        {QStringLiteral("images/Move2.BMP"), QStringLiteral("SdbFile/Image/Move2.BMP")},
    };
    for (const auto& c : copies) {
        const QString target = folder.path(c.target);
        // QFile::copy does not overwrite an existing file, so the old target is removed first. The
        // parent folder is created because a target such as SdbFile/Image may not exist yet.
        QFile::remove(target);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !QFile::copy(data.filePath(c.source), target)) {
            return store::Status::failure(store::ErrorCode::Io,
                                          QStringLiteral("cannot copy ") + c.source);
        }
    }
    // The quick-entry lists as installed; the user's additions go into these files.
    for (int n = 1; n <= 8; ++n) {
        const QString file = QStringLiteral("QLr%1.txt").arg(n);
        if (auto s = writeGbkText(data.filePath(QStringLiteral("quicklists/") + file),
                                  folder.path(names::kSdbFile + QLatin1Char('/') + file));
            !s) {
            return s;
        }
    }
    return writeShippedTables(programDir);
}

}  // namespace datatool
