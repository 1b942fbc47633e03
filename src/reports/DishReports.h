#pragma once

#include "dishes/DishRows.h"
#include "reports/Report.h"

#include <QList>
#include <QMarginsF>
#include <QString>

#include <optional>

namespace settings {
class Options;
}

// The reports of the dish library: the recipe sheet of one dish and the food labels (table cards)
// of the dishes marked for them.
namespace reports {

// The recipe sheet: A4 portrait; "菜名：" and the dish's name; a line per ingredient with amount
// and unit price under a header repeated on every page; the total weight, selling price and
// gross margin with a box of thirteen main nutrients of the whole dish; the signature at the foot
// of every page. Nothing (nullopt) for a dish without ingredients.
std::optional<Report> recipeSheet(const dishes::Dish& dish,
                                  const QList<dishes::Ingredient>& ingredients,
                                  const QString& signature,
                                  const QMarginsF& marginsMm = QMarginsF(10, 10, 10, 10));

// The margins of the recipe sheet in the settings, in millimetres.
QMarginsF recipeMargins(const settings::Options& options);

// What the bottom line of a label shows.
enum class LabelBottom { Features = 1, Signature = 2 };

struct LabelOptions {
    LabelBottom bottom = LabelBottom::Features;
    // The weight in grams the nutrient values are given for; nullopt: the dish's own total.
    std::optional<int> setTotal;
    QString nameFont = QStringLiteral("楷体");
    int nameSize = 36;  // points
    QString textFont = QStringLiteral("宋体");
    QString signature;

    // The choices stored in the settings (empty font names read as the defaults).
    static LabelOptions fromSettings(const settings::Options& options);
};

// A dish as its label shows it.
struct LabelDish {
    dishes::Dish dish;
    QString mainIngredient;  // the food of its first ingredient row
    dishes::DishText text;
};
LabelDish labelDish(const dishes::Dish& dish, const QList<dishes::Ingredient>& ingredients,
                    const dishes::DishText& text);

// The four values of a label: energy in kcal to a whole number, protein, fat and carbohydrate
// in grams to one decimal, halves to even, in the shortest form. A dish without a positive total
// weight gives 0; a value the dish does not have stays empty.
struct LabelValues {
    QString energy;
    QString protein;
    QString fat;
    QString carbohydrate;
};
LabelValues labelValues(const dishes::Dish& dish, std::optional<int> setTotal);

// One framed card per dish, two side by side on landscape A4; nullopt without dishes.
std::optional<Report> dishLabels(const QList<LabelDish>& dishes, const LabelOptions& options);

}  // namespace reports
