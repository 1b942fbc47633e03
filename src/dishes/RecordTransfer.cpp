/*
 * Moves dishes between the dish library and a diet record, converting amounts and values each way,
 * and adds name lookups over the library and checks for whole-dish menu lines. On the way in,
 * copyIntoRecord finds the dish, gets a factor from scaleFactor, refuses a duplicate name, makes
 * sure the record has calculation settings, converts the ingredients with recordFoods and passes
 * them to DietRecord::enterDish. On the way out, storeIntoLibrary opens the library if needed,
 * rebuilds the rows with libraryDish and hands them to storeDish. The three name lookups build on
 * the same dish list, and two of them share dishesFound.
 */
#include "dishes/RecordTransfer.h"

#include "base/Numbers.h"
#include "base/Pinyin.h"
#include "dishes/DishValues.h"
#include "dishes/Messages.h"
#include "foods/FoodSearch.h"
#include "foods/FoodTable.h"
#include "nutrition/Catalogue.h"
#include "record/Meals.h"
#include "record/Workspaces.h"
#include "settings/Options.h"

#include <algorithm>

namespace dishes {

namespace {

namespace columns = nutrition::columns;

// Amounts move in steps of 0.1 g: the library keeps grams to one decimal.
constexpr int kGramDecimals = 1;
// Enough decimals to hold 0.1 g in the largest unit (0.0001 kg).
constexpr int kUnitDecimals = 4;

// The edible share of a food as a factor, for converting amounts as bought; nullopt when the food
// is not in the table or its share is unusable.
std::optional<double> edibleFactorOf(const foods::FoodTable& foods, const QString& name) {
    // find gives null for a food the table lacks, and that becomes nullopt.
    const foods::Food* food = foods.find(name);
    if (!food)
        return std::nullopt;
    // A factor of zero or less is treated as unusable, so callers that divide by it never divide
    // by zero.
    const double e = nutrition::edibleFactor(food->edibleShare);
    return e > 0 ? std::optional<double>(e) : std::nullopt;
}

// Keeps what an operation tells, for a message of its own instead.
class QuietPrompter : public base::ForwardingPrompter {
  public:
    using ForwardingPrompter::ForwardingPrompter;
    // Only tell is overridden, and it drops its message so storeIntoLibrary can report a failed
    // open with its own error.
    void tell(Icon, const QString&, const QString&) override {}
};

}  // namespace

// Any stored value other than 1 reads as SetTotal, though setTotalMode only ever writes 1 or 2.
TotalMode totalMode(const settings::Options& options) {
    return options.dishEntryOption() == 1 ? TotalMode::Actual : TotalMode::SetTotal;
}

void setTotalMode(settings::Options& options, TotalMode mode) {
    options.setDishEntryOption(mode == TotalMode::Actual ? 1 : 2);
}

// The !(x > 0) test also rejects zero, negative and NaN totals. For example, a 250 g dish with a
// set total of 100 gives 0.4, and Actual gives 1.0 whatever setTotal is.
std::optional<double> scaleFactor(std::optional<double> total, TotalMode mode, double setTotal) {
    if (!total || !(*total > 0))
        return std::nullopt;
    return mode == TotalMode::Actual ? 1.0 : setTotal / *total;
}

QList<record::DishFood> recordFoods(const QList<Ingredient>& ingredients, double factor,
                                    const nutrition::RowSettings& settings,
                                    const foods::FoodTable& foods) {
    QList<record::DishFood> out;
    for (const Ingredient& i : ingredients) {
        // Ingredients without a food are dropped, so the result can be shorter than the input.
        if (!i.hasFood())
            continue;
        record::DishFood f;
        // Copied rows are marked as such: their food codes were the library's.
        f.code = QStringLiteral("*");
        f.name = i.food;
        f.group = i.group;
        // A missing amount counts as 0. For example, 125 g times a factor of 0.4 gives 50.0 g.
        double grams = base::roundHalfEven(i.amount.value_or(0) * factor, kGramDecimals);
        // For gross weight the net grams are divided by the edible factor, so 50 g at 0.8 becomes
        // 62.5 g as bought. A food without a usable factor keeps its net grams.
        if (settings.grossWeight) {
            if (const std::optional<double> edible = edibleFactorOf(foods, i.food))
                grams = base::roundHalfEven(grams / *edible, kGramDecimals);
        }
        // This converts to the record's unit. For example, 62.5 g at 1000 g per unit gives 0.0625,
        // and four decimals keep 0.1 g visible.
        f.amount = base::roundHalfEven(grams / settings.gramsPerUnit, kUnitDecimals);
        // Only the columns the ingredient has are written. Each value is scaled by the factor and
        // divided by the diners when there are more than zero. Energy is converted out of kcal and
        // the other columns are rounded. Columns count from 1, so the array index is k - 1.
        for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
            const std::optional<double> v = i.value(k);
            if (!v)
                continue;
            double x = *v * factor;
            if (settings.diners > 0)
                x /= settings.diners;
            x = k == columns::kEnergy ? nutrition::energyFromKcal(x, settings.energyUnit)
                                      : base::roundHalfEven(x, scaledDecimals(k));
            f.values[static_cast<size_t>(k - 1)] = x;
        }
        out << f;
    }
    return out;
}

