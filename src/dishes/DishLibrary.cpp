/*
 * Holds the open dish library and carries out every edit on it. `open` uses the current library
 * tables in CYLib/ read-only when all three exist; otherwise it reads and converts them into
 * Working/. The first edit calls `makeWorking`, which copies the tables into Working/ and reopens
 * them writable. Each edit validates its input, writes through `tables_`, records every touched
 * row in a `Change`, and returns an `Edit` built by `done`, `failed` or `declined`. A write that
 * fails midway is taken back by applying the change's inverse, and `apply` replays changes for
 * undo and redo. The category list lives in `categories_` and in Working's category file.
 */
#include "dishes/DishLibrary.h"

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/ReportFailure.h"
#include "dishes/DishFields.h"
#include "dishes/DishValues.h"
#include "dishes/LibraryReader.h"
#include "dishes/Messages.h"
#include "dishes/RichText.h"
#include "foods/FoodTable.h"
#include "settings/Options.h"
#include "store/Layouts.h"
#include "store/TableFiles.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>

namespace dishes {

namespace {

namespace names = base::names;
using DishTable = store::Folders::DishTable;
using DishPlace = store::Folders::DishPlace;

// The largest amount an ingredient takes: 10 t, as in a diet record.
constexpr double kMaxGrams = 1e7;
// Limit on the GBK byte length of a computed selling price; `recomputeDish` and `setMargin` refuse
// a longer price text.
constexpr int kPriceBytes = 8;

// Links a `DishText` member to its field in the text table layout (`field`, used for the width)
// and to the caption shown in messages (`caption`).
struct TextFieldInfo {
    QString DishText::*member;
    const char* field;
    const char* caption;
};

const TextFieldInfo& textFieldInfo(TextField field) {
    // Indexed by the numeric value of `TextField`, so this order must match the enum. A value
    // outside the 7 entries makes `at` throw `std::out_of_range`.
    static const std::array<TextFieldInfo, 7> kFields = {{
        {&DishText::seasonings, "Field_辅料", "辅料"},
        {&DishText::taste, "口味", "口味"},
        {&DishText::features, "Field_特点", "特点"},
        {&DishText::nature, "性味", "性味"},
        {&DishText::effects, "Field_功效", "功效"},
        {&DishText::suitable, "宜", "宜"},
        {&DishText::unsuitable, "忌", "忌"},
    }};
    return kFields.at(static_cast<size_t>(field));
}

// Why a text cannot go into a string field of the text table; empty when it fits.
QString textProblem(const QString& text, const QString& field, const QString& caption) {
    const store::Layout& layout = store::layouts::dishTexts();
    // The field's width in the layout is compared with the GBK byte count, not the character
    // count.
    const int width = layout.field(layout.indexOf(field)).width;
    const qsizetype bytes = base::gbkLength(text);
    // A negative length means the text has a character GBK cannot encode.
    if (bytes < 0)
        return messages::textNotGbk(caption);
    if (bytes > width)
        return messages::textTooLong(caption, width);
    return QString();
}

// Only the leading signature is checked against the PNG and JPEG headers; the rest of the bytes
// are not examined.
bool isPicture(const QByteArray& bytes) {
    static const QByteArray kPng("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray kJpeg("\xFF\xD8\xFF", 3);
    return bytes.startsWith(kPng) || bytes.startsWith(kJpeg);
}

store::Status ensureEmptyTable(const QString& path, const store::Layout& layout) {
    // An existing file is left as it is, whatever it holds; only a missing table is created, with
    // its parent folders.
    if (QFileInfo(path).isFile())
        return store::Status();
    QDir().mkpath(QFileInfo(path).absolutePath());
    store::Table table;
    return table.create(path, layout, store::OpenMode::Normal);
}

// Gives every row without an id (rowid ≤ 0) a fresh one above the largest present, then sorts by
// rowid, the order `applyRowChanges` needs. Example: ids 3, 0, 0, 1 become 3, 4, 5, 1 and sort to
// 1, 3, 4, 5.
template <typename Row>
void numberRows(QList<Row>& rows) {
    qint64 next = 1;
    for (const Row& r : rows) next = qMax(next, r.rowid + 1);
    for (Row& r : rows) {
        if (r.rowid <= 0)
            r.rowid = next++;
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.rowid < b.rowid; });
}

// Appends the rows and hands each, with its new rowid, to `added`; the first failure ends it.
template <typename Row, typename Added>
store::Status appendAll(TypedTable<Row>& table, const QList<Row>& rows, Added added) {
    for (const Row& r : rows) {
        store::Result<Row> appended = table.append(r);
        if (!appended)
            return appended.status();
        // `added` gets the stored row returned by `append`, which carries its assigned rowid, not
        // the input row.
        added(*appended);
    }
    return store::Status();
}

// Take lets the edit go on. Refused ends it as a failed Edit after a message. Cancelled ends it as
// a declined Edit because the user said no.
enum class NameVerdict { Take, Refused, Cancelled };

// The name rule for a dish of category `category` (`self`: the dish itself, 0 for a new one).
NameVerdict checkName(const TypedTable<Dish>& dishes, const Categories& categories,
                      const QString& name, const QString& category, qint64 self,
                      base::Prompter& prompter) {
    // Looks the name up across all categories; a read failure is reported and counts as a refusal.
    store::Result<QList<Dish>> same = dishes.rows({{fields::kName, name}});
    if (base::reportFailure(same, prompter))
        return NameVerdict::Refused;
    const Dish* elsewhere = nullptr;
    for (const Dish& d : *same) {
        // The dish being renamed is skipped, so keeping its own name never counts against it.
        if (d.rowid == self)
            continue;
        // A duplicate in the same category is refused outright, since both dishes would get the
        // same link.
        if (d.category == category) {
            prompter.warn(messages::kNameInOwnCategory);
            return NameVerdict::Refused;
        }
        if (!elsewhere)
            elsewhere = &d;
    }
    // Only the first dish found in another category is named in the question, and Yes is the
    // default answer.
    if (elsewhere) {
        const std::optional<int> n = categoryNumber(elsewhere->category);
        // Shows the category name when the number has a line, else the raw category text.
        QString shown = n ? categories.name(*n) : QString();
        if (shown.isEmpty())
            shown = elsewhere->category;
        const base::Prompter::Button answer = prompter.ask(
            base::Prompter::Icon::Question, QString(), messages::nameInOtherCategory(shown),
            base::Prompter::Yes | base::Prompter::No, base::Prompter::Yes);
        if (answer != base::Prompter::Yes)
            return NameVerdict::Cancelled;
    }
    return NameVerdict::Take;
}

std::optional<QString> nameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return messages::kDishNameEmpty;
    const qsizetype bytes = base::gbkLength(name);
    // Text GBK cannot encode (negative length) is reported with the same too-long message as an
    // over-long name.
    if (bytes < 0 || bytes > kMaxDishNameBytes)
        return messages::dishNameTooLong(name, kMaxDishNameBytes);
    return std::nullopt;
}

}  // namespace

