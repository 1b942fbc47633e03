#pragma once

#include "reports/Report.h"

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace base {
class Prompter;
}

namespace reports {

// Sends reports to the printer and the preview window. The program uses the system's printer
// (SystemPrintRunner); tests put their own in its place, so no test waits on a print dialog.
class PrintRunner {
  public:
    virtual ~PrintRunner() = default;
    // Prints the report on the current printer; false when there is no printer or it fails.
    virtual bool print(const Report& report, QWidget* parent) = 0;
    // Shows the report in the preview window until the user closes it; false when it cannot.
    virtual bool preview(const Report& report, QWidget* parent) = 0;
    // The printer setup dialog; false when there is no printer to set up.
    virtual bool setUp(QWidget* parent) = 0;
};

// The system's printers: one printer for the run, set up by setUp() and used by print() and
// preview().
class SystemPrintRunner : public PrintRunner {
  public:
    SystemPrintRunner();
    ~SystemPrintRunner() override;

    bool print(const Report& report, QWidget* parent) override;
    bool preview(const Report& report, QWidget* parent) override;
    bool setUp(QWidget* parent) override;

  private:
    std::unique_ptr<QPrinter> printer_;
};

// Asks for a PDF file name (the dialog starts in `folder` with `name` proposed) and writes the
// report there. False when the user cancels or the file cannot be written (after the message).
bool savePdf(const Report& report, base::Prompter& prompter, const QString& folder,
             const QString& name);

// Prints or previews a report and says so when there is no printer; false then.
bool printReport(PrintRunner& runner, const Report& report, bool preview, base::Prompter& prompter,
                 QWidget* parent);
// The printer setup; without a printer, the message.
void setUpPrinter(PrintRunner& runner, base::Prompter& prompter, QWidget* parent);

}  // namespace reports
