/*
 * Detects whether the profile table already has the current structure, and upgrades the base
 * tables from a standard archive. upgradeBaseData restores the archive into a temporary folder,
 * checks that each of the three standard tables opens with its expected layout, and then copies
 * them into the program folders. The weight and category tables are replaced only when the
 * existing one is not usable. The profile is always replaced, after the old profile row's values
 * are written into the standard copy.
 */
#include "nutrition/BaseData.h"

#include "archive/Archive.h"
#include "base/FileNames.h"
#include "base/Prompter.h"
#include "nutrition/Messages.h"
#include "nutrition/ReferenceData.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/TableFiles.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace nutrition {

namespace {

const QString kCurrentStructureField = QStringLiteral("钼");

store::Status failed(const QString& message) {
    return store::Status::failure(store::ErrorCode::Io, message);
}

// Whether `path` is a table of `layout` that opens.
bool isUsable(const QString& path, const store::Layout& layout) {
    if (!QFileInfo(path).isFile())
        return false;
    store::Table table;
    return table.open(path, store::OpenMode::ReadOnly).ok() && table.layout() == layout;
}

// The values of the old profile's "Names" row, for the fields it has; empty when the old table
// is missing, does not open or has no such row.
store::Values oldProfileRow(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    store::Table old;
    if (!old.open(path, store::OpenMode::ReadOnly))
        return {};
    const store::Result<std::optional<store::Row>> found =
        old.findFirst(QStringLiteral("Name"), kProfileRowName);
    if (!found || !found->has_value())
        return {};
    const store::Row& row = **found;
    store::Values values;
    const QList<store::Field>& fields = row.layout().fields();
    // Each value is paired with its field name so it can be matched by name in a table of another
    // layout.
    for (int i = 0; i < fields.size(); ++i) values.append({fields.at(i).name, row.value(i)});
    return values;
}

// Writes the old row's values into the standard table's "Names" row, field by field.
store::Status keepProfileRow(const QString& standardPath, const store::Values& old) {
    store::Table table;
    // The standard copy in the scratch folder is the one changed; the program's table is written
    // only later, by the copy.
    if (store::Status s = table.open(standardPath, store::OpenMode::Scratch); !s)
        return s;
    const store::Result<std::optional<store::Row>> found =
        table.findFirst(QStringLiteral("Name"), kProfileRowName);
    if (!found)
        return found.status();
    if (!found->has_value())
        return failed(messages::kNoProfileRow);
    const qint64 rowid = (**found).rowid();
    store::Transaction tx(table);
    for (const auto& [field, value] : old) {
        // Fields the new layout lacks are dropped and Name is never overwritten, so the row can
        // still be found as kProfileRowName. With no old values, the standard row stays as it is.
        if (!table.hasField(field) ||
            field.compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0)
            continue;
        // A value the current field cannot hold leaves the standard one.
        (void)table.update(rowid, {{field, value}});
    }
    // All the updates are committed together.
    return tx.commit();
}

}  // namespace

bool baseDataCurrent(const QString& profilePath) {
    if (!QFileInfo(profilePath).isFile())
        return false;
    store::Table table;
    // The structure is current only when the table has the field kCurrentStructureField; a missing
    // file, or one that does not open, counts as not current.
    return table.open(profilePath, store::OpenMode::ReadOnly).ok() &&
           table.hasField(kCurrentStructureField);
}

store::Status upgradeBaseData(const QByteArray& standardArchive, const store::Folders& folders) {
    const QString temp = folders.path(base::names::kTemp);
    if (!QDir().mkpath(temp))
        return failed(messages::upgradeFolderNotCreated(QDir::toNativeSeparators(temp)));
    // QTemporaryDir removes the scratch folder when it goes out of scope, on every return path.
    QTemporaryDir scratch(temp + QStringLiteral("/upgrade-XXXXXX"));
    if (!scratch.isValid())
        return failed(messages::kScratchFolderNotCreated);
    // The restore uses a prompter that shows nothing, so failures come back only as the returned
    // status.
    base::NonInteractivePrompter quiet;
    if (standardArchive.isEmpty() || !archive::restore(standardArchive, scratch.path(), quiet))
        return failed(messages::kStandardDataUnreadable);

    struct Standard {
        QString file;  // relative to the program folder
        const store::Layout& layout;
    };
    const Standard tables[] = {
        {base::names::kProfile, store::layouts::profile()},
        {base::names::kStandardWeights, store::layouts::standardWeights()},
        {base::names::kFoodCategories, store::layouts::foodCategories()},
    };
    // All three tables are checked before anything is written, so a bad archive leaves the program
    // folder untouched.
    for (const Standard& t : tables) {
        const QString fileName = QFileInfo(t.file).fileName();
        const QString standard = base::resolveInFolder(scratch.path(), fileName);
        if (!isUsable(standard, t.layout))
            return failed(messages::standardTableMissing(fileName));
    }

    const QString sdb = folders.path(base::names::kSdbFile);
    if (!QDir().mkpath(sdb))
        return failed(messages::upgradeFolderNotCreated(QDir::toNativeSeparators(sdb)));
    for (const Standard& t : tables) {
        const QString fileName = QFileInfo(t.file).fileName();
        const QString standard = base::resolveInFolder(scratch.path(), fileName);
        const QString target = folders.path(t.file);
        const bool profile = t.file == base::names::kProfile;
        if (!profile && isUsable(target, t.layout))
            continue;
        if (profile) {
            // The old row is read from the target before the copy overwrites it.
            if (store::Status s = keepProfileRow(standard, oldProfileRow(target)); !s)
                return s;
        }
        if (!store::copyFile(standard, target))
            return failed(messages::upgradeFileNotWritten(QDir::toNativeSeparators(target)));
    }
    return store::Status();
}

}  // namespace nutrition
