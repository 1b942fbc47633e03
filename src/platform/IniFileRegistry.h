#pragma once

#include "platform/Registry.h"

#include <QString>

namespace platform {

// The registry as a per-user INI file (QSettings, INI format): a subkey is a group, a value a
// key. Every call opens and syncs the file, so two instances, or two programs, see each other's
// writes. Value names holding "/" or "\" cannot be stored.
class IniFileRegistry : public Registry {
  public:
    explicit IniFileRegistry(QString filePath = defaultFilePath());

    // NUCAQ/NUCAQ.ini in the user's configuration folder.
    static QString defaultFilePath();

    const QString& filePath() const { return filePath_; }

    QStringList valueNames(const QString& subkey) const override;
    std::optional<QString> value(const QString& subkey, const QString& name) const override;
    bool setValue(const QString& subkey, const QString& name, const QString& value) override;
    bool deleteValue(const QString& subkey, const QString& name) override;

  private:
    QString filePath_;
};

}  // namespace platform
