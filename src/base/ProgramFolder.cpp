/*
 * Maps program-relative paths to real paths, matching existing folder entries without regard to
 * case, so a name spelled in any case reaches the file on disk. resolveBelow resolves one
 * component at a time through resolveInFolder, each against the folder already found, and
 * ProgramFolder applies it to a cleaned root. relativeName turns a path back into the backslash
 * form.
 */
#include "base/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace base {

QString resolveInFolder(const QString& folder, const QString& name) {
    const QString direct = folder + QLatin1Char('/') + name;
    // Empty, "." and ".." components are joined as written and never searched for.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return direct;
    if (QFileInfo::exists(direct))
        return direct;
    QDir dir(folder);
    if (!dir.exists())
        return direct;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        // With no exact entry, the first entry in QDir's listing that equals the name ignoring
        // case wins.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    }
    return direct;
}

QString resolveBelow(const QString& root, const QString& relative) {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trailing slashes are removed, but a root of "/" keeps its single slash.
    QString current = root;
    while (current.size() > 1 && current.endsWith(QLatin1Char('/'))) current.chop(1);
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) current = resolveInFolder(current, part);
    return current;
}

ProgramFolder::ProgramFolder(const QString& root) : root_(QDir::cleanPath(root)) {}

ProgramFolder ProgramFolder::ofExecutable() {
    return ProgramFolder(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::path(const QString& relative) const {
    return resolveBelow(root_, relative);
}

QString ProgramFolder::relativeName(const QString& absolutePath) const {
    const QString clean = QDir::cleanPath(absolutePath);
    // The added slash keeps a sibling such as "/opt/app2" from counting as below "/opt/app". The
    // root itself is not below itself, so it gives empty.
    const QString prefix = root_.endsWith(QLatin1Char('/')) ? root_ : root_ + QLatin1Char('/');
    if (!clean.startsWith(prefix))
        return QString();
    QString rel = clean.mid(prefix.size());
    rel.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return rel;
}

}  // namespace base
