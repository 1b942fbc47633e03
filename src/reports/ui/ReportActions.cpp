/*
 * Shared report actions over a PrintOutput: each one turns a false result into a message through
 * the Prompter. Printing checks hasPrinter() before it prints, while preview goes straight to the
 * output.
 */
#include "reports/ui/ReportActions.h"

#include "base/Prompter.h"
#include "reports/Messages.h"
#include "reports/Renderer.h"
#include "reports/ui/PrintOutput.h"

namespace reports {

namespace {

void noPrinter(base::Prompter& prompter) {
    prompter.warn(messages::kNoPrinter, messages::kPrinterErrorTitle);
}

}  // namespace

bool printReport(PrintOutput& output, const Report& report, bool preview, base::Prompter& prompter,
                 QWidget* parent) {
    // The && short-circuits, so print() is called only when a printer exists; a false from either
    // branch, preview included, brings the printer message.
    const bool done = preview ? output.preview(report, parent)
                              : output.hasPrinter() && output.print(report, parent);
    if (!done)
        noPrinter(prompter);
    return done;
}

void setUpPrinter(PrintOutput& output, base::Prompter& prompter, QWidget* parent) {
    if (!output.setUpPrinter(parent))
        noPrinter(prompter);
}

bool savePdf(const Report& report, base::Prompter& prompter, const QString& folder,
             const QString& name) {
    base::Prompter::FileRequest request;
    request.caption = messages::kSavePdfCaption;
    request.folder = folder;
    request.filter = messages::kPdfFilter;
    // An empty name proposes no file name, rather than a bare ".pdf".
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

}  // namespace reports
