#pragma once

#include "reports/Pagination.h"
#include "reports/Report.h"
#include "store/Result.h"

#include <QImage>

class QPagedPaintDevice;
class QPainter;

namespace reports {

// Paints one page. The painter stands at the printable area's top left corner and counts in
// report pixels (see paintOn for how a device is set up).
void paintPage(QPainter& painter, const Page& page);

// Sets the device's page layout to the report's and paints every page on it. False when the
// device cannot be painted on.
bool paintOn(const Report& report, QPagedPaintDevice& device);

// Writes the report as a PDF file. The file is written beside the target and renamed over it
// when complete, so a failure leaves no half-written file and keeps what was there.
store::Status writePdf(const Report& report, const QString& path);

// The first page as a PNG image at `dpi`, and as an SVG drawing of the page's size (vector
// graphics, its texts as text). Written beside the target and renamed over it when complete.
store::Status writePng(const Report& report, const QString& path, double dpi = 300);
store::Status writeSvg(const Report& report, const QString& path);

// Page `index` as an image at `dpi` (white paper, margins included); a null image for a page
// that does not exist.
QImage pageImage(const Report& report, int index, double dpi = kReportDpi);

}  // namespace reports
