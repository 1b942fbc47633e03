#pragma once

#include "base/RowChange.h"
#include "record/DetailRow.h"
#include "record/MasterRow.h"

#include <QHash>
#include <QList>

#include <optional>

namespace record {

template <typename Row>
using RowChange = base::RowChange<Row>;

// An edit that wrote every row of the workspace anew (re-sort, clear): both tables as they were
// and as they are, in table order with their row ids, and where each kept row went.
struct Rewrite {
    QList<DetailRow> detailsBefore;
    QList<MasterRow> mastersBefore;
    QList<DetailRow> detailsAfter;
    QList<MasterRow> mastersAfter;
    // Old row id -> new row id of the rows that were kept.
    QHash<qint64, qint64> detailMoved;
    QHash<qint64, qint64> masterMoved;
};

// What one record operation changed in a workspace: each row it touched before and after, so
// that the grids can show just those rows again, and the change can be undone and redone from
// this alone (DietRecord::undo, DietRecord::redo).
struct Change {
    int workspace = -1;
    // Each row once, in the order the operation first touched it.
    QList<RowChange<DetailRow>> details;
    QList<RowChange<MasterRow>> masters;
    // Set when the operation wrote the whole workspace; the lists above are empty then.
    std::optional<Rewrite> rewrite;

    bool isEmpty() const { return !rewrite && details.isEmpty() && masters.isEmpty(); }
    bool rewritten() const { return rewrite.has_value(); }
    // Only food rows were changed, none added or removed: the grids may show just these again.
    bool onlyFoodRowsUpdated() const;

    // Records a row the operation touched. A row it touched before keeps its first `before`
    // and takes the new `after`; a row it added and then removed is left out.
    void recordDetail(std::optional<DetailRow> before, std::optional<DetailRow> after);
    void recordMaster(std::optional<MasterRow> before, std::optional<MasterRow> after);
    // Adds the changes of a later step of the same operation.
    void merge(const Change& later);
    // The change that takes the workspace back: every before and after swapped.
    Change inverse() const;
};

}  // namespace record
