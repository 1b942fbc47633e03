/*
 * Gives the short type text of a field: a string field includes its width, as in "string 40", and
 * every other type gives just its name.
 */
#include "store/Field.h"

namespace store {

QString fieldTypeText(const Field& field) {
    switch (field.type) {
        case FieldType::String:
            return QStringLiteral("string %1").arg(field.width);
        case FieldType::Float:
            return QStringLiteral("float");
        case FieldType::Integer:
            return QStringLiteral("integer");
        case FieldType::Word:
            return QStringLiteral("word");
        case FieldType::Graphic:
            return QStringLiteral("graphic");
        case FieldType::Blob:
            return QStringLiteral("blob");
        case FieldType::Memo:
            return QStringLiteral("memo");
    }
    // Reached only for a value outside the listed enumerators, which gives empty text.
    return QString();
}

}  // namespace store