DishLibrary::DishLibrary(const base::ProgramFolder& folder, const foods::FoodTable& foods,
                         settings::Options& options)
    : folders_(folder), foods_(foods), options_(options) {}

DishLibrary::~DishLibrary() = default;

QString DishLibrary::workingCategoriesPath() const {
    return folders_.path(names::kWorking + QLatin1Char('/') + names::kDishCategoriesFile);
}

TablePaths DishLibrary::libraryPaths() const {
    return {folders_.dishTable(DishTable::Dishes, DishPlace::Library),
            folders_.dishTable(DishTable::Ingredients, DishPlace::Library),
            folders_.dishTable(DishTable::Texts, DishPlace::Library)};
}

TablePaths DishLibrary::workingPaths() const {
    return {folders_.dishTable(DishTable::Dishes, DishPlace::Working),
            folders_.dishTable(DishTable::Ingredients, DishPlace::Working),
            folders_.dishTable(DishTable::Texts, DishPlace::Working)};
}

bool DishLibrary::open(base::Prompter& prompter) {
    // Closing first means every failure path, through `fail`, leaves the library closed rather
    // than half open.
    close();
    const auto fail = [&](const QString& why) {
        prompter.error(messages::libraryNotOpened(why));
        close();
        return false;
    };
    // CYLib/ and its dish cards and dish names tables are created empty if missing, before the
    // dish tables are looked at.
    if (!QDir().mkpath(folders_.path(names::kCYLib)))
        return fail(messages::cannotWrite(names::kCYLib));
    if (store::Status s = ensureEmptyTable(folders_.dishCards(), store::layouts::dishCards()); !s)
        return fail(s.message());
    if (store::Status s = ensureEmptyTable(folders_.dishNames(), store::layouts::dishNames()); !s)
        return fail(s.message());
    const std::optional<Categories> stored = Categories::read(
        folders_.path(names::kCYLib + QLatin1Char('/') + names::kDishCategoriesFile));
    // A missing or unreadable category file falls back to the delivered 9-line list.
    categories_ = stored ? *stored : Categories::delivered();

    // A library of current tables is read where it is; anything else is read, converted and
    // written into Working/ now.
    const TablePaths library = libraryPaths();
    bool complete = true;
    for (const QString& file : {library.dishes, library.ingredients, library.texts})
        complete = complete && QFileInfo(file).isFile();
    // All three tables must exist and open read-only; then edits later go through `makeWorking`.
    if (complete && tables_.open(library, store::OpenMode::ReadOnly)) {
        working_ = false;
    } else {
        QDir().mkpath(folders_.path(names::kTemp));
        // The scratch folder under Temp/ holds conversion output only; QTemporaryDir removes it
        // when `open` returns.
        QTemporaryDir scratch(folders_.path(names::kTemp) + QStringLiteral("/cylib-XXXXXX"));
        if (!scratch.isValid() || !QDir().mkpath(folders_.path(names::kWorking)))
            return fail(messages::cannotWrite(names::kWorking));
        const LibraryRead read = readLibraryFolder(folders_.path(names::kCYLib), names::kCYLib,
                                                   scratch.path(), false, categories_);
        if (!read.rows)
            return fail(read.problem);
        if (store::Status s = tables_.create(workingPaths(), store::OpenMode::Scratch); !s)
            return fail(s.message());
        if (store::Status s = tables_.replace(*read.rows); !s)
            return fail(s.message());
        // The category list that comes out of the conversion replaces the one read from CYLib/,
        // and is written into Working/ at once.
        categories_ = read.rows->categories;
        if (store::Status s = categories_.write(workingCategoriesPath()); !s)
            return fail(s.message());
        working_ = true;
    }

    const QString last = options_.dishLibraryName();
    // The name last used from the options wins; without one, the default library file in the
    // program folder is used.
    fileName_ = last.isEmpty() ? folders_.path(names::kDishLibraryFile) : last;
    isNew_ = false;
    changed_ = false;
    return true;
}

