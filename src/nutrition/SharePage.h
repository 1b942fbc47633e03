#pragma once

#include "nutrition/ResultPages.h"
#include "nutrition/Totals.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nutrition {

// How a share compares with its range.
enum class ShareMark { None, Up, Down };

// "↑", "↓" or "".
QString markText(ShareMark mark);
// Light red for "↑", light blue for "↓"; black for none.
Rgb markColour(ShareMark mark);

// One of the 24 nutrients of the share page ("营养素摄入量占推荐值%").
struct ShareRow {
    int k = 0;
    QString name;                   // numeric view: "能  量", "硫胺素(VB1)", ...
    QString detailName;             // detail view, with unit: "能量(Kcal)", "钠 (mg)", ...
    double lower = 0;               // below: "↓"
    double upper = 0;               // above: "↑"
    std::optional<double> percent;  // nullopt: no reference, the cells stay empty
    ShareMark mark = ShareMark::None;
    QString intake;     // detail view: the total as the intake page shows it
    QString reference;  // detail view: the reference as stored
    // Some foods lack a measured value: the share is a lower bound ("≥").
    bool lowerBound = false;
    // Foods without a value make up more than a fifth of the weight: no mark, "数据不全".
    bool incomplete = false;
    QString coverageHint;  // "15 种食物中 3 种有数据..." for a lower bound

    QString percentText() const;
    // The mark column: "↑", "↓", "数据不全" or "".
    QString markCellText() const;
};

// A bar of the chart view.
struct ShareBar {
    int k = 0;
    QString label;     // "能量", "VA", ...
    double value = 0;  // the share; 0 without one
    Rgb colour;
};

struct SharePage {
    QString title;         // the same on the three views
    QList<ShareRow> rows;  // numeric and detail views
    QList<ShareBar> bars;  // chart view

    // The row of record column k; null for a nutrient the page does not judge.
    const ShareRow* ofColumn(int k) const;
};

inline const QString kShareNumericView = QStringLiteral("数值");
inline const QString kShareChartView = QStringLiteral("图示");
inline const QString kShareDetailView = QStringLiteral("详细");
inline const QString kShareChartAxisTitle = QStringLiteral("(%)");

QStringList shareNumericHeaders();  // "营养素名称", "占参考值百分比"
QStringList shareDetailHeaders();   // "营养素", "摄入量", "参考值", "百分比%"

// Colours of the chart bars.
inline constexpr Rgb kBarRed{255, 0, 0};
inline constexpr Rgb kBarMagenta{255, 0, 255};
inline constexpr Rgb kBarGreen{0, 255, 0};
inline constexpr Rgb kBarCyan{0, 255, 255};

// The share of a reference in percent, one decimal: intake ÷ reference × 1000 rounded to an
// integer (halves to even), divided by 10; negative shares read 0. nullopt unless reference > 0.
std::optional<double> sharePercent(double intake, double reference);
// "↑" above the upper bound, "↓" below the lower one.
ShareMark shareMark(double percent, double lower, double upper);

// Page 1 against the current reference set. `totals` null gives the cleared page: no shares and
// zero bars. A missing energy reference (0) counts as 1; fat and carbohydrate are judged only
// against a positive energy reference.
SharePage makeSharePage(const Totals* totals, const ReferenceValues& reference,
                        const QString& energyUnit);

}  // namespace nutrition
