/*
 * Turns a workspace's nutrition evaluation into one of three landscape chart reports: nutrient
 * shares, food sources or food groups. Each kind fills a BarChart with its categories, bars,
 * legend and axis limits, plus a table split into side-by-side blocks. The session entry point
 * refuses label mode for all but shares, a record with nothing to print, and a groups report the
 * evaluation refuses; it then adds the document name, date and signature. chartReport lays the
 * result on one page: the title band, the signature footer and the table band are measured first,
 * and the chart takes the height left.
 */
#include "reports/ChartReports.h"

#include "base/Numbers.h"
#include "nutrition/Messages.h"
#include "record/Session.h"
#include "reports/Messages.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <utility>

namespace reports {

namespace {

using nutrition::Rgb;

// The share table starts a new block every four bars, so for example 20 bars make five blocks of
// four rows.
constexpr int kShareRowsPerBlock = 4;
constexpr double kTableRowHeight = 22;
constexpr double kTableHeadLine = 18;
constexpr double kBlockPadding = 12;
constexpr double kChartLeft = 30;       // the chart stands 30 pixels in from the band's edge
constexpr double kChartWidthLess = 50;  // and is as wide as the band less 50
constexpr double kPageSlack = 4;        // rounding room, so the page never spills over
constexpr double kTitleBandHeight = 72;

const QString kSummaryCaption = QStringLiteral("汇总");

QColor toColor(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The share table's names of the nutrients of the chart's bars, by record column.
constexpr std::array<std::pair<int, const char*>, 20> kShareTableNames = {{
    {2, "能量"},      {3, "蛋白质"},     {8, "维生素A"}, {9, "维生素B1"}, {10, "维生素B2"},
    {11, "维生素B6"}, {12, "维生素B12"}, {13, "叶  酸"}, {15, "维生素C"}, {17, "钙"},
    {18, "磷"},       {19, "钾"},        {20, "钠"},     {21, "镁"},      {22, "铁"},
    {23, "锌"},       {24, "硒"},        {25, "铜"},     {27, "碘"},      {28, "维生素D"},
}};

// Linear search over the pairs by record column; a column not listed gives an empty string, so its
// table cell is blank.
QString shareTableName(int k) {
    for (const auto& [column, name] : kShareTableNames) {
        if (column == k)
            return QString::fromUtf8(name);
    }
    return QString();
}

// The food-group table's short names, in the groups' order.
const std::array<const char*, nutrition::kFoodGroups> kGroupTableNames = {
    "谷类", "蔬菜类", "水果类", "畜禽肉类", "鱼虾类", "蛋类", "奶类", "豆类", "油脂类", "盐类"};
// How many groups each block of the food-group table holds.
const std::array<int, 3> kGroupsPerBlock = {4, 4, 2};

// Each nutrient becomes a category of its own with a single bar, in the page's order.
void sharesData(const nutrition::SharePage& page, ChartReportData& data) {
    double highest = 0;
    for (const nutrition::ShareBar& b : page.bars) {
        data.chart.categories << ChartCategory{b.label, {ChartBar{b.value, toColor(b.colour)}}};
        highest = std::max(highest, b.value);
    }
    data.chart.axisTitle = nutrition::kShareChartAxisTitle;
    // As on screen: at least up to 140 %, above the 120 % most nutrients are judged against.
    data.chart.axisAtLeast = 140;
    // Headroom leaves room for the top bar's label: 12, or 8 % of the highest when that is more.
    // For example, highest 200 gives 16, so the axis must reach 216, and valueAxis makes it 0 to
    // 225 by 25.
    data.chart.headroom = std::max(12.0, highest * 0.08);
    data.chart.barsShare = 0.6;

    QStringList incomplete;
    for (qsizetype i = 0; i < page.bars.size(); ++i) {
        // A block is opened before its first row, so data.table.last() below always exists.
        if (i % kShareRowsPerBlock == 0)
            data.table << ChartTableBlock{};
        const int k = page.bars.at(i).k;
        // ofColumn may find no row for a bar; its percent cell is then left empty and no note
        // entry is made.
        const nutrition::ShareRow* row = page.ofColumn(k);
        data.table.last().rows << QStringList{
            shareTableName(k), row ? row->percentText() : QString(), QStringLiteral("％")};
        if (row && row->incomplete)
            incomplete << shareTableName(k).remove(QLatin1Char(' '));
    }
    if (!incomplete.isEmpty())
        data.tableNote = messages::incompleteDataNote(incomplete);
}

// Each category gets an animal bar and then a plant bar, in the two fixed source colours.
void sourcesData(const nutrition::FoodSourcesPage& page, ChartReportData& data) {
    const QColor animal = toColor(nutrition::kAnimalSourceColour);
    const QColor plant = toColor(nutrition::kPlantSourceColour);
    double highest = 0;
    for (const nutrition::FoodSourceRow& r : page.rows) {
        data.chart.categories << ChartCategory{
            r.label, {ChartBar{r.animalBar(), animal}, ChartBar{r.plantBar(), plant}}};
        highest = std::max({highest, r.animalBar(), r.plantBar()});
    }
    data.chart.axisTitle = nutrition::kFoodSourceAxisTitle;
    // The legend names animal foods first, as the bars stand.
    data.chart.legend = {{nutrition::kAnimalSourceLegend, animal},
                         {nutrition::kPlantSourceLegend, plant}};
    data.chart.legendPlace = LegendPlace::Right;
    // The axis reaches 12 past the highest bar or past 100, whichever is more. For example,
    // highest 130 gives 142, and valueAxis makes it 0 to 160 by 20.
    data.chart.axisAtLeast = std::max(100.0, highest) + 12;
    data.chart.barsShare = 0.75;

    // The shares of this evaluation, rounded as the settings file would keep them.
    const QStringList heads = {QStringLiteral("名称"), QStringLiteral("植物性(%)"),
                               QStringLiteral("动物性(%)")};
    for (qsizetype i = 0; i < qsizetype(page.rows.size()); ++i) {
        // Blocks of three rows, each repeating the column heads. The table gives plant before
        // animal, the opposite of the bars' order.
        if (i % 3 == 0)
            data.table << ChartTableBlock{heads, {}};
        const nutrition::FoodSourceRow& r = page.rows.at(size_t(i));
        data.table.last().rows << QStringList{r.label, base::numberText(r.plantBar()),
                                              base::numberText(r.animalBar())};
    }
}

// Each group shows its intake bar in its own colour beside its reference amount in one shared
// colour.
void groupsData(const nutrition::FoodGroupPage& page, ChartReportData& data) {
    const QColor reference = toColor(nutrition::kFoodGroupReferenceColour);
    double highest = 0;
    double underLegend = 0;  // the last three groups stand under the legend
    for (size_t g = 0; g < page.rows.size(); ++g) {
        const nutrition::FoodGroupRow& r = page.rows.at(g);
        data.chart.categories << ChartCategory{
            r.chartLabel, {ChartBar{r.bar, toColor(r.colour)}, ChartBar{r.reference, reference}}};
        highest = std::max({highest, r.bar, r.reference});
        // g + 3 >= size picks the last three groups, the ones under the inside top-right legend.
        if (g + 3 >= page.rows.size())
            underLegend = std::max({underLegend, r.bar, r.reference});
    }
    data.chart.axisTitle = nutrition::kFoodGroupAxisTitle;
    // One legend entry for the intake bars: the first group's colour stands for them all.
    data.chart.legend = {{nutrition::kFoodGroupIntakeLegend, toColor(page.rows.front().colour)},
                         {nutrition::kFoodGroupReferenceLegend, reference}};
    data.chart.legendPlace = LegendPlace::InsideTopRight;
    // Stretching those groups' tallest bar by 1.6 keeps room above them for the legend. For
    // example, last groups up to 50 and highest 70 give tallest 80, plus max(20, 8) = 100, so the
    // axis is 0 to 100 by 10.
    const double tallest = std::max(highest, underLegend * 1.6);
    data.chart.axisAtLeast = tallest + std::max(20.0, tallest * 0.1);
    data.chart.barsShare = 0.6;
    data.chart.labelPixels = 10;

    const QStringList heads = {QStringLiteral("食物类别"), QStringLiteral("建议平均摄入量\n(克)"),
                               QStringLiteral("实际平均摄入量\n(克)")};
    // g runs on across the blocks of 4, 4 and 2 and indexes both page.rows and the short names, so
    // the page must hold the ten groups these add up to.
    size_t g = 0;
    for (const int count : kGroupsPerBlock) {
        ChartTableBlock block{heads, {}};
        for (int i = 0; i < count; ++i, ++g) {
            const nutrition::FoodGroupRow& r = page.rows.at(g);
            block.rows << QStringList{QString::fromUtf8(kGroupTableNames.at(g)), r.range, r.amount};
        }
        data.table << block;
    }
}

// The small picture of the food-source report: a pair of bars in the two sources' colours.
void paintSourcesPicture(QPainter& p, const QRectF& box) {
    // Four bars a fifth of the box wide, in two pairs. With a half-bar margin at the left and a
    // half-bar gap after the first pair, they span 5 × w, the box's whole width.
    const double w = box.width() / 5;
    const std::array<std::pair<double, nutrition::Rgb>, 4> bars = {{
        {0.55, nutrition::kAnimalSourceColour},
        {0.9, nutrition::kPlantSourceColour},
        {0.35, nutrition::kAnimalSourceColour},
        {0.7, nutrition::kPlantSourceColour},
    }};
    double x = box.left() + w / 2;
    for (size_t i = 0; i < bars.size(); ++i) {
        const double h = box.height() * bars.at(i).first;
        p.setPen(QPen(toColor(bars.at(i).second).darker(130), 0.6));
        p.setBrush(toColor(bars.at(i).second));
        p.drawRect(QRectF(x, box.bottom() - h, w, h));
        x += w + (i % 2 == 1 ? w / 2 : 0);
    }
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QLineF(box.bottomLeft(), box.bottomRight()));
}

// The small picture of the food-group report: the pagoda, its tiers in the groups' colours
// (grains at the foot, oil and salt at the top).
void paintGroupsPicture(QPainter& p, const QRectF& box) {
    const std::array<nutrition::Rgb, 5> tiers = {
        nutrition::kBarGreen, nutrition::Rgb{128, 200, 64}, nutrition::Rgb{255, 128, 0},
        nutrition::Rgb{255, 128, 192}, nutrition::Rgb{135, 188, 241}};
    // Five tiers of equal height. The foot tier's lower edge is the full width, and each step up
    // loses a sixth, so the top tier's upper edge is one sixth of the width.
    const double tier = box.height() / double(tiers.size());
    for (size_t i = 0; i < tiers.size(); ++i) {
        const double bottom = box.bottom() - double(i) * tier;
        const double widthBelow = box.width() * (1 - double(i) / double(tiers.size() + 1));
        const double widthAbove = box.width() * (1 - double(i + 1) / double(tiers.size() + 1));
        QPainterPath path;
        path.moveTo(box.center().x() - widthBelow / 2, bottom);
        path.lineTo(box.center().x() + widthBelow / 2, bottom);
        // The upper edge stops 0.8 short of the next tier's foot, leaving a thin seam between the
        // tiers.
        path.lineTo(box.center().x() + widthAbove / 2, bottom - tier + 0.8);
        path.lineTo(box.center().x() - widthAbove / 2, bottom - tier + 0.8);
        path.closeSubpath();
        p.setPen(QPen(toColor(tiers.at(i)).darker(140), 0.6));
        p.setBrush(toColor(tiers.at(i)));
        p.drawPath(path);
    }
}

// The title band: the title in 宋体 20 pixels bold centred on the first line, name and date in
// 15 pixels regular on the second with the report's small picture between them, a rule under
// them.
Band titleBand(const ChartReportData& data, double width, const std::optional<Drawing>& picture) {
    Band band{kTitleBandHeight, {}};
    band.add(Text{QRectF(0, 4, width, 30), data.title, Font{QStringLiteral("宋体"), 20, true},
                  Qt::AlignHCenter | Qt::AlignVCenter});
    const Font regular{QStringLiteral("宋体"), 15};
    const QRectF line(0, 38, width, 24);
    band.add(Text{line, data.documentName, regular, Qt::AlignLeft | Qt::AlignVCenter});
    band.add(Text{line, data.date, regular, Qt::AlignRight | Qt::AlignVCenter});
    if (picture) {
        // The picture is copied and centred on the name-and-date line, between the name at the
        // left and the date at the right.
        Drawing centred = *picture;
        centred.box.moveCenter(QPointF(width / 2, line.center().y()));
        band.add(centred);
    }
    // The rule sits 4 pixels above the band's bottom.
    band.add(Line{QLineF(0, kTitleBandHeight - 4, width, kTitleBandHeight - 4)});
    return band;
}

// The table under the chart, its blocks side by side across `width`.
Band tableBand(const ChartReportData& data, double width) {
    // Every block gets the height of the tallest: the most head lines and the most rows over all
    // blocks. Blocks with fewer rows, such as the last food-group block, leave space below them.
    int headLines = 0;
    int rows = 0;
    for (const ChartTableBlock& b : data.table) {
        for (const QString& h : b.heads) headLines = std::max(headLines, int(h.count('\n')) + 1);
        rows = std::max(rows, int(b.rows.size()));
    }
    // Heads take 18 per line plus 6. For example, the food-group heads with one line break give 2
    // × 18 + 6 = 42; blocks without heads give 0.
    const double headHeight = headLines > 0 ? headLines * kTableHeadLine + 6 : 0;
    const double top = 10;
    const double noteHeight = data.tableNote.isEmpty() ? 0 : kTableRowHeight;
    // Band height is 10 on top, the heads, the rows, an optional note row and 8 below. For
    // example, share blocks of 4 rows with no heads and no note give 10 + 0 + 88 + 0 + 8 = 106.
    Band band{top + headHeight + rows * kTableRowHeight + noteHeight + 8, {}};
    band.add(Line{QLineF(0, 2, width, 2), 0.8});

    // Parts of a block's width each column takes, and how its cells stand.
    QList<double> shares;
    QList<Qt::Alignment> aligns;
    // Each kind's column shares add up to the block's inner width; the else branch serves the
    // food-group table.
    if (data.kind == ReportKind::Shares) {
        shares = {0.5, 0.34, 0.16};
        aligns = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
    } else if (data.kind == ReportKind::Sources) {
        shares = {0.36, 0.32, 0.32};
        aligns = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter};
    } else {
        shares = {0.28, 0.36, 0.36};
        aligns = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter};
    }
    const Font head{QStringLiteral("宋体"), 14, true};
    const Font cell{QStringLiteral("宋体"), 14};
    // Only the share table sets its first-column names in bold.
    const Font name{QStringLiteral("宋体"), 14, data.kind == ReportKind::Shares};
    // Blocks split the width evenly. For example, width 1000 with 5 blocks gives 200 each, and 176
    // inside after 12 of padding on each side.
    const double blockWidth = data.table.isEmpty() ? width : width / double(data.table.size());
    for (qsizetype b = 0; b < data.table.size(); ++b) {
        const ChartTableBlock& block = data.table.at(b);
        const double inner = blockWidth - 2 * kBlockPadding;
        const double left = b * blockWidth + kBlockPadding;
        QList<double> lefts;
        double x = left;
        for (const double s : shares) {
            lefts << x;
            x += inner * s;
        }
        const auto columnBox = [&](qsizetype c, double y, double height) {
            // A cell box is its column's share less 4, leaving a small space before the next
            // column.
            return QRectF(lefts.at(c), y, inner * shares.at(c) - 4, height);
        };
        // A block without heads, as in the share table, gets no head cells and no rule.
        if (!block.heads.isEmpty()) {
            for (qsizetype c = 0; c < block.heads.size() && c < shares.size(); ++c) {
                band.add(Text{columnBox(c, top, headHeight - 6), block.heads.at(c), head,
                              aligns.at(c) | Qt::AlignVCenter});
            }
            band.add(
                Line{QLineF(left, top + headHeight - 2, left + inner, top + headHeight - 2), 0.6});
        }
        for (qsizetype r = 0; r < block.rows.size(); ++r) {
            const QStringList& cells = block.rows.at(r);
            const double y = top + headHeight + r * kTableRowHeight;
            // Cells beyond the three columns are dropped by the shares.size() bound.
            for (qsizetype c = 0; c < cells.size() && c < shares.size(); ++c) {
                band.add(Text{columnBox(c, y, kTableRowHeight), cells.at(c), c == 0 ? name : cell,
                              aligns.at(c) | Qt::AlignVCenter});
            }
        }
    }
    if (!data.tableNote.isEmpty()) {
        // The note spans the full width under the tallest block's rows.
        band.add(Text{QRectF(kBlockPadding, top + headHeight + rows * kTableRowHeight,
                             width - 2 * kBlockPadding, kTableRowHeight),
                      data.tableNote, cell, Qt::AlignLeft | Qt::AlignVCenter});
    }
    return band;
}

}  // namespace

