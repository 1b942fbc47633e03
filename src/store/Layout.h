#pragma once

#include "store/Field.h"
#include "store/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace store {

// A secondary index: kept for fast lookups; table order never depends on it.
struct Index {
    QString name;
    QStringList fields;

    bool operator==(const Index& other) const = default;
};

// A record layout: the name of the table inside its file, the fields in order and the secondary
// indexes. Field lookup by name ignores case ("y01" finds "Y01").
class Layout {
  public:
    Layout() = default;
    Layout(QString name, QList<Field> fields, QList<Index> indexes = {});

    const QString& name() const { return name_; }
    const QList<Field>& fields() const { return fields_; }
    const QList<Index>& indexes() const { return indexes_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    const Field& field(int index) const { return fields_.at(index); }
    QStringList fieldNames() const;

    // Position of a field (0-based), -1 when the layout has none of that name.
    int indexOf(const QString& fieldName) const;
    bool hasField(const QString& fieldName) const { return indexOf(fieldName) >= 0; }

    // Whether a table can be created from it: a name, at least one field, unique non-empty field
    // names, string widths within 1 ... kMaxStringWidth, indexes on existing fields.
    Status check() const;

    bool operator==(const Layout& other) const {
        return name_ == other.name_ && fields_ == other.fields_ && indexes_ == other.indexes_;
    }

    static constexpr int kMaxStringWidth = 8000;

  private:
    QString name_;
    QList<Field> fields_;
    QList<Index> indexes_;
    QHash<QString, int> lookup_;  // case-folded name -> position
};

}  // namespace store