bool DishLibrary::ensureWorking(base::Prompter& prompter) {
    // Used by every edit before it writes, so the first edit after a read-only open triggers the
    // copy into Working/.
    const store::Status s = makeWorking();
    if (!s)
        prompter.error(messages::libraryNotOpened(s.message()));
    return s.ok();
}

std::optional<Dish> DishLibrary::workingDish(qint64 rowid, base::Prompter& prompter) {
    if (!ensureWorking(prompter))
        return std::nullopt;
    return dish(rowid);
}

std::optional<Ingredient> DishLibrary::workingIngredient(qint64 rowid, base::Prompter& prompter) {
    if (!ensureWorking(prompter))
        return std::nullopt;
    return ingredient(rowid);
}

store::Status DishLibrary::makeWorking() {
    // Already working means the tables are writable Working/ copies; nothing more to do.
    if (working_)
        return store::Status();
    const auto fail = [](const QString& why) {
        return store::Status::failure(store::ErrorCode::Io, why);
    };
    if (!tables_.isOpen())
        return store::Status::failure(store::ErrorCode::NotOpen, names::kCYLib);
    if (!QDir().mkpath(folders_.path(names::kWorking)))
        return fail(messages::cannotWrite(names::kWorking));
    const TablePaths from = libraryPaths();
    const TablePaths to = workingPaths();
    for (const auto& [source, target] :
         {std::pair{from.dishes, to.dishes}, std::pair{from.ingredients, to.ingredients},
          std::pair{from.texts, to.texts}}) {
        // All three tables are copied before any is reopened. On a copy failure `tables_` stays
        // open on the read-only library tables.
        if (!store::copyFile(source, target))
            return fail(messages::cannotCopy(QFileInfo(source).fileName()));
    }
    if (store::Status s = categories_.write(workingCategoriesPath()); !s)
        return s;
    // A failed reopen reopens the library tables read-only so reading still works; the failure is
    // returned either way.
    if (store::Status s = tables_.open(to, store::OpenMode::Scratch); !s) {
        // Still readable where they were.
        (void)tables_.open(from, store::OpenMode::ReadOnly);
        return s;
    }
    working_ = true;
    return store::Status();
}

void DishLibrary::close() {
    // Clears `working_`, so the next `open` decides afresh between the library tables and a
    // conversion.
    tables_.close();
    working_ = false;
}

// ---- reading ----------------------------------------------------------------------------------

QList<DishEntry> DishLibrary::dishList(int category) const {
    // Pass `Categories::kAll` to list dishes of every category, as `dishesRenamedBy` does.
    return tables_.dishList(category);
}

std::optional<Dish> DishLibrary::findDish(const QString& name) const {
    // An empty name is never searched, and a read failure gives nullopt just like no match.
    if (!tables_.isOpen() || name.isEmpty())
        return std::nullopt;
    store::Result<std::optional<Dish>> found = tables_.dishes.first({{fields::kName, name}});
    return found ? *found : std::nullopt;
}

std::optional<Dish> DishLibrary::dish(qint64 rowid) const {
    if (!tables_.isOpen())
        return std::nullopt;
    store::Result<std::optional<Dish>> found = tables_.dishes.row(rowid);
    return found ? *found : std::nullopt;
}

std::optional<Ingredient> DishLibrary::ingredient(qint64 rowid) const {
    if (!tables_.isOpen())
        return std::nullopt;
    store::Result<std::optional<Ingredient>> found = tables_.ingredients.row(rowid);
    return found ? *found : std::nullopt;
}

QList<Ingredient> DishLibrary::ingredients(const Dish& dish) const {
    return tables_.ingredientsOf(dish.link);
}

// Without a stored text row this returns an unsaved `DishText` carrying only the link; `write`
// appends it as a new row when its rowid is 0.
DishText DishLibrary::text(const Dish& dish) const {
    if (std::optional<DishText> found = tables_.textOf(dish.link))
        return *found;
    DishText empty;
    empty.link = dish.link;
    return empty;
}

std::optional<LibraryRows> DishLibrary::rows() const {
    if (!tables_.isOpen())
        return std::nullopt;
    store::Result<LibraryRows> read = tables_.read();
    if (!read)
        return std::nullopt;
    // Categories come from memory, not from the tables, so the snapshot matches what `apply` and
    // `replaceAll` compare against.
    read->categories = categories_;
    return *read;
}

// ---- helpers ----------------------------------------------------------------------------------

Edit DishLibrary::writeFailed(const store::Status& failure, const Change& written,
                              base::Prompter& prompter) {
    // Rows already written for this edit are put back before the failure is reported, so a failed
    // edit leaves the tables as they were.
    undoPartial(written);
    (void)base::reportFailure(failure, prompter);
    return Edit{};
}

std::optional<Edit> DishLibrary::refusedName(const QString& name, const QString& category,
                                             qint64 self, base::Prompter& prompter) {
    // nullopt means the name may be taken; otherwise the returned Edit ends the caller's
    // operation.
    switch (checkName(tables_.dishes, categories_, name, category, self, prompter)) {
        case NameVerdict::Refused:
            return Edit{};
        case NameVerdict::Cancelled:
            return declined();
        case NameVerdict::Take:
            break;
    }
    return std::nullopt;
}

Edit DishLibrary::declined() {
    Edit e;
    e.cancelled = true;
    return e;
}

Edit DishLibrary::failed(const QString& message, base::Prompter& prompter) {
    prompter.warn(message);
    return Edit{};
}

