/*
 * Draws the balanced-diet pagoda: a title, a spire, five stacked levels of food groups, then a
 * ground line with a glass of water and a walking figure. Everything is laid out on a 1000-unit
 * square canvas and scaled into the rectangle paint is given. paintEvent passes the widget's rect
 * to paint, which saves and restores the painter state, so paint can also draw through another
 * painter. Each level's group indices come from levels(), and label() reads name and range from
 * nutrition::foodGroups(), so those indices must lie within that list.
 */
#include "query/ui/PagodaView.h"

#include "nutrition/FoodGroups.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace query::ui {

namespace {

// The drawing is laid out on a 1000 × 1000 canvas and scaled to the widget.
constexpr double kCanvas = 1000;

// Each level lists its food groups; fill paints the level's body and eave paints its roof and
// frame.
struct Level {
    std::vector<int> groups;  // indices into nutrition::foodGroups(), left to right
    QColor fill;
    QColor eave;
};

// Top level first. Wider levels below: the more of a group a day should hold, the lower it stands.
const std::vector<Level>& levels() {
    // Levels pair by index with bodyHeights and bodyWidths in paint; a sixth level would read past
    // those five-entry vectors.
    static const std::vector<Level> kLevels = {
        {{8, 9}, QColor(255, 236, 153), QColor(222, 170, 60)},
        {{6, 7}, QColor(200, 226, 250), QColor(90, 140, 200)},
        {{3, 4, 5}, QColor(252, 210, 214), QColor(200, 90, 100)},
        {{1, 2}, QColor(200, 236, 180), QColor(80, 150, 70)},
        {{0}, QColor(246, 226, 190), QColor(170, 120, 60)},
    };
    return kLevels;
}

// What a level shows for a group: a shorter name where the group's own is long for the level.
QString label(int group) {
    const nutrition::FoodGroupInfo& info = nutrition::foodGroups().at(group);
    QString name = info.name;
    // Groups 8 and 9 get one-character names. Every label is the name, a line break, the group's
    // range and "克".
    if (group == 8)
        name = QStringLiteral("油");
    else if (group == 9)
        name = QStringLiteral("盐");
    return name + QLatin1Char('\n') + info.range + QStringLiteral("克");
}

// The largest font (pixel size, at most `maxPixels`) in which every line of `text`
// fits `box`.
QFont fittingFont(const QString& text, const QSizeF& box, double maxPixels) {
    QFont font;
    // Tries pixel sizes downwards from maxPixels in steps of 1. Width is the widest line and
    // height is the line height times the line count. When nothing above 6 fits, 6 pixels is
    // returned even though the text may overflow.
    for (double px = maxPixels; px > 6; px -= 1) {
        font.setPixelSize(static_cast<int>(px));
        const QFontMetricsF metrics(font);
        double width = 0;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
        if (width <= box.width() && metrics.height() * lines.size() <= box.height())
            return font;
    }
    font.setPixelSize(6);
    return font;
}

void drawText(QPainter& p, const QRectF& box, const QString& text, double maxPixels,
              const QColor& colour = Qt::black) {
    // Fits the text into 92 % of the box, leaving a margin on every side.
    p.setFont(fittingFont(text, box.size() * 0.92, maxPixels));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// A glass of water standing on the ground at `base` (bottom centre).
void drawGlass(QPainter& p, QPointF base, double height) {
    const double top = base.y() - height;
    // The top is wider than the bottom, so the glass tapers. Water fills the lower 70 %, and its
    // top half-width lies 70 % of the way from bottom to top. At height 120: halfTop 38.4,
    // halfBottom 28.8, water surface 36 below the rim, halfLevel 35.52.
    const double halfTop = height * 0.32;
    const double halfBottom = height * 0.24;
    QPainterPath glass;
    glass.moveTo(base.x() - halfTop, top);
    glass.lineTo(base.x() - halfBottom, base.y());
    glass.lineTo(base.x() + halfBottom, base.y());
    glass.lineTo(base.x() + halfTop, top);
    QPainterPath water;
    const double level = top + height * 0.3;
    const double halfLevel = halfBottom + (halfTop - halfBottom) * 0.7;
    water.moveTo(base.x() - halfLevel, level);
    water.lineTo(base.x() - halfBottom, base.y());
    water.lineTo(base.x() + halfBottom, base.y());
    water.lineTo(base.x() + halfLevel, level);
    water.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 180, 235));
    p.drawPath(water);
    p.setPen(QPen(QColor(60, 100, 150), height * 0.04));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass);
}

