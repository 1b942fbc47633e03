/*
 * Drives the system's printers through one QPrinter held by SystemPrintRunner, plus free helpers
 * that turn a runner's false or a failed PDF write into a message for the user. The local
 * hasPrinter() points the printer at a real device before print() or setUp() uses it.
 */
#include "reports/ui/PrintRunner.h"

#include "base/Prompter.h"
#include "reports/Messages.h"
#include "reports/Renderer.h"

#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

namespace {

// Whether there is a printer; the printer is pointed at the default one (else the first) when
// it names none yet.
bool hasPrinter(QPrinter& printer) {
    // Example: with printers available but no default name, an unnamed QPrinter gets the first
    // available name; a printer already named keeps that name.
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty())
        return false;
    if (printer.printerName().isEmpty()) {
        const QString preferred = QPrinterInfo::defaultPrinterName();
        printer.setPrinterName(preferred.isEmpty() ? names.first() : preferred);
    }
    return true;
}

}  // namespace

SystemPrintRunner::SystemPrintRunner() : printer_(std::make_unique<QPrinter>()) {}

SystemPrintRunner::~SystemPrintRunner() = default;

bool SystemPrintRunner::print(const Report& report, QWidget*) {
    if (!hasPrinter(*printer_))
        return false;
    printer_->setDocName(report.documentTitle);
    return paintOn(report, *printer_);
}

// The window title falls back to a fixed caption when the report has no document title; each
// repaint request paints the report again onto the preview's printer.
bool SystemPrintRunner::preview(const Report& report, QWidget* parent) {
    QPrintPreviewDialog dialog(printer_.get(), parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(report.documentTitle.isEmpty() ? QStringLiteral("打印预览")
                                                         : report.documentTitle);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* printer) { paintOn(report, *printer); });
    dialog.exec();
    return true;
}

// Opens the page setup for the shared printer; the dialog's result is ignored, so true means only
// that a printer exists.
bool SystemPrintRunner::setUp(QWidget* parent) {
    if (!hasPrinter(*printer_))
        return false;
    QPageSetupDialog dialog(printer_.get(), parent);
    dialog.exec();
    return true;
}

// An empty name proposes no file name at all, rather than a file called ".pdf".
bool savePdf(const Report& report, base::Prompter& prompter, const QString& folder,
             const QString& name) {
    base::Prompter::FileRequest request;
    request.caption = messages::kSavePdfCaption;
    request.folder = folder;
    request.filter = messages::kPdfFilter;
    request.fileName = name.isEmpty() ? QString() : name + QStringLiteral(".pdf");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> path = prompter.saveFileName(request);
    if (!path)
        return false;
    if (const store::Status s = writePdf(report, *path); !s) {
        prompter.error(s.message());
        return false;
    }
    return true;
}

// Any false from the runner, in preview as well as in print, leads to the no-printer message.
bool printReport(PrintRunner& runner, const Report& report, bool preview, base::Prompter& prompter,
                 QWidget* parent) {
    const bool done = preview ? runner.preview(report, parent) : runner.print(report, parent);
    if (!done)
        prompter.warn(messages::kNoPrinter, messages::kNoPrinterTitle);
    return done;
}

void setUpPrinter(PrintRunner& runner, base::Prompter& prompter, QWidget* parent) {
    if (!runner.setUp(parent))
        prompter.warn(messages::kNoPrinter, messages::kNoPrinterTitle);
}

}  // namespace reports
