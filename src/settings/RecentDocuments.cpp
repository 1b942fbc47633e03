/*
 * Keeps one working mode's recent-documents list as numbered values under a registry subkey that
 * the mode selects. namesInOrder reads the value names and sorts them by the number after the
 * prefix, so list and add walk the values in the same order. list reads the values in that order
 * and skips the default value, empty values and repeats. add rewrites the whole subkey: it reads
 * the current paths, moves or adds the new path to the front, deletes every old value, then writes
 * the surviving paths back from position 1.
 */
#include "settings/RecentDocuments.h"

#include "settings/Keys.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace settings {

namespace {

// The position in a "NamePath12" style name; INT_MAX for other names, which sort last.
int positionOf(const QString& name) {
    // The prefix match ignores case, so a lower-case spelling of the prefix followed by 3 still
    // counts as position 3.
    if (!name.startsWith(keys::kRecentValuePrefix, Qt::CaseInsensitive))
        return INT_MAX;
    bool ok = false;
    // toInt fails on any trailing text, so a name like the prefix plus "1a" is not ok and gets
    // INT_MAX; a negative number also gets INT_MAX.
    const int n = QStringView(name).mid(keys::kRecentValuePrefix.size()).toInt(&ok);
    return ok && n >= 0 ? n : INT_MAX;
}

}  // namespace

RecentDocuments::RecentDocuments(platform::Registry& registry, base::names::Mode mode)
    : registry_(registry), mode_(mode) {}

// Only the Calculation mode selects the calculation list; every other mode selects the label list.
QString RecentDocuments::subkey() const {
    const QStringView list =
        mode_ == base::names::Mode::Calculation ? keys::kRecentCalculation : keys::kRecentLabel;
    return keys::kShellKey.toString() + QLatin1Char('\\') + list.toString();
}

// rightJustified pads but never truncates: 3 gives "03", 12 gives "12", and 100 gives "100".
QString RecentDocuments::valueName(int position) {
    return keys::kRecentValuePrefix.toString() +
           QString::number(position).rightJustified(2, QLatin1Char('0'));
}

QStringList RecentDocuments::namesInOrder() const {
    QStringList names = registry_.valueNames(subkey());
    // The store lists names alphabetically; NamePath100 would come before NamePath11.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return positionOf(a) < positionOf(b);
    });
    return names;
}

QStringList RecentDocuments::list() const {
    QStringList paths;
    const QString key = subkey();
    for (const QString& name : namesInOrder()) {
        if (name == keys::kRegistryDefaultValue)
            continue;
        // value_or turns a missing value into an empty string, which the check below then drops.
        const QString path = registry_.value(key, name).value_or(QString());
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

bool RecentDocuments::add(const QString& path) {
    const QString key = subkey();
    // The default value is deleted before the names are read; ok starts from this result, and
    // later steps can only clear it.
    bool ok = registry_.deleteValue(key, keys::kRegistryDefaultValue.toString());

    QStringList names = namesInOrder();
    names.removeAll(keys::kRegistryDefaultValue.toString());
    QStringList values;
    for (const QString& name : names) values.append(registry_.value(key, name).value_or(QString()));
    // This removes just the one value at index kKept: 22 values leave 21, and 21 values leave 20.
    if (values.size() > kKept)
        values.removeAt(kKept);

    QStringList paths;
    for (const QString& value : values) {
        if (!value.isEmpty() && !paths.contains(value))
            paths.append(value);
    }
    // removeAll before prepend moves a path that is already listed to the front instead of storing
    // it twice.
    paths.removeAll(path);
    paths.prepend(path);

    // Every old name is deleted before the rewrite, so no stale value with a higher number
    // survives the renumbering. The call comes before && ok so that each delete runs even after a
    // failure.
    for (const QString& name : names) ok = registry_.deleteValue(key, name) && ok;
    int position = 0;
    for (const QString& p : paths) {
        // A skipped path does not use up a position, so the numbers stay contiguous: if the second
        // path's file is gone, the third path is written as position 2.
        if (p.isEmpty() || !QFileInfo::exists(p))
            continue;
        ok = registry_.setValue(key, valueName(++position), p) && ok;
    }
    return ok;
}

}  // namespace settings
