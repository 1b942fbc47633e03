#pragma once

#include <QHash>
#include <QList>

namespace record {

// What one record operation changed in a workspace, by row id, so that the grids can refresh
// just those rows and the operation can later be undone.
struct Change {
    int workspace = -1;
    QList<qint64> detailAdded;
    QList<qint64> detailUpdated;
    QList<qint64> detailRemoved;
    QList<qint64> masterAdded;
    QList<qint64> masterUpdated;
    QList<qint64> masterRemoved;
    // Every row of the workspace was written anew (re-sort, clear): the old row ids are gone.
    // The maps give the new id of each row that was kept (old id -> new id).
    bool rewritten = false;
    QHash<qint64, qint64> detailMoved;
    QHash<qint64, qint64> masterMoved;

    bool isEmpty() const {
        return !rewritten && detailAdded.isEmpty() && detailUpdated.isEmpty() &&
               detailRemoved.isEmpty() && masterAdded.isEmpty() && masterUpdated.isEmpty() &&
               masterRemoved.isEmpty();
    }
    // Adds the changes of a later step of the same operation.
    void merge(const Change& later);
};

}  // namespace record
