/*
 * Edits the dish (master) and food (detail) rows of the current workspace and computes the foods'
 * nutrient values. Each edit returns an Edit whose Change records every row's before and after.
 * undo and redo hand that change, or its inverse, to apply(), which writes the rows back only if
 * they still match. Edits that touch both tables run in one TransactionGroup over detail and
 * master, so a failure leaves both tables as they were. Nutrients come from compute(), which
 * combines the settings gathered by rowSettings() with the per-100 g data of the food found by
 * name. Guards at each entry point refuse the category page, the summary and the wrong meal, as
 * each action needs.
 */
#include "record/DietRecord.h"

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/ReportFailure.h"
#include "foods/FoodSearch.h"
#include "foods/Messages.h"
#include "nutrition/Catalogue.h"
#include "nutrition/RowChecks.h"
#include "record/Meals.h"
#include "record/Messages.h"
#include "record/RecordFields.h"
#include "settings/WorkspaceTexts.h"
#include "store/FieldValue.h"
#include "store/Transaction.h"

#include <array>
#include <numeric>
#include <span>
#include <vector>

namespace record {

namespace {

using Icon = base::Prompter::Icon;

// "Y01" ... "Y28", made once.
const QStringList& nutrientFields() {
    // Built on first use and kept. setAmount uses the list to null every nutrient field by name
    // when an amount is cleared.
    static const QStringList kFields = [] {
        QStringList list;
        for (int k = 1; k <= nutrition::kRecordColumns; ++k) list << fields::nutrient(k);
        return list;
    }();
    return kFields;
}

// The weight unit of a workspace's settings file (Profile::computedWeightUnit); nullopt also when
// the file does not exist.
std::optional<QString> weightUnitOf(const settings::WorkspaceSettingsFile& ws) {
    return ws.read().computedWeightUnit();
}

// Shows a failure of the tables, when there is someone to tell.
void tell(base::Prompter* prompter, const store::Status& failed) {
    // Callers without a prompter, such as ensureDefaultDish and moveDishToMeal, pass null. The
    // failure then shows only in their false or empty result.
    if (prompter)
        prompter->error(failed.message());
}

}  // namespace

DietRecord::DietRecord(Workspaces& workspaces, const foods::FoodTable& foods)
    : workspaces_(workspaces), foods_(foods), quickLists_(workspaces.folder()) {}

QString DietRecord::nameColumnCaption() const {
    return workspaces_.workingMode() == WorkingMode::Dish ? QStringLiteral("菜肴配料")
                                                          : QStringLiteral("食物名称");
}

// Callers run this only after all their writes and the commit succeeded. Every successful edit
// therefore ends the same way: ok is set, the workspace is marked changed and the filters are
// reapplied.
void DietRecord::finishEdit(Edit& edit) {
    edit.ok = true;
    workspaces_.markChanged();
    workspaces_.applyFilters();
}

// ---- guards ---------------------------------------------------------------------------------

bool DietRecord::refusedOnCategoryPage(base::Prompter& prompter) {
    if (!workspaces_.categoryPage())
        return false;
    prompter.warn(messages::kCategoryPageRefused);
    // Leaves the category page by picking the meal each mode can work on: 全日 in label mode, 早餐
    // otherwise. True tells the caller to stop.
    workspaces_.selectMeal(workspaces_.labelMode() ? kWholeDay : kBreakfast);
    return true;
}

// Returns whether the action may go on. Label mode works only on 全日. Calculation mode refuses 全日
// unless the current food row already carries a meal. In either case the meal on view is switched
// to a usable one. `refuse` decides whether that switch still stops the action (true) or lets it
// continue on the new meal (false). Label mode switches without a warning.
bool DietRecord::mealGuard(qint64 currentFoodRow, bool refuse, base::Prompter& prompter) {
    if (workspaces_.labelMode()) {
        if (workspaces_.meal() == kWholeDay)
            return true;
        workspaces_.selectMeal(kWholeDay);
        return !refuse;
    }
    if (workspaces_.meal() != kWholeDay)
        return true;
    const std::optional<DetailRow> row = workspaces_.foodRow(currentFoodRow);
    if (row && row->hasMeal())
        return true;
    prompter.warn(foods::messages::kWholeDayRefused);
    workspaces_.selectMeal(kBreakfast);
    return !refuse;
}

bool DietRecord::refusedWhereNothingIsEntered(base::Prompter& prompter) {
    if (workspaces_.onSummary()) {
        prompter.warn(messages::kSummaryRefused);
        return true;
    }
    return refusedOnCategoryPage(prompter);
}

// The summary and the category page are refused first; then the meal guard runs with refuse =
// true.
bool DietRecord::entryGuard(qint64 currentFoodRow, base::Prompter& prompter) {
    if (refusedWhereNothingIsEntered(prompter))
        return false;
    return mealGuard(currentFoodRow, true, prompter);
}

// Runs before an entry box opens. In dish mode, the view follows the current dish's meal, and the
// dish's row id is set current again after selectMeal; then the meal guard decides. In food mode,
// the view follows the current row's meal and nothing is refused.
bool DietRecord::prepareEntryBox(qint64 currentFoodRow, base::Prompter& prompter) {
    if (refusedWhereNothingIsEntered(prompter))
        return false;
    if (workspaces_.labelMode())
        return mealGuard(currentFoodRow, true, prompter);
    if (workspaces_.workingMode() == WorkingMode::Dish) {
        const std::optional<MasterRow> dish = workspaces_.currentDishRow();
        if (dish && isMeal(dish->meal) && dish->meal != workspaces_.meal()) {
            const qint64 keep = dish->rowid;
            workspaces_.selectMeal(dish->meal);
            workspaces_.setCurrentDish(keep);
        }
        return mealGuard(currentFoodRow, true, prompter);
    }
    const std::optional<DetailRow> row = workspaces_.foodRow(currentFoodRow);
    if (row && isMeal(row->meal))
        workspaces_.selectMeal(row->meal);
    return true;
}

// The last row, when it has no name, is the empty row kept for picking, and its id is returned for
// reuse. For rows [米饭, (no name)] the result is the second row's id; for any other case it is 0.
qint64 DietRecord::pickerRow() const {
    const QList<DetailRow> rows = workspaces_.foodRows();
    return !rows.isEmpty() && !rows.last().hasName() ? rows.last().rowid : 0;
}

// ---- dishes -----------------------------------------------------------------------------------

bool DietRecord::checkDishName(const QString& name, base::Prompter& prompter) {
    // Length is counted in GBK bytes, where a Chinese character takes two. A negative length means
    // the name cannot be encoded in GBK at all, so it is refused before the length check.
    if (name.isEmpty()) {
        prompter.warn(messages::kDishNameMissing);
        return false;
    }
    const qsizetype bytes = base::gbkLength(name);
    if (bytes < 0) {
        prompter.warn(messages::dishNameNotStored(name));
        return false;
    }
    if (bytes > kMaxDishNameBytes) {
        prompter.warn(messages::dishNameTooLong(name, kMaxDishNameBytes));
        return false;
    }
    return true;
}

bool DietRecord::mayAddDish(qint64 currentFoodRow, base::Prompter& prompter) {
    // On the summary, a dish may be added with only a name, so no meal checks follow.
    if (!workspaces_.isOpen() || refusedOnCategoryPage(prompter))
        return false;
    if (workspaces_.onSummary())
        return true;
    // A new dish has no meal yet, so 全日 refuses it in calculation mode.
    if (!workspaces_.labelMode() && workspaces_.meal() == kWholeDay) {
        prompter.warn(foods::messages::kWholeDayRefused);
        workspaces_.selectMeal(kBreakfast);
        return false;
    }
    return mealGuard(currentFoodRow, true, prompter);
}

bool DietRecord::mayEditCells(base::Prompter& prompter) {
    return !refusedOnCategoryPage(prompter);
}

Edit DietRecord::addDish(const QString& name, qint64 currentFoodRow, base::Prompter& prompter) {
    Edit edit;
    // The workspace is set even on refusal, so every returned Edit names the workspace it was made
    // in.
    edit.change.workspace = workspaces_.current();
    if (!mayAddDish(currentFoodRow, prompter) || !checkDishName(name, prompter))
        return edit;

    store::Values values = {{fields::kDishName, name}};
    // Summary dishes get only a name. Elsewhere the meal and the link made by dishLink(meal, name)
    // are stored too; foods join the dish through that link.
    if (!workspaces_.onSummary()) {
        const QString meal = workspaces_.meal();
        values << qMakePair(fields::kMeal, QVariant(meal))
               << qMakePair(fields::kLink, QVariant(dishLink(meal, name)));
    }
    appendDish(values, edit, &prompter);
    return edit;
}

// Records the new dish as added (no before), finishes the edit and makes the dish current. On
// failure it returns false and leaves edit without ok or row.
bool DietRecord::appendDish(const store::Values& values, Edit& edit, base::Prompter* prompter) {
    const store::Result<qint64> id = workspaces_.masterTable().append(values);
    if (!id) {
        tell(prompter, id.status());
        return false;
    }
    edit.row = *id;
    edit.change.recordMaster(std::nullopt, workspaces_.dishRow(*id));
    finishEdit(edit);
    workspaces_.setCurrentDish(*id);
    return true;
}

Edit DietRecord::renameDish(qint64 dish, const QString& name, qint64 currentFoodRow,
                            base::Prompter& prompter) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    const std::optional<MasterRow> row = workspaces_.dishRow(dish);
    if (!row || refusedOnCategoryPage(prompter) || !checkDishName(name, prompter))
        return edit;
    edit.row = dish;
    // On the summary, only the name changes: the dish's meal and link stay, and no food is
    // touched.
    if (workspaces_.onSummary()) {
        if (base::reportFailure(workspaces_.masterTable().update(dish, {{fields::kDishName, name}}),
                                prompter))
            return edit;
        MasterRow renamed = *row;
        renamed.dishName = name;
        edit.change.recordMaster(row, renamed);
        finishEdit(edit);
        return edit;
    }
    // The result is ignored (refuse = false): the guard only moves the view off an unusable meal,
    // and the rename continues.
    mealGuard(currentFoodRow, false, prompter);

