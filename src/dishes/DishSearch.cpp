// The dish search of the dish library: marks the dishes whose names contain a text.

#include "base/Gbk.h"
#include "base/ReportFailure.h"
#include "dishes/DishFields.h"
#include "dishes/DishLibrary.h"
#include "store/Transaction.h"

#include <array>

namespace dishes {

namespace {

// The search-mark text of a dish the last search matched; every other dish gets a null mark.
const QString kMarked = QStringLiteral("*");

}  // namespace

// Reads every dish first, then rewrites the mark only of dishes whose match state changed, inside
// one transaction, so repeating a search writes nothing. Returns the matches in scan order, or
// nullopt after a reported failure.
std::optional<QList<DishEntry>> DishLibrary::markSearch(
    const QString& text, base::Prompter& prompter,
    const std::function<void(int done, int total)>& progress) {
    if (!ensureWorking(prompter))
        return std::nullopt;
    // Names compare as GBK bytes, as the library stores them.
    const QByteArray part = base::toGbkLossy(text);
    struct Seen {
        DishEntry entry;
        bool marked = false;
    };
    QList<Seen> dishes;
    static const std::array<int, 4> kRead = {fields::kDishName, fields::kDishCategory,
                                             fields::kDishTotal, fields::kDishSearchMark};
    store::Table& table = tables_.dishes.table();
    // The scan only collects into a list; updates happen afterwards, so rows are not changed
    // during the scan.
    if (base::reportFailure(table.scan(store::Filter(), kRead,
                                       [&dishes](const store::ScanRow& r) {
                                           dishes.append(
                                               {{r.rowid(), r.text(0), r.text(1), r.number(2)},
                                                r.text(3) == kMarked});
                                           return true;
                                       }),
                            prompter)) {
        return std::nullopt;
    }
    QList<DishEntry> found;
    store::Transaction tx(table);
    const int total = static_cast<int>(dishes.size());
    for (int i = 0; i < total; ++i) {
        const Seen& d = dishes.at(i);
        // An empty search text is contained in every name, so every dish matches and is marked.
        const bool matches = base::toGbkLossy(d.entry.name).contains(part);
        if (matches)
            found.append(d.entry);
        // A marked dish that no longer matches gets a null mark; an unmarked dish that matches
        // gets "*"; any other dish is left alone.
        if (matches != d.marked) {
            const store::Status s =
                table.update(d.entry.rowid, {{fields::kSearchMark, matches ? kMarked : QString()}});
            if (base::reportFailure(s, prompter))
                return std::nullopt;
        }
        // Progress counts every dish, changed or not, so it ends at total of total.
        if (progress)
            progress(i + 1, total);
    }
    if (base::reportFailure(tx.commit(), prompter))
        return std::nullopt;
    return found;
}

// Lists the dishes marked by the last markSearch by filtering on the mark cell. Closed tables give
// an empty list, and a scan failure is ignored, leaving what was gathered.
QList<DishEntry> DishLibrary::searchMatches() const {
    QList<DishEntry> out;
    if (!tables_.isOpen())
        return out;
    static const std::array<int, 3> kRead = {fields::kDishName, fields::kDishCategory,
                                             fields::kDishTotal};
    (void)tables_.dishes.table().scan(
        {{fields::kSearchMark, kMarked}}, kRead, [&out](const store::ScanRow& r) {
            out.append(DishEntry{r.rowid(), r.text(0), r.text(1), r.number(2)});
            return true;
        });
    return out;
}

}  // namespace dishes
