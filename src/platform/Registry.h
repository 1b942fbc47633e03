#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The current user's registry: subkeys named by backslash paths
// ("Software\\NUCAQ\\Shell\\OpenFileList1"), each holding named text values. The order of
// valueNames() is the store's own; callers that need an order sort the names themselves.
class Registry {
  public:
    virtual ~Registry();

    virtual QStringList valueNames(const QString& subkey) const = 0;
    virtual std::optional<QString> value(const QString& subkey, const QString& name) const = 0;
    // False when the value could not be stored.
    virtual bool setValue(const QString& subkey, const QString& name, const QString& value) = 0;
    // True also when the value did not exist.
    virtual bool deleteValue(const QString& subkey, const QString& name) = 0;
};

}  // namespace platform