    // A dish without a meal takes the meal on view. A dish without a link uses the link it would
    // have under the meal on view and the new name, so foods already carrying that link follow the
    // dish.
    const QString meal = row->meal.isEmpty() ? workspaces_.meal() : row->meal;
    const QString oldLink = row->link.isEmpty() ? dishLink(workspaces_.meal(), name) : row->link;
    if (!relinkDish(*row, oldLink, meal, name, edit.change, &prompter))
        return edit;
    finishEdit(edit);
    workspaces_.setCurrentDish(dish);
    return edit;
}

// The detail table joins the group first, then the master table, so one later commit covers both.
// If either table cannot join, the failure is told and false is returned.
bool DietRecord::beginBothTables(store::TransactionGroup& tx, base::Prompter* prompter) {
    store::Status begun = tx.add(workspaces_.detailTable());
    if (begun)
        begun = tx.add(workspaces_.masterTable());
    if (!begun)
        tell(prompter, begun);
    return begun.ok();
}

// Computes newLink from meal and name. Each food carrying oldLink gets newLink and the new meal.
// Then the dish gets its name, meal and link, and the group commits. Rows are recorded in a local
// Change and merged into `change` only after the commit, so a failure leaves `change` as it was.
bool DietRecord::relinkDish(const MasterRow& dish, const QString& oldLink, const QString& meal,
                            const QString& name, Change& change, base::Prompter* prompter) {
    const QString newLink = dishLink(meal, name);
    store::Table& detail = workspaces_.detailTable();
    // The dish and its foods change together, or neither does.
    store::TransactionGroup tx;
    if (!beginBothTables(tx, prompter))
        return false;
    Change made;
    // A dish without link has no foods: a null link must not take the rows without one along.
    if (!oldLink.isEmpty()) {
        const store::Result<QList<store::Row>> foods =
            detail.rows(store::Filter{{fields::kLink, oldLink}});
        if (!foods) {
            tell(prompter, foods.status());
            return false;
        }
        for (const store::Row& f : *foods) {
            if (store::Status s =
                    detail.update(f.rowid(), {{fields::kLink, newLink}, {fields::kMeal, meal}});
                !s) {
                tell(prompter, s);
                return false;
            }
            const DetailRow before = DetailRow::fromRow(f);
            DetailRow after = before;
            after.link = newLink;
            after.meal = meal;
            made.recordDetail(before, after);
        }
    }
    if (store::Status s = workspaces_.masterTable().update(
            dish.rowid, {{fields::kDishName, store::nullableText(name)},
                         {fields::kMeal, meal},
                         {fields::kLink, newLink}});
        !s) {
        tell(prompter, s);
        return false;
    }
    // Recording only after a successful commit keeps the undo history free of rows that were never
    // written.
    if (store::Status s = tx.commit(); !s) {
        tell(prompter, s);
        return false;
    }
    MasterRow after = dish;
    after.dishName = name;
    after.meal = meal;
    after.link = newLink;
    made.recordMaster(dish, after);
    change.merge(made);
    return true;
}

