/*
 * Builds the week's menu report: menuReportData evaluates each day of the session's week, keeps
 * the days that yield an evaluation, and collects their dish names per meal, their per-person
 * energy, protein, fat and carbohydrate as text, and their energy unit. menuReport turns that into
 * a landscape table. A title band comes first, then a header row of day captions, one row per meal
 * that some day uses, a "每人每日" heading with four figure rows, and the signature footer. Columns
 * splits the printable width into a fixed caption column and equal day columns. tableRow makes
 * every cell of a row as tall as the tallest cell, using the line estimate from linesOf.
 */
#include "reports/MenuReport.h"

#include "base/Numbers.h"
#include "nutrition/Catalogue.h"
#include "nutrition/Meals.h"
#include "record/MasterRow.h"
#include "record/Session.h"
#include "record/WorkspaceEvaluation.h"
#include "record/Workspaces.h"
#include "reports/Messages.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

const QString kWeekTitle = QStringLiteral("一周食谱");
const QString kDayTitle = QStringLiteral("食谱");
const QString kMealCaption = QStringLiteral("餐别");
const QString kPerPerson = QStringLiteral("每人每日");

const Font kTitleFont{QStringLiteral("宋体"), 20, true};
const Font kLineFont{QStringLiteral("宋体"), 15};
const Font kHeadFont{QStringLiteral("宋体"), 15, true};
const Font kCellFont{QStringLiteral("宋体"), 14};

constexpr double kTitleHeight = 70;
constexpr double kHeadHeight = 30;
constexpr double kLineHeight = 20;  // a line of a cell at 14 pixels
constexpr double kCellPadding = 4;
constexpr double kFirstColumn = 120;

// The columns: the caption column, then one per day across the rest of `width`.
struct Columns {
    double width = 0;
    int days = 1;

    // Needs days of at least 1, which menuReport ensures. For example, a width of 1000 with 5 days
    // gives (1000 - 120) / 5 = 176 per day.
    double dayWidth() const { return (width - kFirstColumn) / days; }
    QRectF caption(double height) const { return QRectF(0, 0, kFirstColumn, height); }
    QRectF day(int d, double height) const {
        return QRectF(kFirstColumn + d * dayWidth(), 0, dayWidth(), height);
    }
};

// The lines a cell's names take in a column: each name on its own line, a long one broken
// where it does not fit (characters of about the font's size each).
int linesOf(const QStringList& names, double columnWidth) {
    // A 176-wide column leaves 168 after padding, which gives 168 / 14 = 12 characters per line.
    // The floor of 1 keeps very narrow columns from dividing by zero.
    const int perLine = std::max(1, int((columnWidth - 2 * kCellPadding) / kCellFont.pixels));
    int lines = 0;
    // At 12 characters per line, a 25-character name takes ceil(25 / 12) = 3 lines. An empty name
    // still counts as one line.
    for (const QString& n : names) lines += std::max(1, int(std::ceil(double(n.size()) / perLine)));
    return lines;
}

// A row of framed cells: its caption, then a cell per day.
Band tableRow(const Columns& columns, const QString& caption, const QList<QStringList>& cells,
              const Font& captionFont, const Font& cellFont, Qt::Alignment align) {
    // Starts at 1, so a row whose cells are all empty still gets one line of height.
    int lines = 1;
    for (const QStringList& c : cells) lines = std::max(lines, linesOf(c, columns.dayWidth()));
    // For example, 3 lines give 3 × 20 + 2 × 4 = 68 pixels.
    const double height = lines * kLineHeight + 2 * kCellPadding;
    Band band{height, {}};
    band.add(Frame{columns.caption(height), 0.8});
    band.add(Text{columns.caption(height).adjusted(kCellPadding, 0, -kCellPadding, 0), caption,
                  captionFont, Qt::AlignCenter, Qt::black, true});
    for (int d = 0; d < cells.size(); ++d) {
        const QRectF box = columns.day(d, height);
        band.add(Frame{box, 0.8});
        // The names are joined with line breaks so that each starts its own line, which is what
        // linesOf counts.
        band.add(Text{box.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding),
                      cells.at(d).join(QLatin1Char('\n')), cellFont, align, Qt::black, true});
    }
    return band;
}

}  // namespace

