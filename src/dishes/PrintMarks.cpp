// The marks of the dishes whose labels are printed.

#include "base/ReportFailure.h"
#include "dishes/DishFields.h"
#include "dishes/DishLibrary.h"
#include "store/Transaction.h"

#include <QSet>

namespace dishes {

namespace {

// The value of a dish's print mark when its label is to be printed; an unmarked dish holds an
// empty string instead.
const QString kMarked = QStringLiteral("*");

}  // namespace

// Gives an empty list both when the tables are not open and when the query fails, so callers
// cannot tell either case from "no dish is marked".
QList<Dish> DishLibrary::markedDishes() const {
    if (!tables_.isOpen())
        return {};
    store::Result<QList<Dish>> rows = tables_.dishes.rows({{fields::kPrintMark, kMarked}});
    return rows ? *rows : QList<Dish>();
}

Edit DishLibrary::setPrintMarks(const QStringList& names, bool marked, base::Prompter& prompter) {
    if (!ensureWorking(prompter))
        return Edit{};
    store::Result<QList<Dish>> all = tables_.dishes.rows();
    if (base::reportFailure(all.status(), prompter))
        return Edit{};
    // A name given twice counts once, and a name that no dish has is simply never matched.
    const QSet<QString> wanted(names.begin(), names.end());
    const QString mark = marked ? kMarked : QString();
    Change change;
    store::Transaction tx(tables_.dishes.table());
    // Only dishes whose mark actually changes are written, so the returned change holds no rows
    // that stayed the same.
    for (const Dish& d : *all) {
        if (!wanted.contains(d.name) || d.printMark == mark)
            continue;
        Dish after = d;
        after.printMark = mark;
        // A failure rolls the transaction back: nothing written stays.
        if (store::Status s = write(d, after, change); !s)
            return writeFailed(s, Change(), prompter);
    }
    if (store::Status s = tx.commit(); !s)
        return writeFailed(s, Change(), prompter);
    return done(std::move(change), 0);
}

// Unmarks every marked dish in one transaction through setPrintMarks; when none is marked, it
// returns an empty change without opening the working library.
Edit DishLibrary::clearPrintMarks(base::Prompter& prompter) {
    QStringList names;
    for (const Dish& d : markedDishes()) names << d.name;
    if (names.isEmpty())
        return done(Change(), 0);
    return setPrintMarks(names, false, prompter);
}

}  // namespace dishes
