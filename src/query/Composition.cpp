/*
 * Builds what the query window shows for one food and answers its name box. composition copies the
 * name and edible share and turns each record column into a caption such as "蛋白质(g)" with its cell
 * text. searchFoodNames lists every table position, a main category's foods, or the result of a
 * fragment search.
 */
#include "query/Composition.h"

#include "base/ValueFlags.h"
#include "foods/Categories.h"
#include "foods/FoodSearch.h"
#include "foods/FoodTable.h"
#include "nutrition/Catalogue.h"
#include "query/Messages.h"

namespace query {

Composition composition(const foods::Food& food) {
    Composition c;
    c.name = food.name;
    c.edible = messages::edibleText(food.edibleShare);
    for (const nutrition::RecordColumn& column : nutrition::recordColumns()) {
        c.lines.append({column.k,
                        QString::fromUtf8(column.name) + QLatin1Char('(') +
                            QString::fromUtf8(column.unit) + QLatin1Char(')'),
                        base::nutrientCellText(food.nutrient(column.k))});
    }
    return c;
}

QList<int> searchFoodNames(const foods::FoodTable& table, const QString& text) {
    // The "全部" test comes first, so that text lists every food even if a category of that name
    // existed.
    if (text == messages::kAllFoods) {
        QList<int> all;
        all.reserve(table.size());
        for (int i = 0; i < table.size(); ++i) all.append(i);
        return all;
    }
    if (foods::findMainCategory(text))
        return table.ofMainCategory(text);
    return foods::findByFragment(table, text);
}

}  // namespace query