CopyResult copyIntoRecord(const DishLibrary& library, record::DietRecord& record,
                          const CopyRequest& request, base::Prompter& prompter) {
    // A default result, with the entry not ok and no dialog asked for, is what every refusal
    // returns.
    CopyResult result;
    const std::optional<Dish> dish = library.findDish(request.dish);
    if (!dish) {
        prompter.warn(messages::noSuchDish(request.dish));
        return result;
    }
    const std::optional<double> factor = scaleFactor(dish->total, request.mode, request.setTotal);
    // The warning text comes from the request, so each caller can word the zero-total case its own
    // way.
    if (!factor) {
        prompter.warn(request.zeroTotalMessage);
        return result;
    }
    record::Workspaces& ws = record.workspaces();
    const QString meal = ws.meal();
    // The row being replaced is ignored. In the whole-day view any other row with this dish name
    // refuses the copy; otherwise only a row in the same meal does.
    for (const record::MasterRow& m : ws.allDishRows()) {
        if (m.rowid == request.replace || m.dishName != dish->name)
            continue;
        if (meal == record::kWholeDay) {
            prompter.warn(messages::kDishInWholeDay);
            return result;
        }
        if (m.meal == meal) {
            prompter.warn(messages::dishInMeal(meal));
            return result;
        }
    }
    // The settings check only runs when the record has no settings. A request for the dialog stops
    // here with nothing copied.
    if (!record.rowSettings() &&
        record.checkCalculationSettings(prompter) == record::SettingsCheck::OpenDialog) {
        result.openSettingsDialog = true;
        return result;
    }
    // Settings are read again because the check above may have set them. If they are still absent,
    // the default result is returned.
    const std::optional<nutrition::RowSettings> settings = record.rowSettings();
    if (!settings)
        return result;
    const QList<record::DishFood> foods =
        recordFoods(library.ingredients(*dish), *factor, *settings, library.foods());
    result.entry = record.enterDish(request.replace, dish->name, foods, prompter);
    // Missing foods are reported only after a successful entry.
    if (result.entry.edit.ok && !result.entry.missingFoods.isEmpty())
        prompter.warn(messages::foodsNotComputed(result.entry.missingFoods));
    return result;
}

CopyResult copyIntoRecord(const DishLibrary& library, record::DietRecord& record,
                          const CopyRequest& request, base::Prompter& prompter,
                          const std::function<bool()>& settingsDialog) {
    // This is the first attempt. Only a request for the settings dialog leads to a second copy
    // below.
    CopyResult r = copyIntoRecord(library, record, request, prompter);
    if (!r.openSettingsDialog)
        return r;
    // When the callback is unset or returns false, the defaults are initialised so the second copy
    // has settings to use.
    if (!settingsDialog || !settingsDialog())
        record.initialiseSettings();
    return copyIntoRecord(library, record, request, prompter);
}