// Needs an open workspace that is not the summary, a real meal on view and a valid name. Then it
// picks or creates the dish, relinks it to the meal and name, writes each food with that meal and
// link, and computes each food's values. All of this happens in one group, committed at the end.
DishEntryResult DietRecord::enterDish(qint64 replace, const QString& name,
                                      const QList<DishFood>& foods, base::Prompter& prompter) {
    DishEntryResult result;
    Edit& edit = result.edit;
    edit.change.workspace = workspaces_.current();
    const QString meal = workspaces_.meal();
    if (!workspaces_.isOpen() || workspaces_.onSummary() || !isMeal(meal) ||
        !checkDishName(name, prompter))
        return result;
    // Settings are checked before anything is written: without a known weight unit, no part of the
    // dish is entered.
    const std::optional<nutrition::RowSettings> settings = rowSettings();
    if (!settings)
        return result;
    store::Table& detail = workspaces_.detailTable();
    store::Table& master = workspaces_.masterTable();
    store::TransactionGroup tx;
    if (!beginBothTables(tx, &prompter))
        return result;
    Change made;
    made.workspace = edit.change.workspace;

    // The dish: the one named, else a dish row without name, else a new one.
    std::optional<MasterRow> dish = replace > 0 ? workspaces_.dishRow(replace) : std::nullopt;
    // A replace id that no longer names a dish stops the entry rather than falling back to another
    // dish.
    if (replace > 0 && !dish)
        return result;
    if (!dish) {
        for (const MasterRow& m : workspaces_.allDishRows()) {
            if (m.dishName.isEmpty()) {
                dish = m;
                break;
            }
        }
    }
    if (!dish) {
        const store::Result<qint64> id = master.append({{fields::kDishName, name}});
        if (base::reportFailure(id, prompter))
            return result;
        dish = workspaces_.dishRow(*id);
        if (!dish)
            return result;
        made.recordMaster(std::nullopt, dish);
    }
    // For a new or unnamed dish, oldLink is empty, so relinkDish moves no foods and only writes
    // the dish's name, meal and link.
    const QString oldLink =
        dish->link.isEmpty() || dish->dishName.isEmpty() ? QString() : dish->link;
    if (!relinkDish(*dish, oldLink, meal, name, made, &prompter))
        return result;
    const QString link = dishLink(meal, name);

    // Only the first food may reuse the empty picking row, because reuse is reset to 0 once used.
    // For example, with an empty last row and three foods, the first fills that row and two new
    // rows are appended.
    qint64 reuse = pickerRow();
    for (const DishFood& food : foods) {
        DetailRow row;
        row.code = food.code;
        row.name = food.name;
        row.amount = food.amount;
        row.values = food.values;
        row.group = food.group;
        row.meal = meal;
        row.link = link;
        std::optional<DetailRow> before;
        if (reuse > 0) {
            before = workspaces_.foodRow(reuse);
            row.rowid = reuse;
            reuse = 0;
            // Positions 0 ... n-1 cover every field in layout order, so the reused row is
            // overwritten whole, including any leftover values.
            const QVariantList values = row.tableValues();
            std::vector<int> positions(static_cast<size_t>(values.size()));
            std::iota(positions.begin(), positions.end(), 0);
            if (base::reportFailure(
                    detail.updateAt(row.rowid, positions,
                                    std::span<const QVariant>(values.constData(), values.size())),
                    prompter))
                return result;
        } else {
            const store::Result<qint64> id = detail.appendByPosition(row.tableValues());
            if (base::reportFailure(id, prompter))
                return result;
            row.rowid = *id;
        }
        made.recordDetail(before, row);
        // With a null prompter nothing is told per food. Missing foods are collected once per name
        // in missingFoods, and a failed write stops the whole entry before the commit.
        const Computation computed = compute(row, *settings, made, nullptr);
        if (computed == Computation::FoodMissing && !result.missingFoods.contains(food.name))
            result.missingFoods << food.name;
        if (computed == Computation::Failed)
            return result;
    }
    if (base::reportFailure(tx.commit(), prompter))
        return result;
    // edit.change receives `made` only after the commit, so a failed entry returns an empty change
    // and no ok.
    edit.change.merge(made);
    edit.row = dish->rowid;
    finishEdit(edit);
    workspaces_.setCurrentDish(dish->rowid);
    return result;
}

