#pragma once

#include "store/Folders.h"
#include "store/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace foods {

// The foods picked most recently (SdbFile/Foodrank.dat): names, most recent first, each once.
// The food pickers show them on top of every list and rewrite the file after every pick.
class RecentFoods {
  public:
    // The file keeps at most this many names.
    static constexpr int kMaxStored = 101;

    explicit RecentFoods(const store::Folders& folders);
    explicit RecentFoods(QString path);

    const QString& path() const { return path_; }

    // Reads the names from the file. A missing file is an empty list; on failure the list is
    // left as it was.
    store::Status load();
    const QStringList& names() const { return names_; }

    // Puts a name first; where it stood before, it is taken out.
    void touch(const QString& name);

    // Empties the file (creating it and its folder when missing) and writes the first 101
    // names, in one transaction.
    store::Status save() const;

    // The order in which a list shows `names`: the recent ones first, the most recent on top,
    // then the others in their own order. A name that occurs twice comes up once; its other
    // occurrence stays in place. Returns positions in `names`.
    QList<int> order(const QStringList& names) const;

  private:
    QString path_;
    QStringList names_;
};

}  // namespace foods