// A walking figure with its feet on the ground at `base`.
void drawWalker(QPainter& p, QPointF base, double height) {
    // Every measure is in tenths of height: the hip is 4.6 units up, the neck 8 units up, and the
    // head centre 9.2 units up with a radius of 0.95.
    const double unit = height / 10;
    p.setPen(QPen(QColor(60, 110, 60), unit * 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(60, 110, 60));
    const QPointF hip(base.x(), base.y() - unit * 4.6);
    const QPointF neck(base.x() + unit * 0.6, base.y() - unit * 8);
    p.drawEllipse(QPointF(neck.x() + unit * 0.3, neck.y() - unit * 1.2), unit * 0.95, unit * 0.95);
    p.drawLine(hip, neck);
    // Legs in stride.
    p.drawLine(hip, QPointF(base.x() + unit * 1.2, base.y() - unit * 2.4));
    p.drawLine(QPointF(base.x() + unit * 1.2, base.y() - unit * 2.4),
               QPointF(base.x() + unit * 2.4, base.y()));
    p.drawLine(hip, QPointF(base.x() - unit * 1.0, base.y() - unit * 2.0));
    p.drawLine(QPointF(base.x() - unit * 1.0, base.y() - unit * 2.0),
               QPointF(base.x() - unit * 2.2, base.y() - unit * 0.6));
    // Arms swinging.
    const QPointF shoulder(neck.x() - unit * 0.1, neck.y() + unit * 0.6);
    p.drawLine(shoulder, QPointF(shoulder.x() + unit * 1.4, shoulder.y() + unit * 1.6));
    p.drawLine(QPointF(shoulder.x() + unit * 1.4, shoulder.y() + unit * 1.6),
               QPointF(shoulder.x() + unit * 2.4, shoulder.y() + unit * 0.8));
    p.drawLine(shoulder, QPointF(shoulder.x() - unit * 1.2, shoulder.y() + unit * 1.8));
    p.drawLine(QPointF(shoulder.x() - unit * 1.2, shoulder.y() + unit * 1.8),
               QPointF(shoulder.x() - unit * 1.8, shoulder.y() + unit * 3.2));
}

}  // namespace

PagodaView::PagodaView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PagodaView"));
    // Auto-fill with a white Window colour gives the white background behind the drawing.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

QSize PagodaView::sizeHint() const {
    return {560, 560};
}

QSize PagodaView::minimumSizeHint() const {
    return {240, 240};
}

void PagodaView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect());
}

