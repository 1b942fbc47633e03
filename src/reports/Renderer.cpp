/*
 * Paints laid-out pages onto every target a report goes to: paged devices such as the PDF writer,
 * a single SVG drawing, and raster images. Each route paginates the report and sets the painter to
 * report pixels with toReportPixels. It then hands each page to paintPage, which moves to each
 * placement's origin and draws its items by kind. File outputs go through QSaveFile, so the target
 * is replaced only by commit after painting has succeeded.
 */
#include "reports/Renderer.h"

#include "reports/Fonts.h"
#include "reports/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace reports {

namespace {

// Merges the lambdas into one visitor, so std::visit calls the lambda whose parameter matches the
// alternative the item holds.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

void paintItem(QPainter& p, const Item& item) {
    std::visit(Overloaded{
                   [&](const Text& t) {
                       if (t.text.isEmpty())
                           return;
                       p.setFont(qtFont(t.font));
                       p.setPen(t.colour);
                       // Alignment and the optional word-wrap flag are OR-ed into the one int that
                       // drawText takes.
                       const int flags =
                           static_cast<int>(t.align) | (t.wrap ? Qt::TextWordWrap : 0);
                       p.drawText(t.box, flags, t.text);
                   },
                   [&](const Line& l) {
                       QPen pen(Qt::black, l.width, l.style);
                       // Qt's default square cap would stretch each end by half the pen width; a
                       // flat cap ends the line exactly at its points.
                       pen.setCapStyle(Qt::FlatCap);
                       p.setPen(pen);
                       p.drawLine(l.line);
                   },
                   [&](const Frame& f) {
                       // A width of zero draws the fill alone, with no outline.
                       p.setPen(f.width > 0 ? QPen(Qt::black, f.width) : QPen(Qt::NoPen));
                       p.setBrush(f.fill);
                       p.drawRect(f.box);
                       // The painter is shared by every item that follows, so the fill must not
                       // carry over to later rectangles.
                       p.setBrush(Qt::NoBrush);
                   },
                   [&](const Drawing& d) {
                       if (!d.paint)
                           return;
                       // save and restore keep the clip, and whatever the paint callback changes,
                       // from reaching later items.
                       p.save();
                       p.setClipRect(d.box);
                       d.paint(p, d.box);
                       p.restore();
                   },
               },
               item);
}

// Sets the painter to report pixels at the printable area's top left corner, for a device of
// `dpi` whose origin is at `printableOrigin` (device pixels).
void toReportPixels(QPainter& painter, double dpi, QPointF printableOrigin) {
    painter.translate(printableOrigin);
    // Example: on a 600 dpi device the factor is 600 / 96 = 6.25, so a band 96 report pixels tall
    // covers 600 device pixels, one inch.
    painter.scale(dpi / kReportDpi, dpi / kReportDpi);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

}  // namespace

void paintPage(QPainter& painter, const Page& page) {
    for (const Placement& placed : page.bands) {
        // The translation sits inside save and restore, so every origin counts from the printable
        // corner rather than adding up.
        painter.save();
        painter.translate(placed.origin);
        for (const Item& item : placed.band->items) paintItem(painter, item);
        painter.restore();
    }
}

bool paintOn(const Report& report, QPagedPaintDevice& device) {
    // The layout is set before painting begins, so the first page already has the report's size
    // and margins.
    if (!device.setPageLayout(report.pageLayout()))
        return false;
    const QList<Page> pages = paginate(report);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Paged devices put the painter's origin at the printable area already.
    toReportPixels(painter, device.logicalDpiX(), QPointF());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Beginning the painter opens the first page; newPage is needed only between pages, and on
        // failure the painter is ended before returning.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, pages.at(i));
    }
    return painter.end();
}

store::Status writePdf(const Report& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return store::Status::failure(store::ErrorCode::Io, messages::pdfNotWritten(path));
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(report.documentTitle);
        writer.setCreator(QStringLiteral("Nuvora"));
        // At 600 dpi, toReportPixels scales every report pixel by 6.25.
        writer.setResolution(600);
        painted = paintOn(report, writer);
    }
    // An uncommitted QSaveFile is discarded, so a failed write leaves the existing target as it
    // was.
    if (!painted || !file.commit())
        return store::Status::failure(store::ErrorCode::Io, messages::pdfNotWritten(path));
    return {};
}

store::Status writePng(const Report& report, const QString& path, double dpi) {
    const QImage image = pageImage(report, 0, dpi);
    QSaveFile file(path);
    if (image.isNull() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") ||
        !file.commit())
        return store::Status::failure(store::ErrorCode::Io, messages::imageNotWritten(path));
    return {};
}

store::Status writeSvg(const Report& report, const QString& path) {
    const QList<Page> pages = paginate(report);
    QSaveFile file(path);
    if (pages.isEmpty() || !file.open(QIODevice::WriteOnly))
        return store::Status::failure(store::ErrorCode::Io, messages::imageNotWritten(path));
    const QPageLayout layout = report.pageLayout();
    // At the report's own resolution one report pixel is one SVG unit, so toReportPixels scales by
    // 1 and shifts by the margin alone.
    const int dpi = static_cast<int>(kReportDpi);
    bool painted = false;
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setResolution(dpi);
        // Size and view box cover the whole sheet including margins; the painter is shifted to the
        // paint rectangle's corner so the margins stay empty.
        svg.setSize(layout.fullRectPixels(dpi).size());
        svg.setViewBox(QRect(QPoint(0, 0), layout.fullRectPixels(dpi).size()));
        svg.setTitle(report.documentTitle);
        svg.setDescription(QStringLiteral("Nuvora"));
        QPainter painter;
        if (painter.begin(&svg)) {
            // Paints white paper behind the page, so the drawing is not transparent.
            painter.fillRect(QRect(QPoint(0, 0), svg.size()), Qt::white);
            toReportPixels(painter, dpi, layout.paintRectPixels(dpi).topLeft());
            paintPage(painter, pages.first());
            painted = painter.end();
        }
    }
    if (!painted || !file.commit())
        return store::Status::failure(store::ErrorCode::Io, messages::imageNotWritten(path));
    return {};
}

QImage pageImage(const Report& report, int index, double dpi) {
    const QList<Page> pages = paginate(report);
    if (index < 0 || index >= pages.size())
        return {};
    const QPageLayout layout = report.pageLayout();
    // QPageLayout takes whole dpi, so the pixel rectangles use the rounded value; at 192 dpi an A4
    // portrait width of 210 mm comes to about 1587 pixels.
    const QSize size = layout.fullRectPixels(qRound(dpi)).size();
    QImage image(size, QImage::Format_RGB32);
    // Dots per metre is dpi / 0.0254; for example, 300 dpi gives 11811, which the saved PNG keeps
    // as its resolution.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // RGB32 has no alpha, so the image is filled white as the paper before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    toReportPixels(painter, dpi, layout.paintRectPixels(qRound(dpi)).topLeft());
    paintPage(painter, pages.at(index));
    return image;
}

}  // namespace reports
