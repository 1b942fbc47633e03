#include "base/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

qsizetype gbkLength(const QString& text) {
    auto bytes = encodeGbk(text);
    return bytes ? bytes->size() : -1;
}

bool isGbkEncodable(const QString& text) {
    return encodeGbk(text).has_value();
}

}  // namespace base
