#include "record/MenuImport.h"

#include "base/Gbk.h"
#include "foods/FoodTable.h"
#include "foods/Messages.h"
#include "nutrition/RowChecks.h"
#include "record/DietRecord.h"
#include "record/Meals.h"
#include "record/Messages.h"
#include "record/Workspaces.h"
#include "store/Result.h"

#include <QHash>
#include <QStringList>

namespace record {

namespace {

constexpr qsizetype kDishNameBytes = 20;

// A message as one clause of a line's problem, which is printed as LINE<TAB>message: one line
// of text, its full stop left to the last clause.
QString clause(const QString& text) {
    QString c = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed();
    if (c.endsWith(QStringLiteral("。")))
        c.chop(1);
    return c;
}

// Keeps what record entry tells about the line being entered, and hands questions and file
// requests on.
class LinePrompter : public base::ForwardingPrompter {
  public:
    using ForwardingPrompter::ForwardingPrompter;

    void tell(Icon icon, const QString& title, const QString& text) override {
        told_ << Told{icon, title, text};
    }

    // The messages of the line, as one line of text; `fallback` when there were none.
    QString problem(const QString& fallback) const {
        QStringList texts;
        for (const Told& t : told_) texts << clause(t.text);
        return texts.isEmpty() ? fallback : texts.join(messages::kProblemSeparator);
    }
    // A line that was entered: what it told is shown after all.
    void passOn() {
        for (const Told& t : told_) inner().tell(t.icon, t.title, t.text);
        told_.clear();
    }

  private:
    struct Told {
        Icon icon;
        QString title;
        QString text;
    };
    QList<Told> told_;
};

const QStringList& header() {
    static const QStringList h{QStringLiteral("餐别"), QStringLiteral("饭菜名称"),
                               QStringLiteral("食物名称"), QStringLiteral("用量")};
    return h;
}

}  // namespace

Menu readMenu(const QByteArray& bytes, const foods::FoodTable& foods, const QString& weightUnit,
              bool wholeDishes, bool product) {
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<MenuRow> rows;
    rows.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        rows.append(MenuRow{static_cast<int>(i) + 1, line.split(QLatin1Char('\t'))});
    }
    return readMenuRows(rows, foods, weightUnit, wholeDishes, product);
}

Menu readMenuRows(const QList<MenuRow>& rows, const foods::FoodTable& foods,
                  const QString& weightUnit, bool wholeDishes, bool product) {
    Menu menu;
    bool headerSeen = false;
    for (const MenuRow& row : rows) {
        const int number = row.line;
        const QStringList& cells = row.cells;
        if (!headerSeen) {
            if (cells != header()) {
                menu.problems << MenuProblem{number, messages::kMenuHeaderMissing};
                return menu;
            }
            headerSeen = true;
            continue;
        }
        if (cells.join(QString()).trimmed().isEmpty())
            continue;
        if (cells.size() != 4) {
            menu.problems << MenuProblem{number, messages::menuColumns(cells.size())};
            continue;
        }
        MenuLine m;
        m.line = number;
        m.meal = cells.at(0).trimmed();
        m.dish = cells.at(1).trimmed();
        m.food = cells.at(2).trimmed();
        const QString amount = cells.at(3).trimmed();
        m.wholeDish = wholeDishes && m.food.isEmpty() && !m.dish.isEmpty();
        QStringList why;
        if (product) {
            if (m.meal.isEmpty() || m.meal == kWholeDay || meals().contains(m.meal))
                m.meal = kWholeDay;
            else
                why << messages::unknownProductMeal(m.meal);
        } else if (!meals().contains(m.meal)) {
            why << messages::unknownMeal(m.meal);
        }
        if (base::gbkLength(m.dish) > kDishNameBytes)
            why << messages::menuDishNameTooLong(m.dish, kDishNameBytes);
        // The caller knows the dishes of whole-dish lines.
        if (!m.wholeDish && m.food.isEmpty())
            why << foods::messages::kFoodNameMissing;
        else if (!m.wholeDish && !foods.find(m.food))
            why << messages::notInFoodTable(m.food);
        m.amountText = amount;
        // A whole dish's amount is its total in grams; without one it keeps its recipe.
        if (!m.wholeDish || !amount.isEmpty()) {
            const nutrition::AmountCheck checked =
                nutrition::checkAmount(amount, m.wholeDish ? QStringLiteral("g") : weightUnit);
            if (checked.amount)
                m.amount = *checked.amount;
            else
                why << clause(checked.problem);
        }
        if (why.isEmpty())
            menu.lines << m;
        else
            menu.problems << MenuProblem{number, why.join(messages::kProblemSeparator)};
    }
    if (!headerSeen)
        menu.problems << MenuProblem{1, messages::kMenuEmpty};
    return menu;
}

