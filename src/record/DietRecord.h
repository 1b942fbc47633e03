#pragma once

#include "base/Prompter.h"
#include "foods/Food.h"
#include "foods/FoodTable.h"
#include "foods/QuickLists.h"
#include "nutrition/RowComputation.h"
#include "record/Change.h"
#include "record/DetailRow.h"
#include "record/MasterRow.h"
#include "record/SearchList.h"
#include "record/Workspaces.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace store {
class TransactionGroup;
}

namespace record {

// The food that goes into a food row. The categories decide its quick-entry list; when they are
// empty the food table is asked.
struct FoodChoice {
    QString code;   // 编号 -> BH
    QString name;   // 食物名称 -> Name
    QString group;  // 类别3 -> 类别
    QString category1;
    QString category2;

    static FoodChoice of(const foods::Food& food) {
        return {food.code, food.name, food.group, food.category1, food.category2};
    }
};

// The outcome of one edit of the record.
struct Edit {
    // The edit was made. False when it was refused (its message, if any, was shown), answered
    // No, or had nothing to do.
    bool ok = false;
    // The food row (or, for dish operations, the dish) the edit ended on; 0 when none.
    qint64 row = 0;
    Change change;
};

// What computing a food row's nutrients came to.
enum class Computation {
    Computed,      // the 28 values were written
    NoAmount,      // the row has no amount: nothing to compute
    NoWeightUnit,  // the workspace has no known weight unit: nothing is computed
    FoodMissing,   // the food is not in the food table: the row keeps its values
    TooLarge,      // the amount is more than a row holds in the weight unit: the row keeps
                   // its values
    Failed,        // the row could not be read or written (message shown)
};

struct TypedNameResult {
    enum class Outcome {
        Refused,   // the entry guard refused (message shown), or nothing was typed
        Filled,    // exactly one food matched and is in the row now
        Choose,    // several matched: show the choice list "查询结果" for `kind`
        NotFound,  // "没有这个食物" was shown
    };
    Outcome outcome = Outcome::Refused;
    // Positions in the food table of the foods found, in table order; the search list holds
    // the same foods.
    QList<int> foods;
    ChoiceKind kind = ChoiceKind::Food;
    Edit edit;
};

struct AmountResult {
    Edit edit;  // ok: the amount is stored
    Computation computation = Computation::NoAmount;
    // The settings check was answered Yes: the caller opens the calculation-settings dialog
    // (without a dialog, the caller initialises the settings) and then recomputes all rows.
    bool openSettingsDialog = false;
    // Where the cursor goes next: the following row of the food grid (its amount column), or
    // 0: a new row at the end (its name column).
    qint64 nextRow = 0;
};

struct RowComputation {
    Computation computation = Computation::Failed;
    Change change;  // the row before and after, when its values were written
};

struct RecomputeAllResult {
    Computation computation = Computation::NoAmount;  // Computed when the rows were gone through
    int computed = 0;                                 // rows written
    // Rows whose food is no longer in the food table (renamed or deleted), with their names;
    // they keep their values. No message is shown for them: the caller reports the list.
    QList<qint64> missingRows;
    QStringList missingNames;
    // Rows whose amount is more than a row holds in the weight unit now (nutrition::
    // kMaxRowGrams), with the message for each; they keep their values. The caller reports them.
    QList<qint64> tooLargeRows;
    QStringList tooLargeMessages;
    Change change;
};

// A food of a whole dish entered at once (a dish of the dish library): its code, name, pagoda
// group and amount in the workspace's weight unit, and the values its row keeps when the food is
// not in the food table (in the workspace's energy unit, per diner).
struct DishFood {
    QString code;
    QString name;
    QString group;
    double amount = 0;
    std::array<std::optional<double>, nutrition::kRecordColumns> values{};
};

struct DishEntryResult {
    Edit edit;  // row: the dish
    // Foods not in the food table, each named once, in dish order: their rows keep the values
    // they came with.
    QStringList missingFoods;
};

// The calculation settings of the workspace before an amount is computed.
enum class SettingsCheck {
    Present,      // the workspace has a weight unit
    Initialised,  // it had none; answered No: the defaults of Options.ini were given
    OpenDialog,   // it had none; answered Yes: the caller opens the settings dialog
};

// A meal of the food-move tree with the dishes a food can move to.
struct MoveTarget {
    QString meal;
    QList<MasterRow> dishes;
};

// The editing side of the diet record: dishes and foods into the two grids, amounts into
// nutrient values, deleting and moving rows, re-sorting and clearing a workspace. Every
// operation works on the current workspace of `workspaces`, tells and asks through the Prompter
// with the program's texts, marks the workspace changed when it changed something, re-applies
// the grids' filters and returns what it changed: the rows before and after, from which
// undo() and redo() take the workspace back and forth. Rows are named by row id; 0 names the
// new, empty row at the end of the food grid that the table does not hold yet.
//
// The grids, the pickers, the dialogs and nuca-cli change a record only through these
// operations; the workspaces let them read rows and move the view (meal, mode, dish), not write.
class DietRecord {
  public:
    DietRecord(Workspaces& workspaces, const foods::FoodTable& foods);

