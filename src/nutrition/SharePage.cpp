/*
 * Builds the share page: each of the 24 nutrients in kJudged becomes a row whose intake total is
 * set against its reference as a percent, then marked against that nutrient's range. The detail
 * texts and the coverage hint are added from the same totals. The 20 chart bars are then looked up
 * from the finished rows by record column with ofColumn(), so the bars always match the numeric
 * and detail views.
 */
#include "nutrition/SharePage.h"

#include "base/Numbers.h"
#include "nutrition/Messages.h"

namespace nutrition {

namespace {

using namespace columns;

// One judged nutrient: its record column, its numeric-view and detail-view names, and the percent
// range outside which it gets a mark.
struct Judged {
    int k;
    const char* name;
    const char* detailName;  // energy: built from the unit
    double lower;
    double upper;
};

// The order here is the row order of the numeric and detail views. Energy and the three
// macronutrients use 90 to 110, all others 80 to 120. Columns not listed, such as 6, 7 and 26,
// have no row, so ofColumn() gives null for them.
constexpr std::array<Judged, 24> kJudged{{
    {2, "能  量", "", 90, 110},
    {3, "蛋白质", "蛋白质(g)", 90, 110},
    {4, "脂肪", "脂肪(g)", 90, 110},
    {5, "碳水化合物", "碳水化合物(g)", 90, 110},
    {8, "维生素A", "维生素A(μg)", 80, 120},
    {9, "硫胺素(VB1)", "硫胺素(mg)", 80, 120},
    {10, "核黄素(BV2)", "核黄素(mg)", 80, 120},
    {11, "维生素B6", "维生素B6(mg)", 80, 120},
    {12, "维生素B12", "维生素B12(μg)", 80, 120},
    {13, "叶  酸", "叶酸(μg)", 80, 120},
    {14, "烟酸", "烟酸(mg)", 80, 120},
    {15, "维生素C", "维生素C(mg)", 80, 120},
    {16, "维生素E", "维生素E(mg)", 80, 120},
    {17, "钙", "钙(mg)", 80, 120},
    {18, "磷", "磷(mg)", 80, 120},
    {19, "钾", "钾(mg)", 80, 120},
    {20, "钠", "钠 (mg)", 80, 120},
    {21, "镁", "镁 (mg)", 80, 120},
    {22, "铁", "铁 (mg)", 80, 120},
    {23, "锌", "锌 (mg)", 80, 120},
    {24, "硒", "硒(μg)", 80, 120},
    {25, "铜", "铜 (mg)", 80, 120},
    {27, "碘", "碘 (μg)", 80, 120},
    {28, "维生素D", "维生素D(μg)", 80, 120},
}};

struct Bar {
    int k;
    const char* label;
    Rgb colour;
};

// Every k here also appears in kJudged, so each bar finds its row. Columns 4, 5, 14 and 16 have
// rows but no bar.
constexpr std::array<Bar, 20> kBars{{
    {2, "能量", kBarRed},      {3, "蛋白质", kBarRed},   {8, "VA", kBarRed},
    {9, "VB1", kBarMagenta},   {10, "VB2", kBarMagenta}, {11, "VB6", kBarMagenta},
    {12, "VB12", kBarMagenta}, {13, "叶酸", kBarGreen},  {15, "VC", kBarGreen},
    {17, "钙", kBarGreen},     {18, "磷", kBarGreen},    {19, "钾", kBarCyan},
    {20, "钠", kBarCyan},      {21, "镁", kBarCyan},     {22, "铁", kBarCyan},
    {23, "锌", kBarCyan},      {24, "硒", kBarCyan},     {25, "铜", kBarCyan},
    {27, "碘", kBarCyan},      {28, "VD", kBarCyan},
}};

// Record column k is 1-based and so is its reference position; at() throws for a position outside
// the reference set.
double referenceOf(int k, const ReferenceValues& reference) {
    return reference.at(static_cast<size_t>(recordColumn(k).referencePosition - 1));
}

}  // namespace

// The switch has no default, so the compiler can warn when a new enumerator is added. None falls
// through to the empty text.
QString markText(ShareMark mark) {
    switch (mark) {
        case ShareMark::Up:
            return QStringLiteral("↑");
        case ShareMark::Down:
            return QStringLiteral("↓");
        case ShareMark::None:
            break;
    }
    return QString();
}

Rgb markColour(ShareMark mark) {
    switch (mark) {
        case ShareMark::Up:
            return {255, 128, 128};
        case ShareMark::Down:
            return {128, 128, 192};
        case ShareMark::None:
            break;
    }
    return {0, 0, 0};
}

// An empty text when there is no percent. Otherwise the number follows the lower-bound sign when
// some foods lack a value.
QString ShareRow::percentText() const {
    if (!percent)
        return QString();
    const QString text = base::numberText(*percent);
    return lowerBound ? messages::kLowerBoundSign + text : text;
}

// A row that is incomplete never carries a mark, so "数据不全" takes the whole cell.
QString ShareRow::markCellText() const {
    return incomplete ? messages::kIncompleteData : markText(mark);
}

// A linear search over at most 24 rows. The pointer points into rows and must not be kept across a
// change to that list.
const ShareRow* SharePage::ofColumn(int k) const {
    for (const ShareRow& r : rows) {
        if (r.k == k)
            return &r;
    }
    return nullptr;
}

QStringList shareNumericHeaders() {
    return {QStringLiteral("营养素名称"), QStringLiteral("占参考值百分比")};
}

QStringList shareDetailHeaders() {
    return {QStringLiteral("营养素"), QStringLiteral("摄入量"), QStringLiteral("参考值"),
            QStringLiteral("百分比%")};
}

// !(reference > 0) also rejects NaN. Example: intake 55 and reference 60 give 916.67, rounded to
// 917, which gives 91.7. A negative intake, or a rounded -0, gives 0.0.
std::optional<double> sharePercent(double intake, double reference) {
    if (!(reference > 0))
        return std::nullopt;
    const double p = base::roundHalfEven(intake / reference * 1000, 0) / 10;
    return p > 0 ? p : 0.0;
}

ShareMark shareMark(double percent, double lower, double upper) {
    if (percent > upper)
        return ShareMark::Up;
    if (percent < lower)
        return ShareMark::Down;
    return ShareMark::None;
}

// Without totals every row still gets its names and range but no percent, and every bar is 0.
SharePage makeSharePage(const Totals* totals, const ReferenceValues& reference,
                        const QString& energyUnit) {
    const double energyReference = referenceOf(kEnergy, reference);
    SharePage page;
    page.rows.reserve(static_cast<qsizetype>(kJudged.size()));
    for (const Judged& j : kJudged) {
        ShareRow row;
        row.k = j.k;
        row.name = QString::fromUtf8(j.name);
        row.detailName = j.k == kEnergy ? QStringLiteral("能量(") + energyUnit + QLatin1Char(')')
                                        : QString::fromUtf8(j.detailName);
        row.lower = j.lower;
        row.upper = j.upper;
        if (totals) {
            // The stored value is kept for the detail view. Only the value used for the percent is
            // zeroed.
            const double stored = referenceOf(j.k, reference);
            double r = stored;
            // Fat and carbohydrate references are derived from energy; without it they mean
            // nothing.
            if ((j.k == kFat || j.k == kCarbohydrate) && !(energyReference > 0))
                r = 0;
            row.percent = sharePercent(totals->value(j.k), r);
            // Coverage, intake and reference texts are filled only for rows with a percent. A row
            // without a reference keeps empty cells and no "≥".
            if (row.percent) {
                const NutrientCoverage& coverage = totals->coverageOf(j.k);
                row.lowerBound = coverage.lowerBound();
                row.incomplete = coverage.incomplete();
                // Too much of the day unknown: neither "↑" nor "↓" can be told.
                if (!row.incomplete)
                    row.mark = shareMark(*row.percent, j.lower, j.upper);
                // boundText() already puts "≥" before a lower bound, so the intake cell agrees
                // with the intake page.
                row.intake = totals->boundText(j.k);
                row.reference = base::numberText(stored);
                if (row.lowerBound) {
                    // The unmeasured share is shown as a whole percent. Example: 150 of 600 units
                    // of food weight without a value gives 0.25, which shows as 25.
                    row.coverageHint = messages::unmeasuredWeight(
                        coverage.rows, coverage.measured,
                        int(base::roundHalfEven(coverage.unmeasuredShare() * 100, 0)));
                }
            }
        }
        page.rows << row;
    }
    page.bars.reserve(static_cast<qsizetype>(kBars.size()));
    for (const Bar& b : kBars) {
        const ShareRow* row = page.ofColumn(b.k);
        page.bars << ShareBar{b.k, QString::fromUtf8(b.label),
                              row && row->percent ? *row->percent : 0.0, b.colour};
    }
    return page;
}

}  // namespace nutrition