QString chartReportTitle(ReportKind kind, const record::WorkspaceEvaluation& evaluated) {
    // Shares and sources tell the summary by the workspace kind; the groups title below uses the
    // caption instead.
    const bool summary = evaluated.kind == store::WorkspaceKind::Summary;
    switch (kind) {
        case ReportKind::Shares:
            return summary
                       ? QStringLiteral("汇总平均每日营养素摄入量占参考摄入量的百分比(％)")
                       : evaluated.caption + QStringLiteral("营养素摄入量占参考摄入量的百分比(％)");
        case ReportKind::Sources:
            return summary ? QStringLiteral("汇总平均每日营养素的食物来源")
                           : evaluated.caption + QStringLiteral("营养素的食物来源");
        case ReportKind::Groups:
        case ReportKind::Intake:
        case ReportKind::Menu:
            break;
    }
    // This report knows the summary by its tab's caption.
    return evaluated.caption == kSummaryCaption
               ? QStringLiteral("汇总平均每日各类食物摄入量与膳食指南建议量的比较")
               : evaluated.caption + QStringLiteral("各类食物摄入量与膳食指南建议量的比较");
}

ChartReportData chartReportData(ReportKind kind, const record::WorkspaceEvaluation& evaluated) {
    ChartReportData data;
    data.kind = kind;
    data.title = chartReportTitle(kind, evaluated);
    const nutrition::Evaluation& e = evaluated.evaluation;
    switch (kind) {
        case ReportKind::Shares:
            sharesData(e.shares, data);
            break;
        case ReportKind::Sources:
            sourcesData(e.sources, data);
            break;
        case ReportKind::Groups:
            groupsData(e.groups, data);
            break;
        case ReportKind::Intake:
        case ReportKind::Menu:
            // Intake and Menu leave chart and table empty; only kind and title are set.
            break;
    }
    return data;
}

