/*
 * Builds the daily intake page: one panel per record column, each with caption, intake, reference
 * and upper-level text and its notes, placed in a grid of six column blocks. makeIntakePage walks
 * recordColumns, derives block and row from each panel number, fills the cells through
 * referenceCellText and upperLevelCellText, adds tool tips through addNotes, then sorts the panels
 * into block-then-row order. ofColumn finds a panel by its column afterwards.
 */
#include "nutrition/IntakePage.h"

#include "base/Numbers.h"
#include "nutrition/Messages.h"

#include <QMetaType>
#include <QVariant>

#include <algorithm>

namespace nutrition {

namespace {

using namespace columns;

// Water's panel number 0 sits outside the numbered panels, which fill blocks of five rows.
constexpr int kWaterPanel = 0;
constexpr int kBlockRows = 5;
constexpr int kLastBlock = 5;
constexpr int kWaterRow = 3;

// Nutrients whose UL the page shows: vitamin A, D, B6, folate, niacin, vitamin C, E, calcium,
// phosphorus, iron, zinc, selenium, iodine, copper, manganese.
constexpr std::array<int, 15> kUpperLevels{
    {8, 28, 11, 13, 14, 15, 16, 17, 18, 22, 23, 24, 27, 25, 26}};

bool hasUpperLevel(int k) {
    return std::find(kUpperLevels.begin(), kUpperLevels.end(), k) != kUpperLevels.end();
}

int panelOf(int k) {
    return recordColumn(k).panel;
}

// A known unit name gets its own intake caption; any other name is shown as "能 量 (unit)".
QString energyCaption(const QString& unit) {
    if (const auto u = energyUnitFromName(unit)) {
        return QString::fromUtf8(energyUnitInfo(*u).intakeCaption);
    }
    return QStringLiteral("能 量 (") + unit + QLatin1Char(')');
}

// Text of a stored cell; empty for null and blank text.
QString storedText(const QVariant& v) {
    // The four numeric types all go through numberText; any other type, a null value included,
    // gives an empty text.
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return base::numberText(v.toDouble());
        // Text that parses as a number is shown in the same form as a stored number; other text is
        // kept, trimmed.
        case QMetaType::QString: {
            const QString s = v.toString().trimmed();
            bool ok = false;
            const double d = base::parseNumber(s, &ok);
            return ok ? base::numberText(d) : s;
        }
        default:
            return QString();
    }
}

// Built once and shared by the five nutrients that use it.
const QString& missingValuesHint() {
    static const QString kHint = QStringLiteral(
        "此营养素在大多数食物中尚无测定值。\n故在食物成分表中，很多食物此营养素含量为零值。");
    return kHint;
}

const QString& vitaminEUnitHint() {
    static const QString kHint = QStringLiteral("单位：mgα-TE（α生育酚当量）");
    return kHint;
}

// Columns not named here keep empty hints and messages, so their name cell shows no "*"; vitamin E
// alone sets both the name and the reference hint.
void addNotes(IntakePanel& p) {
    switch (p.k) {
        case kCarbohydrate:
            p.nameHint = QStringLiteral("碳水化合物摄入量(g)＝碳水化合物(g)－膳食纤维(g)");
            p.nameMessage = messages::kCarbohydrateIntakeNote;
            break;
        case kCholesterol:
        case kB6:
        case kB12:
        case kFolate:
        case kIodine:
            p.nameHint = missingValuesHint();
            p.nameMessage = messages::kMissingValuesNote;
            break;
        case kVitaminD:
            p.nameHint = missingValuesHint();
            p.nameMessage = messages::kVitaminDValuesNote;
            break;
        case kVitaminE:
            p.nameHint =
                vitaminEUnitHint() + QStringLiteral("\n即：以毫克(mg)为单位的α-生育酚参考摄入量");
            p.nameMessage = messages::kVitaminEUnitNote;
            p.referenceHint = vitaminEUnitHint();
            break;
        case kVitaminA:
            p.nameHint =
                QStringLiteral("1μgRE=1μg视黄醇\n      =3.33IU维生素A\n      =6μgβ-胡萝卜素");
            break;
        case kNiacin:
            p.nameHint = QStringLiteral("尼克酸");
            p.referenceHint = QStringLiteral("烟酸当量 mgNE");
            break;
        default:
            break;
    }
}

}  // namespace

