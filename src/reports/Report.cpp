/*
 * Turns the report's page choice into a QPageLayout and measures the printable area of that layout
 * in report pixels.
 */
#include "reports/Report.h"

namespace reports {

QPageLayout Report::pageLayout() const {
    if (pageSizeMm) {
        // Page sizes are portrait; a wide page is its transpose turned.
        const bool wide = pageSizeMm->width() > pageSizeMm->height();
        const QPageSize size(wide ? pageSizeMm->transposed() : *pageSizeMm, QPageSize::Millimeter,
                             QString(), QPageSize::ExactMatch);
        return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait, marginsMm,
                           QPageLayout::Millimeter);
    }
    return QPageLayout(QPageSize(pageSize), orientation, marginsMm, QPageLayout::Millimeter);
}

QSizeF Report::printableSize() const {
    // The paint rectangle is the page less its margins; A4 portrait with 10 mm margins gives about
    // 718 by 1047.
    const QRect area = pageLayout().paintRectPixels(static_cast<int>(kReportDpi));
    return QSizeF(area.size());
}

}  // namespace reports
