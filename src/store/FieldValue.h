#pragma once

#include "store/Field.h"
#include "store/Result.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// The boundary between callers' values and stored values. A null value is an invalid QVariant
// (QVariant()); stored values are QString (string, memo), double (float), qint64 (integer,
// word) and QByteArray (graphic, blob).
namespace store {

// The value to store in `field`, or why the input is refused. Text wider than the field (GBK
// bytes) or without a GBK form is refused, never cut; numbers become text for string fields;
// text that is not a number is refused for numeric fields, blank text stores null there.
Result<QVariant> storedValue(const Field& field, const QVariant& input);

// A value a filter compares `field` with: converted as for storing, but of any width (a longer
// text simply matches nothing).
Result<QVariant> comparedValue(const Field& field, const QVariant& input);

// A stored value read as text: text as it is (null apart from empty), a number as its number
// text; a null QString for null and for bytes.
QString storedText(const QVariant& stored);
// A stored value read as a number: a number as it is, text that reads as a number; nullopt for
// null and for anything else.
std::optional<double> storedNumber(const QVariant& stored);
// The bytes of a stored graphic or blob; null for anything else.
QByteArray storedBytes(const QVariant& stored);

// The other way, for writing a row back: a null QString, no number and null bytes store null.
QVariant nullableText(const QString& text);
QVariant nullableNumber(const std::optional<double>& number);
QVariant nullableBytes(const QByteArray& bytes);

// Whether a QVariant means null.
inline bool isNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

}  // namespace store
