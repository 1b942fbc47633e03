#pragma once

#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "dishes/Categories.h"
#include "dishes/Change.h"
#include "dishes/DishRows.h"
#include "dishes/LibraryTables.h"
#include "store/Folders.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace foods {
class FoodTable;
}
namespace settings {
class Options;
}

namespace dishes {

// Dish names are at most this many GBK bytes everywhere (the dish name list holds 20).
constexpr int kMaxDishNameBytes = 20;

// What an edit of the library did: whether it was done, whether the user said No to its question,
// the row it is about (the dish or ingredient added or edited) and every row it changed.
struct Edit {
    bool ok = false;
    bool cancelled = false;
    qint64 row = 0;
    Change change;
};

// The texts of a dish the editor edits as plain text, with their fields and captions.
enum class TextField {
    Seasonings,  // Field_辅料 "辅料", 200 bytes
    Taste,       // 口味, 30
    Features,    // Field_特点 "特点", 200
    Nature,      // 性味, 50
    Effects,     // Field_功效 "功效", 100
    Suitable,    // 宜, 100
    Unsuitable,  // 忌, 100
};

// Whether a delete asks first (the buttons do, the menu items do not).
enum class Confirm { Ask, DoNotAsk };

// The dish library as the editor and the pickers work on it: working copies in Working/ of the
// library at rest in CYLib/, which changes only when the library is saved (LibraryFiles).
//
// Every edit is one operation that checks its input, tells or asks through the prompter, writes
// the working tables and returns an Edit whose Change holds every row it touched before and after:
// apply() takes the library back or forth by such a change. An edit that fails part-way puts back
// what it had written. Dishes and ingredients are addressed by their rowid in the working tables.
class DishLibrary {
  public:
    DishLibrary(const base::ProgramFolder& folder, const foods::FoodTable& foods,
                settings::Options& options);
    ~DishLibrary();
    DishLibrary(const DishLibrary&) = delete;
    DishLibrary& operator=(const DishLibrary&) = delete;

    const store::Folders& folders() const { return folders_; }
    const foods::FoodTable& foods() const { return foods_; }
    settings::Options& options() { return options_; }

    // ---- the working library ---------------------------------------------------------------
    // Makes CYLib/ the working library. Its tables are read where they are until the first edit,
    // which copies them and the category file into Working/ (ensureWorking), so that opening a
    // large library to pick from it costs no copy. Tables the library lacks start empty and an
    // older layout is converted (both in Working/ at once); CYLib/CYPrintEdit.dat and
    // SdbFile/UserCYName.dat are created empty when missing. The current file is CyDBName of
    // Options.ini, else UserFile/用户菜肴库.Cys. False after the message.
    bool open(base::Prompter& prompter);
    // Makes the working copies in Working/ if they are not made yet. Every edit calls it first;
    // a save calls it before it replaces the files of CYLib/. False after the message.
    bool ensureWorking(base::Prompter& prompter);
    void close();
    bool isOpen() const { return tables_.isOpen(); }

    // The library file the library was last opened from or saved to.
    const QString& fileName() const { return fileName_; }
    // Set by "新建": the next save asks for a file name.
    bool isNew() const { return isNew_; }
    // Set by every edit, cleared by a save.
    bool isChanged() const { return changed_; }
    // The category the editor and the pickers show (0 ... 15, Categories::kAll): the last one
    // chosen in any of them, so that each opens where the user left off.
    int currentCategory() const { return currentCategory_; }
    void setCurrentCategory(int category) {
        if (category >= 0 && category <= Categories::kAll)
            currentCategory_ = category;
    }

    // ---- reading ---------------------------------------------------------------------------
    const Categories& categories() const { return categories_; }
    // The name of category n; empty for a number without one.
    QString categoryName(int n) const { return categories_.name(n); }
    // The dishes of a category (Categories::kAll: all) in table order, as the list shows them.
    QList<DishEntry> dishList(int category) const;
    int dishCount(int category) const { return static_cast<int>(dishList(category).size()); }
    // The first dish of exactly this name, in table order.
    std::optional<Dish> findDish(const QString& name) const;
    std::optional<Dish> dish(qint64 rowid) const;
    std::optional<Ingredient> ingredient(qint64 rowid) const;
    // The ingredient rows of a dish (by its link) in table order.
    QList<Ingredient> ingredients(const Dish& dish) const;
    // The text row of a dish; an empty one with the dish's link (and rowid 0) when it has none.
    DishText text(const Dish& dish) const;
    // Every row of the working library, with its categories.
    std::optional<LibraryRows> rows() const;

