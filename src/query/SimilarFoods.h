#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace foods {
class FoodTable;
}

// Foods of the same main category whose values of chosen nutrients lie near a reference food's.
namespace query {

// A nutrient check box: caption and record column k. Cholesterol and iodine have hidden boxes.
struct SimilarNutrient {
    QString caption;
    int column = 0;
    bool shown = true;
};
const QList<SimilarNutrient>& similarNutrients();
const SimilarNutrient* findSimilarNutrient(const QString& caption);

// The boxes ticked when nothing else is asked for.
QList<int> defaultSimilarColumns();

constexpr int kDefaultSimilarity = 80;

// Whether a value v lies near the reference value r at similarity s (1 ... 100):
// s/100·r < v < r + r·(1 − s/100), both bounds excluded. An empty value is never near; nothing is
// near a reference value of 0.
bool isNear(double r, std::optional<double> v, int similarity);

struct SimilarResult {
    int reference = -1;    // position of the reference food
    QString category;      // its 类别1
    QList<int> columns;    // the ticked nutrients
    QList<double> values;  // the reference food's value of each (flags and empty count 0)
    QList<int> similar;    // positions of the similar foods, table order
};

// The foods similar to the food of exactly this name: every other food of its main category
// near it in every ticked nutrient (every food of the category when none is ticked). nullopt
// when there is no food of that name.
std::optional<SimilarResult> findSimilarFoods(const foods::FoodTable& table, const QString& name,
                                              const QList<int>& columns, int similarity);

}  // namespace query
