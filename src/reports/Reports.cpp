/*
 * Maps report names to kinds and builds the report of a kind for the session's current workspace.
 * Each kind first gathers its data and then lays it out, and a failed gathering hands its status
 * back unchanged. hasPrintableRows tells beforehand whether there is anything to print.
 */
#include "reports/Reports.h"

#include "record/Session.h"
#include "reports/ChartReports.h"
#include "reports/IntakeReport.h"
#include "reports/MenuReport.h"
#include "reports/Messages.h"
#include "store/Filter.h"

namespace reports {

// Names match exactly and case-sensitively.
std::optional<ReportKind> reportKindFromName(const QString& name) {
    if (name == QStringLiteral("intake"))
        return ReportKind::Intake;
    if (name == QStringLiteral("shares"))
        return ReportKind::Shares;
    if (name == QStringLiteral("sources"))
        return ReportKind::Sources;
    if (name == QStringLiteral("groups"))
        return ReportKind::Groups;
    if (name == QStringLiteral("menu"))
        return ReportKind::Menu;
    return std::nullopt;
}

bool hasPrintableRows(const record::Session& session) {
    const record::Workspaces& ws = session.workspaces();
    if (!ws.isOpen())
        return false;
    // An empty filter counts every detail row; a count that fails is treated as no rows.
    const store::Result<qint64> count = ws.detail().count(store::Filter());
    return count && *count > 0;
}

store::Result<Report> buildReport(ReportKind kind, record::Session& session,
                                  const ReportFrame& frame) {
    switch (kind) {
        case ReportKind::Intake: {
            const store::Result<IntakeReportData> data = intakeReportData(session, frame);
            if (!data)
                return data.status();
            return intakeReport(*data);
        }
        case ReportKind::Menu: {
            const store::Result<MenuReportData> data = menuReportData(session, frame);
            if (!data)
                return data.status();
            return menuReport(*data);
        }
        // The three chart kinds leave the switch for the shared chart path below; Intake and Menu
        // return inside it.
        case ReportKind::Shares:
        case ReportKind::Sources:
        case ReportKind::Groups:
            break;
    }
    // The kind goes along so the chart data knows which of the three reports to gather.
    const store::Result<ChartReportData> data = chartReportData(kind, session, frame);
    if (!data)
        return data.status();
    return chartReport(*data);
}

}  // namespace reports
