/*
 * Stores the registry's subkeys and values in an INI file through QSettings. Every method opens a
 * fresh QSettings on the file path, enters the group made from the subkey and works inside it. The
 * writers sync and report the store's status.
 */
#include "platform/IniFileRegistry.h"

#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace platform {

namespace {

// Backslash paths become QSettings group paths: "Software\\A\\B" gives "Software/A/B".
QString groupOf(const QString& subkey) {
    QString group = subkey;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group;
}

// A separator in a name would reach into a subgroup instead of naming a key in this one.
bool validName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

}  // namespace

IniFileRegistry::IniFileRegistry(QString filePath) : filePath_(std::move(filePath)) {}

QString IniFileRegistry::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/NUCAQ/NUCAQ.ini");
}

QStringList IniFileRegistry::valueNames(const QString& subkey) const {
    QSettings store(filePath_, QSettings::IniFormat);
    store.beginGroup(groupOf(subkey));
    return store.childKeys();
}

std::optional<QString> IniFileRegistry::value(const QString& subkey, const QString& name) const {
    if (!validName(name))
        return std::nullopt;
    QSettings store(filePath_, QSettings::IniFormat);
    store.beginGroup(groupOf(subkey));
    // contains() tells a missing value apart from a stored empty one.
    if (!store.contains(name))
        return std::nullopt;
    return store.value(name).toString();
}

bool IniFileRegistry::setValue(const QString& subkey, const QString& name, const QString& value) {
    if (!validName(name))
        return false;
    QSettings store(filePath_, QSettings::IniFormat);
    store.beginGroup(groupOf(subkey));
    store.setValue(name, value);
    store.endGroup();
    store.sync();
    return store.status() == QSettings::NoError;
}

bool IniFileRegistry::deleteValue(const QString& subkey, const QString& name) {
    // A name that cannot be stored cannot exist, so there is nothing to delete.
    if (!validName(name))
        return true;
    QSettings store(filePath_, QSettings::IniFormat);
    store.beginGroup(groupOf(subkey));
    store.remove(name);
    store.endGroup();
    store.sync();
    return store.status() == QSettings::NoError;
}

}  // namespace platform
