#include "record/DietRecord.h"

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "foods/FoodSearch.h"
#include "nutrition/Catalogue.h"
#include "nutrition/RowChecks.h"
#include "record/Meals.h"
#include "record/RecordFields.h"
#include "settings/Keys.h"
#include "settings/WorkspaceSetup.h"
#include "store/Transaction.h"

#include <array>

namespace record {

namespace {

using Icon = base::Prompter::Icon;

const QString kSummaryRefused = QStringLiteral("在“汇总”工作区中不能录入数据");
const QString kCategoryPageRefused =
    QStringLiteral("不能在“分类”状态中修改或录入食物！\n若要进行此操作，须返回到“选项”状态。");
const QString kWholeDayRefused = QStringLiteral(
    "不能在餐别为“全日”时，录入食物或菜肴。\n点击左边三餐按钮，选择当前餐别。\n\n默认餐别为：早餐");
const QString kNoSuchFood = QStringLiteral("没有这个食物");
const QString kNotInOwnMeal = QStringLiteral("不能将食物转移到当前餐别中。");
const QString kNoSettings = QStringLiteral(
    "尚未进行计算设置，点击[Yes]按钮打开设置窗口；点击[No]按钮沿用上次设置。\n\n"
    "点击[Yes]按钮：打开设置窗口；点击[No]按钮：采用默认设置\n");
const QString kDishNameMissing = QStringLiteral("菜肴名称不能空缺！");

// "Y01" ... "Y28", made once.
const QStringList& nutrientFields() {
    static const QStringList kFields = [] {
        QStringList list;
        for (int k = 1; k <= nutrition::kRecordColumns; ++k) list << fields::nutrient(k);
        return list;
    }();
    return kFields;
}

// The weight unit of a settings file: its name, else the name of its index; nullopt when the
// file has neither (or does not exist), which means the workspace has no settings yet.
std::optional<QString> weightUnitIn(const settings::IniDocument& d) {
    const auto& nameKey = settings::keys::kWeightUnitName;
    const auto& indexKey = settings::keys::kWeightUnit;
    if (const std::optional<QString> name = d.value(nameKey.section, nameKey.name);
        name && !name->isEmpty()) {
        return *name;
    }
    if (d.hasKey(indexKey.section, indexKey.name))
        return settings::weightUnitName(d.read(indexKey));
    return std::nullopt;
}

std::optional<QString> weightUnitOf(const settings::WorkspaceSettings& ws) {
    return weightUnitIn(ws.ini().load());
}

QVariant textOrNull(const QString& text) {
    return text.isNull() ? QVariant() : QVariant(text);
}

}  // namespace

QString noNutrientDataMessage(const QString& food) {
    return QStringLiteral("没有“") + food +
           QStringLiteral(
               " ”的营养数据！无法进行营养计算。\n\n"
               "可能在食物成分表中，该食物已经改名或被删除。\n"
               "建议先查询到该食物，得到正确名称后再重新录入。");
}

DietRecord::DietRecord(Workspaces& workspaces, const foods::FoodTable& foods)
    : workspaces_(workspaces), foods_(foods), quickLists_(workspaces.folder()) {}

QString DietRecord::nameColumnCaption() const {
    return workspaces_.workingMode() == WorkingMode::Dish ? QStringLiteral("菜肴配料")
                                                          : QStringLiteral("食物名称");
}

void DietRecord::finishEdit(Edit& edit) {
    edit.ok = true;
    workspaces_.markChanged();
    workspaces_.applyFilters();
}

// ---- guards ---------------------------------------------------------------------------------

bool DietRecord::refusedOnCategoryPage(base::Prompter& prompter) {
    if (!workspaces_.categoryPage())
        return false;
    prompter.warn(kCategoryPageRefused);
    workspaces_.selectMeal(workspaces_.labelMode() ? kWholeDay : kBreakfast);
    return true;
}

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
    prompter.warn(kWholeDayRefused);
    workspaces_.selectMeal(kBreakfast);
    return !refuse;
}

bool DietRecord::entryGuard(qint64 currentFoodRow, base::Prompter& prompter) {
    if (workspaces_.onSummary()) {
        prompter.warn(kSummaryRefused);
        return false;
    }
    if (refusedOnCategoryPage(prompter))
        return false;
    return mealGuard(currentFoodRow, true, prompter);
}

