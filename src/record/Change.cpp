#include "record/Change.h"

namespace record {

namespace {

void addUnique(QList<qint64>& to, const QList<qint64>& from) {
    for (qint64 id : from) {
        if (!to.contains(id))
            to.append(id);
    }
}

}  // namespace

void Change::merge(const Change& later) {
    if (workspace < 0)
        workspace = later.workspace;
    if (later.rewritten) {
        // Ids of earlier steps are void now; keep only where the kept rows went.
        *this =
            Change{workspace, {}, {}, {}, {}, {}, {}, true, later.detailMoved, later.masterMoved};
        return;
    }
    addUnique(detailAdded, later.detailAdded);
    addUnique(masterAdded, later.masterAdded);
    for (qint64 id : later.detailUpdated) {
        if (!detailAdded.contains(id) && !detailUpdated.contains(id))
            detailUpdated.append(id);
    }
    for (qint64 id : later.masterUpdated) {
        if (!masterAdded.contains(id) && !masterUpdated.contains(id))
            masterUpdated.append(id);
    }
    for (qint64 id : later.detailRemoved) {
        detailAdded.removeAll(id);
        detailUpdated.removeAll(id);
        addUnique(detailRemoved, {id});
    }
    for (qint64 id : later.masterRemoved) {
        masterAdded.removeAll(id);
        masterUpdated.removeAll(id);
        addUnique(masterRemoved, {id});
    }
}

}  // namespace record
