#pragma once

#include "base/Prompter.h"
#include "dishes/Categories.h"
#include "dishes/Change.h"
#include "dishes/LibraryTables.h"
#include "store/Folders.h"

#include <QList>

namespace dishes {

// A second library opened beside the working one ("追加打开") to copy its dishes category by
// category into it: its tables in Working/TempCYBaseM.dat, TempCYBaseS.dat, TempCYBaseT.dat and
// its categories in Working/TempCyLBID.lbs. Only read once written.
class SecondLibrary {
  public:
    explicit SecondLibrary(const store::Folders& folders);

    // Writes the rows as the second library, replacing one there before, and opens it.
    store::Status create(const LibraryRows& rows);
    // Opens the second library's files again (its page shown again); a missing table gives its
    // message. False then.
    bool reopen(base::Prompter& prompter);
    // Closes it and deletes its files.
    void close();
    bool isOpen() const { return tables_.isOpen(); }

    const Categories& categories() const { return categories_; }
    QList<DishEntry> dishList(int category) const { return tables_.dishList(category); }
    QList<Dish> dishes(int category) const { return tables_.dishesOf(category); }
    QList<Ingredient> ingredients(const QString& link) const { return tables_.ingredientsOf(link); }
    std::optional<DishText> text(const QString& link) const { return tables_.textOf(link); }

  private:
    TablePaths paths() const;
    QString categoriesPath() const;

    const store::Folders& folders_;
    LibraryTables tables_;
    Categories categories_;
};

}  // namespace dishes