bool DietRecord::prepareEntryBox(qint64 currentFoodRow, base::Prompter& prompter) {
    if (workspaces_.onSummary()) {
        prompter.warn(kSummaryRefused);
        return false;
    }
    if (refusedOnCategoryPage(prompter))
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

qint64 DietRecord::pickerRow() const {
    const QList<DetailRow> rows = workspaces_.foodRows();
    return !rows.isEmpty() && !rows.last().hasName() ? rows.last().rowid : 0;
}

// ---- dishes -----------------------------------------------------------------------------------

bool DietRecord::checkDishName(const QString& name, base::Prompter& prompter) {
    if (name.isEmpty()) {
        prompter.warn(kDishNameMissing);
        return false;
    }
    const qsizetype bytes = base::gbkLength(name);
    if (bytes < 0) {
        prompter.warn(QStringLiteral("菜肴名称“%1”中有不能保存的字符。").arg(name));
        return false;
    }
    if (bytes > kMaxDishNameBytes) {
        prompter.warn(QStringLiteral("菜肴名称“%1”太长：最多 %2 个字节（%3 个汉字）。")
                          .arg(name)
                          .arg(kMaxDishNameBytes)
                          .arg(kMaxDishNameBytes / 2));
        return false;
    }
    return true;
}

bool DietRecord::mayAddDish(qint64 currentFoodRow, base::Prompter& prompter) {
    if (!workspaces_.isOpen() || refusedOnCategoryPage(prompter))
        return false;
    if (workspaces_.onSummary())
        return true;
    // A new dish has no meal yet, so 全日 refuses it in calculation mode.
    if (!workspaces_.labelMode() && workspaces_.meal() == kWholeDay) {
        prompter.warn(kWholeDayRefused);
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
    edit.change.workspace = workspaces_.current();
    if (!mayAddDish(currentFoodRow, prompter) || !checkDishName(name, prompter))
        return edit;

    store::Values values = {{fields::kDishName, name}};
    if (!workspaces_.onSummary()) {
        const QString meal = workspaces_.meal();
        values << qMakePair(fields::kMeal, QVariant(meal))
               << qMakePair(fields::kLink, QVariant(dishLink(meal, name)));
    }
    const store::Result<qint64> id = workspaces_.master().append(values);
    if (!id) {
        prompter.error(id.message());
        return edit;
    }
    edit.row = *id;
    edit.change.masterAdded << *id;
    finishEdit(edit);
    workspaces_.setCurrentDish(*id);
    return edit;
}

Edit DietRecord::renameDish(qint64 dish, const QString& name, qint64 currentFoodRow,
                            base::Prompter& prompter) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    const std::optional<MasterRow> row = workspaces_.dishRow(dish);
    if (!row || refusedOnCategoryPage(prompter) || !checkDishName(name, prompter))
        return edit;
    edit.row = dish;
    if (workspaces_.onSummary()) {
        if (store::Status s = workspaces_.master().update(dish, {{fields::kDishName, name}}); !s) {
            prompter.error(s.message());
            return edit;
        }
        edit.change.masterUpdated << dish;
        finishEdit(edit);
        return edit;
    }
    mealGuard(currentFoodRow, false, prompter);

    const QString meal = row->meal.isEmpty() ? workspaces_.meal() : row->meal;
    const QString oldLink = row->link.isEmpty() ? dishLink(workspaces_.meal(), name) : row->link;
    const QString newLink = dishLink(meal, name);
    store::Table& detail = workspaces_.detail();
    store::Table& master = workspaces_.master();
    // The dish and its foods change together, or neither does.
    store::TransactionGroup tx;
    store::Status begun = tx.add(detail);
    if (begun)
        begun = tx.add(master);
    if (!begun) {
        prompter.error(begun.message());
        return edit;
    }
    const store::Result<QList<store::Row>> foods =
        detail.rows(store::Filter{{fields::kLink, oldLink}});
    if (!foods) {
        prompter.error(foods.message());
        return edit;
    }
    for (const store::Row& f : *foods) {
        if (store::Status s =
                detail.update(f.rowid(), {{fields::kLink, newLink}, {fields::kMeal, meal}});
            !s) {
            prompter.error(s.message());
            return edit;
        }
        edit.change.detailUpdated << f.rowid();
    }
    if (store::Status s = master.update(
            dish, {{fields::kDishName, name}, {fields::kMeal, meal}, {fields::kLink, newLink}});
        !s) {
        prompter.error(s.message());
        return edit;
    }
    if (store::Status s = tx.commit(); !s) {
        prompter.error(s.message());
        return edit;
    }
    edit.change.masterUpdated << dish;
    finishEdit(edit);
    workspaces_.setCurrentDish(dish);
    return edit;
}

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
        if (found && *found) {
            edit.ok = true;
            edit.row = (*found)->rowid();
            workspaces_.setCurrentDish(edit.row);
            return edit;
        }
    }
    const QString name = meal + (dishMode ? QStringLiteral("食谱") : QStringLiteral("食谱**"));
    const store::Result<qint64> id = workspaces_.master().append(
        {{fields::kDishName, name}, {fields::kMeal, meal}, {fields::kLink, dishLink(meal, name)}});
    if (!id)
        return edit;
    edit.row = *id;
    edit.change.masterAdded << *id;
    finishEdit(edit);
    workspaces_.setCurrentDish(*id);
    return edit;
}

