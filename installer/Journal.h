#pragma once

#include "platform/Registry.h"

#include <QList>
#include <QString>
#include <optional>

namespace installer {

// What an installation changed so far, so that a cancelled or failed run can be undone: the
// folders it created, the files it wrote (with the old content kept aside) and the registry
// values it set (with their old values).
class Journal {
  public:
    // `undoFolder`: where replaced files are kept until commit(); created on first use.
    explicit Journal(QString undoFolder);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Creates `folder` with its missing parents, noting each one created.
    bool makePath(const QString& folder);
    // Call before `path` is written: an existing file is moved (or copied) aside.
    bool willWrite(const QString& path);
    bool setValue(platform::Registry& registry, const QString& subkey, const QString& name,
                  const QString& value);

    // Puts everything back as it was, newest change first.
    void rollback();
    // Keeps the changes and drops what was kept aside.
    void commit();

  private:
    struct Step {
        enum Kind { Folder, File, Value } kind;
        QString path;                // Folder, File: the path; Value: the subkey
        QString saved;               // File: the old content's copy, empty when it was new
        QString name;                // Value: the value name
        std::optional<QString> old;  // Value: the old data
        platform::Registry* registry = nullptr;
    };
    QString undoFolder_;
    QList<Step> steps_;
    bool done_ = false;
};

}  // namespace installer
