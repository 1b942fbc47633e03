/*
 * Lays a report's bands out on pages by keeping a running y inside the printable height. The
 * newPage closure closes the current page with its footer, starts the next one and stacks the
 * title (first page only) and the column header at its top. The fits check decides whether the
 * next detail row or the summary still goes above the footer.
 */
#include "reports/Pagination.h"

#include <algorithm>

namespace reports {

QList<Page> paginate(const Report& report) {
    const QSizeF area = report.printableSize();
    const double footerHeight = report.pageFooter ? report.pageFooter->height : 0;
    const double bottom = area.height() - footerHeight;
    const int columns = std::max(1, report.detailColumns);
    // Example: a printable width of 700 with 3 columns and a gap of 20 gives (700 - 40) / 3 = 220,
    // so the columns stand at x 0, 240 and 480.
    const double columnWidth = (area.width() - report.detailColumnGap * (columns - 1)) / columns;

    QList<Page> pages;
    double y = 0;
    double pageStart = 0;  // where the bands of the current page begin, under its headers
    const auto newPage = [&] {
        // Only a page that is being left gets its footer here; the last page gets its footer after
        // the loop, once nothing more is placed on it.
        if (!pages.isEmpty() && report.pageFooter)
            pages.last().bands.append({&*report.pageFooter, QPointF(0, bottom)});
        pages.append(Page{});
        y = 0;
        if (pages.size() == 1 && report.title) {
            pages.last().bands.append({&*report.title, QPointF(0, y)});
            y += report.title->height;
        }
        if (report.columnHeader) {
            pages.last().bands.append({&*report.columnHeader, QPointF(0, y)});
            y += report.columnHeader->height;
        }
        pageStart = y;
    };
    // Whether a band of `height` still fits under y; on a fresh page anything goes.
    const auto fits = [&](double height) { return y + height <= bottom || y == pageStart; };

    newPage();
    for (qsizetype i = 0; i < report.details.size(); i += columns) {
        // A row is as tall as its tallest band, so the next row starts below every band of this
        // one.
        double rowHeight = 0;
        for (qsizetype c = i; c < std::min(report.details.size(), i + columns); ++c)
            rowHeight = std::max(rowHeight, report.details.at(c).height);
        if (!fits(rowHeight))
            newPage();
        for (qsizetype c = i; c < std::min(report.details.size(), i + columns); ++c) {
            const double x = (c - i) * (columnWidth + report.detailColumnGap);
            pages.last().bands.append({&report.details.at(c), QPointF(x, y)});
        }
        y += rowHeight;
    }
    if (report.summary) {
        if (!fits(report.summary->height))
            newPage();
        pages.last().bands.append({&*report.summary, QPointF(0, y)});
        y += report.summary->height;
    }
    if (report.pageFooter)
        pages.last().bands.append({&*report.pageFooter, QPointF(0, bottom)});
    return pages;
}

}  // namespace reports
