#include "base/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <atomic>
#include <optional>

namespace base {

namespace {

// Length of the well-formed GBK character at p (1 or 2), or 0 when the bytes there are malformed.
int gbkCharLength(const unsigned char* p, qsizetype left) {
    const unsigned char b1 = p[0];
    if (b1 < 0x80)
        return 1;
    if (b1 == 0x80)
        return 1;  // the euro sign of code page 936
    if (b1 == 0xFF || left < 2)
        return 0;
    const unsigned char b2 = p[1];
    if (b2 < 0x40 || b2 == 0x7F || b2 == 0xFF)
        return 0;
    return 2;
}

// Opening a converter costs more than converting a name, so each thread keeps one. It is stateless:
// half a surrogate pair at the end of one text is a failure of that text, not held over for the
// next. Its error flag sticks once set (resetState() does not clear it), so after a failure the
// thread opens a new one.
// The flag is the only sign of some failures: invisible characters without a GBK form (U+200B,
// U+FEFF, the soft hyphen) are left out of the output, not replaced by '?'. A U+FEFF that starts
// the text is left out without even the flag, as if it were a byte order mark.
QByteArray encodeWithThreadEncoder(const QString& text, bool* failed) {
    thread_local std::optional<QStringEncoder> encoder;
    if (!encoder || encoder->hasError())
        encoder.emplace("GBK", QStringConverter::Flag::Stateless);
    QByteArray out = encoder->encode(text);
    *failed = encoder->hasError() || text.startsWith(QChar(0xFEFF));
    return out;
}

}  // namespace

std::optional<QByteArray> encodeGbk(const QString& text) {
    if (text.isEmpty())
        return QByteArray();
    bool failed = false;
    QByteArray out = encodeWithThreadEncoder(text, &failed);
    if (failed)
        return std::nullopt;
    return out;
}

QByteArray toGbkLossy(const QString& text) {
    bool failed = false;
    return encodeWithThreadEncoder(text, &failed);
}

QString fromGbk(const char* data, qsizetype size, bool* ok) {
    bool good = true;
    QString out;
    out.reserve(size);
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    qsizetype runStart = 0;
    auto flushRun = [&](qsizetype end) {
        if (end <= runStart)
            return;
        QStringDecoder decoder("GBK");
        out += decoder.decode(QByteArrayView(data + runStart, end - runStart));
        if (decoder.hasError())
            good = false;
    };
    while (i < size) {
        const int n = gbkCharLength(p + i, size - i);
        if (n == 0) {
            flushRun(i);
            out += QChar(QChar::ReplacementCharacter);
            good = false;
            ++i;
            runStart = i;
            continue;
        }
        i += n;
    }
    flushRun(size);
    if (ok)
        *ok = good;
    return out;
}

QString fromGbk(const QByteArray& bytes, bool* ok) {
    return fromGbk(bytes.constData(), bytes.size(), ok);
}

namespace {

constexpr qint8 kUnknown = 0;
constexpr qint8 kNoForm = -1;
constexpr qint8 kNotAlone = -2;  // left out without a failure: no length of its own

// The GBK length of each character of the basic plane, found when it is first met. GBK keeps no
// state between characters, so the lengths of a text's characters add up to the text's.
qint8 charLength(char16_t u) {
    static std::array<std::atomic<qint8>, 0x10000> lengths{};
    qint8 n = lengths[u].load(std::memory_order_relaxed);
    if (n == kUnknown) {
        const std::optional<QByteArray> bytes = encodeGbk(QString(QChar(u)));
        n = !bytes ? kNoForm : bytes->isEmpty() ? kNotAlone : qint8(bytes->size());
        lengths[u].store(n, std::memory_order_relaxed);
    }
    return n;
}

qsizetype encodedLength(const QString& text) {
    const std::optional<QByteArray> bytes = encodeGbk(text);
    return bytes ? bytes->size() : -1;
}

}  // namespace

qsizetype gbkLength(const QString& text) {
    // Width checks run for every text written to a table: the length of each character is
    // looked up. Surrogates and U+FEFF (left out at the start of a text) take the encoder.
    qsizetype total = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            ++total;
            continue;
        }
        if (c.isSurrogate() || u == 0xFEFF)
            return encodedLength(text);
        const qint8 n = charLength(u);
        if (n == kNotAlone)
            return encodedLength(text);
        if (n == kNoForm)
            return -1;
        total += n;
    }
    return total;
}

qsizetype gbkLengthOfUtf8(QByteArrayView utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype size = utf8.size();
    qsizetype total = 0;
    for (qsizetype i = 0; i < size;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++total;
            ++i;
            continue;
        }
        // Two or three bytes: the basic plane. Four bytes (beyond it) have no GBK form.
        char32_t u = 0;
        if (b >= 0xC2 && b <= 0xDF && i + 1 < size && (p[i + 1] & 0xC0) == 0x80) {
            u = (char32_t(b & 0x1F) << 6) | (p[i + 1] & 0x3F);
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF && i + 2 < size && (p[i + 1] & 0xC0) == 0x80 &&
                   (p[i + 2] & 0xC0) == 0x80) {
            u = (char32_t(b & 0x0F) << 12) | (char32_t(p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            i += 3;
            if (u < 0x800 || QChar::isSurrogate(u))
                return -1;  // not the shortest form, or half a pair
        } else {
            return -1;
        }
        if (u == 0xFEFF || QChar::isNonCharacter(u))
            return -1;
        const qint8 n = charLength(char16_t(u));
        if (n < 0)
            return -1;
        total += n;
    }
    return total;
}

bool isGbkEncodable(const QString& text) {
    return encodeGbk(text).has_value();
}

}  // namespace base
