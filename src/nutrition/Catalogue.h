#pragma once

#include <QString>

#include <array>
#include <optional>

// The nutrient vocabulary every computation and screen shares: the 28 record columns of a diet
// record row, the 37 positions of a reference set, and the energy and weight units.
namespace nutrition {

constexpr int kRecordColumns = 28;
constexpr int kReferencePositions = 37;

struct RecordColumn {
    int k;                   // 1 ... 28
    const char* field;       // "y01" ... "y27", "Y28"
    const char* foodColumn;  // "Y29" ... "Y56"
    int panel;               // result panel of the intake page
    const char* caption;     // caption on the intake page (energy: the Kcal form)
    const char* unit;        // "g", "mg", ... (energy: "Kcal")
    int rowDecimals;         // kept when a row is computed
    int totalDecimals;       // shown for totals
    const char* name;        // name without unit ("能量", "蛋白质", ...)
    int referencePosition;   // r of the reference set, 0 for none (water)
};

struct ReferencePosition {
    int r;                // 1 ... 37
    const char* field;    // field of the profile row, "能量" ... "大豆异黄酮"
    const char* caption;  // unit caption in the settings dialog ("能量(kcal)" for energy)
    const char* kind;     // "EER", "RNI", "AMDR", "AI", "UL", "SPL" or "" (none)
    int recordColumn;     // k, 0 for none
};

// Record columns by name, for the code that treats a nutrient on its own.
namespace columns {
constexpr int kWater = 1;
constexpr int kEnergy = 2;
constexpr int kProtein = 3;
constexpr int kFat = 4;
constexpr int kCarbohydrate = 5;  // net of dietary fibre
constexpr int kFibre = 6;
constexpr int kCholesterol = 7;
constexpr int kVitaminA = 8;
constexpr int kB1 = 9;
constexpr int kB2 = 10;
constexpr int kB6 = 11;
constexpr int kB12 = 12;
constexpr int kFolate = 13;
constexpr int kNiacin = 14;
constexpr int kVitaminC = 15;
constexpr int kVitaminE = 16;
constexpr int kCalcium = 17;
constexpr int kPhosphorus = 18;
constexpr int kPotassium = 19;
constexpr int kSodium = 20;
constexpr int kMagnesium = 21;
constexpr int kIron = 22;
constexpr int kZinc = 23;
constexpr int kSelenium = 24;
constexpr int kCopper = 25;
constexpr int kManganese = 26;
constexpr int kIodine = 27;
constexpr int kVitaminD = 28;
}  // namespace columns

const std::array<RecordColumn, kRecordColumns>& recordColumns();
const std::array<ReferencePosition, kReferencePositions>& referencePositions();

// Column k (1-based).
const RecordColumn& recordColumn(int k);
// Position r (1-based).
const ReferencePosition& referencePosition(int r);

// Record column index by field name ("y05", "Y05"); 0 when none.
int recordColumnOfField(const QString& field);

// ---- energy units ----------------------------------------------------------------------------

enum class EnergyUnit { Kcal = 0, KJ = 1, MJ = 2 };

struct EnergyUnitInfo {
    EnergyUnit unit;
    int index;
    const char* name;           // stored value: "Kcal", "kJ", "Mj"
    const char* dialogItem;     // "千卡(Kcal)", ...
    const char* intakeCaption;  // "能 量 (Kcal)"
    const char* detailCaption;  // "能 量(Kcal)"
    const char* chineseName;    // "千卡", "千焦", "兆焦"
};

const EnergyUnitInfo& energyUnitInfo(EnergyUnit unit);
// Unit for a stored index 0 ... 2; nullopt otherwise.
std::optional<EnergyUnit> energyUnitFromIndex(int index);
// Unit for a stored name; "MJ" and "kj" are accepted as well.
std::optional<EnergyUnit> energyUnitFromName(const QString& name);

// Decimals an energy keeps in a unit: whole kcal and kJ, megajoules to 0.01 MJ (a whole
// megajoule is about 239 kcal, far too coarse for a meal). An unknown unit name keeps 0.
int energyDecimals(EnergyUnit unit);
int energyDecimals(const QString& unitName);
// kcal into the unit, rounded to the unit's decimals (halves to even).
double energyFromKcal(double kcal, EnergyUnit unit);
// A value in the unit back into kcal (not rounded).
double energyToKcal(double value, EnergyUnit unit);

// ---- weight units ----------------------------------------------------------------------------

struct WeightUnitInfo {
    int index;
    const char* name;        // "g", "kg", "两", "斤"
    const char* dialogItem;  // "克(g)", ...
    double grams;            // grams per unit
};

const std::array<WeightUnitInfo, 4>& weightUnits();
// Grams per unit for a stored name: 1, 1000, 50 or 500; 1 for an unknown or missing name.
double gramsPerUnit(const QString& name);
// True for the four known unit names.
bool isKnownWeightUnit(const QString& name);

// Weight attribute texts.
inline const QString kNetWeight = QStringLiteral("净重");
inline const QString kGrossWeight = QStringLiteral("毛重");

}  // namespace nutrition
