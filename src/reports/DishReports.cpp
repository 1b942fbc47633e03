/*
 * Lays out two dish-library reports on the Report band model. recipeSheet builds a portrait page:
 * a title band, a column header repeated on each page, one detail band per ingredient, and a
 * summary band with the totals and a framed nutrient box. dishLabels builds one framed card band
 * per dish, and the report flows the cards in two detail columns. Card heights come from font
 * metrics (line spacing and wrappedHeight), so each band knows its height before it is placed.
 * labelValues and rounded turn a dish's stored values into the card's four figures, optionally
 * rescaled to a fixed weight.
 */
#include "reports/DishReports.h"

#include "base/Numbers.h"
#include "reports/Fonts.h"
#include "reports/Signature.h"
#include "settings/Options.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// ---- recipe sheet ------------------------------------------------------------------------------

const Font kTitleFont{QStringLiteral("宋体"), 15, true};
const Font kSheetFont{QStringLiteral("宋体"), 13};
const Font kSheetCaptionFont{QStringLiteral("宋体"), 13, true};

// Left edges of the ingredient columns.
constexpr double kFoodX = 40;
// The amount and unit price columns start at fixed x positions and are each kColumnWidth wide; the
// food name runs from kFoodX to 10 pixels short of kAmountX, which is 330 pixels.
constexpr double kAmountX = 380;
constexpr double kPriceX = 540;
constexpr double kColumnWidth = 150;

// A missing value gives an empty string, not 0, so the cell stays blank.
QString number(const std::optional<double>& v) {
    return v ? base::numberText(*v) : QString();
}

// Pairs a printed caption with the id passed to Dish::value; a null caption marks an unused slot
// that the drawing loop skips.
struct BoxEntry {
    const char16_t* caption;
    int nutrient;
};
// The nutrient box: three columns of (caption, nutrient), read down.
const BoxEntry kBox[3][5] = {
    {{u"能量(kcal)", 2},
     {u"蛋白质(g)", 3},
     {u"脂肪(g)", 4},
     {u"碳水化合物(g)", 5},
     {u"膳食纤维(g)", 6}},
    {{u"维生素A(μgRE)", 8},
     {u"维生素B1(mg)", 9},
     {u"维生素B2(mg)", 10},
     {u"维生素C(mg)", 15},
     {u"维生素E(mg)", 16}},
    {{u"钙(mg)", 17}, {u"铁(mg)", 22}, {u"锌(mg)", 23}, {nullptr, 0}, {nullptr, 0}},
};

// The signature is centred in a 28-pixel band, installed as pageFooter so it appears on every
// page.
Band footerBand(double width, const QString& signature) {
    Band footer{28, {}};
    footer.add(Text{QRectF(0, 4, width, 20), signature, kSheetFont, Qt::AlignCenter});
    return footer;
}

// ---- labels ------------------------------------------------------------------------------------

constexpr double kCardGap = 24;    // between the two columns
constexpr double kCardSpace = 14;  // under each card
constexpr double kPad = 16;        // inside the frame
constexpr double kTextPoints = 14;

// Points are 1/72 inch, so a 36-point name becomes 36 × kReportDpi / 72 report pixels.
double pointsToPixels(double points) {
    return points * kReportDpi / 72;
}

// The height `text` takes when wrapped to `width` in `font`, at least one line.
double wrappedHeight(const QString& text, const Font& font, double width) {
    const QFontMetricsF metrics(qtFont(font));
    const double line = metrics.lineSpacing();
    if (text.isEmpty())
        return line;
    // The 10000-pixel-tall box keeps long text from being clipped while it is measured.
    const QRectF r = metrics.boundingRect(QRectF(0, 0, width, 10000),
                                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // Taking the max with one line spacing means an empty or one-word text still reserves a full
    // line.
    return std::max(line, r.height());
}

// Returns empty when the value is missing. Returns numberText(0) when the dish has no positive
// total, with or without setTotal. Otherwise it rescales to setTotal grams when one is set.
// Example: total 400 g, setTotal 100, energy 520 → 100 / 400 × 520 = 130, then rounded half to
// even at the given decimals.
QString rounded(const std::optional<double>& value, std::optional<double> total,
                std::optional<int> setTotal, int decimals) {
    if (!value)
        return QString();
    if (!total || *total <= 0)
        return base::numberText(0);
    const double v = setTotal ? *setTotal / *total * *value : *value;
    return base::numberText(base::roundHalfEven(v, decimals));
}

}  // namespace