// Gives a food without a meal a dish to join. Dish mode reuses the current dish. Food mode reuses
// the dish named meal + "食谱**" and makes it current. Otherwise a dish is appended: "午餐食谱" in dish
// mode and "午餐食谱**" in food mode when the meal is 午餐. There is no prompter, so failures are silent
// and leave edit.row at 0.
Edit DietRecord::ensureDefaultDish() {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    if (!workspaces_.isOpen() || workspaces_.onSummary())
        return edit;
    const QString meal = workspaces_.meal();
    const bool dishMode = workspaces_.workingMode() == WorkingMode::Dish;
    if (dishMode) {
        if (workspaces_.currentDish() != 0) {
            edit.ok = true;
            edit.row = workspaces_.currentDish();
            return edit;
        }
    } else {
        const QString name = meal + QStringLiteral("食谱**");
        const store::Result<std::optional<store::Row>> found =
            workspaces_.master().findFirst(store::Filter{{fields::kDishName, name}});
        // A failed lookup counts as not found, so a new dish is appended.
        if (found && *found) {
            edit.ok = true;
            edit.row = (*found)->rowid();
            workspaces_.setCurrentDish(edit.row);
            return edit;
        }
    }
    const QString name = meal + (dishMode ? QStringLiteral("食谱") : QStringLiteral("食谱**"));
    appendDish(
        {{fields::kDishName, name}, {fields::kMeal, meal}, {fields::kLink, dishLink(meal, name)}},
        edit, nullptr);
    return edit;
}

Edit DietRecord::deleteDish(qint64 dish, base::Prompter& prompter) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    const std::optional<MasterRow> row = workspaces_.dishRow(dish);
    if (!row || workspaces_.onSummary())
        return edit;
    // No is the default answer; anything other than Yes leaves the dish in place.
    if (prompter.ask(Icon::Question, QString(), messages::deleteQuestion(row->dishName),
                     base::Prompter::Yes | base::Prompter::No,
                     base::Prompter::No) != base::Prompter::Yes) {
        return edit;
    }
    store::Table& detail = workspaces_.detailTable();
    store::TransactionGroup tx;
    if (!beginBothTables(tx, &prompter))
        return edit;
    // A dish without link has no foods: a null link must not take the rows without one along.
    if (!row->link.isEmpty()) {
        const store::Result<QList<store::Row>> foods =
            detail.rows(store::Filter{{fields::kLink, row->link}});
        if (base::reportFailure(foods, prompter))
            return edit;
        for (const store::Row& f : *foods) {
            if (base::reportFailure(detail.remove(f.rowid()), prompter))
                return edit;
            edit.change.recordDetail(DetailRow::fromRow(f), std::nullopt);
        }
    }
    if (base::reportFailure(workspaces_.masterTable().remove(dish), prompter))
        return edit;
    if (base::reportFailure(tx.commit(), prompter))
        return edit;
    edit.change.recordMaster(row, std::nullopt);
    finishEdit(edit);
    return edit;
}

// Label mode has no meals to move between, and a move to the dish's own meal does nothing.
// relinkDish keeps the name and moves the dish and its foods to the new meal and link. There is no
// prompter, so failures are silent.
Edit DietRecord::moveDishToMeal(qint64 dish, const QString& meal) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    const std::optional<MasterRow> row = workspaces_.dishRow(dish);
    if (!row || workspaces_.labelMode() || !isMeal(meal) || row->meal == meal)
        return edit;
    if (!relinkDish(*row, row->link, meal, row->dishName, edit.change, nullptr))
        return edit;
    edit.row = dish;
    finishEdit(edit);
    return edit;
}

// ---- foods ------------------------------------------------------------------------------------

Edit DietRecord::fillRow(qint64 row, const FoodChoice& food, base::Prompter& prompter) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    // Row 0 means a new row is appended; an id that no longer names a row stops the fill.
    if (!workspaces_.isOpen() || food.name.isEmpty() || !entryGuard(row, prompter))
        return edit;
    std::optional<DetailRow> existing;
    if (row > 0) {
        existing = workspaces_.foodRow(row);
        if (!existing)
            return edit;
    }

    store::Values values = {{fields::kCode, store::nullableText(food.code)},
                            {fields::kName, food.name},
                            {fields::kGroup, store::nullableText(food.group)}};
    // Code, name and group are always written. A row without a meal takes the meal and link of the
    // default dish, which is created if needed. A row with a meal but no link takes the current
    // dish's link. A new row counts as having neither.
    const bool hasMeal = existing && existing->hasMeal();
    const bool hasLink = existing && !existing->link.isEmpty();
    if (!hasMeal || !hasLink) {
        std::optional<MasterRow> dish;
        if (!hasMeal) {
            const Edit made = ensureDefaultDish();
            edit.change.merge(made.change);
            dish = workspaces_.dishRow(made.row);
        } else {
            dish = workspaces_.currentDishRow();
        }
        if (dish) {
            if (!hasMeal)
                values << qMakePair(fields::kMeal, store::nullableText(dish->meal));
            if (!hasLink)
                values << qMakePair(fields::kLink, store::nullableText(dish->link));
        }
    }
    if (existing) {
        if (base::reportFailure(workspaces_.detailTable().update(row, values), prompter))
            return edit;
        edit.row = row;
    } else {
        const store::Result<qint64> id = workspaces_.detailTable().append(values);
        if (base::reportFailure(id, prompter))
            return edit;
        edit.row = *id;
    }
    // The row is read back so that the change holds it exactly as stored, including fields this
    // call did not write.
    const std::optional<DetailRow> filled = workspaces_.foodRow(edit.row);
    edit.change.recordDetail(existing, filled);

    // Values are computed only when the row already has an amount; a new row gets them once
    // setAmount runs.
    if (filled && filled->amount) {
        if (const std::optional<nutrition::RowSettings> settings = rowSettings())
            compute(*filled, *settings, edit.change, &prompter);
    }

    // The choice's categories are used, or the food table's when both are empty; the quick lists
    // store them with the name.
    QString category1 = food.category1;
    QString category2 = food.category2;
    if (category1.isEmpty() && category2.isEmpty()) {
        if (const foods::Food* f = foods_.find(food.name)) {
            category1 = f->category1;
            category2 = f->category2;
        }
    }
    quickLists_.add(food.name, category1, category2, false, prompter);
    finishEdit(edit);
    return edit;
}

