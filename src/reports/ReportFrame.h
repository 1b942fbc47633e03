#pragma once

#include "reports/Report.h"

#include <QDate>
#include <QString>

namespace record {
class Session;
}

// What every printed report of a diet record shares: the document name and the meal date of its
// title, and the signature centred in its page footer.
namespace reports {

// The title fields and the footer text of one print run.
struct ReportFrame {
    QString date;       // the meal date as typed (printed as it is)
    QString signature;  // the footer text, already unscrambled
};

// The name a report prints for a document: its file name without folder (documents are kept
// without extension); "无名" for a workspace that has no document.
QString documentTitleName(const QString& documentPath);
// The document name of the session's current workspace.
QString documentTitleName(const record::Session& session);

// The date text the print dialog starts with: "2024年3月5日" (no leading zeros).
QString mealDateText(const QDate& date);

// The frame of a print run with today's date and the stored signature.
ReportFrame defaultFrame(const record::Session& session);

// The page footer: the signature centred across `width` report pixels.
Band signatureFooter(const QString& signature, double width);

}  // namespace reports