std::optional<Report> recipeSheet(const dishes::Dish& dish,
                                  const QList<dishes::Ingredient>& ingredients,
                                  const QString& signature, const QMarginsF& marginsMm) {
    // With no ingredient rows the caller gets nullopt rather than a page with only totals.
    if (ingredients.isEmpty())
        return std::nullopt;
    Report r;
    r.orientation = QPageLayout::Portrait;
    r.marginsMm = marginsMm;
    r.documentTitle = dish.name;
    // Every x position below is in report pixels within this printable width, which depends on the
    // orientation and margins assigned just above.
    const double width = r.printableSize().width();

    Band title{44, {}};
    title.add(Text{QRectF(0, 8, width, 26), QStringLiteral("菜名：") + dish.name, kTitleFont,
                   Qt::AlignCenter});
    r.title = title;

    Band header{34, {}};
    header.add(Line{QLineF(0, 2, width, 2)});
    header.add(Text{QRectF(kFoodX, 6, kColumnWidth * 2, 22), QStringLiteral("配料名称"),
                    kSheetCaptionFont});
    header.add(
        Text{QRectF(kAmountX, 6, kColumnWidth, 22), QStringLiteral("用量"), kSheetCaptionFont});
    header.add(
        Text{QRectF(kPriceX, 6, kColumnWidth, 22), QStringLiteral("单价"), kSheetCaptionFont});
    header.add(Line{QLineF(0, 32, width, 32)});
    // Installed as columnHeader so the Report repeats it above the ingredient lines on every page.
    r.columnHeader = header;

    for (const dishes::Ingredient& i : ingredients) {
        Band detail{22, {}};
        detail.add(Text{QRectF(kFoodX, 2, kAmountX - kFoodX - 10, 18), i.food, kSheetFont});
        detail.add(Text{QRectF(kAmountX, 2, kColumnWidth, 18), number(i.amount), kSheetFont});
        detail.add(Text{QRectF(kPriceX, 2, kColumnWidth, 18), number(i.unitPrice), kSheetFont});
        r.details << detail;
    }

    // Height starts at 0 and is set once the nutrient box has been placed and its bottom is known.
    Band summary{0, {}};
    summary.add(Line{QLineF(0, 4, width, 4)});
    // The width between the side margins is split into three equal cells for total weight, selling
    // price and margin.
    const double third = (width - kFoodX * 2) / 3;
    summary.add(
        Text{QRectF(kFoodX, 14, third, 20),
             QStringLiteral("菜肴总量：%1(克)").arg(base::numberText(dish.total.value_or(0))),
             kSheetFont});
    summary.add(Text{QRectF(kFoodX + third, 14, third, 20),
                     QStringLiteral("菜肴售价:%1(元)").arg(dish.price), kSheetFont});
    // A missing margin leaves the number empty; a missing total above prints 0.
    summary.add(Text{QRectF(kFoodX + third * 2, 14, third, 20),
                     QStringLiteral("毛利率：%1(％)")
                         .arg(dish.margin ? QString::number(*dish.margin) : QString()),
                     kSheetFont});
    summary.add(Text{QRectF(0, 50, width, 22), QStringLiteral("主要营养素含量表"),
                     kSheetCaptionFont, Qt::AlignCenter});
    constexpr double boxTop = 80;
    constexpr double rowHeight = 26;
    // Five rows of 26 pixels plus 8 pixels of padding top and bottom make the box 146 pixels tall,
    // with its bottom at 226.
    const QRectF box(kFoodX, boxTop, width - kFoodX * 2, rowHeight * 5 + 16);
    summary.add(Frame{box});
    const double columnWidth = box.width() / 3;
    // The outer loop walks columns, so kBox reads down each column; the two null slots of the
    // third column leave blank space.
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 5; ++row) {
            const BoxEntry& e = kBox[c][row];
            if (!e.caption)
                continue;
            const double x = box.left() + 16 + c * columnWidth;
            const double y = box.top() + 8 + row * rowHeight;
            summary.add(
                Text{QRectF(x, y, 120, rowHeight), QString::fromUtf16(e.caption), kSheetFont});
            // Each cell spends 16 pixels of inset and 120 on the caption, and the value takes the
            // rest of its column.
            summary.add(Text{QRectF(x + 120, y, columnWidth - 136, rowHeight),
                             number(dish.value(e.nutrient)), kSheetFont});
        }
    }
    // With the box bottom at 226, the summary band is 238 pixels tall.
    summary.height = box.bottom() + 12;
    r.summary = summary;
    r.pageFooter = footerBand(width, signature);
    return r;
}

