#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// All stored text of the program (tables, settings, archives) is GBK (code page 936).
namespace base {

// Encodes text as GBK; nullopt when a character has no GBK form.
std::optional<QByteArray> encodeGbk(const QString& text);

// Encodes text as GBK, replacing characters without a GBK form by '?' (invisible ones, such as
// U+200B, are left out).
QByteArray toGbkLossy(const QString& text);

// Decodes GBK bytes. Malformed sequences (a lone lead byte, a bad trail byte) decode to U+FFFD
// and set *ok to false.
QString fromGbk(const QByteArray& bytes, bool* ok = nullptr);
QString fromGbk(const char* data, qsizetype size, bool* ok = nullptr);

// Byte length of the text in GBK; -1 when it cannot be encoded.
qsizetype gbkLength(const QString& text);
// The same for text given as UTF-8 bytes, which must be well-formed (every character encoded in
// its shortest form, no surrogates): -1 for bytes that are not. Some well-formed texts that
// cannot be encoded in GBK anyway (characters beyond the basic plane, noncharacters) also give
// -1 without telling which it was.
qsizetype gbkLengthOfUtf8(QByteArrayView utf8);

bool isGbkEncodable(const QString& text);

}  // namespace base
