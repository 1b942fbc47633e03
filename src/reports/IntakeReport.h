#pragma once

#include "reports/Report.h"
#include "reports/ReportFrame.h"
#include "store/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace record {
class Session;
}

// "营养素摄入量": every food row of a workspace with its amount and eleven nutrients, grouped by
// meal, then the day's totals (the summary's daily averages) as the intake page shows them, the
// energy shares of protein, fat and carbohydrate and those of breakfast, lunch and dinner.
// Landscape A4.
namespace reports {

// The record columns of the eleven nutrients, in column order: energy, protein, fat,
// carbohydrate, vitamin A, B1, B2, C, calcium, iron, zinc.
inline constexpr std::array<int, 11> kIntakeReportColumns = {2, 3, 4, 5, 8, 9, 10, 15, 17, 22, 23};

struct IntakeReportRow {
    QString meal;  // 餐别
    // A dashed rule above the row: its meal differs from the row before (the first row is
    // compared with 早餐).
    bool separator = false;
    QString name;
    QString amount;  // as stored, in the workspace's weight unit
    std::array<QString, 11> values;
};

struct IntakeReportData {
    QString title;  // "周一营养素摄入量", "汇总平均每日营养素摄入量"
    QString documentName;
    QString date;
    QString signature;
    QString amountUnit;  // "(g)", "(kg)", "(两)", "(斤)"
    QString energyUnit;  // "(千卡)", "(千焦)", "(兆焦)"
    QList<IntakeReportRow> rows;
    QString summaryLabel;             // "营养素汇总", or "营养素平均值" on the summary
    std::array<QString, 11> summary;  // the intake page's totals ("≥0.4" for a lower bound)
    QString summaryNote;  // what "≥" means, when a total is a lower bound; empty otherwise
    std::array<QString, 3> energyShares;  // protein, fat, carbohydrate, as the page shows them
    std::array<QString, 3> mealShares;    // breakfast, lunch, dinner (the snack is not printed)
};

// The report's content for the session's current workspace (the summary's tables on the summary
// tab), evaluated over the whole day whatever meal is chosen on screen. Fails when its food rows
// cannot be read.
store::Result<IntakeReportData> intakeReportData(record::Session& session,
                                                 const ReportFrame& frame);

// The report of that content.
Report intakeReport(const IntakeReportData& data);

// Column captions and the left edges of the columns, as drawn on a 1123-pixel wide page with 10 mm
// margins; the report scales them to its printable width.
struct IntakeReportColumn {
    const char* caption;
    const char* unit;  // nullptr: the report's own (amount, energy) or none (name)
    double left;
};
const std::array<IntakeReportColumn, 13>& intakeReportColumns();

}  // namespace reports