Edit DietRecord::deleteDish(qint64 dish, base::Prompter& prompter) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    const std::optional<MasterRow> row = workspaces_.dishRow(dish);
    if (!row || workspaces_.onSummary())
        return edit;
    if (prompter.ask(Icon::Question, QString(),
                     QStringLiteral("确定删除“") + row->dishName + QStringLiteral("”吗？"),
                     base::Prompter::Yes | base::Prompter::No,
                     base::Prompter::No) != base::Prompter::Yes) {
        return edit;
    }
    store::Table& detail = workspaces_.detail();
    store::TransactionGroup tx;
    store::Status begun = tx.add(detail);
    if (begun)
        begun = tx.add(workspaces_.master());
    if (!begun) {
        prompter.error(begun.message());
        return edit;
    }
    // A dish without link has no foods: a null link must not take the rows without one along.
    if (!row->link.isEmpty()) {
        const store::Result<QList<store::Row>> foods =
            detail.rows(store::Filter{{fields::kLink, row->link}});
        if (!foods) {
            prompter.error(foods.message());
            return edit;
        }
        for (const store::Row& f : *foods) {
            if (store::Status s = detail.remove(f.rowid()); !s) {
                prompter.error(s.message());
                return edit;
            }
            edit.change.detailRemoved << f.rowid();
        }
    }
    if (store::Status s = workspaces_.master().remove(dish); !s) {
        prompter.error(s.message());
        return edit;
    }
    if (store::Status s = tx.commit(); !s) {
        prompter.error(s.message());
        return edit;
    }
    edit.change.masterRemoved << dish;
    finishEdit(edit);
    return edit;
}

Edit DietRecord::moveDishToMeal(qint64 dish, const QString& meal) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    const std::optional<MasterRow> row = workspaces_.dishRow(dish);
    if (!row || workspaces_.labelMode() || !isMeal(meal) || row->meal == meal)
        return edit;
    const QString newLink = dishLink(meal, row->dishName);
    store::Table& detail = workspaces_.detail();
    store::TransactionGroup tx;
    if (!tx.add(detail) || !tx.add(workspaces_.master()))
        return edit;
    if (!row->link.isEmpty()) {
        const store::Result<QList<store::Row>> foods =
            detail.rows(store::Filter{{fields::kLink, row->link}});
        if (!foods)
            return edit;
        for (const store::Row& f : *foods) {
            if (!detail.update(f.rowid(), {{fields::kMeal, meal}, {fields::kLink, newLink}}))
                return edit;
            edit.change.detailUpdated << f.rowid();
        }
    }
    if (!workspaces_.master().update(dish, {{fields::kMeal, meal}, {fields::kLink, newLink}}))
        return edit;
    if (!tx.commit())
        return edit;
    edit.row = dish;
    edit.change.masterUpdated << dish;
    finishEdit(edit);
    return edit;
}

// ---- foods ------------------------------------------------------------------------------------

Edit DietRecord::fillRow(qint64 row, const FoodChoice& food, base::Prompter& prompter) {
    Edit edit;
    edit.change.workspace = workspaces_.current();
    if (!workspaces_.isOpen() || food.name.isEmpty() || !entryGuard(row, prompter))
        return edit;
    std::optional<DetailRow> existing;
    if (row > 0) {
        existing = workspaces_.foodRow(row);
        if (!existing)
            return edit;
    }

    store::Values values = {{fields::kCode, textOrNull(food.code)},
                            {fields::kName, food.name},
                            {fields::kGroup, textOrNull(food.group)}};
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
                values << qMakePair(fields::kMeal, textOrNull(dish->meal));
            if (!hasLink)
                values << qMakePair(fields::kLink, textOrNull(dish->link));
        }
    }
    if (existing) {
        if (store::Status s = workspaces_.detail().update(row, values); !s) {
            prompter.error(s.message());
            return edit;
        }
        edit.row = row;
        edit.change.detailUpdated << row;
    } else {
        const store::Result<qint64> id = workspaces_.detail().append(values);
        if (!id) {
            prompter.error(id.message());
            return edit;
        }
        edit.row = *id;
        edit.change.detailAdded << *id;
    }

    if (existing && existing->amount) {
        if (const std::optional<nutrition::RowSettings> settings = rowSettings()) {
            if (const std::optional<DetailRow> filled = workspaces_.foodRow(edit.row))
                compute(*filled, *settings, edit.change, &prompter);
        }
    }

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
    if (index < 0 || index >= list.size())
        return Edit{};
    const SearchListEntry& e = list.at(index);
    return fillRow(row, {e.code, e.name, e.group, e.category1, e.category2}, prompter);
}

