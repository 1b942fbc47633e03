#pragma once

#include <QString>

namespace store {

enum class FieldType {
    String,   // GBK text of at most `width` bytes
    Float,    // 8-byte IEEE double
    Integer,  // signed 32-bit
    Word,     // unsigned 16-bit
    Graphic,  // picture bytes
    Blob,     // any bytes
    Memo,     // formatted text of any length
};

// One field of a record layout. Names compare case-insensitively wherever a field is looked up;
// the spelling given here is the one the table file keeps.
struct Field {
    QString name;
    FieldType type = FieldType::String;
    int width = 0;  // GBK bytes; strings only

    bool operator==(const Field& other) const = default;
};

inline Field stringField(const QString& name, int width) {
    return {name, FieldType::String, width};
}
inline Field floatField(const QString& name) {
    return {name, FieldType::Float, 0};
}
inline Field integerField(const QString& name) {
    return {name, FieldType::Integer, 0};
}
inline Field wordField(const QString& name) {
    return {name, FieldType::Word, 0};
}
inline Field graphicField(const QString& name) {
    return {name, FieldType::Graphic, 0};
}
inline Field blobField(const QString& name) {
    return {name, FieldType::Blob, 0};
}
inline Field memoField(const QString& name) {
    return {name, FieldType::Memo, 0};
}

inline bool isBytes(FieldType type) {
    return type == FieldType::Graphic || type == FieldType::Blob;
}

}  // namespace store
