#pragma once

#include "reports/Report.h"

#include <QString>

class QWidget;

namespace base {
class Prompter;
}

// What a window that prints a report does with it, saying what went wrong.
namespace reports {

class PrintOutput;

// Prints or previews the report; without a printer (printing) or when it fails, the printer
// message, and false.
bool printReport(PrintOutput& output, const Report& report, bool preview, base::Prompter& prompter,
                 QWidget* parent);
// The printer setup; without a printer, the printer message.
void setUpPrinter(PrintOutput& output, base::Prompter& prompter, QWidget* parent);
// Asks for a PDF file name (the dialog starts in `folder` with `name` proposed) and writes the
// report there. False when the user cancels or the file cannot be written (after the message).
bool savePdf(const Report& report, base::Prompter& prompter, const QString& folder,
             const QString& name);

}  // namespace reports