Edit DietRecord::fillRowFromSearchList(qint64 row, int index, base::Prompter& prompter) {
    const QList<SearchListEntry> list = readSearchList(foods_.folders());
    // An index outside the list returns a default Edit (ok false) without telling.
    if (index < 0 || index >= list.size())
        return Edit{};
    const SearchListEntry& e = list.at(index);
    return fillRow(row, {e.code, e.name, e.group, e.category1, e.category2}, prompter);
}

TypedNameResult DietRecord::enterTypedName(qint64 row, const QString& typed,
                                           base::Prompter& prompter) {
    TypedNameResult result;
    // Blank text or a refused guard returns the default outcome. One match fills the row at once.
    // Several matches leave the choice to the caller, with the matches in result.foods.
    if (typed.trimmed().isEmpty() || !entryGuard(row, prompter))
        return result;
    result.foods = foods::searchByTypedName(foods_, typed);
    if (result.foods.isEmpty()) {
        prompter.inform(messages::kNoSuchFood);
        result.outcome = TypedNameResult::Outcome::NotFound;
    } else if (result.foods.size() == 1) {
        result.edit = fillRow(row, FoodChoice::of(foods_.at(result.foods.first())), prompter);
        result.outcome =
            result.edit.ok ? TypedNameResult::Outcome::Filled : TypedNameResult::Outcome::Refused;
    } else {
        result.outcome = TypedNameResult::Outcome::Choose;
    }
    return result;
}

// A weight unit that can be read means the settings exist. Otherwise, Yes (the default answer)
// asks the caller to open the settings dialog, and No writes the default settings for the current
// workspace at once.
SettingsCheck DietRecord::checkCalculationSettings(base::Prompter& prompter) {
    settings::WorkspaceSettingsFile ws = workspaces_.settings();
    if (weightUnitOf(ws))
        return SettingsCheck::Present;
    if (prompter.ask(Icon::Question, QString(), messages::kNoSettingsQuestion,
                     base::Prompter::Yes | base::Prompter::No,
                     base::Prompter::Yes) == base::Prompter::Yes) {
        return SettingsCheck::OpenDialog;
    }
    settings::initialiseWorkspace(workspaces_.options(), ws, workspaces_.current());
    return SettingsCheck::Initialised;
}

AmountResult DietRecord::setAmount(qint64 row, const QString& text, base::Prompter& prompter) {
    AmountResult result;
    result.edit.change.workspace = workspaces_.current();
    if (refusedWhereNothingIsEntered(prompter))
        return result;
    const std::optional<DetailRow> current = workspaces_.foodRow(row);
    if (!current || !current->hasName()) {
        prompter.warn(messages::nameMissing(nameColumnCaption()));
        return result;
    }
    // Blank text clears the amount. Other text is checked against the workspace's weight unit,
    // giving either an amount or a problem to show.
    const QString trimmed = text.trimmed();
    std::optional<double> amount;
    if (!trimmed.isEmpty()) {
        const auto unitName = [this] {
            return weightUnitOf(workspaces_.settings()).value_or(QString());
        };
        nutrition::AmountCheck checked = nutrition::checkAmount(trimmed, unitName());
        if (checked.amount) {
            // Only a valid amount triggers the settings check, so invalid text never prompts about
            // settings.
            const SettingsCheck settings = checkCalculationSettings(prompter);
            result.openSettingsDialog = settings == SettingsCheck::OpenDialog;
            // The defaults just given may weigh more per unit.
            if (settings == SettingsCheck::Initialised)
                checked = nutrition::checkAmount(trimmed, unitName());
        }
        // Refused before anything is written: the row keeps the amount it had.
        if (!checked.amount) {
            prompter.warn(checked.problem);
            result.openSettingsDialog = false;
            return result;
        }
        amount = checked.amount;
    }

    // The search list belongs to the name just entered; an amount ends that.
    (void)foods::writeSearchList(foods_, {});

    // Clearing the amount nulls all 28 nutrient fields in the same write.
    store::Values values = {{fields::kAmount, amount ? QVariant(*amount) : QVariant()}};
    if (!amount) {
        // No amount, no values: the totals must not count what the row no longer says.
        for (const QString& field : nutrientFields()) values << qMakePair(field, QVariant());
    }
    if (base::reportFailure(workspaces_.detailTable().update(row, values), prompter))
        return result;
    result.edit.row = row;
    // The row as written, without reading it back: this runs for every amount typed.
    DetailRow stored = *current;
    stored.amount = amount;
    if (!amount)
        stored.values = {};
    result.edit.change.recordDetail(current, stored);
    // Without an amount there is nothing to compute, and result.computation keeps its default.
    if (amount) {
        if (const std::optional<nutrition::RowSettings> settings = rowSettings()) {
            result.computation = compute(stored, *settings, result.edit.change, &prompter);
        } else {
            result.computation = Computation::NoWeightUnit;
        }
    }
    finishEdit(result.edit);
    // nextRow lets the caller move on to the following food row after an amount is entered.
    result.nextRow = workspaces_.nextFoodRow(row);
    return result;
}