QMarginsF recipeMargins(const settings::Options& options) {
    const settings::PageMargins m = options.recipeMargins();
    return QMarginsF(m.left, m.top, m.right, m.bottom);
}

LabelOptions LabelOptions::fromSettings(const settings::Options& options) {
    LabelOptions o;
    // Footer mode 2 selects the signature line; any other stored value gives the features line.
    o.bottom = options.footerMode() == 2 ? LabelBottom::Signature : LabelBottom::Features;
    // Only entry option 2 sets a weight to scale label values to; otherwise setTotal stays nullopt
    // and each dish keeps its own total.
    if (options.dishEntryOption() == 2)
        o.setTotal = options.defaultDishTotal();
    if (const QString f = options.cardFont1(); !f.isEmpty())
        o.nameFont = f;
    // A stored size of 0 or less keeps the 36-point default.
    if (const int size = options.cardFontSize1(); size > 0)
        o.nameSize = size;
    if (const QString f = options.cardFont2(); !f.isEmpty())
        o.textFont = f;
    o.signature = reports::signature(options);
    return o;
}

LabelDish labelDish(const dishes::Dish& dish, const QList<dishes::Ingredient>& ingredients,
                    const dishes::DishText& text) {
    // The main ingredient is the first row's food, or empty for a dish without ingredients.
    return LabelDish{dish, ingredients.isEmpty() ? QString() : ingredients.first().food, text};
}

LabelValues labelValues(const dishes::Dish& dish, std::optional<int> setTotal) {
    // Ids 2 to 5 are the ones the nutrient box captions as energy, protein, fat and carbohydrate;
    // energy rounds to whole numbers and the other three to one decimal.
    return LabelValues{rounded(dish.value(2), dish.total, setTotal, 0),
                       rounded(dish.value(3), dish.total, setTotal, 1),
                       rounded(dish.value(4), dish.total, setTotal, 1),
                       rounded(dish.value(5), dish.total, setTotal, 1)};
}

