#pragma once

#include "reports/Report.h"

#include <memory>

class QPrinter;
class QWidget;

namespace reports {

// Where the print dialog sends a report: the system's printer and print preview in the program,
// a recorder in the tests (nothing here may block a test).
class PrintOutput {
  public:
    virtual ~PrintOutput() = default;
    // Prints the report on the chosen printer; false when no printer took it.
    virtual bool print(const Report& report, QWidget* parent) = 0;
    // Shows the report in the print preview until the user closes it; false when it cannot be
    // shown.
    virtual bool preview(const Report& report, QWidget* parent) = 0;
    // Whether a printer is installed.
    virtual bool hasPrinter() const = 0;
    // The system's printer setup; false when it cannot run (no printer installed).
    virtual bool setUpPrinter(QWidget* parent) = 0;
};

// The system's printer (the default one until "打印设置" chose another; the choice holds for
// the run) and Qt's print preview.
class SystemPrintOutput : public PrintOutput {
  public:
    SystemPrintOutput();
    ~SystemPrintOutput() override;

    bool print(const Report& report, QWidget* parent) override;
    bool preview(const Report& report, QWidget* parent) override;
    bool hasPrinter() const override;
    bool setUpPrinter(QWidget* parent) override;

  private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace reports
