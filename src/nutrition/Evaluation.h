#pragma once

#include "base/FileNames.h"
#include "nutrition/DetailRow.h"
#include "nutrition/EnergySourcesPage.h"
#include "nutrition/FoodGroupPage.h"
#include "nutrition/FoodGroups.h"
#include "nutrition/FoodSourcesPage.h"
#include "nutrition/IntakePage.h"
#include "nutrition/MealEnergyPage.h"
#include "nutrition/ReferenceSet.h"
#include "nutrition/ResultPages.h"
#include "nutrition/RowChecks.h"
#include "nutrition/SharePage.h"
#include "nutrition/Totals.h"

#include <QList>
#include <QString>

#include <span>

namespace settings {
class Options;
struct Profile;
}  // namespace settings

// The evaluation of a diet record: from the rows of a workspace, its settings and the reference
// data to the structures the result pages, the reports, the exports and nuca-cli read.
namespace nutrition {

// The workspace and program settings an evaluation reads.
struct EvaluationSettings {
    QString energyUnit = QStringLiteral("Kcal");  // 能量单位 Name, as stored
    // The settings name their energy unit (能量单位 Name). Without it the other pages take the
    // unit of its index, but the energy sources page says it could not read the unit.
    bool energyUnitNamed = true;
    double age = 111;         // 年龄段 Int, 111 when never set; for the age-dependent pages
    bool checkMeals = false;  // Options.ini SWCBCheck = 1
    bool labelMode = false;
    QString weightUnit = QStringLiteral("g");  // 重量单位 Name, as stored
    // 三餐能量比: the recommended shares of breakfast, lunch and dinner, as stored.
    std::array<QString, 3> mealRatios = {QStringLiteral("25～30"), QStringLiteral("40"),
                                         QStringLiteral("30～35 ")};
};

// Everything one evaluation reads. The rows must outlive the call.
struct EvaluationInput {
    std::span<const DetailRow> rows;
    EvaluationScope scope;
    bool hasDishes = true;  // the workspace's master table holds rows
    // Its dishes include breakfast, lunch and dinner: meal shares are of the day's energy.
    bool threeMealDishes = false;
    QString workspaceCaption;  // tab caption for the titles: "周一", "产品名称"
    EvaluationSettings settings;
    ReferenceValues reference{};  // the day's reference set, energy in the day's unit
    QString referencePerson;      // whose reference it is: "女 65～ 轻体力"
    // The reference intake table's current record (StoredProfile::upperLevelRecord()); null
    // when there is none.
    const ReferenceRecord* upperLevels = nullptr;
    FoodExists foodExists;  // set to check the foods (after a document was opened)
    // A food's sub-category in the working food table, for milk powder; unset: none is.
    FoodSubCategory foodSubCategory;
};

struct Evaluation {
    // False for a workspace without dishes: nothing is computed and the pages stay cleared,
    // apart from the reference and UL cells.
    bool computed = false;
    Totals totals;
    IntakePage intake;                // page 0
    SharePage shares;                 // page 1
    MealEnergyPage mealEnergy;        // page 2
    EnergySourcesPage energySources;  // page 3
    FoodSourcesPage sources;          // page 4; computed over the whole day only
    FoodGroupPage groups;             // page 5
    QList<RowMessage> messages;       // to show, in order, after the evaluation
};

// One evaluation.
Evaluation evaluate(const EvaluationInput& input);

// The settings of a workspace settings file and Options.ini. An energy unit without a name reads
// as the name of its index.
EvaluationSettings readEvaluationSettings(const settings::Profile& workspace,
                                          const settings::Options& options, base::names::Mode mode);

// The scope of a whole workspace with the given meal: a day counts once for its diners; a summary
// averages over its days (Works, 11 when never written) for its people count.
EvaluationScope workspaceScope(const settings::Profile& workspace, WorkspaceKind kind,
                               const QString& meal = kWholeDay);

}  // namespace nutrition