    // ---- dishes ----------------------------------------------------------------------------
    // A new dish of this name in category 0 ... 15, with margin 45 and an empty text row. The
    // name must not be empty, fit 20 bytes, and pass the name rule (renameDish).
    Edit addDish(int category, const QString& name, base::Prompter& prompter);
    // The name rule: a name of the dish's own category is refused; a name of another category
    // asks whether to go on. The links of the dish, its ingredients and its text row follow.
    Edit renameDish(qint64 dish, const QString& name, base::Prompter& prompter);
    // Deletes the dish with its ingredients and text rows.
    Edit deleteDish(qint64 dish, Confirm confirm, base::Prompter& prompter);
    // Moves the dish with its ingredients and text rows into category n.
    Edit moveDish(qint64 dish, int category, base::Prompter& prompter);
    // The gross margin 0 ... 99 %; the selling price follows.
    Edit setMargin(qint64 dish, qint64 margin, base::Prompter& prompter);
    Edit setText(qint64 dish, TextField field, const QString& text, base::Prompter& prompter);
    // The preparation method as rich text (Qt's HTML); its plain text goes into Field_做法 and
    // must fit 250 bytes.
    Edit setMethod(qint64 dish, const QString& richText, base::Prompter& prompter);
    // The picture: the bytes of a PNG or JPEG file; empty bytes remove it.
    Edit setPicture(qint64 dish, const QByteArray& picture, base::Prompter& prompter);

    // A dish of the diet record, made into library rows (RecordTransfer), stored into its
    // category (0 ... 15): the dish row, its ingredient rows and an empty text row go into the
    // working library and the same rows into the library at rest in CYLib/, with a row of
    // SdbFile/UserCYName.dat, so the dish stays whether the working library is saved or not. A
    // name any category has is refused ("在“荤菜类”中，已有同名菜肴，不能重复存入。"). The
    // change is the working library's; an edit that fails writes neither.
    Edit storeDish(const Dish& dish, const QList<Ingredient>& ingredients,
                   base::Prompter& prompter);

    // ---- ingredients -----------------------------------------------------------------------
    // A new ingredient row of the dish for the food of exactly this name in the food table,
    // without amount yet.
    Edit addIngredient(qint64 dish, const QString& food, base::Prompter& prompter);
    // Another food for the row; its values follow when it has an amount.
    Edit setIngredientFood(qint64 ingredient, const QString& food, base::Prompter& prompter);
    // The amount in grams: the row's values are computed again when its food is in the food
    // table (otherwise they stay as stored, after a message), then the dish's totals and price.
    Edit setAmount(qint64 ingredient, double grams, base::Prompter& prompter);
    // The unit price per kilogram (nullopt: none); the dish's price follows.
    Edit setUnitPrice(qint64 ingredient, std::optional<double> price, base::Prompter& prompter);
    Edit deleteIngredient(qint64 ingredient, Confirm confirm, base::Prompter& prompter);

    // ---- categories ------------------------------------------------------------------------
    // The category list of the category editor: its names in order, at most 16. Dishes keep
    // their numbers.
    Edit setCategories(const QStringList& names, base::Prompter& prompter);
    // How many dishes would show under another category name with this list: their number
    // names something else then, or nothing.
    int dishesRenamedBy(const QStringList& names) const;

    // ---- the library as a whole (LibraryFiles) ----------------------------------------------
    // Writes the whole working library anew from these rows and categories.
    Edit replaceAll(const LibraryRows& rows, base::Prompter& prompter);
    // Appends these dishes, ingredients and text rows (their rowids are not used) as they are.
    Edit appendRows(const LibraryRows& rows, base::Prompter& prompter);
    // ---- dish search (DishSearch.cpp) --------------------------------------------------------
    // Marks every dish of the library (all categories) whose name contains `text` as a GBK
    // byte string with CxBJ "*" and clears the mark of every other dish, in table order;
    // `progress` hears (dishes done, dishes in all) after each dish. Returns the dishes marked.
    // The marks only show a search: the library does not count as changed by them. Fails (with
    // its message) when the library cannot be made working or a mark cannot be written.
    std::optional<QList<DishEntry>> markSearch(
        const QString& text, base::Prompter& prompter,
        const std::function<void(int done, int total)>& progress = {});
    // The dishes the last search marked, in table order.
    QList<DishEntry> searchMatches() const;

