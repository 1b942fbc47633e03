#pragma once

#include "base/FileNames.h"
#include "platform/Registry.h"

#include <QString>
#include <QStringList>

namespace settings {

// The recent-documents list of one working mode, kept in the registry as NamePath01,
// NamePath02, ... (most recent first) under OpenFileList1 (calculation) or OpenFileList2 (label).
class RecentDocuments {
  public:
    // More stored values than this and the one after them is dropped on the next add.
    static constexpr int kKept = 20;

    RecentDocuments(platform::Registry& registry, base::names::Mode mode);

    // "Software\\NUCAQ\\Shell\\OpenFileList1" or "...OpenFileList2".
    QString subkey() const;

    // The stored paths, most recent first, for the menu.
    QStringList list() const;

    // Puts `path` first. The list is read, a value named "(默认)" deleted, the value after the
    // first kKept dropped, empty values and repeats left out, `path` moved or added to the front,
    // every old value deleted, and the paths whose files still exist written back as
    // NamePath01, NamePath02, ... False when the registry refused a write.
    bool add(const QString& path);

    // "NamePath01" ... "NamePath09", "NamePath10", ...: the value name of position n (from 1).
    static QString valueName(int position);

  private:
    // Value names in list order: by the number after "NamePath"; other names after them.
    QStringList namesInOrder() const;

    platform::Registry& registry_;
    base::names::Mode mode_;
};

}  // namespace settings