std::optional<Report> dishLabels(const QList<LabelDish>& list, const LabelOptions& options) {
    if (list.isEmpty())
        return std::nullopt;
    Report r;
    r.orientation = QPageLayout::Landscape;
    r.documentTitle = options.signature;
    // Each card band is exactly one column wide, and with two columns kCardGap apart the cards
    // flow in pairs across the page.
    r.detailColumns = 2;
    r.detailColumnGap = kCardGap;
    const double cardWidth = (r.printableSize().width() - kCardGap) / 2;
    const double inner = cardWidth - kPad * 2;
    const Font nameFont{options.nameFont, pointsToPixels(options.nameSize), true};
    const Font textFont{options.textFont, pointsToPixels(kTextPoints)};
    // Each text row is the face's line spacing plus 6 pixels.
    const double line = QFontMetricsF(qtFont(textFont)).lineSpacing() + 6;
    // Every shared caption gets the width of "营养成分：" plus 4, so the values on a card all start at
    // the same x.
    const double captionWidth =
        QFontMetricsF(qtFont(textFont)).horizontalAdvance(QStringLiteral("营养成分：")) + 4;

    for (const LabelDish& d : list) {
        Band card{0, {}};
        double y = 10;
        // A name too wide for the card at the chosen size is set smaller to fit on one line.
        Font cardName = nameFont;
        const double nameWidth = QFontMetricsF(qtFont(cardName)).horizontalAdvance(d.dish.name);
        // The size scales by the width ratio and rounds down. Example: inner 480, name 600 wide at
        // 48 pixels → floor(48 × 480 / 600) = 38 pixels.
        if (nameWidth > inner)
            cardName.pixels = std::floor(cardName.pixels * inner / nameWidth);
        // The row height comes from the unshrunk face, so the name row has the same height on
        // every card whether or not its name was shrunk.
        const double nameHeight = QFontMetricsF(qtFont(nameFont)).lineSpacing() + 8;
        card.add(Text{QRectF(kPad, y, inner, nameHeight), d.dish.name, cardName, Qt::AlignCenter});
        y += nameHeight + 6;
        // A caption and its text, wrapped beside the caption.
        const auto captioned = [&](const QString& caption, const QString& text) {
            // The value wraps in the space right of the caption. y then advances by the wrapped
            // height plus 6, or by one line if that is taller, so an empty text still takes a row.
            const double height = wrappedHeight(text, textFont, inner - captionWidth);
            card.add(Text{QRectF(kPad, y, captionWidth, line), caption, textFont,
                          Qt::AlignLeft | Qt::AlignTop});
            Text value{QRectF(kPad + captionWidth, y, inner - captionWidth, height), text, textFont,
                       Qt::AlignLeft | Qt::AlignTop};
            value.wrap = true;
            card.add(value);
            y += std::max(line, height + 6);
        };
        captioned(QStringLiteral("主料："), d.mainIngredient);
        captioned(QStringLiteral("口味："), d.text.taste);
        captioned(QStringLiteral("配料："), d.text.seasonings);

        const LabelValues v = labelValues(d.dish, options.setTotal);
        card.add(Text{QRectF(kPad, y, captionWidth, line), QStringLiteral("营养成分："), textFont,
                      Qt::AlignLeft | Qt::AlignTop});
        // The four values form a two-by-two grid right of the caption: i % 2 picks the half and i
        // / 2 the row, so fat (i = 2) sits in the left half of the second row.
        const double half = (inner - captionWidth) / 2;
        const struct {
            const char16_t* caption;
            const QString& value;
            const char16_t* unit;
        } values[] = {{u"能量", v.energy, u"(kcal)"},
                      {u"蛋白质", v.protein, u"(g)"},
                      {u"脂肪", v.fat, u"(g)"},
                      {u"碳水化合物", v.carbohydrate, u"(g)"}};
        for (int i = 0; i < 4; ++i) {
            const double x = kPad + captionWidth + (i % 2) * half;
            const double top = y + (i / 2) * line;
            card.add(Text{QRectF(x, top, half, line),
                          QString::fromUtf16(values[i].caption) + QLatin1Char(' ') +
                              values[i].value + QString::fromUtf16(values[i].unit),
                          textFont, Qt::AlignLeft | Qt::AlignTop});
        }
        // Moves past both grid rows plus 4 pixels.
        y += line * 2 + 4;

        // Signature mode draws a rule across the inner width with the signature centred under it.
        // Features mode wraps the dish's features beside their own caption, whose width is
        // measured separately.
        if (options.bottom == LabelBottom::Signature) {
            card.add(Line{QLineF(kPad, y, cardWidth - kPad, y)});
            y += 6;
            card.add(Text{QRectF(kPad, y, inner, line), options.signature, textFont,
                          Qt::AlignHCenter | Qt::AlignTop});
            y += line;
        } else {
            const QString caption = QStringLiteral("菜肴特色：");
            const double width = QFontMetricsF(qtFont(textFont)).horizontalAdvance(caption) + 4;
            const double height = wrappedHeight(d.text.features, textFont, inner - width);
            card.add(Text{QRectF(kPad, y, width, line), caption, textFont,
                          Qt::AlignLeft | Qt::AlignTop});
            Text value{QRectF(kPad + width, y, inner - width, height), d.text.features, textFont,
                       Qt::AlignLeft | Qt::AlignTop};
            value.wrap = true;
            card.add(value);
            y += std::max(line, height + 6);
        }
        y += 6;
        // The frame is added last, once y holds the card's full height.
        card.add(Frame{QRectF(0, 0, cardWidth, y)});
        // The band adds kCardSpace below the frame, so cards stacked in one column do not touch.
        card.height = y + kCardSpace;
        r.details << card;
    }
    return r;
}

}  // namespace reports
