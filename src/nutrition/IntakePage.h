#pragma once

#include "nutrition/ReferenceSet.h"
#include "nutrition/ResultPages.h"
#include "nutrition/Totals.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nutrition {

// One nutrient of the intake page ("全日营养素摄入量"): a row of one of its six column blocks.
struct IntakePanel {
    int k = 0;        // record column
    int panel = 0;    // panel number (water: 0)
    int block = 0;    // column block 0 ... 5
    int row = 0;      // row 1 ... 5 of the block
    QString caption;  // "蛋白质 (g)"; energy in the workspace's unit
    QString intake;   // the total as shown ("≥0.4" when foods lack a value); empty when cleared
    QString intakeHint;  // tool tip of the intake cell: "15 种食物中 3 种有数据" for a lower bound
    QString reference;
    bool hasUpperLevel = false;  // the first block has no UL column
    QString upperLevel;
    QString nameHint;       // tool tip of the name cell
    QString nameMessage;    // what the small "*" beside the name opens; empty: no "*"
    QString referenceHint;  // tool tip of the reference cell
};

struct IntakePage {
    QString title;
    QString referenceNote;      // whose reference the page shows: "参考：女 65～ 轻体力"
    QList<IntakePanel> panels;  // all 28 nutrients, block by block and row by row

    // The panel of record column k.
    const IntakePanel& ofColumn(int k) const;
};

// The column headers of a block: name, intake, reference, and from the second block on UL.
QStringList intakeBlockHeaders(int block);

// Where a panel sits: block 5j + 1 ... 5j + 5 in block j, rows 1 to 5; water takes the third row
// of the last block, where panel 28 would be.
int intakeBlock(int panel);
int intakeRow(int panel);

// The reference cell of column k: the reference-set value as stored; "－" for water and for a
// reference that is not set (0).
QString referenceCellText(int k, const ReferenceValues& reference);

// The UL cell of column k from a record of the reference intake table: the value as stored; "－"
// for an upper level the table does not set and for nutrients without UL; empty in the first
// block (which has no UL column).
QString upperLevelCellText(int k, const ReferenceRecord& record);

// Page 0. `totals` null leaves the intake cells empty (the cleared page of an empty workspace);
// reference and UL cells are filled either way. `energyUnit` is the workspace's unit name.
IntakePage makeIntakePage(const Totals* totals, const ReferenceValues& reference,
                          const ReferenceRecord& upperLevels, const QString& energyUnit);

}  // namespace nutrition
