/*
 * Builds the intake report in two steps. intakeReportData reads the session's open workspace rows
 * and a whole-day evaluation into IntakeReportData, which holds only display strings. intakeReport
 * lays that data out on landscape A4: a title band, a column header repeated on each page, one
 * band per food row, a summary band with totals and energy shares, and the signature footer.
 * Column edges are fixed pixel positions for a drawn width, and Columns scales them by the actual
 * printable width divided by drawnWidth().
 */
#include "reports/IntakeReport.h"

#include "base/Numbers.h"
#include "nutrition/Catalogue.h"
#include "nutrition/Evaluation.h"
#include "record/RecordFields.h"
#include "record/Session.h"
#include "record/WorkspaceEvaluation.h"
#include "reports/Messages.h"
#include "store/Filter.h"

namespace reports {

namespace {

const QString kFirstMeal = QStringLiteral("早餐");
const QString kSummaryTitle = QStringLiteral("汇总平均每日营养素摄入量");
const QString kTitleSuffix = QStringLiteral("营养素摄入量");
const QString kDayTotals = QStringLiteral("营养素汇总");
const QString kSummaryAverages = QStringLiteral("营养素平均值");
const std::array<QString, 3> kEnergyShareCaptions = {QStringLiteral("蛋白质供能占能量的"),
                                                     QStringLiteral("脂肪供能占能量的"),
                                                     QStringLiteral("碳水化合物供能占能量的")};
const std::array<QString, 3> kMealShareCaptions = {QStringLiteral("早餐供能占全日能量的"),
                                                   QStringLiteral("午餐供能占全日能量的"),
                                                   QStringLiteral("晚餐供能占全日能量的")};

// The width the column edges were drawn for: the printable width of a landscape A4 page (1123
// pixels) with 10 mm margins.
double drawnWidth() {
    // A throwaway report is built only to read the printable width Report computes for landscape
    // with 10 mm margins; intakeReport divides its own width by this to get the scale.
    Report page;
    page.orientation = QPageLayout::Landscape;
    page.marginsMm = QMarginsF(10, 10, 10, 10);
    return page.printableSize().width();
}
// Where the last column ends, as drawn.
constexpr double kDrawnRight = 1040;

const Font kTitleFont{QStringLiteral("宋体"), 20, true};
const Font kBaseFont{QStringLiteral("宋体"), 15, false};
const Font kBoldFont{QStringLiteral("宋体"), 15, true};
// "碳水化合物" keeps to its column.
const Font kCaptionFont{QStringLiteral("宋体"), 13, false};
const Font kUnitFont{QStringLiteral("宋体"), 13, false};
const Font kDetailFont{QStringLiteral("宋体"), 13, false};

QString cellText(const store::Row& row, const QString& field) {
    // A null field gives an empty cell; a present one goes through numberText.
    return row.isNull(field) ? QString() : base::numberText(row.number(field));
}

QString energyUnitText(const QString& name) {
    const std::optional<nutrition::EnergyUnit> unit = nutrition::energyUnitFromName(name);
    // An energy unit name that is not recognised prints as empty parentheses.
    if (!unit)
        return QStringLiteral("()");
    return QStringLiteral("(%1)").arg(
        QString::fromUtf8(nutrition::energyUnitInfo(*unit).chineseName));
}

QString weightUnitText(const QString& name) {
    // A weight unit that is not recognised is shown as grams.
    return QStringLiteral("(%1)").arg(nutrition::isKnownWeightUnit(name) ? name
                                                                         : QStringLiteral("g"));
}

// The column edges scaled to a printable width.
struct Columns {
    // The ratio of printable width to drawnWidth(); it is 1 when the report uses the drawn 10 mm
    // margins.
    double scale = 1;

