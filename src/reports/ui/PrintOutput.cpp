/*
 * Implements PrintOutput over one QPrinter kept for the object's life, so whatever setUpPrinter()
 * selects carries over to later print and preview calls.
 */
#include "reports/ui/PrintOutput.h"

#include "reports/Renderer.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

SystemPrintOutput::SystemPrintOutput() : printer_(std::make_unique<QPrinter>()) {}

SystemPrintOutput::~SystemPrintOutput() = default;

bool SystemPrintOutput::print(const Report& report, QWidget*) {
    if (!hasPrinter())
        return false;
    printer_->setDocName(report.documentTitle);
    return paintOn(report, *printer_);
}

// The preview may ask for a repaint many times; painted starts true and is ANDed with each paint,
// so one failed paint makes the result false.
bool SystemPrintOutput::preview(const Report& report, QWidget* parent) {
    QPrintPreviewDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(report.documentTitle);
    bool painted = true;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* printer) { painted = paintOn(report, *printer) && painted; });
    dialog.exec();
    return painted;
}

bool SystemPrintOutput::hasPrinter() const {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

// Returns true whenever a printer exists, whether the user accepts or cancels the dialog.
bool SystemPrintOutput::setUpPrinter(QWidget* parent) {
    if (!hasPrinter())
        return false;
    QPrintDialog dialog(printer_.get(), parent);
    dialog.exec();
    return true;
}

}  // namespace reports
