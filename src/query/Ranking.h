#pragma once

#include "store/Result.h"

#include <QList>
#include <QString>

#include <functional>

namespace foods {
class FoodTable;
}

// Foods ranked by one nutrient: the richest and the poorest foods of the working food table,
// over all foods or one main category.
namespace query {

// A nutrient button: its caption and the record column k whose food column Y(28 + k) is ranked.
struct RankNutrient {
    QString caption;  // "维生素C"
    int column = 0;   // k, 1 ... 28
};

// The 27 buttons in their order (water has none).
const QList<RankNutrient>& rankNutrients();
// The button of a caption; nullptr when there is none.
const RankNutrient* findRankNutrient(const QString& caption);
// Header of the value column of both lists: "含量(Kcal)", "含量(g)", "含量(μg)" or "含量(mg)".
QString rankValueHeader(int column);

struct RankedFood {
    QString name;
    double value = 0;  // per 100 g
    friend bool operator==(const RankedFood&, const RankedFood&) = default;
};

struct RankingRequest {
    int column = 0;    // record column k
    QString category;  // a 类别1, or "全部" (empty means "全部")
    int top = 20;      // foods in the richest list
    int bottom = 20;   // foods in the poorest list
};

struct Ranking {
    // Every food of the category with a value in the column, highest value first (foods of the
    // same value in table order): what the search list holds afterwards.
    QList<RankedFood> candidates;
    QList<RankedFood> richest;  // at most `top`, highest first
    QList<RankedFood> poorest;  // at most `bottom`, lowest first
};

// Called with the number of foods looked at so far and the number of all foods.
using RankProgress = std::function<void(int done, int total)>;

// Ranks the foods. Zero, empty cells and value flags (≤ 6E-10) are never listed. The poorest
// list is filled only when the richest list is full: a category of ten foods with the nutrient,
// asked for twenty, shows those ten once.
Ranking rankFoods(const foods::FoodTable& table, const RankingRequest& request,
                  const RankProgress& progress = {});

// The richest and poorest lists of candidates already in descending order.
void pickRankLists(Ranking& ranking, int top, int bottom);

// Replaces the content of the search list (SdbFile/ListCx.dat of the table's folders, created
// when missing) by the candidates: Name and the value as MaxYY.
store::Status writeRankingList(const foods::FoodTable& table, const QList<RankedFood>& candidates);

}  // namespace query