store::Result<MenuReportData> menuReportData(record::Session& session, const ReportFrame& frame) {
    const auto refused = [](const QString& message) {
        return store::Status::failure(store::ErrorCode::InvalidValue, message);
    };
    // In label mode there is no week to list.
    if (session.labelMode())
        return refused(messages::kNoMenuInLabelMode);
    MenuReportData data;
    data.title = kWeekTitle;
    data.documentName = documentTitleName(session);
    data.date = frame.date;
    data.signature = frame.signature;
    // Every day of the week is evaluated on its own, whichever day is on screen.
    for (int n = 0; n < record::Workspaces::kDayCount; ++n) {
        const std::optional<record::DayEvaluation> day = record::evaluateDay(session, n);
        // Days without an evaluation are dropped, so positions in data.days do not match day
        // numbers. The caption carries the day's identity instead.
        if (!day)
            continue;
        MenuDay menu;
        menu.caption = day->evaluated.caption;
        for (const store::Row& row : day->dishes) {
            const record::MasterRow dish = record::MasterRow::fromRow(row);
            // Rows whose meal text gives a negative index, and rows without a dish name, are left
            // out. Every other row adds its name in row order.
            const int meal = nutrition::mealIndex(dish.meal);
            if (meal >= 0 && !dish.dishName.isEmpty())
                menu.dishes.at(static_cast<size_t>(meal)) << dish.dishName;
        }
        const nutrition::Evaluation& e = day->evaluated.evaluation;
        namespace col = nutrition::columns;
        // When the day was not computed, the four figures stay empty and print as blank cells.
        if (e.computed) {
            menu.energy = base::numberText(e.totals.shown(col::kEnergy));
            menu.protein = base::numberText(e.totals.shown(col::kProtein));
            menu.fat = base::numberText(e.totals.shown(col::kFat));
            menu.carbohydrate = base::numberText(e.totals.shown(col::kCarbohydrate));
        }
        // The unit comes from each day's own settings. An unrecognised unit name leaves energyUnit
        // empty.
        const settings::Profile settings = session.workspaces().settings(n).read();
        if (const std::optional<nutrition::EnergyUnit> unit =
                nutrition::energyUnitFromName(settings.energyUnitName))
            menu.energyUnit = QString::fromUtf8(nutrition::energyUnitInfo(*unit).chineseName);
        data.days << menu;
    }
    if (data.days.isEmpty())
        return refused(messages::kNoMenuDays);
    // A single kept day is titled as one day's menu rather than a week's.
    if (data.days.size() == 1)
        data.title = kDayTitle;
    return data;
}

Report menuReport(const MenuReportData& data) {
    Report report;
    report.orientation = QPageLayout::Landscape;
    report.documentTitle = data.title;
    const double width = report.printableSize().width();
    // The floor of 1 keeps dayWidth finite even when there are no days.
    const Columns columns{width, std::max(1, int(data.days.size()))};

    Band title{kTitleHeight, {}};
    title.add(
        Text{QRectF(0, 4, width, 30), data.title, kTitleFont, Qt::AlignHCenter | Qt::AlignVCenter});
    // The document name and the date share one line, at the left and right ends, below the title.
    const QRectF line(0, 38, width, 24);
    title.add(Text{line, data.documentName, kLineFont, Qt::AlignLeft | Qt::AlignVCenter});
    title.add(Text{line, data.date, kLineFont, Qt::AlignRight | Qt::AlignVCenter});
    report.title = title;

    QList<QStringList> heads;
    for (const MenuDay& d : data.days) heads << QStringList{d.caption};
    report.columnHeader =
        tableRow(columns, kMealCaption, heads, kHeadFont, kHeadFont, Qt::AlignCenter);

    // Each meal gets a row in mealNames order, which is also the order of MenuDay::dishes.
    for (size_t m = 0; m < nutrition::mealNames().size(); ++m) {
        QList<QStringList> cells;
        bool any = false;
        for (const MenuDay& d : data.days) {
            cells << d.dishes.at(m);
            any = any || !d.dishes.at(m).isEmpty();
        }
        // A meal no day has (often the snack) takes no row.
        if (!any)
            continue;
        report.details << tableRow(columns, nutrition::mealNames().at(m), cells, kHeadFont,
                                   kCellFont, Qt::AlignLeft | Qt::AlignTop);
    }

    // Per person per day: the energy in each day's own unit, and the three energy sources.
    const auto figures = [&](const QString& caption, auto value) {
        QList<QStringList> cells;
        for (const MenuDay& d : data.days) cells << QStringList{value(d)};
        return tableRow(columns, caption, cells, kCellFont, kCellFont, Qt::AlignCenter);
    };
    QString energyCaption = QStringLiteral("能量");
    // The caption shows the first day's unit, if it has one.
    if (!data.days.isEmpty() && !data.days.first().energyUnit.isEmpty())
        energyCaption += QStringLiteral("(%1)").arg(data.days.first().energyUnit);
    Band perPerson{kHeadHeight, {}};
    perPerson.add(Text{QRectF(0, 6, width, kHeadHeight - 6), kPerPerson, kHeadFont,
                       Qt::AlignLeft | Qt::AlignVCenter});
    report.details << perPerson;
    // A day kept in another unit than the first says its own.
    const QString firstUnit = data.days.isEmpty() ? QString() : data.days.first().energyUnit;
    // For example, if the first day is in 千卡, a day in 千焦 with energy "7080" prints "7080 千焦". An
    // empty energy prints empty whatever its unit.
    report.details << figures(energyCaption, [&firstUnit](const MenuDay& d) {
        return d.energy.isEmpty() || d.energyUnit == firstUnit
                   ? d.energy
                   : QStringLiteral("%1 %2").arg(d.energy, d.energyUnit);
    });
    report.details << figures(QStringLiteral("蛋白质(g)"),
                              [](const MenuDay& d) { return d.protein; });
    report.details << figures(QStringLiteral("脂肪(g)"), [](const MenuDay& d) { return d.fat; });
    report.details << figures(QStringLiteral("碳水化合物(g)"),
                              [](const MenuDay& d) { return d.carbohydrate; });
    report.pageFooter = signatureFooter(data.signature, width);
    return report;
}

}  // namespace reports
