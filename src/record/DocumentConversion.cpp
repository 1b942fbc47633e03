/*
 * Opens and reads the table files that make up a record document, sorting each failure into a
 * MemberProblem for which problemMessage builds the text, given the document's name. openMember
 * opens a table and keeps it only when its layout matches an accepted one by name and fields.
 * readMember then reads all rows and lets the table go. The remaining functions turn stored rows
 * into value lists: dish fields in a fixed order, detail rows of the 27-nutrient and older layouts
 * in the 34-field detail order, and dish rows rebuilt from the links of detail rows.
 */
#include "record/DocumentConversion.h"

#include "base/Numbers.h"
#include "record/Meals.h"
#include "record/Messages.h"
#include "record/RecordFields.h"
#include "store/Messages.h"
#include "store/Table.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace record::documents {

namespace {

// Code, name and amount, 28 nutrients, then group, meal and link: 3 + 28 + 3 = 34 values per
// detail row.
constexpr int kDetailFields = 34;

// An SQLite file starts with these 16 bytes; table files of older versions do not.
bool looksLikeOurEngine(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true;  // unreadable: reported by the engine's own message
    const QByteArray head = f.read(16);
    // An empty file also counts as the engine's, so a NotATable on it is reported as Damaged
    // rather than OlderFormat.
    return head.isEmpty() || head == QByteArrayView("SQLite format 3\0", 16);
}

QVariant at(const store::Row& row, const QString& field) {
    return row.value(field);
}

}  // namespace

MemberRows readMember(const QString& path, const QList<store::Layout>& accepted) {
    MemberRows member = openMember(path, accepted);
    if (!member.ok())
        return member;
    store::Result<QList<store::Row>> rows = member.table->rows();
    // Only the rows are kept: this member's reference to the table is dropped as soon as they are
    // read.
    member.table.reset();
    if (!rows) {
        member.problem = MemberProblem::Damaged;
        member.detail = rows.message();
        return member;
    }
    member.rows = std::move(*rows);
    return member;
}

MemberRows openMember(const QString& path, const QList<store::Layout>& accepted,
                      store::OpenMode mode) {
    MemberRows member;
    // A path that is not a regular file, such as an absent path or a directory, is Missing with no
    // detail, and problemMessage gives no text for it.
    if (!QFileInfo(path).isFile()) {
        member.problem = MemberProblem::Missing;
        return member;
    }
    auto table = std::make_shared<store::Table>();
    if (store::Status s = table->open(path, mode); !s) {
        member.detail = s.message();
        switch (s.code()) {
            case store::ErrorCode::NotFound:
                member.problem = MemberProblem::Missing;
                break;
            case store::ErrorCode::WrongLayout:
                member.problem = MemberProblem::WrongLayout;
                break;
            case store::ErrorCode::NotATable:
                // NotATable is split by the file's first bytes: an SQLite head means a damaged
                // file, any other head a table file of an older version.
                member.problem =
                    looksLikeOurEngine(path) ? MemberProblem::Damaged : MemberProblem::OlderFormat;
                break;
            default:
                member.problem = MemberProblem::Damaged;
                break;
        }
        return member;
    }
    const store::Layout* match = nullptr;
    // The loop does not stop at a match, so when several accepted layouts match, the last one in
    // `accepted` is used.
    for (const store::Layout& l : accepted) {
        if (l.name() == table->layout().name() && l.fields() == table->layout().fields())
            match = &l;
    }
    if (!match) {
        member.problem = MemberProblem::WrongLayout;
        member.detail = store::messages::wrongLayout(QFileInfo(path).fileName(),
                                                     store::messages::kMissingFieldsWhy);
        return member;
    }
    member.layout = *match;
    member.table = std::move(table);
    return member;
}

QString problemMessage(const MemberRows& member, const QString& document) {
    switch (member.problem) {
        // These two problems give an empty QString.
        case MemberProblem::None:
        case MemberProblem::Missing:
            break;
        case MemberProblem::OlderFormat:
            return messages::olderFormat(document);
        case MemberProblem::Damaged:
            return messages::documentDamaged(document, member.detail);
        case MemberProblem::WrongLayout:
            return messages::documentTablesWrong(document, member.detail);
        case MemberProblem::BadValue:
            return messages::documentDataWrong(document, member.detail);
    }
    return QString();
}