Edit DishLibrary::done(Change change, qint64 row) {
    // An empty change, such as a rename to the same name, does not mark the library as changed,
    // yet still reports success.
    if (!change.isEmpty())
        changed_ = true;
    Edit e;
    e.ok = true;
    e.row = row;
    e.change = std::move(change);
    return e;
}

void DishLibrary::undoPartial(const Change& change) {
    // Errors from the inverse are dropped; the caller reports the original failure instead.
    if (!change.isEmpty())
        (void)apply(change.inverse());
}

std::optional<Dish> DishLibrary::namedDish(qint64 rowid, base::Prompter& prompter) const {
    std::optional<Dish> d = dish(rowid);
    // Ingredients attach through the dish's link, so a dish without a name or link cannot take
    // them.
    if (!d || d->name.isEmpty() || d->link.isEmpty()) {
        prompter.warn(messages::kIngredientsNeedDish);
        return std::nullopt;
    }
    return d;
}

store::Status DishLibrary::write(const Dish& before, const Dish& after, Change& change) {
    // An unchanged row is neither written nor recorded, so `Change` lists only rows that really
    // differ.
    if (before == after)
        return store::Status();
    if (store::Status s = tables_.dishes.update(after); !s)
        return s;
    change.recordDish(before, after);
    return store::Status();
}

store::Status DishLibrary::write(const Ingredient& before, const Ingredient& after,
                                 Change& change) {
    if (before == after)
        return store::Status();
    if (store::Status s = tables_.ingredients.update(after); !s)
        return s;
    change.recordIngredient(before, after);
    return store::Status();
}

store::Status DishLibrary::write(const std::optional<DishText>& before, const DishText& after,
                                 Change& change) {
    if (before && *before == after)
        return store::Status();
    // No stored row (nullopt or rowid 0) means append; the change then records the appended row
    // with its new rowid and no `before`.
    if (!before || before->rowid == 0) {
        store::Result<DishText> added = tables_.texts.append(after);
        if (!added)
            return added.status();
        change.recordText(std::nullopt, *added);
        return store::Status();
    }
    if (store::Status s = tables_.texts.update(after); !s)
        return s;
    change.recordText(before, after);
    return store::Status();
}

store::Status DishLibrary::recomputeDish(const Dish& dish, Change& change) {
    // The dish is read again so totals are computed from the ingredient rows as they are now,
    // after the edit that called this; a dish that is gone is skipped.
    const std::optional<Dish> current = this->dish(dish.rowid);
    if (!current)
        return store::Status();
    const QList<Ingredient> rows = ingredients(*current);
    const DishSums sums = dishSums(rows);
    Dish after = *current;
    after.totals = sums.totals;
    after.total = sums.total;
    // The price uses the dish's margin, or the default margin when it has none, against the cost
    // of its current ingredients.
    after.price = sellingPrice(dishCost(rows), int(current->margin.value_or(kDefaultMargin)));
    // Refused before anything is written, so the caller's undo covers only the ingredient change.
    if (base::gbkLength(after.price) > kPriceBytes) {
        return store::Status::failure(store::ErrorCode::InvalidValue,
                                      messages::priceTooLong(after.price));
    }
    return write(*current, after, change);
}

store::Status DishLibrary::relink(const Dish& dish, const QString& name, const QString& category,
                                  Change& change) {
    // A dish stored without a link is treated as having the link its old category and name would
    // give.
    const QString oldLink = dish.link.isEmpty() ? dishLink(dish.category, dish.name) : dish.link;
    const QString newLink = dishLink(category, name);
    // Example: moving "Fish" from category 1 to 3 turns link "1Fish" into "3Fish". Its ingredients
    // (which also take the new category) and its text rows are rewritten to that link before the
    // dish itself.
    if (oldLink != newLink) {
        store::Result<QList<Ingredient>> rows =
            tables_.ingredients.rows({{fields::kLink, oldLink}});
        if (!rows)
            return rows.status();
        for (const Ingredient& i : *rows) {
            Ingredient after = i;
            after.link = newLink;
            after.category = category;
            if (store::Status s = write(i, after, change); !s)
                return s;
        }
        store::Result<QList<DishText>> texts = tables_.texts.rows({{fields::kLink, oldLink}});
        if (!texts)
            return texts.status();
        for (const DishText& t : *texts) {
            DishText after = t;
            after.link = newLink;
            if (store::Status s = write(t, after, change); !s)
                return s;
        }
    }
    Dish after = dish;
    after.name = name;
    after.category = category;
    after.link = newLink;
    // A dish without a margin gets the default one as part of this write.
    if (!after.margin)
        after.margin = kDefaultMargin;
    return write(dish, after, change);
}

// ---- dishes -----------------------------------------------------------------------------------