std::optional<LibraryDish> libraryDish(const record::DietRecord& record, qint64 dish, int category,
                                       const foods::FoodTable& foods) {
    const record::Workspaces& ws = record.workspaces();
    const std::optional<record::MasterRow> master = ws.dishRow(dish);
    // The link ties the food rows to their master row, so a row without one has no ingredients to
    // collect.
    if (!master || master->dishName.isEmpty() || master->link.isEmpty())
        return std::nullopt;
    // Without settings the rows were never computed; their amounts are taken as grams.
    const nutrition::RowSettings settings = record.rowSettings().value_or(nutrition::RowSettings{});
    LibraryDish out;
    out.dish.name = master->dishName;
    out.dish.category = QString::number(category);
    // Every ingredient below takes this same link and category, which binds it to the new dish.
    out.dish.link = dishLink(category, master->dishName);
    out.dish.margin = kDefaultMargin;
    for (const record::DetailRow& row : ws.allFoodRows()) {
        if (row.link != master->link || !row.hasName())
            continue;
        Ingredient i;
        i.code = row.code;
        i.food = row.name;
        i.group = row.group;
        i.link = out.dish.link;
        i.category = out.dish.category;
        // This reverses recordFoods: record units times gramsPerUnit, then times the edible factor
        // for gross weight. For example, 0.0625 at 1000 g per unit is 62.5 g, which at 0.8 gives
        // 50.0 net grams.
        double grams = row.amount.value_or(0) * settings.gramsPerUnit;
        const std::optional<double> edible = edibleFactorOf(foods, row.name);
        if (settings.grossWeight && edible)
            grams *= *edible;
        grams = base::roundHalfEven(grams, kGramDecimals);
        i.amount = grams;
        // A food still in the table has its values computed again from the table for the net
        // grams. Otherwise the record's own values are converted.
        if (const foods::Food* food = foods.find(row.name)) {
            i.values = ingredientValues(*food, grams);
        } else {
            // The record's values, for all diners and in kcal.
            for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
                std::optional<double> v = row.value(k);
                if (!v)
                    continue;
                // Record values are per diner, so they are multiplied back by the diners, using 1
                // when that count is not positive. Energy is then brought back to kcal.
                double x = *v * (settings.diners > 0 ? settings.diners : 1);
                if (k == columns::kEnergy)
                    x = nutrition::energyToKcal(x, settings.energyUnit);
                i.values[static_cast<size_t>(k - 1)] =
                    base::roundHalfEven(x, nutrition::recordColumn(k).rowDecimals);
            }
        }
        out.ingredients << i;
    }
    // The totals come from the rebuilt ingredients, and the price is the cost with the default
    // margin.
    const DishSums sums = dishSums(out.ingredients);
    out.dish.totals = sums.totals;
    out.dish.total = sums.total;
    out.dish.price = sellingPrice(dishCost(out.ingredients), kDefaultMargin);
    return out;
}

Edit storeIntoLibrary(DishLibrary& library, record::DietRecord& record, qint64 dish, int category,
                      base::Prompter& prompter) {
    // The library is opened with the quiet prompter, so a failure shows only the single store
    // error below.
    if (!library.isOpen()) {
        QuietPrompter quiet(prompter);
        if (!library.open(quiet)) {
            prompter.error(messages::kStoreNotOpened);
            return Edit{};
        }
    }
    const std::optional<LibraryDish> stored = libraryDish(record, dish, category, library.foods());
    // No matching record dish yields an empty Edit with no message.
    if (!stored)
        return Edit{};
    // A dish whose food rows all lack a name has no ingredients and is refused by name.
    if (stored->ingredients.isEmpty()) {
        prompter.warn(messages::nothingToStore(stored->dish.name));
        return Edit{};
    }
    Edit edit = library.storeDish(stored->dish, stored->ingredients, prompter);
    if (edit.ok)
        prompter.inform(messages::kStored);
    return edit;
}

