#pragma once

#include <QtGlobal>

#include <optional>

namespace base {

// One row of a table as an edit found it and left it: no `before` for a row the edit added, no
// `after` for one it removed. Row ids included: undoing a removal puts the row back under its own
// id, in its place in table order. `Row` has a `rowid`.
template <typename Row>
struct RowChange {
    std::optional<Row> before;
    std::optional<Row> after;

    qint64 rowid() const { return after ? after->rowid : before ? before->rowid : 0; }
    bool added() const { return !before && after; }
    bool removed() const { return before && !after; }
    bool operator==(const RowChange&) const = default;
};

}  // namespace base