void PagodaView::paint(QPainter& p, const QRectF& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Uses the shorter side so the drawing stays square and centred. For example, 800 × 600 gives
    // side 600, an offset of (100, 0) and a scale of 0.6.
    const double side = std::min(area.width(), area.height());
    p.translate(area.center().x() - side / 2, area.center().y() - side / 2);
    p.scale(side / kCanvas, side / kCanvas);

    drawText(p, QRectF(0, 10, kCanvas, 70), QStringLiteral("中国居民平衡膳食宝塔（2007）"), 44,
             QColor(47, 91, 42));

    // The levels from the top down: each a body under an eave that juts out on both sides.
    const double centre = kCanvas / 2;
    const double top = 150;  // room for the title and the spire
    const double ground = 880;
    const double eaveHeight = 22;
    const double gap = 8;
    const std::vector<double> bodyHeights = {88, 100, 122, 120, 135};
    const std::vector<double> bodyWidths = {250, 380, 510, 620, 700};
    double heightSum = 0;
    for (double h : bodyHeights) heightSum += h + eaveHeight + gap;
    // y starts so the last level ends exactly at ground. The bodies sum to 565, plus 5 × (22 + 8),
    // for 715; then y = 150 + (880 − 150 − 715) = 165.
    double y = top + (ground - top - heightSum);

    // The spire.
    QPainterPath spire;
    // The spire is a triangle 44 wide and 55 tall, standing on the first eave's top line.
    spire.moveTo(centre, y - 55);
    spire.lineTo(centre - 22, y);
    spire.lineTo(centre + 22, y);
    spire.closeSubpath();
    p.setPen(QPen(QColor(170, 120, 40), 3));
    p.setBrush(QColor(230, 180, 70));
    p.drawPath(spire);

    const auto& all = levels();
    for (size_t i = 0; i < all.size(); ++i) {
        const Level& level = all[i];
        const double width = bodyWidths[i];
        const double jut = 30;
        QPainterPath eave;
        // The eave's top is inset 25 from the body's edges and its bottom juts 30 past them,
        // giving a trapezoid wider than the body below.
        eave.moveTo(centre - width / 2 + 25, y);
        eave.lineTo(centre + width / 2 - 25, y);
        eave.lineTo(centre + width / 2 + jut, y + eaveHeight);
        eave.lineTo(centre - width / 2 - jut, y + eaveHeight);
        eave.closeSubpath();
        p.setPen(QPen(level.eave.darker(120), 2));
        p.setBrush(level.eave);
        p.drawPath(eave);
        y += eaveHeight;

        const QRectF body(centre - width / 2, y, width, bodyHeights[i]);
        p.setPen(QPen(level.eave, 3));
        p.setBrush(level.fill);
        p.drawRect(body);
        // One font for the level, so that its groups read alike.
        const double cell = body.width() / level.groups.size();
        // Starts from the first group's fitting font and keeps the smallest over all groups. Every
        // label of the level then fits 80 % of its cell at the shared size.
        QFont font = fittingFont(label(level.groups[0]), QSizeF(cell, body.height()) * 0.8, 34);
        for (int group : level.groups) {
            const QFont f = fittingFont(label(group), QSizeF(cell, body.height()) * 0.8, 34);
            if (f.pixelSize() < font.pixelSize())
                font = f;
        }
        p.setFont(font);
        for (size_t g = 0; g < level.groups.size(); ++g) {
            const QRectF box(body.left() + cell * g, body.top(), cell, body.height());
            // Dashed dividers go between cells only, inset 12 from the body's top and bottom.
            if (g > 0) {
                p.setPen(QPen(level.eave, 2, Qt::DashLine));
                p.drawLine(box.topLeft() + QPointF(0, 12), box.bottomLeft() - QPointF(0, 12));
            }
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignCenter, label(level.groups[g]));
        }
        // The next eave starts gap below this body; after the last level, y is 880, the ground
        // line.
        y = body.bottom() + gap;
    }

    // The ground, the water beside the base and the walker on the other side.
    p.setPen(QPen(QColor(120, 100, 70), 4));
    p.drawLine(QPointF(20, y), QPointF(kCanvas - 20, y));
    // The glass and the walker stand 4 above the ground line, clear of its 4-unit pen.
    drawGlass(p, QPointF(70, y - 4), 120);
    drawText(p, QRectF(10, y + 6, 140, 90), QStringLiteral("水\n1200毫升"), 28,
             QColor(40, 80, 140));
    drawWalker(p, QPointF(kCanvas - 80, y - 4), 140);
    drawText(p, QRectF(kCanvas - 200, y + 6, 190, 90), QStringLiteral("身体活动\n每天6000步"), 28,
             QColor(50, 100, 50));
    // The caption's box runs from 160 to 810, between the water text and the activity text.
    drawText(p, QRectF(160, y + 10, kCanvas - 350, 70), QStringLiteral("（每人每天）"), 28,
             QColor(90, 90, 90));
    p.restore();
}

}  // namespace query::ui