Edit DishLibrary::addDish(int category, const QString& name, base::Prompter& prompter) {
    if (!ensureWorking(prompter))
        return Edit{};
    // The all-categories number is answered with a request to pick a category; any other number
    // outside 0 to 16 is refused as unknown.
    if (category == Categories::kAll)
        return failed(messages::kChooseCategory, prompter);
    if (category < 0 || category > Categories::kAll)
        return failed(messages::noSuchCategory(category), prompter);
    if (const std::optional<QString> p = nameProblem(name))
        return failed(*p, prompter);
    const QString number = QString::number(category);
    // Duplicate names in other categories are allowed after the user confirms; a duplicate in the
    // same category is not.
    if (std::optional<Edit> refused = refusedName(name, number, 0, prompter))
        return *refused;
    Change change;
    Dish d;
    d.name = name;
    d.category = number;
    d.link = dishLink(number, name);
    d.margin = kDefaultMargin;
    store::Result<Dish> added = tables_.dishes.append(d);
    if (base::reportFailure(added, prompter))
        return Edit{};
    change.recordDish(std::nullopt, *added);
    // Every new dish gets an empty text row at once; if that append fails, the dish row is undone
    // as well.
    DishText t;
    t.link = d.link;
    if (store::Status s = write(std::nullopt, t, change); !s)
        return writeFailed(s, change, prompter);
    return done(std::move(change), added->rowid);
}

Edit DishLibrary::storeDish(const Dish& dish, const QList<Ingredient>& ingredients,
                            base::Prompter& prompter) {
    if (!ensureWorking(prompter))
        return Edit{};
    // Unlike `addDish`, the name must be unused in every category, and the category must be "0" to
    // "15" as text.
    const std::optional<int> category = categoryNumber(dish.category);
    if (!category)
        return failed(messages::noSuchCategory(dish.category.toInt()), prompter);
    if (const std::optional<QString> p = nameProblem(dish.name))
        return failed(*p, prompter);
    if (const std::optional<Dish> same = findDish(dish.name)) {
        const std::optional<int> n = categoryNumber(same->category);
        QString shown = n ? categories_.name(*n) : QString();
        if (shown.isEmpty())
            shown = same->category;
        return failed(messages::storedNameExists(shown), prompter);
    }
    Change change;
    Dish d = dish;
    // The rowid is cleared so `append` assigns one, and the link is rebuilt from the dish's
    // category and name.
    d.rowid = 0;
    d.link = dishLink(dish.category, dish.name);
    store::Result<Dish> added = tables_.dishes.append(d);
    if (base::reportFailure(added, prompter))
        return Edit{};
    change.recordDish(std::nullopt, *added);
    QList<Ingredient> rows;
    // Each ingredient is copied with a cleared rowid and the dish's link and category; the copies
    // with rowid 0 are what `storeAtRest` stores.
    for (Ingredient i : ingredients) {
        i.rowid = 0;
        i.link = d.link;
        i.category = d.category;
        store::Result<Ingredient> row = tables_.ingredients.append(i);
        if (!row)
            return writeFailed(row.status(), change, prompter);
        change.recordIngredient(std::nullopt, *row);
        rows << i;
    }
    DishText text;
    text.link = d.link;
    if (store::Status s = write(std::nullopt, text, change); !s)
        return writeFailed(s, change, prompter);
    // The dish is also stored in the CYLib/ tables and the names table; if that fails, the working
    // rows just added are undone.
    if (store::Status s = storeAtRest(d, rows, text); !s)
        return writeFailed(s, change, prompter);
    return done(std::move(change), added->rowid);
}

store::Status DishLibrary::storeAtRest(const Dish& dish, const QList<Ingredient>& ingredients,
                                       const DishText& text) {
    // A library that came from nowhere (no CYLib/ tables yet) gets them now, empty.
    const TablePaths paths = libraryPaths();
    for (const auto& [path, layout] : {std::pair{paths.dishes, &store::layouts::dishes()},
                                       std::pair{paths.ingredients, &store::layouts::ingredients()},
                                       std::pair{paths.texts, &store::layouts::dishTexts()}}) {
        if (store::Status s = ensureEmptyTable(path, *layout); !s)
            return s;
    }
    LibraryTables rest;
    // These tables are opened on their own, apart from `tables_`, which may be the Working/
    // copies.
    if (store::Status s = rest.open(paths, store::OpenMode::Normal); !s)
        return s;
    store::Table names;
    if (store::Status s = names.open(folders_.dishNames(), store::OpenMode::Normal); !s)
        return s;
    // All four files, or none.
    store::TransactionGroup tx;
    for (store::Table* t :
         {&rest.dishes.table(), &rest.ingredients.table(), &rest.texts.table(), &names}) {
        if (store::Status s = tx.add(*t); !s)
            return s;
    }
    if (store::Result<Dish> added = rest.dishes.append(dish); !added)
        return added.status();
    for (const Ingredient& i : ingredients) {
        if (store::Result<Ingredient> added = rest.ingredients.append(i); !added)
            return added.status();
    }
    if (store::Result<DishText> added = rest.texts.append(text); !added)
        return added.status();
    // The names table gets the dish's name, category and total, with a null total when the dish
    // has none.
    if (store::Result<qint64> added =
            names.append({{fields::kName, dish.name},
                          {fields::kCategory, dish.category},
                          {fields::kTotal, dish.total ? QVariant(*dish.total) : QVariant()}});
        !added)
        return added.status();
    return tx.commit();
}

Edit DishLibrary::renameDish(qint64 rowid, const QString& name, base::Prompter& prompter) {
    const std::optional<Dish> d = workingDish(rowid, prompter);
    if (!d)
        return Edit{};
    if (const std::optional<QString> p = nameProblem(name))
        return failed(*p, prompter);
    // The same name is a no-op only when a link exists; a dish without a link goes on through
    // `relink` to get one.
    if (name == d->name && !d->link.isEmpty())
        return done(Change(), rowid);
    if (std::optional<Edit> refused = refusedName(name, d->category, rowid, prompter))
        return *refused;
    Change change;
    if (store::Status s = relink(*d, name, d->category, change); !s)
        return writeFailed(s, change, prompter);
    return done(std::move(change), rowid);
}