// When no panel has column k this returns a static empty panel (k 0), so callers always receive a
// reference.
const IntakePanel& IntakePage::ofColumn(int k) const {
    for (const IntakePanel& p : panels) {
        if (p.k == k)
            return p;
    }
    static const IntakePanel kNone;
    return kNone;
}

QStringList intakeBlockHeaders(int block) {
    QStringList h = {QStringLiteral("营养素名称"), QStringLiteral("实际摄入量"),
                     QStringLiteral("参考摄入量")};
    // Block 0 gets no UL header, matching the empty UL cells upperLevelCellText gives there.
    if (block > 0)
        h << QStringLiteral("最高耐受量(UL)");
    return h;
}

// Example: panel 7 gives block (7 − 1) / 5 = 1 and row (6 % 5) + 1 = 2; panel 1 gives block 0, row
// 1; water gives block 5, row 3.
int intakeBlock(int panel) {
    return panel == kWaterPanel ? kLastBlock : (panel - 1) / kBlockRows;
}

int intakeRow(int panel) {
    return panel == kWaterPanel ? kWaterRow : (panel - 1) % kBlockRows + 1;
}

QString referenceCellText(int k, const ReferenceValues& reference) {
    if (k == kWater)
        return kNoEntry;
    // Reference positions count from 1, hence the r − 1 index.
    const int r = recordColumn(k).referencePosition;
    const double value = reference.at(static_cast<size_t>(r - 1));
    // A reference of 0 is one that is not set.
    if (value == 0)
        return kNoEntry;
    return base::numberText(value);
}

QString upperLevelCellText(int k, const ReferenceRecord& record) {
    // The first block has no UL column, so it gets an empty cell rather than "－".
    if (intakeBlock(panelOf(k)) == 0)
        return QString();
    if (!hasUpperLevel(k))
        return kNoEntry;
    // The UL field of the reference record is the column name followed by "(UL)".
    const QString field = QString::fromUtf8(recordColumn(k).name) + QStringLiteral("(UL)");
    const QString text = storedText(record.value(field));
    // An upper level the table does not set (or sets to 0) is shown as not set.
    if (text.isEmpty() || text == QStringLiteral("0"))
        return kNoEntry;
    return text;
}

IntakePage makeIntakePage(const Totals* totals, const ReferenceValues& reference,
                          const ReferenceRecord& upperLevels, const QString& energyUnit) {
    IntakePage page;
    page.panels.reserve(kRecordColumns);
    for (const RecordColumn& c : recordColumns()) {
        IntakePanel p;
        p.k = c.k;
        p.panel = c.panel;
        p.block = intakeBlock(c.panel);
        p.row = intakeRow(c.panel);
        // Energy's caption follows the workspace's unit; every other column uses its fixed
        // caption.
        p.caption = c.k == kEnergy ? energyCaption(energyUnit) : QString::fromUtf8(c.caption);
        // Null totals leave both the intake and its tool tip empty; the other cells are still
        // filled.
        if (totals) {
            p.intake = totals->boundText(c.k);
            p.intakeHint = totals->coverageText(c.k);
        }
        p.reference = referenceCellText(c.k, reference);
        // Follows the block, not the column list: every panel outside block 0 has a UL cell, even
        // one showing "－".
        p.hasUpperLevel = p.block > 0;
        p.upperLevel = upperLevelCellText(c.k, upperLevels);
        addNotes(p);
        page.panels << p;
    }
    // recordColumns order is not grid order; sorting by block and then row puts the panels in the
    // order the page lays them out.
    std::sort(page.panels.begin(), page.panels.end(),
              [](const IntakePanel& a, const IntakePanel& b) {
                  return a.block != b.block ? a.block < b.block : a.row < b.row;
              });
    return page;
}

}  // namespace nutrition