std::optional<nutrition::RowSettings> DietRecord::rowSettings() const {
    // One read of the settings file for all four: every amount entered asks for them.
    const settings::Profile profile = workspaces_.settings().read();
    const std::optional<QString> unit = profile.computedWeightUnit();
    // Amounts in a unit the program does not know are not computed at all: taking them as
    // grams would give wrong values without a word.
    if (!unit || !nutrition::isKnownWeightUnit(*unit))
        return std::nullopt;
    nutrition::RowSettings s;
    s.gramsPerUnit = nutrition::gramsPerUnit(*unit);
    s.grossWeight = profile.weightAttribute == nutrition::kGrossWeight;
    s.diners = profile.diners;
    // An unknown energy unit name falls back to kcal; an unknown weight unit, by contrast, stops
    // all computation.
    s.energyUnit =
        nutrition::energyUnitFromName(profile.energyUnitName).value_or(nutrition::EnergyUnit::Kcal);
    return s;
}

// Checks in turn that the row has an amount, that the amount fits the row, and that the food is
// known by name. Then it computes the 28 values and writes only the nutrient columns, and only
// when they differ. eachRowOnce appends the before/after pair straight to change.details instead
// of going through recordDetail; recomputeAll, which visits each row once, passes true.
Computation DietRecord::compute(const DetailRow& row, const nutrition::RowSettings& settings,
                                Change& change, base::Prompter* prompter, bool eachRowOnce) {
    if (!row.amount)
        return Computation::NoAmount;
    // An amount stored before its unit grew (g to kg), or read from a document: beyond what a
    // row holds the values mean nothing and may not even be numbers.
    if (!nutrition::fitsInRow(*row.amount, settings.gramsPerUnit)) {
        if (prompter) {
            prompter->warn(nutrition::amountTooLargeMessage(
                base::numberText(*row.amount),
                weightUnitOf(workspaces_.settings()).value_or(QString())));
        }
        return Computation::TooLarge;
    }
    const foods::Food* food = foods_.find(row.name);
    if (!food) {
        if (prompter)
            prompter->warn(messages::noNutrientData(row.name));
        return Computation::FoodMissing;
    }
    nutrition::FoodNutrients nutrients;
    nutrients.per100g = food->nutrients;
    nutrients.edibleShare = food->edibleShare;
    const nutrition::RowValues values = nutrition::computeRow(nutrients, *row.amount, settings);
    // A row that already holds these values needs no write (recompute-all after a settings
    // change that leaves amounts alone).
    bool same = true;
    // Values are compared exactly, nulls included, so a row whose values are already right leaves
    // the table and the change untouched and still counts as Computed.
    for (int i = 0; i < nutrition::kRecordColumns && same; ++i)
        same = row.values[static_cast<size_t>(i)] == values[static_cast<size_t>(i)];
    if (same)
        return Computation::Computed;
    // The nutrient columns by position: recompute-all writes them for every row of a week.
    static const std::array<int, nutrition::kRecordColumns> positions = [] {
        std::array<int, nutrition::kRecordColumns> p{};
        for (int i = 0; i < nutrition::kRecordColumns; ++i)
            p[static_cast<size_t>(i)] = fields::kDetailFirstNutrient + i;
        return p;
    }();
    if (store::Status s = workspaces_.detailTable().updateAt(row.rowid, positions, values); !s) {
        if (prompter)
            prompter->error(s.message());
        return Computation::Failed;
    }
    DetailRow computed = row;
    for (size_t i = 0; i < computed.values.size(); ++i) computed.values[i] = values[i];
    if (eachRowOnce)
        change.details.append({row, std::move(computed)});
    else
        change.recordDetail(row, std::move(computed));
    return Computation::Computed;
}

// Refused on the summary and for unknown rows. Computed is also returned when the values were
// already right, so the workspace is marked changed in that case too.
RowComputation DietRecord::recomputeRow(qint64 row, base::Prompter& prompter) {
    RowComputation result;
    result.change.workspace = workspaces_.current();
    const std::optional<DetailRow> current = workspaces_.foodRow(row);
    if (!current || workspaces_.onSummary())
        return result;
    const std::optional<nutrition::RowSettings> settings = rowSettings();
    if (!settings) {
        result.computation = Computation::NoWeightUnit;
        return result;
    }
    result.computation = compute(*current, *settings, result.change, &prompter);
    if (result.computation == Computation::Computed)
        workspaces_.markChanged();
    return result;
}

