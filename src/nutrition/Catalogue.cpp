/*
 * Holds the fixed tables behind the nutrient vocabulary and answers lookups over them, keeping no
 * state. The record column table and the reference position table point at each other by 1-based
 * index: a column's last field is its position r and a position's last field is its column k, with
 * 0 for none. This lets row results and reference sets be matched in both directions. Energy
 * conversions all pass through kcal with one factor, and weight units give grams per unit for
 * scaling amounts. Lookups are linear scans or bounds-checked index access.
 */
#include "nutrition/Catalogue.h"

#include "base/Numbers.h"

namespace nutrition {

namespace {

// Entry i holds k = i + 1, which recordColumn relies on when it indexes with k - 1. The last field
// is "Y28" while the others are lower case; recordColumnOfField ignores case, so "y28" still finds
// it. Row and total decimals can differ: niacin keeps 1 per row but shows 2 in totals, and vitamin
// C keeps 2 but shows 1.
constexpr std::array<RecordColumn, kRecordColumns> kColumns{{
    {1, "y01", "Y29", 0, "水分 (g)", "g", 1, 1, "水分", 0},
    {2, "y02", "Y30", 1, "能 量 (Kcal)", "Kcal", 0, 0, "能量", 1},
    {3, "y03", "Y31", 2, "蛋白质 (g)", "g", 1, 1, "蛋白质", 2},
    {4, "y04", "Y32", 3, "脂  肪 (g)", "g", 1, 1, "脂肪", 3},
    {5, "y05", "Y33", 4, "  碳水化合物(g)", "g", 1, 1, "碳水化合物", 4},
    {6, "y06", "Y34", 5, "膳食纤维(g)", "g", 1, 1, "膳食纤维", 5},
    {7, "y07", "Y35", 6, "  胆固醇 (mg)", "mg", 0, 0, "胆固醇", 6},
    {8, "y08", "Y36", 7, "维生素A(μgRE)", "μgRE", 0, 0, "维生素A", 7},
    {9, "y09", "Y37", 8, "维生素B1(mg)", "mg", 2, 2, "维生素B1", 11},
    {10, "y10", "Y38", 9, "维生素B2(mg)", "mg", 2, 2, "维生素B2", 12},
    {11, "y11", "Y39", 10, "  维生素B6(mg)", "mg", 2, 2, "维生素B6", 13},
    {12, "y12", "Y40", 11, "  维生素B12(μg)", "μg", 2, 2, "维生素B12", 14},
    {13, "y13", "Y41", 12, "叶酸(μg)", "μg", 1, 1, "叶酸", 17},
    {14, "y14", "Y42", 13, "烟酸 (mg)", "mg", 1, 2, "烟酸", 18},
    {15, "y15", "Y43", 14, "维生素C(mg)", "mg", 2, 1, "维生素C", 15},
    {16, "y16", "Y44", 15, "维生素E(mg)", "mg α-TE", 2, 2, "维生素E", 9},
    {17, "y17", "Y45", 16, "钙 (mg)", "mg", 0, 0, "钙", 19},
    {18, "y18", "Y46", 17, "磷 (mg)", "mg", 0, 0, "磷", 20},
    {19, "y19", "Y47", 18, "钾 (mg)", "mg", 0, 0, "钾", 21},
    {20, "y20", "Y48", 19, "钠 (mg)", "mg", 1, 1, "钠", 22},
    {21, "y21", "Y49", 20, "镁 (mg)", "mg", 0, 0, "镁", 23},
    {22, "y22", "Y50", 21, "铁 (mg)", "mg", 1, 1, "铁", 25},
    {23, "y23", "Y51", 22, "锌 (mg)", "mg", 2, 2, "锌", 27},
    {24, "y24", "Y52", 23, "硒 (μg)", "μg", 2, 2, "硒", 28},
    {25, "y25", "Y53", 24, "铜 (mg)", "mg", 2, 2, "铜", 29},
    {26, "y26", "Y54", 25, "锰 (mg)", "mg", 2, 2, "锰", 32},
    {27, "y27", "Y55", 26, " 碘 (μg)", "μg", 1, 1, "碘", 26},
    {28, "Y28", "Y56", 27, "  维生素D(μg)", "μg", 2, 1, "维生素D", 8},
}};

// Entry i holds r = i + 1, which referencePosition relies on. Positions with recordColumn 0, such
// as r 10, have no diet record column to compare against. The cholesterol position (r 6) has an
// empty kind.
constexpr std::array<ReferencePosition, kReferencePositions> kPositions{{
    {1, "能量", "能量(kcal)", "EER", 2},
    {2, "蛋白质", "蛋白质(g)", "RNI", 3},
    {3, "脂肪", "脂肪(g)", "AMDR", 4},
    {4, "碳水化合物", "碳水化合物(g)", "AMDR", 5},
    {5, "膳食纤维", "膳食纤维(g)", "AI", 6},
    {6, "胆固醇", "胆固醇(mg)", "", 7},
    {7, "维生素A", "维生素A(μgRAE)", "RNI", 8},
    {8, "维生素D", "维生素D(μg)", "RNI", 28},
    {9, "维生素E", "维生素E(mgα-TE)", "AI", 16},
    {10, "维生素K", "维生素K(μg)", "AI", 0},
    {11, "维生素B1", "维生素B1(mg)", "RNI", 9},
    {12, "维生素B2", "维生素B2(mg)", "RNI", 10},
    {13, "维生素B6", "维生素B6(mg)", "RNI", 11},
    {14, "维生素B12", "维生素B12(μg)", "RNI", 12},
    {15, "维生素C", "维生素C(mg)", "RNI", 15},
    {16, "泛酸", "泛酸(mg)", "AI", 0},
    {17, "叶酸", "叶酸(μgDFE)", "RNI", 13},
    {18, "烟酸", "烟酸(mgNE)", "RNI", 14},
    {19, "钙", "钙(mg)", "RNI", 17},
    {20, "磷", "磷(mg)", "RNI", 18},
    {21, "钾", "钾(mg)", "AI", 19},
    {22, "钠", "钠(mg)", "AI", 20},
    {23, "镁", "镁(mg)", "RNI", 21},
    {24, "氯", "氯(mg)", "RNI", 0},
    {25, "铁", "铁(mg)", "RNI", 22},
    {26, "碘", "碘(μg)", "RNI", 27},
    {27, "锌", "锌(mg)", "RNI", 23},
    {28, "硒", "硒(μg)", "RNI", 24},
    {29, "铜", "铜(mg)", "RNI", 25},
    {30, "氟", "氟(mg)", "AI", 0},
    {31, "铬", "铬(μg)", "AI", 0},
    {32, "锰", "锰(mg)", "AI", 26},
    {33, "钼", "钼(μg)", "RNI", 0},
    {34, "烟酰胺", "烟酰胺(mg)", "UL", 0},
    {35, "胆碱", "胆碱(mg)", "AI", 0},
    {36, "生物素", "生物素(μg)", "AI", 0},
    {37, "大豆异黄酮", "大豆异黄酮(mg)", "SPL", 0},
}};

// Ordered by the EnergyUnit values 0, 1, 2, so energyUnitInfo can index the array directly with
// the cast enum.
constexpr std::array<EnergyUnitInfo, 3> kEnergyUnits{{
    {EnergyUnit::Kcal, 0, "Kcal", "千卡(Kcal)", "能 量 (Kcal)", "能 量(Kcal)", "千卡"},
    {EnergyUnit::KJ, 1, "kJ", "千焦(Kj)", "能 量 (kJ)", "能 量(kJ)", "千焦"},
    {EnergyUnit::MJ, 2, "Mj", "兆焦(Mj)", "能 量 (Mj)", "能 量(Mj)", "兆焦"},
}};

constexpr std::array<WeightUnitInfo, 4> kWeightUnits{{
    {0, "g", "克(g)", 1},
    {1, "kg", "公斤(kg)", 1000},
    {2, "两", "市两(两)", 50},
    {3, "斤", "市斤(斤)", 500},
}};

// The single factor used in both directions; megajoules divide the kJ figure by a further 1000.
constexpr double kKjPerKcal = 4.184;

}  // namespace

// Both table getters return references to static arrays, so the references stay valid for the
// whole program.
const std::array<RecordColumn, kRecordColumns>& recordColumns() {
    return kColumns;
}
const std::array<ReferencePosition, kReferencePositions>& referencePositions() {
    return kPositions;
}

// Uses at(), so a k outside 1 ... 28 throws std::out_of_range; k = 0 wraps to a huge index and
// throws as well.
const RecordColumn& recordColumn(int k) {
    return kColumns.at(static_cast<size_t>(k - 1));
}
const ReferencePosition& referencePosition(int r) {
    return kPositions.at(static_cast<size_t>(r - 1));
}

// "Y05" and "y05" both give 5. Returning 0 for no match follows the same 0-for-none rule as the
// cross-reference fields.
int recordColumnOfField(const QString& field) {
    for (const RecordColumn& c : kColumns) {
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
            return c.k;
    }
    return 0;
}

// Valid only because the enum values match the array order.
const EnergyUnitInfo& energyUnitInfo(EnergyUnit unit) {
    return kEnergyUnits.at(static_cast<size_t>(unit));
}

std::optional<EnergyUnit> energyUnitFromIndex(int index) {
    if (index < 0 || index > 2)
        return std::nullopt;
    return static_cast<EnergyUnit>(index);
}

// Matching is case-sensitive apart from the listed pairs: "kcal", "KJ" and "mj" all give nullopt.
std::optional<EnergyUnit> energyUnitFromName(const QString& name) {
    if (name == QLatin1String("Kcal"))
        return EnergyUnit::Kcal;
    if (name == QLatin1String("kJ") || name == QLatin1String("kj"))
        return EnergyUnit::KJ;
    if (name == QLatin1String("Mj") || name == QLatin1String("MJ"))
        return EnergyUnit::MJ;
    return std::nullopt;
}

int energyDecimals(EnergyUnit unit) {
    return unit == EnergyUnit::MJ ? 2 : 0;
}

// An unreadable name falls back to 0 decimals, the whole-number form.
int energyDecimals(const QString& unitName) {
    const std::optional<EnergyUnit> unit = energyUnitFromName(unitName);
    return unit ? energyDecimals(*unit) : 0;
}

// Example: 100 kcal in kJ is 418.4, rounded to 0 decimals as 418; in MJ it is 0.4184, rounded to 2
// decimals as 0.42.
double energyFromKcal(double kcal, EnergyUnit unit) {
    double value = kcal;
    switch (unit) {
        case EnergyUnit::Kcal:
            break;
        case EnergyUnit::KJ:
            value = kcal * kKjPerKcal;
            break;
        case EnergyUnit::MJ:
            value = kcal * kKjPerKcal / 1000;
            break;
    }
    return base::roundHalfEven(value, energyDecimals(unit));
}

// There is no rounding here, so a round trip is not exact: 418 kJ comes back as about 99.90 kcal,
// not 100.
double energyToKcal(double value, EnergyUnit unit) {
    switch (unit) {
        case EnergyUnit::Kcal:
            return value;
        case EnergyUnit::KJ:
            return value / kKjPerKcal;
        case EnergyUnit::MJ:
            return value * 1000 / kKjPerKcal;
    }
    // Reached only for a value outside the three enumerators, which is then returned unchanged.
    return value;
}

const std::array<WeightUnitInfo, 4>& weightUnits() {
    return kWeightUnits;
}

// The name match is exact and case-sensitive. An unknown name gives 1, so its amounts are taken as
// grams; isKnownWeightUnit is the way to tell that case apart from a real "g".
double gramsPerUnit(const QString& name) {
    for (const WeightUnitInfo& u : kWeightUnits) {
        if (name == QString::fromUtf8(u.name))
            return u.grams;
    }
    return 1;
}

bool isKnownWeightUnit(const QString& name) {
    for (const WeightUnitInfo& u : kWeightUnits) {
        if (name == QString::fromUtf8(u.name))
            return true;
    }
    return false;
}

}  // namespace nutrition
