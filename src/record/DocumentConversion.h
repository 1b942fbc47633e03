#pragma once

#include "store/Layout.h"
#include "store/Row.h"
#include "store/Table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// Reading the tables that come inside a diet-record document, and turning the rows of older
// document layouts into rows of the current ones. Document tables are never used as they are:
// their rows are read through a read-only, checked handle and written into tables this program
// creates.
namespace record::documents {

// Why a document table could not be read.
enum class MemberProblem {
    None,
    Missing,      // not in the document
    OlderFormat,  // not a table file of this engine (documents of older versions of the program)
    Damaged,      // a table file of this engine that is damaged or of another program
    WrongLayout,  // a table of this program with other fields, or with a trigger or a view
    BadValue,     // a value that does not fit its field
};

// A document table as read: its layout (one of the accepted ones) and its rows in table order.
struct MemberRows {
    MemberProblem problem = MemberProblem::None;
    QString detail;  // what the table engine said, for the message
    store::Layout layout;
    QList<store::Row> rows;
    // The table, still open, when it was opened without reading its rows (openMember).
    std::shared_ptr<store::Table> table;

    bool ok() const { return problem == MemberProblem::None; }
};

// Opens the table file read-only (the engine's defensive mode; the schema must be exactly one
// table as this program creates it) and reads its rows, when its layout is one of `accepted`.
MemberRows readMember(const QString& path, const QList<store::Layout>& accepted);
// The same without reading the rows: `table` is left open in `mode` (ReadOnly for a document
// from outside; Scratch for one this program has just written).
MemberRows openMember(const QString& path, const QList<store::Layout>& accepted,
                      store::OpenMode mode = store::OpenMode::ReadOnly);

// The message for a member that could not be read; `document` is the document's file name.
// Missing members have messages of their caller's own.
QString problemMessage(const MemberRows& member, const QString& document);

// ---- master rows ----------------------------------------------------------------------------
// The four fields a document's dish row carries into a workspace (饭菜名称, 餐别, 用量, 关联),
// from a day master or a summary master row.
const QStringList& masterFieldNames();
QVariantList masterValues(const store::Row& row);

// ---- detail rows ----------------------------------------------------------------------------
// A detail row of the current layout is taken when it names a food (BH or Name) and a meal;
// rows without are the empty rows older versions left behind.
bool takesDetailRow(const store::Row& row);
// The same from whether the row's BH, Name and 餐别 hold text.
bool takesDetailRow(bool hasCode, bool hasName, bool hasMeal);

// A row of the 27-nutrient layout: BH, Name, 用量 and Y01 ... Y27 in place, Y28 null, then
// 类别, 餐别, 关联.
QVariantList fromDetail27(const store::Row& row);

// A row of the oldest layout (BH, Name, 用量, y2 ... y23, 类别, 餐别, 关联): y2 (energy) becomes
// Y02 as a whole number, y3 ... y10 become Y03 ... Y10, y11 ... y23 become Y14 ... Y26; Y01,
// Y11 ... Y13, Y27 and Y28 are null.
QVariantList fromOldDetail(const store::Row& row);

// The dishes of converted rows that came without a dish table: one master row (饭菜名称, 餐别,
// 用量, 关联) for each link, in order of first appearance; the dish name is the link without its
// meal. Rows without a link have no dish.
QList<QVariantList> dishesOfLinks(const QList<QVariantList>& detailRows);

}  // namespace record::documents