namespace {

// The dishes behind findDishNames(), with their categories.
QList<DishEntry> dishesFound(const DishLibrary& library, const QString& typed) {
    // Blank or whitespace-only input finds nothing.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const QList<DishEntry> all = library.dishList(Categories::kAll);
    QList<DishEntry> found;
    for (const DishEntry& e : all) {
        // Pinyin-initial matches are tried first. The substring pass runs only when that finds
        // nothing, so the two kinds never mix, and dishList order is kept.
        if (!e.name.isEmpty() && base::matchesInitials(text, e.name))
            found << e;
    }
    if (!found.isEmpty())
        return found;
    for (const DishEntry& e : all) {
        if (!e.name.isEmpty() && e.name.contains(text))
            found << e;
    }
    return found;
}

QStringList namesOf(const QList<DishEntry>& dishes) {
    QStringList names;
    for (const DishEntry& e : dishes) names << e.name;
    return names;
}

}  // namespace

QStringList findDishNames(const DishLibrary& library, const QString& typed) {
    return namesOf(dishesFound(library, typed));
}

QStringList searchDishNames(const DishLibrary& library, const QString& typed) {
    const QList<DishEntry> found = dishesFound(library, typed);
    QList<foods::SearchListRow> rows;
    rows.reserve(found.size());
    // Each search-list row carries an empty first field, the dish name, its category and two empty
    // fields.
    for (const DishEntry& e : found) rows.append({QString(), e.name, e.category, {}, {}});
    // A failed write returns no names even when dishes were found.
    if (!foods::writeSearchList(library.folders(), rows))
        return {};
    return namesOf(found);
}

// Unlike findDishNames, the text is not trimmed and initials are not tried.
QStringList dishNamesContaining(const DishLibrary& library, const QString& text) {
    QStringList found;
    if (text.isEmpty())
        return found;
    for (const DishEntry& e : library.dishList(Categories::kAll)) {
        if (!e.name.isEmpty() && e.name.contains(text))
            found << e.name;
    }
    return found;
}

void checkMenuDishes(record::Menu& menu, const DishLibrary& library) {
    QList<record::MenuLine> kept;
    // Lines that are not whole dishes are always kept. A whole-dish line is removed with a problem
    // when the dish is unknown, or when it has an amount to scale to and the dish total is not
    // positive.
    for (const record::MenuLine& line : menu.lines) {
        if (!line.wholeDish) {
            kept << line;
            continue;
        }
        const std::optional<Dish> dish = library.findDish(line.dish);
        if (!dish)
            menu.problems << record::MenuProblem{line.line, messages::menuDishUnknown(line.dish)};
        else if (!line.amountText.isEmpty() && !(dish->total.value_or(0) > 0))
            menu.problems << record::MenuProblem{line.line, messages::menuDishZeroTotal(line.dish)};
        else
            kept << line;
    }
    menu.lines = kept;
    // All problems, including any already on the menu, are ordered by line. The sort is stable, so
    // problems on the same line keep their order.
    std::stable_sort(
        menu.problems.begin(), menu.problems.end(),
        [](const record::MenuProblem& a, const record::MenuProblem& b) { return a.line < b.line; });
}

bool enterMenuDish(const record::MenuLine& line, const DishLibrary& library,
                   record::DietRecord& record, base::Prompter& prompter) {
    CopyRequest request;
    request.dish = line.dish;
    // An empty amount text copies the recipe amounts. Otherwise the dish is scaled to line.amount
    // grams.
    request.mode = line.amountText.isEmpty() ? TotalMode::Actual : TotalMode::SetTotal;
    request.setTotal = line.amount;
    // With no settings callback, a request for the settings dialog comes back not ok, so the line
    // counts as not entered.
    return copyIntoRecord(library, record, request, prompter).entry.edit.ok;
}

}  // namespace dishes