std::optional<MenuProblem> enterMenu(const QList<MenuLine>& lines, DietRecord& record,
                                     const foods::FoodTable& foods, base::Prompter& prompter,
                                     const WholeDishEntry& wholeDish) {
    Workspaces& ws = record.workspaces();
    ws.setWorkingMode(WorkingMode::Dish);
    // The first dish of each meal and name, in table order, as the dish grid would find it; kept
    // in step with the dishes the entries add, so a long menu is not read again for every line.
    QHash<QString, qint64> dishes;
    const auto known = [](const QString& meal, const QString& name) {
        return meal + QLatin1Char('\t') + name;
    };
    const auto learn = [&](const MasterRow& dish) {
        const QString key = known(dish.meal, dish.dishName);
        if (!dish.meal.isEmpty() && !dishes.contains(key))
            dishes.insert(key, dish.rowid);
    };
    for (const MasterRow& dish : ws.allDishRows()) learn(dish);
    const auto learnAdded = [&](const Change& change) {
        for (const RowChange<MasterRow>& dish : change.masters) {
            if (dish.added())
                learn(*dish.after);
        }
    };
    const auto enterLine = [&](const MenuLine& m) -> std::optional<MenuProblem> {
        LinePrompter told(prompter);
        const auto refused = [&](const QString& fallback) {
            return MenuProblem{m.line, told.problem(fallback)};
        };
        if (ws.meal() != m.meal && !ws.selectMeal(m.meal))
            return refused(messages::mealNotSelected(m.meal));
        if (m.wholeDish) {
            const bool entered = wholeDish && wholeDish(m, told);
            if (!entered)
                return refused(messages::dishNotAdded(m.dish));
            for (const MasterRow& dish : ws.allDishRows()) learn(dish);
            told.passOn();
            return std::nullopt;
        }
        // A food without a dish joins the meal's default dish of dish mode ("早餐食谱").
        const QString dishName = m.dish.isEmpty() ? m.meal + QStringLiteral("食谱") : m.dish;
        const auto dish = dishes.constFind(known(m.meal, dishName));
        const bool found = dish != dishes.constEnd() && ws.setCurrentDish(*dish);
        if (!found) {
            const Edit added = record.addDish(dishName, 0, told);
            learnAdded(added.change);
            if (!added.ok)
                return refused(messages::dishNotAdded(dishName));
        }
        const foods::Food* food = foods.find(m.food);
        if (!food)
            return refused(messages::notInFoodTable(m.food));
        const Edit filled = record.fillRow(0, FoodChoice::of(*food), told);
        learnAdded(filled.change);
        if (!filled.ok || filled.row == 0)
            return refused(messages::foodNotEntered(m.food));
        // The amount as it was typed in the menu goes through the checks of record entry.
        const AmountResult amount = record.setAmount(filled.row, m.amountText, told);
        if (!amount.edit.ok)
            return refused(messages::amountNotEntered(m.amountText));
        if (amount.computation == Computation::NoWeightUnit)
            return refused(messages::kWeightUnitUnusable);
        if (amount.computation != Computation::Computed)
            return refused(messages::notComputed(m.food));
        told.passOn();
        return std::nullopt;
    };

    if (lines.isEmpty())
        return std::nullopt;
    // Both tables take the lines in one group of transactions: a line writes them several times,
    // and committing every write on its own cost more than the entry itself. What was entered
    // before a refused line stays, as it would after entering it by hand.
    std::optional<MenuProblem> problem;
    bool ran = false;
    int last = 0;
    const store::Status s = record.inOneCommit([&] {
        ran = true;
        for (const MenuLine& m : lines) {
            last = m.line;
            problem = enterLine(m);
            if (problem)
                break;
        }
    });
    if (!s && !ran)
        return MenuProblem{lines.first().line, clause(s.message())};
    if (!s && !problem)
        problem = MenuProblem{last, messages::recordNotSaved(clause(s.message()))};
    return problem;
}

}  // namespace record
