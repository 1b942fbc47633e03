#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace store {

// field = value. The value is compared as the field stores it (text for string fields, a number
// for numeric fields); a null value (QVariant()) matches null cells.
struct Condition {
    QString field;
    QVariant value;
};

// Conditions that all hold (AND). An empty filter matches every row.
using Filter = QList<Condition>;

// Field values by field name, for append and update: {{"Name", "米饭"}, {"用量", 100.0}}.
using Values = QList<QPair<QString, QVariant>>;

}  // namespace store
