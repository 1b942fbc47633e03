#include "reports/Report.h"

namespace reports {

QPageLayout Report::pageLayout() const {
    return QPageLayout(QPageSize(pageSize), orientation, marginsMm, QPageLayout::Millimeter);
}

QSizeF Report::printableSize() const {
    const QRect area = pageLayout().paintRectPixels(static_cast<int>(kReportDpi));
    return QSizeF(area.size());
}

}  // namespace reports
