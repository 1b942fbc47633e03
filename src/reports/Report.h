#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

class QPainter;

// A printed report as data: the page, and the bands that fill it. Reports are built from the
// evaluation and the library tables, then painted by one renderer (Renderer.h) onto a PDF, a
// printer, the preview or an image.
//
// Positions and sizes are report pixels, 96 to the inch (a landscape A4 page is about 1123 wide),
// so the layouts can keep the edges they were drawn with. Items of a band are placed relative to
// the band's top left corner, which stands at the left margin.
namespace reports {

struct Font {
    QString family = QStringLiteral("宋体");  // a stored name; see Fonts.h for what it maps to
    double pixels = 15;
    bool bold = false;
};

struct Text {
    QRectF box;
    QString text;
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor colour = Qt::black;
    bool wrap = false;  // broken into lines (between words, or Chinese characters) to fit the box
};

struct Line {
    QLineF line;
    double width = 1;
    Qt::PenStyle style = Qt::SolidLine;
};

struct Frame {
    QRectF box;
    double width = 1;
    QColor fill = Qt::transparent;
};

// Anything drawn with the painter into a box, such as a chart: the painter is set up in report
// pixels, so a drawing stays vector graphics on every device.
struct Drawing {
    QRectF box;
    std::function<void(QPainter&, const QRectF&)> paint;
};

using Item = std::variant<Text, Line, Frame, Drawing>;

struct Band {
    double height = 0;
    QList<Item> items;

    Band& add(Item item) {
        items.append(std::move(item));
        return *this;
    }
};

struct Report {
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    // A page of its own size (a label), width by height, instead of pageSize and orientation.
    std::optional<QSizeF> pageSizeMm;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    QString documentTitle;  // the print job's and the PDF's title

    std::optional<Band> title;         // first page only
    std::optional<Band> columnHeader;  // at the top of every page (under the title on page 1)
    QList<Band> details;               // in order; a band is never split across pages
    int detailColumns = 1;             // detail bands side by side (cards), left to right
    double detailColumnGap = 0;
    std::optional<Band> summary;     // after the last detail band
    std::optional<Band> pageFooter;  // at the bottom of every page

    // The page and its printable area, in report pixels.
    QPageLayout pageLayout() const;
    QSizeF printableSize() const;
};

// Report pixels per inch.
constexpr double kReportDpi = 96;

}  // namespace reports