    // ---- label marks (PrintMarks.cpp) ---------------------------------------------------------
    // The dishes marked for label printing (PrintBJ "*") in table order, all categories. The
    // marks belong to the library: an edit of them is saved with it.
    QList<Dish> markedDishes() const;
    // Marks (or unmarks) every dish whose name is one of `names`, in all categories.
    Edit setPrintMarks(const QStringList& names, bool marked, base::Prompter& prompter);
    // Removes every mark.
    Edit clearPrintMarks(base::Prompter& prompter);

    void setFileName(const QString& file) { fileName_ = file; }
    void setNew(bool isNew) { isNew_ = isNew; }
    void setChanged(bool changed) { changed_ = changed; }

    // ---- undo ------------------------------------------------------------------------------
    // Brings the working library to the state after `change` from the state before it:
    // apply(change.inverse()) undoes an edit, apply(change) does it again.
    store::Status apply(const Change& change);

  private:
    Edit failed(const QString& message, base::Prompter& prompter);
    // The user said No.
    static Edit declined();
    // The name rule across categories for a dish of `category` (`self`: the dish itself, 0 for
    // a new one) as the edit to return when the name cannot be taken; nullopt when it can.
    std::optional<Edit> refusedName(const QString& name, const QString& category, qint64 self,
                                    base::Prompter& prompter);
    // Writes (or, without `after`, removes) an ingredient row and the totals and price of its
    // dish after it, as one edit.
    Edit ingredientEdit(const Ingredient& before, const std::optional<Ingredient>& after,
                        base::Prompter& prompter);
    // Edits the text row of a dish: `edit` changes it and returns why it cannot (empty when it
    // can).
    Edit editText(qint64 rowid, base::Prompter& prompter,
                  const std::function<QString(DishText&)>& edit);
    std::optional<Dish> namedDish(qint64 rowid, base::Prompter& prompter) const;
    // The first steps of an edit: the working copies made (ensureWorking), then the row; nullopt
    // when either is not there.
    std::optional<Dish> workingDish(qint64 rowid, base::Prompter& prompter);
    std::optional<Ingredient> workingIngredient(qint64 rowid, base::Prompter& prompter);
    // The dish's totals and price from its ingredient rows; recorded in `change`.
    store::Status recomputeDish(const Dish& dish, Change& change);
    // Writes a dish/ingredient/text row and records it.
    store::Status write(const Dish& before, const Dish& after, Change& change);
    store::Status write(const Ingredient& before, const Ingredient& after, Change& change);
    store::Status write(const std::optional<DishText>& before, const DishText& after,
                        Change& change);
    // Gives the link of a dish, its ingredients and its text row to another name or category.
    store::Status relink(const Dish& dish, const QString& name, const QString& category,
                         Change& change);
    // Puts back what a failed edit wrote.
    void undoPartial(const Change& change);
    // A write failed: what the edit had written goes back, and the failure is shown.
    Edit writeFailed(const store::Status& failure, const Change& written, base::Prompter& prompter);
    Edit done(Change change, qint64 row);
    QString workingCategoriesPath() const;

    store::Status makeWorking();
    // Appends the rows of a stored dish to the library at rest and its name list.
    store::Status storeAtRest(const Dish& dish, const QList<Ingredient>& ingredients,
                              const DishText& text);
    TablePaths libraryPaths() const;
    TablePaths workingPaths() const;

    store::Folders folders_;
    const foods::FoodTable& foods_;
    settings::Options& options_;
    LibraryTables tables_;
    Categories categories_;
    QString fileName_;
    bool isNew_ = false;
    bool changed_ = false;
    int currentCategory_ = Categories::kAll;
    bool working_ = false;  // the tables open are the copies in Working/
};

}  // namespace dishes
