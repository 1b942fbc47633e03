/*
 * Checks, scrambles and unscrambles the signature kept in the settings. Text is encoded to GBK,
 * and each byte is XORed with a key built from the previous stored byte plus a fixed step. A check
 * byte made from the byte sum is appended, and the result is written as upper-case hex.
 * Unscrambling runs the same chain backwards and rejects any value whose digits, check byte,
 * length or GBK encoding do not hold.
 */
#include "reports/Signature.h"

#include "base/Gbk.h"
#include "settings/Options.h"

namespace reports {

namespace {

// Each byte is mixed with the one stored before it, so that equal characters do not show as
// equal digit pairs; the last pair checks the whole.
constexpr unsigned char kStart = 0xA7;
constexpr unsigned char kStep = 0x3D;
constexpr unsigned char kCheck = 0x5C;

}  // namespace

SignatureCheck checkSignature(const QString& text) {
    const std::optional<QByteArray> bytes = base::encodeGbk(text);
    if (!bytes)
        return SignatureCheck::NotInGbk;
    // The limit counts GBK bytes, not characters.
    return bytes->size() > kSignatureMaxBytes ? SignatureCheck::TooLong : SignatureCheck::Ok;
}

QString scrambleSignature(const QString& text) {
    const std::optional<QByteArray> bytes = base::encodeGbk(text);
    // Empty text and text with no GBK encoding both store as an empty value.
    if (!bytes || bytes->isEmpty())
        return {};
    QByteArray out;
    unsigned char previous = kStart;
    unsigned char sum = 0;
    for (const char c : *bytes) {
        const auto b = static_cast<unsigned char>(c);
        const auto stored = static_cast<unsigned char>(b ^ previous);
        out.append(static_cast<char>(stored));
        // The next key comes from the stored byte, not the plain one, so unscrambling can rebuild
        // it from the stored data alone.
        previous = static_cast<unsigned char>(stored + kStep);
        sum = static_cast<unsigned char>(sum + b);
    }
    out.append(static_cast<char>(sum ^ kCheck));
    // Hex doubles the length: the 44-byte limit plus the check byte gives at most 90 digits.
    return QString::fromLatin1(out.toHex().toUpper());
}

QString unscrambleSignature(const QString& stored) {
    const QString digits = stored.trimmed();
    // An odd number of digits cannot make whole bytes.
    if (digits.isEmpty() || digits.size() % 2 != 0)
        return {};
    for (const QChar c : digits) {
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F)
            return {};
    }
    const QByteArray raw = QByteArray::fromHex(digits.toLatin1());
    // At least one signature byte and the check byte are needed.
    if (raw.size() < 2)
        return {};
    QByteArray bytes;
    unsigned char previous = kStart;
    unsigned char sum = 0;
    // The last byte is the check byte and is left out of the decoding.
    for (qsizetype i = 0; i + 1 < raw.size(); ++i) {
        const auto stored = static_cast<unsigned char>(raw.at(i));
        const auto b = static_cast<unsigned char>(stored ^ previous);
        bytes.append(static_cast<char>(b));
        previous = static_cast<unsigned char>(stored + kStep);
        sum = static_cast<unsigned char>(sum + b);
    }
    // A failed check, or more bytes than the limit, makes the value read as no signature.
    if (static_cast<unsigned char>(raw.back()) != static_cast<unsigned char>(sum ^ kCheck) ||
        bytes.size() > kSignatureMaxBytes)
        return {};
    bool ok = false;
    const QString text = base::fromGbk(bytes, &ok);
    // Bytes that do not decode as GBK also give an empty signature.
    return ok ? text : QString();
}

QString signature(const settings::Options& options) {
    return unscrambleSignature(options.footer());
}

bool storeSignature(settings::Options& options, const QString& text) {
    if (checkSignature(text) != SignatureCheck::Ok)
        return false;
    return options.setFooter(scrambleSignature(text));
}

}  // namespace reports