const QStringList& masterFieldNames() {
    static const QStringList kNames = {fields::kDishName, fields::kMeal, fields::kAmount,
                                       fields::kLink};
    return kNames;
}

QVariantList masterValues(const store::Row& row) {
    QVariantList values;
    // The values follow masterFieldNames: dish name, meal, amount, link.
    for (const QString& field : masterFieldNames()) values << at(row, field);
    return values;
}

bool takesDetailRow(const store::Row& row) {
    return takesDetailRow(!row.text(fields::kCode).isEmpty(), !row.text(fields::kName).isEmpty(),
                          !row.text(fields::kMeal).isEmpty());
}

bool takesDetailRow(bool hasCode, bool hasName, bool hasMeal) {
    // A row needs a code or a name, and a meal: a named row without meal, or a row with only a
    // meal, is not taken.
    return (hasCode || hasName) && hasMeal;
}

QVariantList fromDetail27(const store::Row& row) {
    QVariantList values;
    values.reserve(kDetailFields);
    values << at(row, fields::kCode) << at(row, fields::kName) << at(row, fields::kAmount);
    // The 27 stored nutrients fill the first 27 nutrient slots in order.
    for (int k = 1; k <= 27; ++k) values << at(row, fields::nutrient(k));
    values << QVariant();  // Y28
    values << at(row, fields::kGroup) << at(row, fields::kMeal) << at(row, fields::kLink);
    return values;
}

QVariantList fromOldDetail(const store::Row& row) {
    // All 34 values start null, so whatever the old layout does not supply stays null.
    QVariantList values(kDetailFields);
    values[fields::kDetailCode] = at(row, fields::kCode);
    values[fields::kDetailName] = at(row, fields::kName);
    values[fields::kDetailAmount] = at(row, fields::kAmount);
    auto nutrient = [&values](int k) -> QVariant& {
        return values[fields::kDetailFirstNutrient + k - 1];
    };
    // Energy was kept with decimals; the record keeps whole numbers.
    if (const std::optional<double> energy = row.optionalNumber(QStringLiteral("y2")))
        nutrient(2) = base::roundHalfEven(*energy, 0);
    // Nutrients 3 to 10 keep their positions; y1 is never read, and without a y2 value nutrient 2
    // stays null.
    for (int k = 3; k <= 10; ++k) nutrient(k) = at(row, QStringLiteral("y%1").arg(k));
    // Shifted by three: y11 goes to nutrient 14 and y23 to nutrient 26, so nutrients 11 to 13, 27
    // and 28 stay null.
    for (int k = 11; k <= 23; ++k) nutrient(k + 3) = at(row, QStringLiteral("y%1").arg(k));
    values[fields::kDetailGroup] = at(row, fields::kGroup);
    values[fields::kDetailMeal] = at(row, fields::kMeal);
    values[fields::kDetailLink] = at(row, fields::kLink);
    return values;
}

QList<QVariantList> dishesOfLinks(const QList<QVariantList>& detailRows) {
    QList<QVariantList> dishes;
    QSet<QString> seen;
    for (const QVariantList& d : detailRows) {
        const QString link = d.value(fields::kDetailLink).toString();
        // Each distinct non-empty link gives one dish, in the order its first food row appears.
        if (link.isEmpty() || seen.contains(link))
            continue;
        seen.insert(link);
        const QString meal = d.value(fields::kDetailMeal).toString();
        const QString name =
            !meal.isEmpty() && link.startsWith(meal) ? link.mid(meal.size()) : link;
        // A dish row in the masterFieldNames order: an empty meal becomes null, and the amount is
        // always null.
        dishes << QVariantList{name, meal.isEmpty() ? QVariant() : QVariant(meal), QVariant(),
                               link};
    }
    return dishes;
}

}  // namespace record::documents
