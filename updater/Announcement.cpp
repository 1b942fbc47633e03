/*
 * Parses an update announcement made of key=value lines and checks its detached libsodium
 * crypto_sign signature. parseAnnouncement requires exactly the keys package, size, sha256 and
 * signature, each once, and collects the other three lines into signedText. signatureValid then
 * verifies the signature over exactly that text with a public key from publicKeyFromHex.
 */
#include "updater/Announcement.h"

#include "updater/Messages.h"

#include <QList>

#include <cctype>

#include <sodium.h>

namespace updater {

namespace {

std::optional<QByteArray> hexBytes(const QByteArray& hex, qsizetype bytes) {
    // Only an exact length of two hex digits per byte, with every character a hex digit, is
    // accepted, so fromHex sees only valid input.
    if (hex.size() != 2 * bytes)
        return std::nullopt;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return QByteArray::fromHex(hex);
}

// A package name must be a single file name, with no path separators, no colon and no dot entries.
bool bareFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':'));
}

}  // namespace

ParsedAnnouncement parseAnnouncement(const QByteArray& text) {
    ParsedAnnouncement out;
    Announcement a;
    bool package = false;
    bool size = false;
    bool hash = false;
    bool signature = false;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype eq = line.indexOf('=');
        // A line without '=', or one starting with it, gets an empty key; that key matches no case
        // and fails the line.
        const QByteArray key = eq > 0 ? line.left(eq).trimmed() : QByteArray();
        const QByteArray value = eq > 0 ? line.mid(eq + 1).trimmed() : QByteArray();
        bool ok = false;
        // A repeated key, an unknown key or a bad value leaves ok false. The resulting problem
        // names the 1-based line, counting blank lines.
        if (key == "signature" && !signature) {
            const std::optional<QByteArray> s = hexBytes(value, crypto_sign_BYTES);
            ok = s.has_value();
            if (ok)
                a.signature = *s;
            signature = ok;
        } else {
            if (key == "package" && !package) {
                a.package = QString::fromUtf8(value);
                ok = package = true;
            } else if (key == "size" && !size) {
                a.size = value.toLongLong(&ok);
                ok = ok && a.size >= 0;
                size = ok;
            } else if (key == "sha256" && !hash) {
                const std::optional<QByteArray> h = hexBytes(value, 32);
                ok = h.has_value();
                if (ok)
                    a.sha256 = *h;
                hash = ok;
            }
            // Accepted lines enter signedText with any CR removed and '\n' appended, in the order
            // they appear. The signature line itself is never part of the signed text.
            if (ok)
                a.signedText += line + '\n';
        }
        if (!ok) {
            out.problem = messages::announcementLine(static_cast<int>(i) + 1);
            return out;
        }
    }
    if (!package || !size || !hash || !signature) {
        out.problem = messages::kAnnouncementIncomplete;
        return out;
    }
    if (!bareFileName(a.package)) {
        out.problem = messages::kPackageNameUnsafe;
        return out;
    }
    out.announcement = a;
    return out;
}

std::optional<QByteArray> publicKeyFromHex(const QString& hex) {
    return hexBytes(hex.trimmed().toLatin1(), crypto_sign_PUBLICKEYBYTES);
}

bool signatureValid(const Announcement& announcement, const QByteArray& publicKey) {
    // sodium_init must succeed before libsodium is used, and a wrong key or signature size fails
    // without calling the verifier.
    if (sodium_init() < 0 || publicKey.size() != crypto_sign_PUBLICKEYBYTES ||
        announcement.signature.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(announcement.signature.constData()),
               reinterpret_cast<const unsigned char*>(announcement.signedText.constData()),
               static_cast<unsigned long long>(announcement.signedText.size()),
               reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

}  // namespace updater
