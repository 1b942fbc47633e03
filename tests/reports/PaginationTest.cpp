#include "reports/Pagination.h"

#include <gtest/gtest.h>

namespace {

using reports::Band;
using reports::Page;
using reports::Report;

// A report whose printable area is 1000 report pixels high: A4 portrait is 1123 high, so margins
// of 123 px in all leave 1000 (1 mm = 96 / 25.4 px).
Report tallReport() {
    Report r;
    const double mm = 123.0 / 2 * 25.4 / 96;
    r.marginsMm = QMarginsF(10, mm, 10, mm);
    return r;
}

Band band(double height) {
    return Band{height, {}};
}

// Which details each page holds, by index, and where the first one starts.
QList<QList<int>> detailIndices(const Report& report, const QList<Page>& pages) {
    QList<QList<int>> result;
    for (const Page& page : pages) {
        QList<int> on;
        for (const reports::Placement& p : page.bands) {
            for (qsizetype i = 0; i < report.details.size(); ++i)
                if (p.band == &report.details.at(i))
                    on << int(i);
        }
        result << on;
    }
    return result;
}

TEST(Pagination, PrintableAreaOfTheTestReport) {
    EXPECT_NEAR(tallReport().printableSize().height(), 1000, 1);
}

TEST(Pagination, DetailsBreakBeforeTheFooterAndHeadersRepeat) {
    Report r = tallReport();
    r.title = band(100);
    r.columnHeader = band(50);
    r.pageFooter = band(50);
    for (int i = 0; i < 40; ++i) r.details << band(40);
    r.summary = band(120);
    const QList<Page> pages = reports::paginate(r);
    const double area = r.printableSize().height();
    // Page 1: title 100 + header 50, room for (area - 50 - 150) / 40 details; later pages
    // lose only the header.
    const int first = int((area - 50 - 150) / 40);
    const int later = int((area - 50 - 50) / 40);
    const QList<QList<int>> on = detailIndices(r, pages);
    ASSERT_GE(on.size(), 2);
    EXPECT_EQ(on.at(0).size(), first);
    EXPECT_EQ(on.at(1).size(), std::min(later, 40 - first));
    // Title on page 1 only, header and footer on every page, summary once at the end.
    for (qsizetype i = 0; i < pages.size(); ++i) {
        int titles = 0, headers = 0, footers = 0, summaries = 0;
        for (const reports::Placement& p : pages.at(i).bands) {
            titles += p.band == &*r.title;
            headers += p.band == &*r.columnHeader;
            footers += p.band == &*r.pageFooter;
            summaries += p.band == &*r.summary;
            if (p.band == &*r.pageFooter) {
                EXPECT_NEAR(p.origin.y(), area - 50, 0.001);
            }
            if (p.band != &*r.pageFooter) {
                EXPECT_LE(p.origin.y() + p.band->height, area - 50 + 0.001) << "page " << i;
            }
        }
        EXPECT_EQ(titles, i == 0 ? 1 : 0);
        EXPECT_EQ(headers, 1);
        EXPECT_EQ(footers, 1);
        EXPECT_EQ(summaries, i == pages.size() - 1 ? 1 : 0);
    }
    int total = 0;
    for (const QList<int>& page : on) total += int(page.size());
    EXPECT_EQ(total, 40);
}

TEST(Pagination, EdgeCases) {
    struct Case {
        const char* what;
        QList<double> details;
        double summary;
        int pages;
    };
    // The room for bands: the printable area less the footer's 50.
    const double room = tallReport().printableSize().height() - 50;
    const Case cases[] = {
        {"no bands at all: one empty page", {}, 0, 1},
        {"exactly full", {room / 2, room / 2}, 0, 1},
        {"one pixel over", {room / 2, room / 2 + 1}, 0, 2},
        {"summary that does not fit moves to a page of its own", {room - 50}, 100, 2},
        {"a band taller than a page still gets a page, and the layout ends", {2000, 10}, 0, 2},
    };
    for (const Case& c : cases) {
        Report r = tallReport();
        r.pageFooter = band(50);
        for (double h : c.details) r.details << band(h);
        if (c.summary > 0)
            r.summary = band(c.summary);
        EXPECT_EQ(reports::paginate(r).size(), c.pages) << c.what;
    }
}

TEST(Pagination, CardsStandTwoToARow) {
    Report r = tallReport();
    r.detailColumns = 2;
    r.detailColumnGap = 20;
    for (int i = 0; i < 5; ++i) r.details << band(300);
    const QList<Page> pages = reports::paginate(r);
    // Three rows of 300 fit the 1000 high area: cards 0 to 4 on one page, 0/1, 2/3, 4.
    ASSERT_EQ(pages.size(), 1);
    const double width = r.printableSize().width();
    const double column = (width - 20) / 2;
    const QList<reports::Placement>& placed = pages.at(0).bands;
    ASSERT_EQ(placed.size(), 5);
    const QPointF expected[] = {{0, 0}, {column + 20, 0}, {0, 300}, {column + 20, 300}, {0, 600}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(placed.at(i).origin.x(), expected[i].x(), 0.001) << i;
        EXPECT_NEAR(placed.at(i).origin.y(), expected[i].y(), 0.001) << i;
    }
}

}  // namespace
