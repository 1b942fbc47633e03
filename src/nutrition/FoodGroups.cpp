#include "nutrition/FoodGroups.h"

#include <QStringView>

namespace nutrition {

namespace {

constexpr Rgb kCerealColour{0, 255, 0};
constexpr Rgb kMeatColour{255, 128, 192};
constexpr Rgb kFishColour{255, 128, 0};
constexpr Rgb kSoyColour{135, 188, 241};

struct Group {
    const char* name;
    std::initializer_list<const char*> rowGroups;
    const char* chartLabel;
    const char* range;
    double chartReference;
    Rgb colour;
};

// The milk reference is the 300 g its label and range name; its bar is not halved.
const Group kGroups[kFoodGroups] = {
    {"谷类薯类及杂豆",
     {"谷类", "薯类", "杂豆类"},
     "谷薯类及杂豆/2\n(250-400克)",
     "250～400",
     163,
     kCerealColour},
    {"蔬菜类", {"蔬菜类"}, "蔬菜类/2\n(300-500克)", "300～500", 200, kCerealColour},
    {"水果类", {"水果类"}, "水果类/2\n(200-400克)", "200～400", 150, kCerealColour},
    {"畜禽肉类", {"畜禽肉类"}, "畜禽肉类\n(50-75克)", "50～75", 63, kMeatColour},
    {"鱼虾类", {"鱼虾类"}, "鱼虾类\n(50-100克)", "50～100", 75, kFishColour},
    {"蛋类", {"蛋类"}, "蛋类\n(25-50克)", "25～50", 38, kFishColour},
    {"奶类及奶制品", {"奶类"}, "奶类\n(300克)", "300", 300, kFishColour},
    {"大豆类及坚果", {"大豆类", "坚果类"}, "大豆及坚果\n(30-50克)", "30～50", 40, kSoyColour},
    {"油脂类", {"油脂类"}, "油脂类\n(25-30克)", "25～30", 28, kSoyColour},
    {"盐类", {"盐类"}, "盐类\n(6克)", "6", 6, kSoyColour},
};
constexpr int kHalvedGroups = 3;

// Soy foods as dry soybeans. The factors compare a food's protein with that of dry soybeans
// (about 35 g per 100 g), with the values of the older food tables they were made for; the
// foods of this table that stand for the same foods get the same factors as the older names,
// which documents may still carry. The first entry that matches wins; an entry marked
// partOfName matches any name containing it. Powders are dry already and count 1:1.
struct SoyEquivalent {
    const char16_t* name;
    bool partOfName;
    double factor;
};

constexpr double kSoyMilk = 1.0 / 14;
constexpr double kTofu = 0.231;
constexpr double kSouthernTofu = 0.1629;
constexpr double kNorthernTofu = 0.3484;
constexpr double kDriedTofu = 0.463;
constexpr double kTofuSkin = 1.2739;
constexpr double kTofuPudding = 0.069;

constexpr SoyEquivalent kSoyEquivalents[] = {
    {u"豆浆粉", true, 1},       // soy-milk powder: before "豆浆", which it contains
    {u"豆浆", true, kSoyMilk},  // 豆浆, 豆浆（甜）
    {u"豆奶[豆乳]", false, kSoyMilk},
    {u"酸豆奶", false, kSoyMilk},
    {u"豆腐（均值）", false, kTofu},
    {u"豆腐（代表值）", false, kTofu},
    {u"豆腐[南豆腐]", false, kSouthernTofu},
    {u"豆腐（南豆腐）", false, kSouthernTofu},
    {u"豆腐（内酯）", false, kSouthernTofu},
    {u"豆腐[北豆腐]", false, kNorthernTofu},
    {u"豆腐（北豆腐）", false, kNorthernTofu},
    {u"豆腐干", true, kDriedTofu},  // 豆腐干, 豆腐干（代表值）, （香干）, （熏干） ...
    {u"豆腐丝", false, kDriedTofu},
    {u"豆腐丝（油）", false, kDriedTofu},
    {u"豆腐卷", false, kDriedTofu},
    {u"千张[百页]", false, kDriedTofu},
    {u"油豆腐", false, kDriedTofu},
    {u"腐竹", true, kTofuSkin},  // 腐竹, 腐竹（广西）
    {u"枝竹", false, kTofuSkin},
    {u"豆腐皮", false, kTofuSkin},
    {u"豆腐丝（干）", false, kTofuSkin},
    {u"豆腐脑", true, kTofuPudding},  // 豆腐脑[老豆腐], 豆腐脑（带卤）
};

std::array<FoodGroupInfo, kFoodGroups> makeGroups() {
    std::array<FoodGroupInfo, kFoodGroups> groups;
    for (int i = 0; i < kFoodGroups; ++i) {
        const Group& g = kGroups[i];
        FoodGroupInfo& info = groups.at(static_cast<size_t>(i));
        info.index = i;
        info.name = QString::fromUtf8(g.name);
        for (const char* rowGroup : g.rowGroups) info.rowGroups << QString::fromUtf8(rowGroup);
        info.chartLabel = QString::fromUtf8(g.chartLabel);
        info.range = QString::fromUtf8(g.range);
        info.chartReference = g.chartReference;
        info.halvedInChart = i < kHalvedGroups;
        info.colour = g.colour;
    }
    return groups;
}

}  // namespace

const std::array<FoodGroupInfo, kFoodGroups>& foodGroups() {
    static const std::array<FoodGroupInfo, kFoodGroups> kInfo = makeGroups();
    return kInfo;
}

int foodGroupOf(const QString& rowGroup) {
    if (rowGroup.isEmpty())
        return -1;
    for (const FoodGroupInfo& g : foodGroups()) {
        if (g.rowGroups.contains(rowGroup))
            return g.index;
    }
    return -1;
}

double soyEquivalentFactor(const QString& foodName) {
    for (const SoyEquivalent& e : kSoyEquivalents) {
        const QStringView name(e.name);
        if (e.partOfName ? foodName.contains(name) : foodName == name)
            return e.factor;
    }
    return 1;
}

GroupAmounts computeGroupAmounts(std::span<const DetailRow> rows, const EvaluationScope& scope,
                                 double gramsPerUnit, const FoodSubCategory& subCategory) {
    GroupAmounts amounts{};
    for (const DetailRow& row : rows) {
        if (!row.amount || row.group.isEmpty())
            continue;
        const int group = foodGroupOf(row.group);
        if (group < 0)
            continue;
        double grams = *row.amount * gramsPerUnit;
        if (row.group == kSoyGroup) {
            grams *= soyEquivalentFactor(row.name);
        } else if (row.group == kMilkGroup && subCategory && subCategory(row.name) == kMilkPowder) {
            grams *= kMilkPowderFactor;
        }
        amounts.at(static_cast<size_t>(group)) += grams;
    }

    double divisor = 1;
    if (scope.kind == WorkspaceKind::Summary) {
        if (scope.dayCount > 0 && scope.people > 0)
            divisor = double(scope.dayCount) * scope.people;
    } else if (scope.people > 0) {
        divisor = scope.people;
    }
    for (double& a : amounts) a /= divisor;
    return amounts;
}

}  // namespace nutrition