store::Result<ChartReportData> chartReportData(ReportKind kind, record::Session& session,
                                               const ReportFrame& frame) {
    const auto refused = [](const QString& message) {
        return store::Status::failure(store::ErrorCode::InvalidValue, message);
    };
    // Label mode is checked first, so a non-share report in label mode is refused even when the
    // record has rows to print.
    if (session.labelMode() && kind != ReportKind::Shares)
        return refused(messages::kNoChartInLabelMode);
    if (!hasPrintableRows(session))
        return refused(messages::kNothingToPrint);
    const record::WorkspaceEvaluation evaluated = record::evaluateWholeWorkspace(session);
    // Only the groups report is stopped when the food-group evaluation refuses; shares and sources
    // go on.
    if (kind == ReportKind::Groups && evaluated.evaluation.groups.refused())
        return refused(nutrition::messages::kFoodGroupAge);
    ChartReportData data = chartReportData(kind, evaluated);
    data.documentName = documentTitleName(session);
    data.date = frame.date;
    data.signature = frame.signature;
    return data;
}

Report chartReport(const ChartReportData& data) {
    Report report;
    // Every chart report prints in landscape, and all widths below come from this page's printable
    // size.
    report.orientation = QPageLayout::Landscape;
    report.documentTitle = data.title;
    const QSizeF page = report.printableSize();
    const double width = page.width();

    std::optional<Drawing> picture;
    // Only the sources and groups reports carry a small picture in the title band; shares have
    // none.
    if (data.kind == ReportKind::Sources)
        picture = Drawing{QRectF(0, 0, 40, 22), paintSourcesPicture};
    else if (data.kind == ReportKind::Groups)
        picture = Drawing{QRectF(0, 0, 36, 22), paintGroupsPicture};
    report.title = titleBand(data, width, picture);
    report.pageFooter = signatureFooter(data.signature, width);
    report.summary = tableBand(data, width);

    // The chart takes the height the other bands leave on the page.
    const double height = page.height() - report.title->height - report.pageFooter->height -
                          report.summary->height - kPageSlack;
    Band chart{height, {}};
    // The drawing starts 8 down and is 12 shorter than its band, leaving 4 under the chart.
    chart.add(
        barChartDrawing(QRectF(kChartLeft, 8, width - kChartWidthLess, height - 12), data.chart));
    report.details << chart;
    return report;
}

}  // namespace reports
