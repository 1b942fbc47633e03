/*
 * Ranks the foods of the working table by one nutrient column. rankFoods collects each food of the
 * requested category that has a cell in the column and stable-sorts them highest first.
 * pickRankLists then fills the richest and poorest lists, skipping values at or below the largest
 * flag. writeRankingList stores the sorted candidates in the search list inside one transaction.
 * rankNutrients supplies the buttons, each pairing a caption with the record column of the same
 * name.
 */
#include "query/Ranking.h"

#include "foods/FoodSearch.h"
#include "foods/FoodTable.h"
#include "nutrition/Catalogue.h"
#include "query/Messages.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <algorithm>

namespace query {

namespace {

// The largest value flag: anything up to it is a flag or nothing, never an amount.
constexpr double kLargestFlag = 6E-10;

// Zero and every flag value fall at or below kLargestFlag, so only real amounts pass.
bool listable(double value) {
    return value > kLargestFlag;
}

}  // namespace

const QList<RankNutrient>& rankNutrients() {
    // Built once, in caption order. A caption that matches no record column name is dropped.
    static const QList<RankNutrient> kButtons = [] {
        const char* const captions[] = {
            "能量",     "蛋白质",  "脂肪",     "碳水化合物", "膳食纤维", "维生素A", "维生素B1",
            "维生素B2", "维生素C", "烟酸",     "维生素E",    "胆固醇",   "钾",      "钠",
            "钙",       "镁",      "铁",       "锰",         "锌",       "铜",      "磷",
            "硒",       "碘",      "维生素B6", "维生素B12",  "叶酸",     "维生素D"};
        QList<RankNutrient> list;
        for (const char* caption : captions) {
            const QString name = QString::fromUtf8(caption);
            for (const nutrition::RecordColumn& c : nutrition::recordColumns()) {
                if (name == QString::fromUtf8(c.name))
                    list.append({name, c.k});
            }
        }
        return list;
    }();
    return kButtons;
}

const RankNutrient* findRankNutrient(const QString& caption) {
    for (const RankNutrient& n : rankNutrients()) {
        if (n.caption == caption)
            return &n;
    }
    return nullptr;
}

QString rankValueHeader(int column) {
    namespace c = nutrition::columns;
    switch (column) {
        case c::kEnergy:
            return QStringLiteral("含量(Kcal)");
        case c::kWater:
        case c::kProtein:
        case c::kFat:
        case c::kCarbohydrate:
        case c::kFibre:
            return QStringLiteral("含量(g)");
        case c::kVitaminA:
        case c::kB12:
        case c::kFolate:
        case c::kSelenium:
        case c::kIodine:
        case c::kVitaminD:
            return QStringLiteral("含量(μg)");
        default:
            return QStringLiteral("含量(mg)");
    }
}

Ranking rankFoods(const foods::FoodTable& table, const RankingRequest& request,
                  const RankProgress& progress) {
    Ranking ranking;
    const bool all = request.category.isEmpty() || request.category == messages::kAllFoods;
    const QList<foods::Food>& list = table.foods();
    const int total = static_cast<int>(list.size());
    ranking.candidates.reserve(total);
    for (int i = 0; i < total; ++i) {
        const foods::Food& food = list.at(i);
        if (all || food.category1 == request.category) {
            if (const foods::Food::Cell cell = food.nutrient(request.column))
                ranking.candidates.append({food.name, *cell});
        }
        // Reports progress every 256 foods and once at the end: 1000 foods give calls at 256, 512,
        // 768 and 1000.
        if (progress && ((i + 1) % 256 == 0 || i + 1 == total))
            progress(i + 1, total);
    }
    // stable_sort keeps table order among equal values; the poorest list's walk over runs of equal
    // values relies on it.
    std::stable_sort(ranking.candidates.begin(), ranking.candidates.end(),
                     [](const RankedFood& a, const RankedFood& b) { return a.value > b.value; });
    pickRankLists(ranking, request.top, request.bottom);
    return ranking;
}

void pickRankLists(Ranking& ranking, int top, int bottom) {
    ranking.richest.clear();
    ranking.poorest.clear();
    const QList<RankedFood>& sorted = ranking.candidates;
    for (const RankedFood& f : sorted) {
        if (ranking.richest.size() >= top)
            break;
        if (listable(f.value))
            ranking.richest.append(f);
    }
    // Both lists are left as they are here when top is not positive. The poorest list is filled
    // only when the richest list reached top: ten listable foods with top 20 put all ten in
    // richest and return.
    if (ranking.richest.size() < top || top <= 0)
        return;
    // From the lowest value upwards; foods of the same value keep table order.
    qsizetype end = sorted.size();
    // Walks runs of equal value from the end. Each pass finds the run's begin, appends its
    // listable foods in table order, then moves end to that begin. Sorted values 5, 3, 3, 1 give 1
    // first, then both 3s in table order.
    while (end > 0 && ranking.poorest.size() < bottom) {
        qsizetype begin = end - 1;
        while (begin > 0 && sorted.at(begin - 1).value == sorted.at(end - 1).value) --begin;
        for (qsizetype i = begin; i < end && ranking.poorest.size() < bottom; ++i) {
            if (listable(sorted.at(i).value))
                ranking.poorest.append(sorted.at(i));
        }
        end = begin;
    }
}

store::Status writeRankingList(const foods::FoodTable& table, const QList<RankedFood>& candidates) {
    store::Table list;
    if (store::Status s = foods::openEmptiedSearchList(table.folders().searchList(), list); !s)
        return s;
    store::Transaction tx(list);
    // BH, Name, 类别1, 类别2, 类别3, MaxYY, MinYY, 类别.
    QVariantList row(8);
    for (const RankedFood& f : candidates) {
        row[1] = f.name;
        row[5] = f.value;
        if (store::Result<qint64> appended = list.appendByPosition(row); !appended)
            return appended.status();
    }
    return tx.commit();
}

}  // namespace query