Edit DishLibrary::deleteDish(qint64 rowid, Confirm confirm, base::Prompter& prompter) {
    const std::optional<Dish> d = workingDish(rowid, prompter);
    if (!d)
        return Edit{};
    // Only a named dish is asked about, and No is the default answer.
    if (confirm == Confirm::Ask && !d->name.isEmpty() &&
        prompter.ask(
            base::Prompter::Icon::Question, QString(), messages::deleteDishQuestion(d->name),
            base::Prompter::Yes | base::Prompter::No, base::Prompter::No) != base::Prompter::Yes) {
        return declined();
    }
    Change change;
    const auto fail = [&](const store::Status& s) { return writeFailed(s, change, prompter); };
    // A dish without a link has no ingredients or texts to find, so only its own row is removed.
    if (!d->link.isEmpty()) {
        store::Result<QList<Ingredient>> rows =
            tables_.ingredients.rows({{fields::kLink, d->link}});
        if (!rows)
            return fail(rows.status());
        // Ingredients and texts go before the dish row; a failure at any step undoes every row
        // already removed.
        for (const Ingredient& i : *rows) {
            if (store::Status s = tables_.ingredients.remove(i.rowid); !s)
                return fail(s);
            change.recordIngredient(i, std::nullopt);
        }
        store::Result<QList<DishText>> texts = tables_.texts.rows({{fields::kLink, d->link}});
        if (!texts)
            return fail(texts.status());
        for (const DishText& t : *texts) {
            if (store::Status s = tables_.texts.remove(t.rowid); !s)
                return fail(s);
            change.recordText(t, std::nullopt);
        }
    }
    if (store::Status s = tables_.dishes.remove(rowid); !s)
        return fail(s);
    change.recordDish(*d, std::nullopt);
    return done(std::move(change), rowid);
}

Edit DishLibrary::moveDish(qint64 rowid, int category, base::Prompter& prompter) {
    const std::optional<Dish> d = workingDish(rowid, prompter);
    if (!d || d->name.isEmpty())
        return Edit{};
    // The target must be a real category line (0 to 15); unlike `addDish`, the all-categories
    // number is simply out of range here.
    if (category < 0 || category >= Categories::kMaxCount)
        return failed(messages::noSuchCategory(category), prompter);
    const QString number = QString::number(category);
    // Moving to the dish's own category only informs the user and returns a failed Edit with no
    // change.
    if (number == d->category) {
        prompter.inform(messages::kMoveToSameCategory);
        return Edit{};
    }
    // Two dishes of one name in one category would share their link, and so their ingredients.
    store::Result<std::optional<Dish>> there =
        tables_.dishes.first({{fields::kName, d->name}, {fields::kCategory, number}});
    if (there && *there)
        return failed(messages::kNameInOwnCategory, prompter);
    Change change;
    if (store::Status s = relink(*d, d->name, number, change); !s)
        return writeFailed(s, change, prompter);
    return done(std::move(change), rowid);
}

Edit DishLibrary::setMargin(qint64 rowid, qint64 margin, base::Prompter& prompter) {
    const std::optional<Dish> d = workingDish(rowid, prompter);
    if (!d)
        return Edit{};
    if (!isValidMargin(margin))
        return failed(messages::kBadMargin, prompter);
    Dish after = *d;
    after.margin = margin;
    // The price is recomputed from the current ingredient cost with the new margin, and checked
    // for length before anything is written.
    after.price = sellingPrice(dishCost(ingredients(*d)), int(margin));
    if (base::gbkLength(after.price) > kPriceBytes)
        return failed(messages::priceTooLong(after.price), prompter);
    Change change;
    if (base::reportFailure(write(*d, after, change), prompter))
        return Edit{};
    return done(std::move(change), rowid);
}

Edit DishLibrary::editText(qint64 rowid, base::Prompter& prompter,
                           const std::function<QString(DishText&)>& edit) {
    const std::optional<Dish> d = workingDish(rowid, prompter);
    if (!d)
        return Edit{};
    if (d->link.isEmpty())
        return failed(messages::kDishWithoutLink, prompter);
    // `edit` changes its copy of the text and returns a problem message; an empty message means
    // the copy is written.
    const DishText before = this->text(*d);
    DishText after = before;
    if (const QString problem = edit(after); !problem.isEmpty())
        return failed(problem, prompter);
    Change change;
    if (base::reportFailure(write(before, after, change), prompter))
        return Edit{};
    return done(std::move(change), rowid);
}

Edit DishLibrary::setText(qint64 rowid, TextField field, const QString& text,
                          base::Prompter& prompter) {
    return editText(rowid, prompter, [&](DishText& after) {
        const TextFieldInfo& info = textFieldInfo(field);
        // Width and GBK are checked before assigning, so on a problem the text row is left
        // untouched.
        const QString problem =
            textProblem(text, QString::fromUtf8(info.field), QString::fromUtf8(info.caption));
        if (problem.isEmpty())
            after.*info.member = text;
        return problem;
    });
}

Edit DishLibrary::setMethod(qint64 rowid, const QString& richText, base::Prompter& prompter) {
    return editText(rowid, prompter, [&](DishText& after) {
        const QString plain = plainTextOf(richText);
        // Only the plain text is checked against the width; the rich text and its plain form are
        // stored together.
        const QString problem =
            textProblem(plain, QStringLiteral("Field_做法"), QStringLiteral("做法"));
        if (problem.isEmpty()) {
            after.method = richText;
            after.methodText = plain;
        }
        return problem;
    });
}