    double left(int column) const { return intakeReportColumns().at(column).left * scale; }
    double width(int column) const {
        // The last column has no next edge, so it ends at kDrawnRight: zinc is 1040 − 966 = 74
        // pixels before scaling, and protein is 424 − 365 = 59.
        const double right =
            column + 1 < 13 ? intakeReportColumns().at(column + 1).left : kDrawnRight;
        return (right - intakeReportColumns().at(column).left) * scale;
    }
    QRectF box(int column, double top, double height) const {
        return QRectF(left(column), top, width(column), height);
    }
};

// A bold caption followed by its value, starting at x.
void addCaptioned(Band& band, double x, double top, const QString& caption, const QString& value) {
    // The caption width assumes each character is one pixel size wide: "蛋白质供能占能量的" has 9
    // characters, so 9 × 15 + 2 = 137. The value gets a 90-pixel box after it.
    const double captionWidth = caption.size() * kBoldFont.pixels + 2;
    band.add(Text{QRectF(x, top, captionWidth, 20), caption, kBoldFont});
    band.add(Text{QRectF(x + captionWidth, top, 90, 20), value, kBaseFont});
}

}  // namespace

const std::array<IntakeReportColumn, 13>& intakeReportColumns() {
    static const std::array<IntakeReportColumn, 13> columns = {{
        {"食物名称", "", 12},
        {"用 量", nullptr, 230},
        {"能量", nullptr, 297},
        {"蛋白质", "(g)", 365},
        {"脂肪", "(g)", 424},
        {"碳水化合物", "(g)", 490},
        {"维生素A", "(μgRE)", 560},
        {"维生素B1", "(mg)", 636},
        {"维生素B2", "(mg)", 712},
        {"维生素C", "(mg)", 784},
        {"钙", "(mg)", 843},
        {"铁", "(mg)", 904},
        {"锌", "(mg)", 966},
    }};
    return columns;
}

store::Result<IntakeReportData> intakeReportData(record::Session& session,
                                                 const ReportFrame& frame) {
    record::Workspaces& ws = session.workspaces();
    QList<store::Row> rows;
    // When no workspace is open the rows stay empty but the evaluation still runs; a failed row
    // read returns its status instead of data.
    if (ws.isOpen()) {
        store::Result<QList<store::Row>> stored = ws.detail().rows(store::Filter());
        if (!stored)
            return stored.status();
        rows = std::move(*stored);
    }
    // The evaluation always covers the whole day, whatever meal or group the screen is filtered
    // to.
    const record::WorkspaceEvaluation evaluated = record::evaluateWholeWorkspace(session);
    const nutrition::Evaluation& e = evaluated.evaluation;
    const bool summary = evaluated.kind == store::WorkspaceKind::Summary;
    const nutrition::EvaluationSettings settings =
        nutrition::readEvaluationSettings(ws.settings().read(), session.options(), session.mode());

    IntakeReportData data;
    data.title = summary ? kSummaryTitle : evaluated.caption + kTitleSuffix;
    data.documentName = documentTitleName(session);
    data.date = frame.date;
    data.signature = frame.signature;
    data.amountUnit = weightUnitText(settings.weightUnit);
    data.energyUnit = energyUnitText(settings.energyUnit);

    // Starting from 早餐, a first row of any other meal gets a separator. After that every change of
    // meal gets one; for example breakfast, breakfast, lunch marks only the third row.
    QString previousMeal = kFirstMeal;
    for (const store::Row& row : rows) {
        IntakeReportRow r;
        r.meal = row.text(record::fields::kMeal);
        r.separator = r.meal != previousMeal;
        previousMeal = r.meal;
        r.name = row.text(record::fields::kName);
        r.amount = cellText(row, record::fields::kAmount);
        for (size_t i = 0; i < kIntakeReportColumns.size(); ++i)
            r.values.at(i) = cellText(row, record::fields::nutrient(kIntakeReportColumns.at(i)));
        data.rows.append(r);
    }

    data.summaryLabel = summary ? kSummaryAverages : kDayTotals;
    // When the evaluation has no intake panels, every summary cell keeps its default value.
    for (size_t i = 0; i < kIntakeReportColumns.size(); ++i) {
        if (e.intake.panels.isEmpty())
            continue;
        const nutrition::IntakePanel& panel = e.intake.ofColumn(kIntakeReportColumns.at(i));
        data.summary.at(i) = panel.intake;
        // A hint on any single panel is enough to add the lower-bound note.
        if (!panel.intakeHint.isEmpty())
            data.summaryNote = messages::kLowerBoundNote;
    }
    for (size_t i = 0; i < 3; ++i) {
        // A share that was not computed prints empty.
        data.energyShares.at(i) =
            e.energySources.computed ? e.energySources.rows.at(i).share : QString();
        data.mealShares.at(i) =
            e.mealEnergy.computed ? e.mealEnergy.meals.at(i).shareText : QString();
    }
    return data;
}

Report intakeReport(const IntakeReportData& data) {
    Report report;
    report.orientation = QPageLayout::Landscape;
    report.documentTitle = data.title;
    const double width = report.printableSize().width();
    const Columns columns{width / drawnWidth()};
    // The rules end where the last column ends: 1040 × scale.
    const double ruleRight = columns.left(12) + columns.width(12);

    Band title;
    title.height = 62;
    // The title starts at x = 428, scaled, and runs to the right edge.
    title.add(Text{QRectF(428 * columns.scale, 2, width - 428 * columns.scale, 28), data.title,
                   kTitleFont});
    title.add(Text{QRectF(columns.left(0), 36, width / 2, 22), data.documentName, kBaseFont});
    title.add(Text{QRectF(width / 2, 36, ruleRight - width / 2, 22), data.date, kBaseFont,
                   Qt::AlignRight | Qt::AlignVCenter});
    report.title = title;

    Band header;
    header.height = 48;
    header.add(Line{QLineF(0, 1, ruleRight, 1)});
    for (int c = 0; c < 13; ++c) {
        const IntakeReportColumn& column = intakeReportColumns().at(c);
        // The amount and energy units come from the evaluation settings. The table's units for
        // columns 1 and 2 are never read, which is why they can be nullptr.
        const QString unit = c == 1   ? data.amountUnit
                             : c == 2 ? data.energyUnit
                                      : QString::fromUtf8(column.unit);
        header.add(Text{columns.box(c, 4, 20), QString::fromUtf8(column.caption), kCaptionFont});
        header.add(Text{columns.box(c, 24, 18), unit, kUnitFont});
    }
    header.add(Line{QLineF(0, 45, ruleRight, 45)});
    report.columnHeader = header;

    for (const IntakeReportRow& row : data.rows) {
        Band detail;
        // A separator row is 32 pixels tall: the dashed rule sits at 7 and the text moves down to
        // 15; an ordinary row is 20 pixels with text at 2.
        detail.height = row.separator ? 32 : 20;
        const double top = row.separator ? 15 : 2;
        if (row.separator)
            // Drawn as a rule of hyphens 1028 pixels long once; drawn as a dashed line here, so
            // that it keeps its length in every face.
            detail.add(Line{QLineF(columns.left(0), 7, columns.left(0) + 1028 * columns.scale, 7),
                            1, Qt::DashLine});
        detail.add(Text{columns.box(0, top, 17), row.name, kDetailFont});
        detail.add(Text{columns.box(1, top, 17), row.amount, kDetailFont});
        for (int i = 0; i < 11; ++i)
            detail.add(Text{columns.box(i + 2, top, 17), row.values.at(static_cast<size_t>(i)),
                            kDetailFont});
        report.details.append(detail);
    }

    Band summary;
    // The extra 24 pixels make room for the note, which is drawn at y = 88.
    summary.height = data.summaryNote.isEmpty() ? 88 : 112;
    summary.add(Line{QLineF(0, 2, ruleRight, 2)});
    summary.add(Text{columns.box(0, 6, 20), data.summaryLabel, kBoldFont});
    for (int i = 0; i < 11; ++i)
        summary.add(
            Text{columns.box(i + 2, 6, 20), data.summary.at(static_cast<size_t>(i)), kBaseFont});
    summary.add(Line{QLineF(0, 30, ruleRight, 30)});
    // The three caption columns start at column 0, x = 360 and x = 712, scaled. Energy shares sit
    // on the row at 36 and meal shares on the row at 62.
    const std::array<double, 3> lefts = {columns.left(0), 360 * columns.scale, 712 * columns.scale};
    for (size_t i = 0; i < 3; ++i) {
        addCaptioned(summary, lefts.at(i), 36, kEnergyShareCaptions.at(i), data.energyShares.at(i));
        addCaptioned(summary, lefts.at(i), 62, kMealShareCaptions.at(i), data.mealShares.at(i));
    }
    if (!data.summaryNote.isEmpty())
        summary.add(Text{QRectF(columns.left(0), 88, ruleRight - columns.left(0), 20),
                         data.summaryNote, kDetailFont});
    report.summary = summary;

    report.pageFooter = signatureFooter(data.signature, width);
    return report;
}

}  // namespace reports