// Reads every detail row by position in one scan, then computes each named row inside one
// transaction on the detail table. Missing foods and amounts that are too large are collected with
// their rows instead of being told. progress gets (i + 1, total) for every row, named or not: for
// 40 rows, it runs from (1, 40) to (40, 40).
RecomputeAllResult DietRecord::recomputeAll(const std::function<void(int, int)>& progress) {
    RecomputeAllResult result;
    result.change.workspace = workspaces_.current();
    if (!workspaces_.isOpen() || workspaces_.onSummary()) {
        result.computation = Computation::Failed;
        return result;
    }
    const std::optional<nutrition::RowSettings> settings = rowSettings();
    if (!settings) {
        result.computation = Computation::NoWeightUnit;
        return result;
    }
    store::Table& detail = workspaces_.detailTable();
    // Every field, in layout order: the change keeps each row whole. Read by position, which
    // spares the bulk pass the Row objects and the name lookups.
    static const std::array<int, fields::kDetailLink + 1> read = [] {
        std::array<int, fields::kDetailLink + 1> p{};
        for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<int>(i);
        return p;
    }();
    QList<DetailRow> rows;
    // A failed count only skips the reservation; the scan still reads all rows.
    if (const store::Result<qint64> count = detail.count(store::Filter()); count)
        rows.reserve(*count);
    const store::Status scanned =
        detail.scan(store::Filter(), read, [&rows](const store::ScanRow& r) {
            DetailRow& d = rows.emplace_back();
            d.rowid = r.rowid();
            d.code = r.text(fields::kDetailCode);
            d.name = r.text(fields::kDetailName);
            d.amount = r.number(fields::kDetailAmount);
            for (size_t k = 0; k < d.values.size(); ++k)
                d.values[k] = r.number(fields::kDetailFirstNutrient + int(k));
            d.group = r.text(fields::kDetailGroup);
            d.meal = r.text(fields::kDetailMeal);
            d.link = r.text(fields::kDetailLink);
            return true;
        });
    if (!scanned) {
        result.computation = Computation::Failed;
        return result;
    }
    // Only the detail table joins this transaction, since compute writes nothing else.
    store::Transaction tx(detail);
    const int total = static_cast<int>(rows.size());
    for (int i = 0; i < total; ++i) {
        const DetailRow& row = rows.at(i);
        if (row.hasName()) {
            switch (compute(row, *settings, result.change, nullptr, true)) {
                case Computation::Computed:
                    ++result.computed;
                    break;
                case Computation::FoodMissing:
                    result.missingRows << row.rowid;
                    result.missingNames << row.name;
                    break;
                case Computation::TooLarge:
                    result.tooLargeRows << row.rowid;
                    result.tooLargeMessages << nutrition::amountTooLargeMessage(
                        base::numberText(*row.amount),
                        weightUnitOf(workspaces_.settings()).value_or(QString()));
                    break;
                case Computation::Failed:
                    result.computation = Computation::Failed;
                    // The recorded pairs are dropped, because none of their writes stay in the
                    // table.
                    result.change.details.clear();
                    return result;  // rolled back
                default:
                    break;
            }
        }
        if (progress)
            progress(i + 1, total);
    }
    // A failed commit also voids the count and the change, since nothing was kept.
    if (!tx.commit()) {
        result.computation = Computation::Failed;
        result.change = Change{};
        result.computed = 0;
        return result;
    }
    result.computation = Computation::Computed;
    if (result.computed > 0)
        workspaces_.markChanged();
    workspaces_.applyFilters();
    return result;
}

// Opens each listed day in turn and runs recomputeAll on it. The day that was current, days
// outside 0 ... kDayCount - 1 and days without rows are skipped. Counts, missing names and
// messages are summed, and the first failure stops the loop. If any day was opened, the day that
// was current is opened again afterwards. all.change stays empty, so these writes come back with
// no change to undo.
RecomputeAllResult DietRecord::recomputeDays(const QList<int>& days, base::Prompter& prompter,
                                             const std::function<void(int, int)>& progress) {
    RecomputeAllResult all;
    all.computation = Computation::Computed;
    const int back = workspaces_.current();
    bool switched = false;
    for (int n : days) {
        if (n == back || n < 0 || n >= Workspaces::kDayCount || !workspaces_.rowsPresent(n))
            continue;
        if (!workspaces_.openWorkspace(n, prompter)) {
            all.computation = Computation::Failed;
            break;
        }
        switched = true;
        const RecomputeAllResult r = recomputeAll(progress);
        all.computed += r.computed;
        all.missingNames += r.missingNames;
        all.tooLargeMessages += r.tooLargeMessages;
        if (r.computation == Computation::Failed) {
            all.computation = Computation::Failed;
            break;
        }
    }
    if (switched && back >= 0 && !workspaces_.openWorkspace(back, prompter))
        all.computation = Computation::Failed;
    if (switched)
        workspaces_.applyFilters();
    return all;
}

Edit DietRecord::deleteFood(qint64 row, bool ask, base::Prompter& prompter) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    const std::optional<DetailRow> current = workspaces_.foodRow(row);
    if (!current || workspaces_.onSummary())
        return edit;
    if (ask) {
        // ask decides whether to confirm at all. The question names the food, or asks about an
        // empty row, with No as the default answer.
        const QString question = current->hasName() ? messages::deleteQuestion(current->name)
                                                    : messages::kDeleteRowQuestion;
        if (prompter.ask(Icon::Question, QString(), question,
                         base::Prompter::Yes | base::Prompter::No,
                         base::Prompter::No) != base::Prompter::Yes) {
            return edit;
        }
    }
    if (base::reportFailure(workspaces_.detailTable().remove(row), prompter))
        return edit;
    edit.change.recordDetail(current, std::nullopt);
    finishEdit(edit);
    return edit;
}

// Builds one target per meal in meals() order, each listing the named dishes of that meal. In dish
// mode, dishes with the current dish's name are left out, so a food is never offered the dish it
// is in.
QList<MoveTarget> DietRecord::moveTargets() const {
    QString leftOut;
    if (workspaces_.workingMode() == WorkingMode::Dish) {
        if (const std::optional<MasterRow> dish = workspaces_.currentDishRow())
            leftOut = dish->dishName;
    }
    const QList<MasterRow> dishes = workspaces_.allDishRows();
    QList<MoveTarget> targets;
    for (const QString& meal : meals()) {
        MoveTarget t{meal, {}};
        for (const MasterRow& m : dishes) {
            if (m.meal == meal && !m.dishName.isEmpty() &&
                (leftOut.isEmpty() || m.dishName != leftOut)) {
                t.dishes << m;
            }
        }
        targets << t;
    }
    return targets;
}

Edit DietRecord::moveFoodToDish(qint64 row, qint64 dish, base::Prompter& prompter) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    const std::optional<DetailRow> food = workspaces_.foodRow(row);
    const std::optional<MasterRow> target = workspaces_.dishRow(dish);
    // The target must be a named dish with a real meal. Foods are moved only between meals: the
    // summary is refused and the food's own meal is answered with a message.
    if (!food || !target || target->dishName.isEmpty() || !isMeal(target->meal))
        return edit;
    if (workspaces_.onSummary()) {
        prompter.warn(messages::kSummaryRefused);
        return edit;
    }
    if (food->meal == target->meal) {
        prompter.inform(messages::kNotInOwnMeal);
        return edit;
    }
    DetailRow moved = *food;
    moved.link = dishLink(target->meal, target->dishName);
    moved.meal = target->meal;
    if (base::reportFailure(workspaces_.detailTable().update(
                                row, {{fields::kLink, moved.link}, {fields::kMeal, moved.meal}}),
                            prompter))
        return edit;
    edit.change.recordDetail(food, moved);
    // Re-sorting by meal rewrites the row ids. On success, the moved row's new id comes from
    // detailMoved, or 0 when it is not in the map.
    const ResortResult sorted = workspaces_.resortByMeal(prompter);
    edit.change.merge(sorted.change);
    edit.row = sorted.ok ? sorted.change.rewrite->detailMoved.value(row, 0) : row;
    // The move itself is made; a failed re-sort only leaves the order as it was.
    finishEdit(edit);
    return edit;
}