    Workspaces& workspaces() { return workspaces_; }
    const Workspaces& workspaces() const { return workspaces_; }
    const foods::QuickLists& quickLists() const { return quickLists_; }

    // Caption of the food grid's name column: "菜肴配料" in dish mode, "食物名称" otherwise.
    QString nameColumnCaption() const;

    // ---- guards ---------------------------------------------------------------------------
    // Run before any entry into a food row (`currentFoodRow`: the row the cursor is on).
    // Refuses, with its message, on the summary ("在“汇总”工作区中不能录入数据"), on the category
    // page (then selects 早餐), in label mode with a meal other than 全日 (selects 全日, no
    // message), and in calculation mode with 全日 selected when the row has no meal (the 全日
    // message; selects 早餐).
    bool entryGuard(qint64 currentFoodRow, base::Prompter& prompter);
    // Before an entry box (picker, quick list, dish picker) opens: refused on the summary and
    // the category page; the meal of the current dish (dish mode) or of the current food row
    // becomes the current meal; in dish mode the meal part of the guard applies.
    bool prepareEntryBox(qint64 currentFoodRow, base::Prompter& prompter);
    // The row a picker fills: the last food row of the grid when it has no food, else 0 (a new
    // row).
    qint64 pickerRow() const;
    // Before a new dish row opens for its name: the refusals of addDish that do not depend on the
    // name (category page, 全日 in calculation mode, the meal part of the guard).
    bool mayAddDish(qint64 currentFoodRow, base::Prompter& prompter);
    // Before a cell is edited by command ("修改", "修改菜名"): refused on the category page (with
    // its message; 早餐 is selected).
    bool mayEditCells(base::Prompter& prompter);

    // ---- dishes ----------------------------------------------------------------------------
    // Adds a dish of the current meal (dish mode). Refused on the category page, by the meal
    // part of the guard (in calculation mode a new dish needs a meal: 全日 is refused with its
    // message), for an empty name ("菜肴名称不能空缺！") and for a name longer than 20 GBK bytes.
    // On the summary the dish gets a name only, no meal and no link. The new dish is current.
    Edit addDish(const QString& name, qint64 currentFoodRow, base::Prompter& prompter);
    // Gives a dish a new name; its foods follow (their link becomes meal + new name). A dish
    // without meal takes the current meal. Refused on the category page, for an empty or too
    // long name; 全日 with a food row without meal shows the 全日 message, selects 早餐 and
    // goes on with it.
    Edit renameDish(qint64 dish, const QString& name, qint64 currentFoodRow,
                    base::Prompter& prompter);
    // Makes sure a food without meal has a dish to join, and makes it current: in dish mode the
    // current dish, or when there is none a new "早餐食谱" (current meal + "食谱"); in the
    // ingredient list the dish "早餐食谱**" of the current meal, added once. `row` is the dish.
    Edit ensureDefaultDish();
    // Asks "确定删除“红烧肉”吗？"; deletes the dish and exactly the foods with its link.
    Edit deleteDish(qint64 dish, base::Prompter& prompter);
    // Moves a dish and its foods to another of the four meals (links rebuilt). Nothing to do for
    // the dish's own meal and in label mode.
    Edit moveDishToMeal(qint64 dish, const QString& meal);

    // Enters a whole dish with its foods into the current meal, as one edit: the dish row
    // `replace` takes the name (its foods follow, as in a rename), or with 0 a dish is added - a
    // dish row of the workspace without name is reused. Each food goes into a row of the dish
    // (the last food row when it has no name, else a new one) and is computed with the
    // workspace's settings; a food no longer in the food table keeps the values it came with.
    // Needs a meal (not 全日), a known weight unit and a dish name record entry takes;
    // otherwise nothing is written.
    DishEntryResult enterDish(qint64 replace, const QString& name, const QList<DishFood>& foods,
                              base::Prompter& prompter);