Edit DishLibrary::setPicture(qint64 rowid, const QByteArray& picture, base::Prompter& prompter) {
    return editText(rowid, prompter, [&](DishText& after) {
        // Empty bytes clear the picture; anything else must start with a PNG or JPEG signature.
        if (!picture.isEmpty() && !isPicture(picture))
            return messages::kPictureFormat;
        after.picture = picture.isEmpty() ? QByteArray() : picture;
        return QString();
    });
}

// ---- ingredients ------------------------------------------------------------------------------

Edit DishLibrary::ingredientEdit(const Ingredient& before, const std::optional<Ingredient>& after,
                                 base::Prompter& prompter) {
    // An `after` updates the row; nullopt removes it. The dish that owns the link then gets its
    // totals and price recomputed in the same change.
    Change change;
    store::Status s;
    if (after) {
        s = write(before, *after, change);
    } else {
        s = tables_.ingredients.remove(before.rowid);
        if (s)
            change.recordIngredient(before, std::nullopt);
    }
    // An ingredient without a link belongs to no dish, so nothing is recomputed.
    if (s && !before.link.isEmpty()) {
        const store::Result<std::optional<Dish>> d =
            tables_.dishes.first({{fields::kLink, before.link}});
        if (d && *d)
            s = recomputeDish(**d, change);
    }
    // A failure in the update, the removal or the recompute undoes everything recorded so far and
    // ends with a warning.
    if (!s) {
        undoPartial(change);
        prompter.warn(s.message());
        return Edit{};
    }
    return done(std::move(change), before.rowid);
}

Edit DishLibrary::addIngredient(qint64 dishRow, const QString& food, base::Prompter& prompter) {
    // Must come before the append, since the tables may still be the read-only library copies.
    if (!ensureWorking(prompter))
        return Edit{};
    const std::optional<Dish> d = namedDish(dishRow, prompter);
    if (!d)
        return Edit{};
    const foods::Food* f = foods_.find(food);
    if (!f)
        return failed(messages::kNoSuchFood, prompter);
    // The new ingredient has no amount yet, so its values and the dish totals stay as they are
    // until `setAmount`.
    Ingredient i;
    i.code = f->code;
    i.food = f->name;
    i.link = d->link;
    i.group = f->group;
    i.category = d->category;
    store::Result<Ingredient> added = tables_.ingredients.append(i);
    if (base::reportFailure(added, prompter))
        return Edit{};
    Change change;
    change.recordIngredient(std::nullopt, *added);
    return done(std::move(change), added->rowid);
}

Edit DishLibrary::setIngredientFood(qint64 rowid, const QString& food, base::Prompter& prompter) {
    const std::optional<Ingredient> i = workingIngredient(rowid, prompter);
    if (!i)
        return Edit{};
    const foods::Food* f = foods_.find(food);
    if (!f)
        return failed(messages::kNoSuchFood, prompter);
    Ingredient after = *i;
    after.code = f->code;
    after.food = f->name;
    after.group = f->group;
    // Nutrient values are recomputed for the new food only when an amount is already set.
    if (after.amount)
        after.values = ingredientValues(*f, *after.amount);
    return ingredientEdit(*i, after, prompter);
}

Edit DishLibrary::setAmount(qint64 rowid, double grams, base::Prompter& prompter) {
    const std::optional<Ingredient> i = workingIngredient(rowid, prompter);
    if (!i)
        return Edit{};
    if (!i->hasFood())
        return failed(messages::kNoIngredientName, prompter);
    // Accepted range is 0 to 1e7 grams; NaN and infinity are refused as well.
    if (!std::isfinite(grams) || grams < 0 || grams > kMaxGrams)
        return failed(messages::badAmount(base::numberText(grams)), prompter);
    Ingredient after = *i;
    after.amount = grams;
    // A food missing from the food table still takes the new amount, but its values stay as they
    // were and the user is warned.
    if (const foods::Food* f = foods_.find(i->food))
        after.values = ingredientValues(*f, grams);
    else
        prompter.warn(messages::kFoodNotInTable);
    return ingredientEdit(*i, after, prompter);
}

Edit DishLibrary::setUnitPrice(qint64 rowid, std::optional<double> price,
                               base::Prompter& prompter) {
    const std::optional<Ingredient> i = workingIngredient(rowid, prompter);
    if (!i)
        return Edit{};
    // nullopt clears the price; a set price must be finite and not negative. The dish price is
    // recomputed through `ingredientEdit`.
    if (price && (!std::isfinite(*price) || *price < 0))
        return failed(messages::badUnitPrice(base::numberText(*price)), prompter);
    Ingredient after = *i;
    after.unitPrice = price;
    return ingredientEdit(*i, after, prompter);
}

Edit DishLibrary::deleteIngredient(qint64 rowid, Confirm confirm, base::Prompter& prompter) {
    const std::optional<Ingredient> i = workingIngredient(rowid, prompter);
    if (!i)
        return Edit{};
    if (confirm == Confirm::Ask && prompter.ask(base::Prompter::Icon::Question, QString(),
                                                messages::deleteIngredientQuestion(i->food),
                                                base::Prompter::Yes | base::Prompter::No,
                                                base::Prompter::No) != base::Prompter::Yes) {
        return declined();
    }
    return ingredientEdit(*i, std::nullopt, prompter);
}

// ---- categories and the whole library ---------------------------------------------------------

