/*
 * Gives named, typed access to one row's values. A field name is turned into a position through
 * the shared layout, and the FieldValue helpers turn the stored value into text, a number or
 * bytes. An unknown name logs a warning and then reads as null.
 */
#include "store/Row.h"

#include "store/FieldValue.h"

#include <QtDebug>

namespace store {

Row::Row(std::shared_ptr<const Layout> layout, qint64 rowid, QVariantList values)
    : layout_(std::move(layout)), rowid_(rowid), values_(std::move(values)) {}

const Layout& Row::layout() const {
    // A default-constructed row has no layout. An empty static layout lets callers ask for its
    // name and fields without checking for null.
    static const Layout kNone;
    return layout_ ? *layout_ : kNone;
}

int Row::position(const QString& field) const {
    const int at = layout_ ? layout_->indexOf(field) : -1;
    // A misspelt field name would silently read as null; say so where it happens.
    if (at < 0)
        qWarning() << "store::Row: no field" << field << "in" << layout().name();
    return at;
}

QVariant Row::value(int index) const {
    return index >= 0 && index < values_.size() ? values_.at(index) : QVariant();
}

QVariant Row::value(const QString& field) const {
    return value(position(field));
}

bool Row::isNull(const QString& field) const {
    return isNullValue(value(field));
}

QString Row::text(const QString& field) const {
    return storedText(value(field));
}

std::optional<double> Row::optionalNumber(const QString& field) const {
    return storedNumber(value(field));
}

double Row::number(const QString& field) const {
    return optionalNumber(field).value_or(0.0);
}

QByteArray Row::bytes(const QString& field) const {
    return storedBytes(value(field));
}

}  // namespace store