    // ---- foods -----------------------------------------------------------------------------
    // Puts a food into a row (0: a new row): code, name and group; a row without meal joins the
    // default dish (meal and link copied from it). A row with an amount is recomputed. The food
    // joins its quick-entry list. Runs the entry guard.
    Edit fillRow(qint64 row, const FoodChoice& food, base::Prompter& prompter);
    // Choice kind 0: row `index` of the search list into a food row.
    Edit fillRowFromSearchList(qint64 row, int index, base::Prompter& prompter);
    // A name typed into the food grid: initials ("MT" finds 馒头, "?" any character), else the
    // foods containing the text. One food fills the row, several ask for the choice list, none
    // shows "没有这个食物". The search list holds the foods found.
    TypedNameResult enterTypedName(qint64 row, const QString& typed, base::Prompter& prompter);
    // An amount typed into a food row, in the workspace's weight unit. 0 is an amount; an empty
    // text clears the amount and the values. Refused with a message, the row keeping its
    // amount: on the summary, on the category page, a row without food ("食物名称不能空缺！"),
    // and an amount nutrition::checkAmount refuses (not a finite number, negative, more than
    // 10 t in the weight unit). Checks the calculation settings, then recomputes the row.
    AmountResult setAmount(qint64 row, const QString& text, base::Prompter& prompter);
    // Asks "尚未进行计算设置，..." when the workspace has no weight unit.
    SettingsCheck checkCalculationSettings(base::Prompter& prompter);
    // Computes a row's 28 values from its food, amount and the workspace's settings (weight
    // unit, energy unit, weight attribute, diners). A food no longer in the table shows "没有
    // “...”的营养数据！..." and the row keeps its values.
    RowComputation recomputeRow(qint64 row, base::Prompter& prompter);
    // Every food row of the current day, in one transaction, calling `progress(done, total)`
    // after each. Nothing on the summary or without a known weight unit.
    RecomputeAllResult recomputeAll(const std::function<void(int, int)>& progress = {});
    // recomputeAll() for other days with dishes, which the week save mode gave new settings:
    // each is opened in turn and the current workspace opened again at the end. The result
    // counts the rows of all of them and names the foods no longer in the food table. Fails
    // when a day cannot be opened (its message was shown).
    RecomputeAllResult recomputeDays(const QList<int>& days, base::Prompter& prompter,
                                     const std::function<void(int, int)>& progress = {});
    // Deletes a food row; with `ask`, after "确定删除“馒头”吗？" ("要删除当前记录吗？" for a row
    // without food). The summary deletes nothing.
    Edit deleteFood(qint64 row, bool ask, base::Prompter& prompter);
    // The food-move tree: the four meals, each with its named dishes in table order; in dish
    // mode without the current dish (by name).
    QList<MoveTarget> moveTargets() const;
    // Moves a food row into another dish; refused with "不能将食物转移到当前餐别中。" when the
    // dish is of the row's own meal. The workspace is re-sorted by meal afterwards, so `row` of
    // the result is the row's new id.
    Edit moveFoodToDish(qint64 row, qint64 dish, base::Prompter& prompter);

    // ---- the whole workspace ---------------------------------------------------------------
    // "按餐别重新排序": Workspaces' re-sort by meal; every row gets a new id (see the change).
    Edit resortByMeal(base::Prompter& prompter);
    // "删除当日全部食物" and the like: asks, then empties both tables (see Workspaces' clear).
    ClearResult clearWorkspace(base::Prompter& prompter);
    // The settings of Options.ini for the workspaces that take them (week save mode: every
    // day), when no settings dialog is asked; the texts of the current one.
    settings::WorkspaceTexts initialiseSettings();
    // Runs `edits` (operations of this record) with both tables of the workspace in one group
    // of transactions, committed at the end whatever they did: a long run of small edits (a
    // menu) is written once. Fails when the group cannot begin (`edits` did not run, its
    // message was not shown) or commit.
    store::Status inOneCommit(const std::function<void()>& edits);

    // ---- undo ------------------------------------------------------------------------------
    // Takes the workspace back to the rows `change` found (undo) or forward to the rows it left
    // (redo), row ids included, and marks the workspace changed. The change must be of the
    // current workspace, which must hold exactly the rows it starts from; otherwise nothing is
    // written and the result is not ok. A table that cannot be written shows its message and is
    // left as it was. The edit's change is the one made now.
    Edit undo(const Change& change, base::Prompter& prompter);
    Edit redo(const Change& change, base::Prompter& prompter);

    // The row computation's settings of the current workspace; nullopt without a known weight
    // unit.
    std::optional<nutrition::RowSettings> rowSettings() const;

  private:
    Edit apply(const Change& change, base::Prompter& prompter);
    // Appends a dish and makes it current; a failure is shown when there is a prompter.
    bool appendDish(const store::Values& values, Edit& edit, base::Prompter* prompter);
    // Both tables of the workspace into one group of transactions.
    bool beginBothTables(store::TransactionGroup& tx, base::Prompter* prompter);
    // Gives a dish the meal and name, and the foods of `oldLink` the meal and the link of
    // meal + name, all or nothing. Failures are shown when there is a prompter.
    bool relinkDish(const MasterRow& dish, const QString& oldLink, const QString& meal,
                    const QString& name, Change& change, base::Prompter* prompter);
    bool mealGuard(qint64 currentFoodRow, bool refuse, base::Prompter& prompter);
    bool refusedOnCategoryPage(base::Prompter& prompter);
    // The summary and the category page take no entry (each says so).
    bool refusedWhereNothingIsEntered(base::Prompter& prompter);
    bool checkDishName(const QString& name, base::Prompter& prompter);
    // Computes a row and writes its values when they differ. `eachRowOnce`: the caller visits
    // every row once (recompute-all), so the change list needs no search for the row.
    Computation compute(const DetailRow& row, const nutrition::RowSettings& settings,
                        Change& change, base::Prompter* prompter, bool eachRowOnce = false);
    void finishEdit(Edit& edit);

    Workspaces& workspaces_;
    const foods::FoodTable& foods_;
    foods::QuickLists quickLists_;
};

}  // namespace record
