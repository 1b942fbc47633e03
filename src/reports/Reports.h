#pragma once

#include "reports/Report.h"
#include "reports/ReportFrame.h"
#include "store/Result.h"

#include <QString>

#include <optional>

namespace record {
class Session;
}

// The reports of a diet record that the print dialog offers and `nuca-cli report` writes: both
// build them here, so the two give the same pages.
namespace reports {

enum class ReportKind {
    Intake,   // 营养素摄入量
    Shares,   // 营养素摄入量占参考摄入量的百分比
    Sources,  // 营养素的食物来源
    Groups,   // 食物摄入量与膳食指南建议量的比较
    Menu,     // 一周食谱: the days with dishes against the meals
};

// "intake", "shares", "sources", "groups", "menu" (the names nuca-cli takes); nullopt for others.
std::optional<ReportKind> reportKindFromName(const QString& name);

// Whether the current workspace has food rows to print (the summary's on the summary tab).
bool hasPrintableRows(const record::Session& session);

// The report of `kind` for the session's current workspace. Fails with the message to show when
// it cannot be made.
store::Result<Report> buildReport(ReportKind kind, record::Session& session,
                                  const ReportFrame& frame);

}  // namespace reports