TypedNameResult DietRecord::enterTypedName(qint64 row, const QString& typed,
                                           base::Prompter& prompter) {
    TypedNameResult result;
    if (typed.trimmed().isEmpty() || !entryGuard(row, prompter))
        return result;
    result.foods = foods::searchByTypedName(foods_, typed);
    if (result.foods.isEmpty()) {
        prompter.inform(kNoSuchFood);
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

SettingsCheck DietRecord::checkCalculationSettings(base::Prompter& prompter) {
    settings::WorkspaceSettings ws = workspaces_.settings();
    if (weightUnitOf(ws))
        return SettingsCheck::Present;
    if (prompter.ask(Icon::Question, QString(), kNoSettings,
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
    if (workspaces_.onSummary()) {
        prompter.warn(kSummaryRefused);
        return result;
    }
    if (refusedOnCategoryPage(prompter))
        return result;
    const std::optional<DetailRow> current = workspaces_.foodRow(row);
    if (!current || !current->hasName()) {
        prompter.warn(nameColumnCaption() + QStringLiteral("不能空缺！"));
        return result;
    }
    const QString trimmed = text.trimmed();
    std::optional<double> amount;
    if (!trimmed.isEmpty()) {
        const auto unitName = [this] {
            return weightUnitOf(workspaces_.settings()).value_or(QString());
        };
        nutrition::AmountCheck checked = nutrition::checkAmount(trimmed, unitName());
        if (checked.amount) {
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

    store::Values values = {{fields::kAmount, amount ? QVariant(*amount) : QVariant()}};
    if (!amount) {
        // No amount, no values: the totals must not count what the row no longer says.
        for (const QString& field : nutrientFields()) values << qMakePair(field, QVariant());
    }
    if (store::Status s = workspaces_.detail().update(row, values); !s) {
        prompter.error(s.message());
        return result;
    }
    result.edit.row = row;
    result.edit.change.detailUpdated << row;
    if (amount) {
        if (const std::optional<nutrition::RowSettings> settings = rowSettings()) {
            if (const std::optional<DetailRow> stored = workspaces_.foodRow(row))
                result.computation = compute(*stored, *settings, result.edit.change, &prompter);
        } else {
            result.computation = Computation::NoWeightUnit;
        }
    }
    finishEdit(result.edit);
    result.nextRow = workspaces_.nextFoodRow(row);
    return result;
}

std::optional<nutrition::RowSettings> DietRecord::rowSettings() const {
    // One read of the settings file for all four: every amount entered asks for them.
    const settings::IniDocument d = workspaces_.settings().ini().load();
    const std::optional<QString> unit = weightUnitIn(d);
    // Amounts in a unit the program does not know are not computed at all: taking them as
    // grams would give wrong values without a word.
    if (!unit || !nutrition::isKnownWeightUnit(*unit))
        return std::nullopt;
    using settings::ProfileSettings;
    nutrition::RowSettings s;
    s.gramsPerUnit = nutrition::gramsPerUnit(*unit);
    s.grossWeight = ProfileSettings::weightAttributeIn(d) == nutrition::kGrossWeight;
    s.diners = d.read(settings::keys::kDiners);
    s.energyUnit = nutrition::energyUnitFromName(ProfileSettings::energyUnitNameIn(d))
                       .value_or(nutrition::EnergyUnit::Kcal);
    return s;
}

Computation DietRecord::compute(const DetailRow& row, const nutrition::RowSettings& settings,
                                Change& change, base::Prompter* prompter, bool bulk) {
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
            prompter->warn(noNutrientDataMessage(row.name));
        return Computation::FoodMissing;
    }
    nutrition::FoodNutrients nutrients;
    nutrients.per100g = food->nutrients;
    nutrients.edibleShare = food->edibleShare;
    const nutrition::RowValues values = nutrition::computeRow(nutrients, *row.amount, settings);
    // The nutrient columns by position: recompute-all writes them for every row of a week.
    static const std::array<int, nutrition::kRecordColumns> positions = [] {
        std::array<int, nutrition::kRecordColumns> p{};
        for (int i = 0; i < nutrition::kRecordColumns; ++i)
            p[static_cast<size_t>(i)] = fields::kDetailFirstNutrient + i;
        return p;
    }();
    // A row that already holds these values needs no write (recompute-all after a settings
    // change that leaves amounts alone).
    store::Result<bool> written = false;
    if (bulk) {
        written = workspaces_.detail().updateAtIfChanged(row.rowid, positions, values);
    } else {
        bool same = true;
        for (int i = 0; i < nutrition::kRecordColumns && same; ++i)
            same = row.values[static_cast<size_t>(i)] == values[static_cast<size_t>(i)];
        if (!same) {
            const store::Status s = workspaces_.detail().updateAt(row.rowid, positions, values);
            written = s ? store::Result<bool>(true) : store::Result<bool>(s);
        }
    }
    if (!written) {
        if (prompter)
            prompter->error(written.message());
        return Computation::Failed;
    }
    if (!*written)
        return Computation::Computed;
    if (bulk ||
        (!change.detailUpdated.contains(row.rowid) && !change.detailAdded.contains(row.rowid)))
        change.detailUpdated << row.rowid;
    return Computation::Computed;
}

Computation DietRecord::recomputeRow(qint64 row, base::Prompter& prompter) {
    const std::optional<DetailRow> current = workspaces_.foodRow(row);
    if (!current || workspaces_.onSummary())
        return Computation::Failed;
    const std::optional<nutrition::RowSettings> settings = rowSettings();
    if (!settings)
        return Computation::NoWeightUnit;
    Change change;
    const Computation c = compute(*current, *settings, change, &prompter);
    if (c == Computation::Computed)
        workspaces_.markChanged();
    return c;
}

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
    store::Table& detail = workspaces_.detail();
    // Only the fields the computation reads: name and amount. The table compares the values as
    // it writes them.
    static const std::array<int, 2> read = {fields::kDetailName, fields::kDetailAmount};
    QList<DetailRow> rows;
    if (const store::Result<qint64> count = detail.count(store::Filter()); count)
        rows.reserve(*count);
    const store::Status scanned =
        detail.scan(store::Filter(), read, [&rows](const store::ScanRow& r) {
            DetailRow& d = rows.emplace_back();
            d.rowid = r.rowid();
            d.name = r.text(0);
            d.amount = r.number(1);
            return true;
        });
    if (!scanned) {
        result.computation = Computation::Failed;
        return result;
    }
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
                    return result;  // rolled back
                default:
                    break;
            }
        }
        if (progress)
            progress(i + 1, total);
    }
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
        const QString question = current->hasName() ? QStringLiteral("确定删除“") + current->name +
                                                          QStringLiteral("”吗？")
                                                    : QStringLiteral("要删除当前记录吗？");
        if (prompter.ask(Icon::Question, QString(), question,
                         base::Prompter::Yes | base::Prompter::No,
                         base::Prompter::No) != base::Prompter::Yes) {
            return edit;
        }
    }
    if (store::Status s = workspaces_.detail().remove(row); !s) {
        prompter.error(s.message());
        return edit;
    }
    edit.change.detailRemoved << row;
    finishEdit(edit);
    return edit;
}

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
    if (!food || !target || target->dishName.isEmpty() || !isMeal(target->meal))
        return edit;
    if (workspaces_.onSummary()) {
        prompter.warn(kSummaryRefused);
        return edit;
    }
    if (food->meal == target->meal) {
        prompter.inform(kNotInOwnMeal);
        return edit;
    }
    const store::Status s = workspaces_.detail().update(
        row,
        {{fields::kLink, dishLink(target->meal, target->dishName)}, {fields::kMeal, target->meal}});
    if (!s) {
        prompter.error(s.message());
        return edit;
    }
    edit.change.detailUpdated << row;
    const ResortResult sorted = workspaces_.resortByMeal(prompter);
    edit.change.merge(sorted.change);
    edit.row = sorted.ok ? sorted.change.detailMoved.value(row, 0) : row;
    // The move itself is made; a failed re-sort only leaves the order as it was.
    finishEdit(edit);
    return edit;
}

}  // namespace record
