#pragma once

#include "record/WorkspaceEvaluation.h"
#include "reports/BarChart.h"
#include "reports/Report.h"
#include "reports/ReportFrame.h"
#include "reports/Reports.h"
#include "store/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace record {
class Session;
}

// The chart reports: one landscape page each with the common title band, the chart the result
// page shows (drawn from the evaluation, never a picture of the screen), a table of its figures
// and the signature footer.
namespace reports {

// The chart reports are the kinds Shares (the nutrients as shares of the reference intakes),
// Sources (the animal and plant sources of nine nutrients) and Groups (the food groups against
// the pagoda's suggested amounts); Intake is no chart report and gets an empty page.

// The report's title: the workspace tab's caption followed by the report's words, or on the
// summary the summary's wording ("汇总平均每日...").
QString chartReportTitle(ReportKind kind, const record::WorkspaceEvaluation& evaluated);

// One block of the table under the chart: its column heads (a line break makes a second line;
// none for the share table) and its rows of cells, side by side with the other blocks.
struct ChartTableBlock {
    QStringList heads;
    QList<QStringList> rows;
};

// What a chart report shows, before it is laid out.
struct ChartReportData {
    ReportKind kind = ReportKind::Shares;
    QString title;
    QString documentName;
    QString date;
    QString signature;
    BarChart chart;
    // Shares: five blocks of four nutrients, each row name, share and "％". Sources: three
    // blocks of three nutrients, name, plant and animal share. Groups: blocks of four, four and
    // two groups, name, suggested and actual amount.
    QList<ChartTableBlock> table;
    // A line under the table: Shares names the nutrients whose data are incomplete; empty: none.
    QString tableNote;
};

// The figures of a report from an evaluation of the whole day (the food sources are computed
// only for it); without name, date and signature.
ChartReportData chartReportData(ReportKind kind, const record::WorkspaceEvaluation& evaluated);

// The report's content for the session's current workspace (the summary on the summary tab),
// evaluated over the whole day whatever meal or food group is chosen on screen. Refused with the
// message to show for a workspace without food rows, for the food-source and food-group reports
// in the label mode, and for the food-group report of a person under 18 (the pagoda's amounts
// are for adults).
store::Result<ChartReportData> chartReportData(ReportKind kind, record::Session& session,
                                               const ReportFrame& frame);

// The report laid out on a landscape A4 page.
Report chartReport(const ChartReportData& data);

}  // namespace reports
