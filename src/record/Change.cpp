/*
 * Collects what one record operation did to a workspace's food and dish rows, so it can be shown,
 * undone and redone. Each step records rows through recordRow, which folds repeat touches of a row
 * into one before/after pair. merge joins a later step. Once either step rewrote the whole
 * workspace, the row lists are folded into the Rewrite snapshots, which applyRows keeps in row id
 * order. inverse swaps every before and after.
 */
#include "record/Change.h"

#include <algorithm>
#include <utility>

namespace record {

namespace {

template <typename Row>
void recordRow(QList<RowChange<Row>>& list, std::optional<Row> before, std::optional<Row> after) {
    // The id comes from after, else from before; a call with neither matches id 0.
    const qint64 id = after ? after->rowid : before ? before->rowid : 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        RowChange<Row>& known = list[i];
        if (known.rowid() != id)
            continue;
        // Only after is replaced, so the first before stays. A row added (no before) and then
        // removed (no after) ends with both empty and is dropped.
        known.after = std::move(after);
        if (!known.before && !known.after)
            list.removeAt(i);
        return;
    }
    list.append({std::move(before), std::move(after)});
}

// Takes the rows of a table (in table order, which is row id order) from one side of the edits
// to the other.
template <typename Row>
void applyRows(QList<Row>& rows, const QList<RowChange<Row>>& edits, bool forwards) {
    // lower_bound needs the rows sorted by rowid; otherwise rows are not found or are inserted out
    // of place.
    const auto byId = [](const Row& r, qint64 id) { return r.rowid < id; };
    for (const RowChange<Row>& e : edits) {
        const std::optional<Row>& from = forwards ? e.before : e.after;
        const std::optional<Row>& to = forwards ? e.after : e.before;
        // The old row is removed first and then the new one is inserted at its ordered place, so
        // an update that keeps its id returns to the same slot.
        if (from) {
            const auto at = std::lower_bound(rows.begin(), rows.end(), from->rowid, byId);
            if (at != rows.end() && at->rowid == from->rowid)
                rows.erase(at);
        }
        if (to)
            rows.insert(std::lower_bound(rows.begin(), rows.end(), to->rowid, byId), *to);
    }
}

template <typename Row>
QList<RowChange<Row>> swapped(const QList<RowChange<Row>>& edits) {
    QList<RowChange<Row>> out;
    out.reserve(edits.size());
    for (const RowChange<Row>& e : edits) out.append({e.after, e.before});
    return out;
}

QHash<qint64, qint64> inverted(const QHash<qint64, qint64>& moved) {
    QHash<qint64, qint64> out;
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) out.insert(it.value(), it.key());
    return out;
}

// Where a row went through two rewrites, one after the other.
QHash<qint64, qint64> chained(const QHash<qint64, qint64>& first,
                              const QHash<qint64, qint64>& second) {
    QHash<qint64, qint64> out;
    // Example: first {5→2} and second {2→7} give {5→7}. A row the second rewrite dropped has no
    // entry and is left out.
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        if (const auto to = second.constFind(it.value()); to != second.cend())
            out.insert(it.key(), to.value());
    }
    return out;
}

}  // namespace

bool Change::onlyFoodRowsUpdated() const {
    // A rewrite or any dish change rules this out.
    if (rewrite || !masters.isEmpty())
        return false;
    return std::all_of(details.cbegin(), details.cend(),
                       [](const RowChange<DetailRow>& d) { return d.before && d.after; });
}

void Change::recordDetail(std::optional<DetailRow> before, std::optional<DetailRow> after) {
    recordRow(details, std::move(before), std::move(after));
}

void Change::recordMaster(std::optional<MasterRow> before, std::optional<MasterRow> after) {
    recordRow(masters, std::move(before), std::move(after));
}

void Change::merge(const Change& later) {
    // A change with no workspace yet (-1) takes the later step's workspace.
    if (workspace < 0)
        workspace = later.workspace;
    if (later.rewrite) {
        Rewrite whole = *later.rewrite;
        if (rewrite) {
            // Both steps rewrote, so the earliest snapshot stays as before, the later one's is the
            // after, and the moved ids are composed.
            whole.detailsBefore = rewrite->detailsBefore;
            whole.mastersBefore = rewrite->mastersBefore;
            whole.detailMoved = chained(rewrite->detailMoved, later.rewrite->detailMoved);
            whole.masterMoved = chained(rewrite->masterMoved, later.rewrite->masterMoved);
        } else {
            // The rows as they were before this operation's earlier steps.
            applyRows(whole.detailsBefore, details, false);
            applyRows(whole.mastersBefore, masters, false);
        }
        // The row edits now live in the snapshots, which keeps the rule that the lists are empty
        // when rewrite is set.
        details.clear();
        masters.clear();
        rewrite = std::move(whole);
        return;
    }
    if (rewrite) {
        // A row step after a rewrite is replayed onto the after snapshots instead of being listed.
        applyRows(rewrite->detailsAfter, later.details, true);
        applyRows(rewrite->mastersAfter, later.masters, true);
        return;
    }
    // Going through recordDetail keeps this change's first before for each row.
    for (const RowChange<DetailRow>& d : later.details) recordDetail(d.before, d.after);
    for (const RowChange<MasterRow>& m : later.masters) recordMaster(m.before, m.after);
}

Change Change::inverse() const {
    Change back;
    back.workspace = workspace;
    back.details = swapped(details);
    back.masters = swapped(masters);
    if (rewrite) {
        // Rewrite's fields are filled in declaration order, so the after snapshots become the
        // before ones and each moved map is reversed.
        back.rewrite = Rewrite{rewrite->detailsAfter,          rewrite->mastersAfter,
                               rewrite->detailsBefore,         rewrite->mastersBefore,
                               inverted(rewrite->detailMoved), inverted(rewrite->masterMoved)};
    }
    return back;
}

}  // namespace record