Edit DishLibrary::setCategories(const QStringList& names, base::Prompter& prompter) {
    if (!ensureWorking(prompter))
        return Edit{};
    // An empty list is accepted; more than 16 names are not, since only 16 numbers exist.
    if (names.size() > Categories::kMaxCount)
        return failed(messages::kTooManyCategories, prompter);
    const Categories after(names);
    // The file is written before `categories_` changes, so a failed write leaves both as they
    // were.
    if (store::Status s = after.write(workingCategoriesPath()); !s)
        return failed(s.message(), prompter);
    Change change;
    change.recordCategories(categories_, after);
    categories_ = after;
    return done(std::move(change), 0);
}

// Counts dishes whose category name would change. Example: with the list "A", "B" going to "A",
// "C", every dish of category "1" counts. A category text that is not a valid number is skipped.
int DishLibrary::dishesRenamedBy(const QStringList& names) const {
    const Categories after(names);
    int count = 0;
    for (const DishEntry& d : dishList(Categories::kAll)) {
        const std::optional<int> n = categoryNumber(d.category);
        if (n && categories_.name(*n) != after.name(*n))
            ++count;
    }
    return count;
}

Edit DishLibrary::replaceAll(const LibraryRows& rows, base::Prompter& prompter) {
    if (!ensureWorking(prompter))
        return Edit{};
    // The current rows are taken as the rewrite's `before`, so undo restores exactly this
    // snapshot.
    std::optional<LibraryRows> before = this->rows();
    if (!before) {
        prompter.error(messages::libraryNotOpened(names::kWorking));
        return Edit{};
    }
    LibraryRows after = rows;
    // Incoming rows without ids are numbered and sorted, since `apply` and `appliedTo` expect rows
    // in ascending rowid.
    numberRows(after.dishes);
    numberRows(after.ingredients);
    numberRows(after.texts);
    Change change;
    change.rewrite = Rewrite{*before, after};
    if (store::Status s = apply(change); !s) {
        (void)apply(change.inverse());
        prompter.error(s.message());
        return Edit{};
    }
    return done(std::move(change), 0);
}

Edit DishLibrary::appendRows(const LibraryRows& rows, base::Prompter& prompter) {
    if (!ensureWorking(prompter))
        return Edit{};
    Change change;
    store::Status s;
    {
        // Many rows at once: one transaction per table, rolled back together on a failure.
        store::Transaction dishes(tables_.dishes.table());
        store::Transaction ingredients(tables_.ingredients.table());
        store::Transaction texts(tables_.texts.table());
        // Each table stops at its first failed append, and later tables are not touched; a
        // reported failure returns with nothing committed.
        s = appendAll(tables_.dishes, rows.dishes,
                      [&](const Dish& d) { change.recordDish(std::nullopt, d); });
        if (s) {
            s = appendAll(tables_.ingredients, rows.ingredients,
                          [&](const Ingredient& i) { change.recordIngredient(std::nullopt, i); });
        }
        if (s) {
            s = appendAll(tables_.texts, rows.texts,
                          [&](const DishText& t) { change.recordText(std::nullopt, t); });
        }
        if (base::reportFailure(s, prompter))
            return Edit{};
        // A table that committed before another failed to is put back from the change.
        Change committed;
        // Commits run in order dishes, ingredients, texts; `committed` gets a table's rows only
        // after that table's commit succeeds.
        s = dishes.commit();
        if (s) {
            committed.dishes = change.dishes;
            s = ingredients.commit();
        }
        if (s) {
            committed.ingredients = change.ingredients;
            s = texts.commit();
        }
        if (!s) {
            // Only the tables that already committed are undone from the change; the failed and
            // later ones did not commit.
            undoPartial(committed);
            prompter.error(s.message());
            return Edit{};
        }
    }
    return done(std::move(change), 0);
}

store::Status DishLibrary::apply(const Change& change) {
    // Undo and redo may come after a read-only open, so the tables are made writable first.
    if (store::Status s = makeWorking(); !s)
        return s;
    if (change.rewrite) {
        if (store::Status s = tables_.replace(change.rewrite->after); !s)
            return s;
        if (change.rewrite->after.categories != categories_) {
            if (store::Status s = change.rewrite->after.categories.write(workingCategoriesPath());
                !s)
                return s;
            categories_ = change.rewrite->after.categories;
        }
        changed_ = true;
        return store::Status();
    }
    // Each table with changes is read whole, patched in memory, and written back whole; a table
    // with no changes is not rewritten.
    const auto applyTo = [](auto& table, const auto& changes) -> store::Status {
        if (changes.isEmpty())
            return store::Status();
        auto rows = table.rows();
        if (!rows)
            return rows.status();
        applyRowChanges(*rows, changes);
        return table.replace(*rows);
    };
    if (store::Status s = applyTo(tables_.dishes, change.dishes); !s)
        return s;
    if (store::Status s = applyTo(tables_.ingredients, change.ingredients); !s)
        return s;
    if (store::Status s = applyTo(tables_.texts, change.texts); !s)
        return s;
    // Categories are written only when the change carries an after list, and the file is written
    // before `categories_` is updated.
    if (change.categoriesAfter) {
        if (store::Status s = change.categoriesAfter->write(workingCategoriesPath()); !s)
            return s;
        categories_ = *change.categoriesAfter;
    }
    // Any applied change, undo and redo included, marks the library as changed.
    changed_ = true;
    return store::Status();
}

}  // namespace dishes