// ---- the whole workspace ------------------------------------------------------------------

Edit DietRecord::resortByMeal(base::Prompter& prompter) {
    // finishEdit is not run here: the edit carries the resort's own ok and change.
    Edit edit;
    ResortResult sorted = workspaces_.resortByMeal(prompter);
    edit.ok = sorted.ok;
    edit.change = std::move(sorted.change);
    return edit;
}

ClearResult DietRecord::clearWorkspace(base::Prompter& prompter) {
    return workspaces_.clear(prompter);
}

settings::WorkspaceTexts DietRecord::initialiseSettings() {
    return workspaces_.initialiseSettings();
}

// Joins master first, then detail, and runs `edits` inside the group. Only a failure to join or to
// commit is returned; failures inside `edits` are not seen here.
store::Status DietRecord::inOneCommit(const std::function<void()>& edits) {
    store::TransactionGroup tx;
    store::Status begun = tx.add(workspaces_.masterTable());
    if (begun)
        begun = tx.add(workspaces_.detailTable());
    if (!begun)
        return begun;
    edits();
    return tx.commit();
}

// ---- undo -------------------------------------------------------------------------------------

namespace {

QVariantList tableValues(const DetailRow& row, const store::Table&) {
    return row.tableValues();
}

// The master row is sized by the table's field count; the table parameter gives both row kinds one
// call form.
QVariantList tableValues(const MasterRow& row, const store::Table& table) {
    return row.tableValues(table.layout().fieldCount());
}

// Takes one row from its `before` to its `after`: added, written whole, or removed.
template <typename Row>
store::Status writeRow(store::Table& table, const RowChange<Row>& row) {
    if (!row.after)
        return table.remove(row.before->rowid);
    const QVariantList values = tableValues(*row.after, table);
    if (!row.before)
        return table.insertAt(row.after->rowid, values);
    static const std::array<int, fields::kDetailLink + 1> kPositions = [] {
        std::array<int, fields::kDetailLink + 1> p{};
        for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<int>(i);
        return p;
    }();
    const size_t count = static_cast<size_t>(values.size());
    return table.updateAt(row.after->rowid, std::span<const int>(kPositions.data(), count),
                          std::span<const QVariant>(values.constData(), count));
}

// Replaces every row of a table by `rows`, row ids included.
template <typename Row>
store::Status writeAll(store::Table& table, const QList<Row>& rows) {
    if (store::Status s = table.empty(); !s)
        return s;
    for (const Row& row : rows) {
        if (store::Status s = table.insertAt(row.rowid, tableValues(row, table)); !s)
            return s;
    }
    return store::Status();
}

}  // namespace

Edit DietRecord::undo(const Change& change, base::Prompter& prompter) {
    // The inverse goes through the same checks and writes as redo.
    return apply(change.inverse(), prompter);
}

Edit DietRecord::redo(const Change& change, base::Prompter& prompter) {
    return apply(change, prompter);
}

Edit DietRecord::apply(const Change& change, base::Prompter& prompter) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    // A change is applied only in its own workspace, and only while the rows still equal its
    // before side. A rewrite compares both whole tables; any other change compares each row it
    // touches.
    if (!workspaces_.isOpen() || change.workspace != workspaces_.current() || change.isEmpty())
        return edit;
    // The rows must be those the change starts from, or its other side would be wrong too.
    if (change.rewrite) {
        if (workspaces_.allFoodRows() != change.rewrite->detailsBefore ||
            workspaces_.allDishRows() != change.rewrite->mastersBefore) {
            return edit;
        }
    } else {
        for (const RowChange<DetailRow>& d : change.details) {
            if (workspaces_.foodRow(d.rowid()) != d.before)
                return edit;
        }
        for (const RowChange<MasterRow>& m : change.masters) {
            if (workspaces_.dishRow(m.rowid()) != m.before)
                return edit;
        }
    }
    store::Table& detail = workspaces_.detailTable();
    store::Table& master = workspaces_.masterTable();
    store::TransactionGroup tx;
    if (!beginBothTables(tx, &prompter))
        return edit;
    // Masters are written before details, and both are done inside the group, so any failure
    // leaves both tables unchanged.
    const auto written = [&]() -> store::Status {
        if (change.rewrite) {
            if (store::Status s = writeAll(master, change.rewrite->mastersAfter); !s)
                return s;
            return writeAll(detail, change.rewrite->detailsAfter);
        }
        for (const RowChange<MasterRow>& m : change.masters) {
            if (store::Status s = writeRow(master, m); !s)
                return s;
        }
        for (const RowChange<DetailRow>& d : change.details) {
            if (store::Status s = writeRow(detail, d); !s)
                return s;
        }
        return store::Status();
    };
    store::Status s = written();
    if (s)
        s = tx.commit();
    if (base::reportFailure(s, prompter))
        return edit;
    edit.ok = true;
    edit.change = change;
    workspaces_.markChanged();
    // A rewrite moved row ids, so followRewrite gets the master id map instead of a plain filter
    // refresh.
    if (change.rewrite)
        workspaces_.followRewrite(change.rewrite->masterMoved);
    else
        workspaces_.applyFilters();
    return edit;
}

}  // namespace record
