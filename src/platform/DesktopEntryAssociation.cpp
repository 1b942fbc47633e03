/*
 * Registers the document extensions with a freedesktop desktop by writing files below one data
 * folder. registerExtension writes a shared-mime-info package for the one extension. It then
 * rewrites the single desktop entry, which lists the types of all extensions in kExtensions, and
 * may start the cache tools. isRegistered reads the same two files back: both must exist and the
 * entry's MimeType line must name the type. The path and type helpers all go through
 * bareExtension, so ".Uca", "uca" and ".UCA" name the same files and type.
 */
#include "platform/DesktopEntryAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

namespace platform {

namespace {

// Both document types are listed in the one desktop entry: the program opens either.
const QStringList kExtensions = {QStringLiteral(".Uca"), QStringLiteral(".Ybq")};

// Lowercases and drops one leading dot: ".Ybq" gives "ybq".
QString bareExtension(const QString& extension) {
    QString e = extension.toLower();
    if (e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    return e;
}

// Exec= quoting as freedesktop desktop entries require it.
QString quotedForExec(const QString& path) {
    // Traced for /opt/a$b: the loop gives /opt/a\$b, no '%' is there, the backslash is then
    // doubled to /opt/a\\$b, and the result is wrapped in double quotes.
    QString q = path;
    // The backslash comes first in the list, so the backslashes added for the other characters are
    // not escaped a second time by this loop.
    for (const QChar c : {QLatin1Char('\\'), QLatin1Char('"'), QLatin1Char('`'), QLatin1Char('$')})
        q.replace(c, QStringLiteral("\\") + c);
    // A literal '%' must be doubled, and a backslash is escaped once more in a string value.
    q.replace(QLatin1Char('%'), QStringLiteral("%%"));
    q.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Creates any missing parent folders, then writes through QSaveFile, which replaces the target
// only on commit. A failed or short write therefore leaves any existing file as it was.
bool writeWhole(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// Any extension other than ybq gets the diet record comments.
QByteArray mimePackage(const QString& extension) {
    const QString e = bareExtension(extension);
    const QString text =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"%1\">\n"
            "    <comment>Nuvora %2</comment>\n"
            "    <comment xml:lang=\"zh_CN\">%3</comment>\n"
            "    <glob pattern=\"*.%4\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n")
            .arg(DesktopEntryAssociation::mimeType(extension),
                 e == QLatin1String("ybq") ? QStringLiteral("nutrition label")
                                           : QStringLiteral("diet record"),
                 e == QLatin1String("ybq") ? QStringLiteral("Nuvora 营养标签文件")
                                           : QStringLiteral("Nuvora 膳食计算文件"),
                 e);
    return text.toUtf8();
}

// Lists every type in kExtensions, whichever extension is being registered, so rewriting the entry
// for one extension keeps the others listed. %f hands the opened file's path to the program.
QByteArray desktopEntry(const QString& programFile) {
    QStringList types;
    for (const QString& e : kExtensions) types << DesktopEntryAssociation::mimeType(e);
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Nuvora\n"
                             "Name[zh_CN]=Nuvora 营养计算\n"
                             "Comment=Diet record and nutrition analysis\n"
                             "Comment[zh_CN]=膳食记录与营养分析\n"
                             "Exec=%1 %f\n"
                             "Terminal=false\n"
                             "Categories=Office;Education;\n"
                             "MimeType=%2;\n")
                             .arg(quotedForExec(programFile), types.join(QLatin1Char(';')));
    return text.toUtf8();
}

}  // namespace

DesktopEntryAssociation::DesktopEntryAssociation(QString dataHome, bool refreshCaches)
    : dataHome_(std::move(dataHome)), refreshCaches_(refreshCaches) {}

QString DesktopEntryAssociation::defaultDataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString DesktopEntryAssociation::execQuoted(const QString& path) {
    return quotedForExec(path);
}

QString DesktopEntryAssociation::mimeType(const QString& extension) {
    return QStringLiteral("application/x-nuvora-") + bareExtension(extension);
}

QString DesktopEntryAssociation::mimePackagePath(const QString& extension) const {
    return dataHome_ + QStringLiteral("/mime/packages/nuvora-") + bareExtension(extension) +
           QStringLiteral(".xml");
}

QString DesktopEntryAssociation::desktopEntryPath() const {
    return dataHome_ + QStringLiteral("/applications/nuvora-nuca.desktop");
}

bool DesktopEntryAssociation::isRegistered(const QString& extension) const {
    if (!QFileInfo::exists(mimePackagePath(extension)))
        return false;
    QFile entry(desktopEntryPath());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    // Only the first MimeType= line counts. mid(9) drops that prefix and the rest is split on ';',
    // and the trailing empty item matches no type.
    const QString text = QString::fromUtf8(entry.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("MimeType=")))
            return line.mid(9).split(QLatin1Char(';')).contains(mimeType(extension));
    }
    return false;
}

bool DesktopEntryAssociation::registerExtension(const QString& extension,
                                                const QString& programFile) {
    // With no data folder the paths would start at the root of the file system, so nothing is
    // written.
    if (dataHome_.isEmpty())
        return false;
    // The package is written before the entry. A failure of either returns false, and a package
    // written before a failing entry stays in place.
    if (!writeWhole(mimePackagePath(extension), mimePackage(extension)))
        return false;
    if (!writeWhole(desktopEntryPath(), desktopEntry(programFile)))
        return false;
    if (refreshCaches_) {
        // The desktop reads its caches, not the files; refresh them when the tools are there.
        const QString mimeTool =
            QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        // The tools run detached and their outcome is neither waited for nor checked, so true
        // means only that both files were written.
        if (!mimeTool.isEmpty())
            QProcess::startDetached(mimeTool, {dataHome_ + QStringLiteral("/mime")});
        const QString desktopTool =
            QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
        if (!desktopTool.isEmpty())
            QProcess::startDetached(desktopTool, {dataHome_ + QStringLiteral("/applications")});
    }
    return true;
}

}  // namespace platform
