#pragma once

#include "nutrition/Evaluation.h"
#include "nutrition/ResultPages.h"

#include "store/Row.h"

#include <QList>
#include <QString>

#include <optional>

namespace record {

class Session;

// An evaluation of the workspace on screen, with what its result pages are titled by.
struct WorkspaceEvaluation {
    nutrition::Evaluation evaluation;
    store::WorkspaceKind kind = store::WorkspaceKind::Day;
    QString caption;  // "周一", "产品名称", "汇总"
};

// Evaluates the current workspace of the session for the meal selected, or on the category page
// for the food group chosen there: every food row of the workspace (whatever the grids show),
// its settings file, Options.ini, and the reference and upper levels of the person the day's
// settings name (dayReference()). `checkFoods` also looks for foods that have left the
// food table (after a document was opened). Nothing is shown: the caller hands the evaluation to
// the result pages and tells its messages.
WorkspaceEvaluation evaluateWorkspace(Session& session, bool checkFoods = false);

// The evaluation of the whole current workspace (全日, every food group) whatever meal or group
// is chosen on screen: what the printed reports show.
WorkspaceEvaluation evaluateWholeWorkspace(Session& session);

// A day of the week evaluated from its tables, whichever workspace is on screen.
struct DayEvaluation {
    WorkspaceEvaluation evaluated;  // the whole day (全日, every food group)
    QList<store::Row> dishes;       // its master table's rows, in table order
};
// Day `day` (0 ... 6) read from its tables as they are stored, without showing it: nullopt for a
// day without dishes, one whose tables cannot be read, and in label mode.
std::optional<DayEvaluation> evaluateDay(Session& session, int day);

// Stores the food-source shares of a page the result area shows in Options.ini, where the chart
// report reads them.
bool storeFoodSources(Session& session, const nutrition::FoodSourcesPage& page);

// "周一" for day workspaces, "汇总" for the summary, "产品名称" in label mode.
QString workspaceCaption(const Session& session, int workspace);

}  // namespace record
