/*
 * Converts a value given for a field into the form a table stores, or refuses it with an
 * InvalidValue status. convert is the single path: a finite double for a Float field passes
 * straight through, a null input becomes a null QVariant, a bool is refused, and anything else is
 * dispatched by field type to text, number or byte conversion. storedValue and comparedValue
 * differ only in whether text must fit the field's GBK width, so a value used for comparison may
 * be longer than any stored one.
 */
#include "store/FieldValue.h"

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "store/Messages.h"

#include <QByteArray>
#include <QMetaType>

#include <cmath>
#include <limits>

namespace store {

namespace {

Status refused(const QString& message) {
    return Status::failure(ErrorCode::InvalidValue, message);
}

enum class NumberKind { NotANumber, Integral, Real };

// The number a QVariant holds, if it is one of the numeric types.
NumberKind numberOf(const QVariant& v, qint64* integral, double* real) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::SChar:
        case QMetaType::Char:
            *integral = v.toLongLong();
            return NumberKind::Integral;
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UChar: {
            const qulonglong u = v.toULongLong();
            if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
                *real = static_cast<double>(u);
                return NumberKind::Real;
            }
            *integral = static_cast<qint64>(u);
            return NumberKind::Integral;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            *real = v.toDouble();
            return NumberKind::Real;
        default:
            return NumberKind::NotANumber;
    }
}

// ASCII text needs no GBK encoding, because each ASCII character takes one GBK byte, so its length
// in characters is already its width in bytes.
bool isAscii(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool isText(const QVariant& v) {
    return v.typeId() == QMetaType::QString;
}

// The first character of the text without a GBK form.
QString firstNonGbk(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character, so a character outside the basic plane is
        // reported whole.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        if (!base::isGbkEncodable(ch))
            return ch;
        i += n;
    }
    return QString();
}

Result<QVariant> textValue(const Field& field, const QVariant& input, bool limitWidth) {
    QString text;
    qint64 integral = 0;
    double real = 0;
    if (isText(input)) {
        text = input.toString();
    } else {
        switch (numberOf(input, &integral, &real)) {
            case NumberKind::Integral:
                text = QString::number(integral);
                break;
            case NumberKind::Real:
                text = base::numberText(real);
                break;
            case NumberKind::NotANumber:
                return refused(messages::notText(field.name));
        }
    }
    // Memo fields and comparison values have no width limit.
    if (field.type == FieldType::Memo || !limitWidth)
        return QVariant(text);
    const qsizetype bytes = isAscii(text) ? text.size() : base::gbkLength(text);
    // A negative length means some character has no GBK form; the message names the first such
    // character.
    if (bytes < 0) {
        return refused(messages::characterNotStored(field.name, firstNonGbk(text)));
    }
    // The width counts bytes, so a width of 4 holds "abcd" or two double-byte characters.
    if (bytes > field.width)
        return refused(messages::tooWide(field.name, field.width));
    return QVariant(text);
}

Result<QVariant> numericValue(const Field& field, const QVariant& input) {
    qint64 integral = 0;
    double real = 0;
    NumberKind kind = numberOf(input, &integral, &real);
    // Text is parsed as a number; empty or all-blank text becomes null instead of an error.
    if (isText(input)) {
        const QString text = input.toString();
        if (text.trimmed().isEmpty())
            return QVariant();  // an emptied cell
        bool ok = false;
        real = base::parseNumber(text, &ok);
        if (!ok)
            return refused(messages::textNotNumber(field.name, text));
        kind = NumberKind::Real;
    }
    if (kind == NumberKind::NotANumber)
        return refused(messages::notNumber(field.name));

    if (field.type == FieldType::Float) {
        const double d = kind == NumberKind::Integral ? static_cast<double>(integral) : real;
        // The engine would store NaN as null; infinities are no amount either.
        if (!std::isfinite(d))
            return refused(messages::notFinite(field.name));
        return QVariant(d);
    }

    // Integer fields take the signed 32-bit range, and Word fields take 0 to 65535.
    qint64 lo = std::numeric_limits<qint32>::min();
    qint64 hi = std::numeric_limits<qint32>::max();
    if (field.type == FieldType::Word) {
        lo = 0;
        hi = 65535;
    }
    // Built only when refused: bulk writes convert tens of thousands of values.
    const auto rangeMessage = [&] { return messages::outOfRange(field.name, lo, hi); };
    if (kind == NumberKind::Real) {
        // A real value must be whole: 3.0 becomes 3, while 3.5 is refused with the range message,
        // and so is 70000 for a Word.
        if (!std::isfinite(real) || std::trunc(real) != real)
            return refused(rangeMessage());
        // The range is checked on the double before the cast, so the cast to qint64 cannot
        // overflow.
        if (real < static_cast<double>(lo) || real > static_cast<double>(hi))
            return refused(rangeMessage());
        integral = static_cast<qint64>(real);
    }
    if (integral < lo || integral > hi)
        return refused(rangeMessage());
    // Integer and Word fields both return a qint64 QVariant.
    return QVariant(integral);
}

Result<QVariant> bytesValue(const Field& field, const QVariant& input) {
    // Only a QByteArray is accepted; text given for a byte field is refused.
    if (input.typeId() != QMetaType::QByteArray) {
        return refused(messages::notBytes(field.name));
    }
    return QVariant(input.toByteArray());
}

Result<QVariant> convert(const Field& field, const QVariant& input, bool limitWidth) {
    // The common case of bulk writes (computed nutrient values) needs no further checks.
    if (field.type == FieldType::Float && input.typeId() == QMetaType::Double &&
        std::isfinite(*static_cast<const double*>(input.constData()))) {
        return input;
    }
    // Null is tested before the bool check and the type switch, so a null input is accepted for
    // every field type.
    if (isNullValue(input))
        return QVariant();
    // A bool gets its own message for every field type, and is never read as 0 or 1.
    if (input.typeId() == QMetaType::Bool) {
        return refused(messages::noTruthValue(field.name));
    }
    switch (field.type) {
        case FieldType::String:
        case FieldType::Memo:
            return textValue(field, input, limitWidth);
        case FieldType::Float:
        case FieldType::Integer:
        case FieldType::Word:
            return numericValue(field, input);
        case FieldType::Graphic:
        case FieldType::Blob:
            return bytesValue(field, input);
    }
    // Reached only for a field type outside the switch.
    return refused(messages::unknownType(field.name));
}

}  // namespace

Result<QVariant> storedValue(const Field& field, const QVariant& input) {
    return convert(field, input, true);
}

Result<QVariant> comparedValue(const Field& field, const QVariant& input) {
    return convert(field, input, false);
}

}  // namespace store
