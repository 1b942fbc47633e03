#pragma once

#include "reports/Report.h"

#include <QDate>
#include <QString>

#include <optional>

// The frame every printed analysis shares: a title band with the report's title, the document's
// name at the left and the meal date at the right of the second line, and a page footer with the
// user's signature centred.
namespace reports {

// What the print dialog (or nuca-cli) gives every report besides its figures.
struct ReportHeading {
    QString documentName;  // see documentTitleName
    QString date;          // printed as given: "2024年3月5日"
    QString signature;     // the footer; empty prints none
};

// The name a report prints for the workspace's document: the file name without folder and
// extension, "无名" for a workspace that has no document.
QString documentTitleName(const QString& documentPath);

// A date as the meal date field shows it: 2024年3月5日, without leading zeros.
QString mealDateText(const QDate& date);

// Height of the title band.
constexpr double kTitleBandHeight = 72;

// The title band of a page `width` wide: the title in 宋体 20 pixels bold centred on the first
// line, name and date in 15 pixels regular on the second, a rule under them. `picture` is drawn
// centred on the second line, in a box of its own size.
Band titleBand(const QString& title, const ReportHeading& heading, double width,
               const std::optional<Drawing>& picture = std::nullopt);

// The page footer with the signature centred.
Band signatureFooter(const QString& signature, double width);

}  // namespace reports
