#include "record/MenuImport.h"

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "foods/FoodTable.h"
#include "record/DietRecord.h"
#include "record/Meals.h"
#include "record/Workspaces.h"

#include <QStringList>

namespace record {

namespace {

constexpr qsizetype kDishNameBytes = 20;

const QStringList& header() {
    static const QStringList h{QStringLiteral("餐别"), QStringLiteral("饭菜名称"),
                               QStringLiteral("食物名称"), QStringLiteral("用量")};
    return h;
}

}  // namespace

Menu readMenu(const QByteArray& bytes, const foods::FoodTable& foods) {
    Menu menu;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool headerSeen = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!headerSeen) {
            if (line.split(QLatin1Char('\t')) != header()) {
                menu.problems << MenuProblem{
                    number, QStringLiteral("第一行必须是表头：餐别、饭菜名称、食物名称、用量（以制表符分隔）")};
                return menu;
            }
            headerSeen = true;
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() != 4) {
            menu.problems << MenuProblem{
                number, QStringLiteral("应有 4 列，实有 %1 列").arg(cells.size())};
            continue;
        }
        MenuLine m;
        m.line = number;
        m.meal = cells.at(0).trimmed();
        m.dish = cells.at(1).trimmed();
        m.food = cells.at(2).trimmed();
        const QString amount = cells.at(3).trimmed();
        QStringList why;
        if (!meals().contains(m.meal))
            why << QStringLiteral("未知的餐别“%1”（应为早餐、午餐、晚餐或加餐）").arg(m.meal);
        if (base::gbkLength(m.dish) > kDishNameBytes)
            why << QStringLiteral("菜肴名称“%1”超过 %2 个字节").arg(m.dish).arg(kDishNameBytes);
        if (m.food.isEmpty())
            why << QStringLiteral("食物名称不能空缺");
        else if (!foods.find(m.food))
            why << QStringLiteral("食物成分表中没有“%1”").arg(m.food);
        bool ok = false;
        m.amount = base::parseNumber(amount, &ok);
        if (!ok)
            why << QStringLiteral("用量“%1”不是数字").arg(amount);
        else if (m.amount < 0)
            why << QStringLiteral("用量不能为负数");
        if (why.isEmpty())
            menu.lines << m;
        else
            menu.problems << MenuProblem{number, why.join(QStringLiteral("；"))};
    }
    if (!headerSeen)
        menu.problems << MenuProblem{1, QStringLiteral("文件是空的")};
    return menu;
}

bool enterMenu(const QList<MenuLine>& lines, DietRecord& record, const foods::FoodTable& foods,
               base::Prompter& prompter) {
    Workspaces& ws = record.workspaces();
    ws.setWorkingMode(WorkingMode::Dish);
    for (const MenuLine& m : lines) {
        if (ws.meal() != m.meal && !ws.selectMeal(m.meal))
            return false;
        // A food without a dish joins the meal's default dish of dish mode ("早餐食谱").
        const QString dishName = m.dish.isEmpty() ? m.meal + QStringLiteral("食谱") : m.dish;
        bool found = false;
        for (const MasterRow& dish : ws.dishRows()) {
            if (dish.dishName == dishName) {
                found = ws.setCurrentDish(dish.rowid);
                break;
            }
        }
        if (!found && !record.addDish(dishName, 0, prompter).ok)
            return false;
        const foods::Food* food = foods.find(m.food);
        if (!food)
            return false;
        const Edit filled = record.fillRow(0, FoodChoice::of(*food), prompter);
        if (!filled.ok || filled.row == 0)
            return false;
        const AmountResult amount =
            record.setAmount(filled.row, base::numberText(m.amount), prompter);
        if (!amount.edit.ok || amount.computation != Computation::Computed)
            return false;
    }
    return true;
}

}  // namespace record
