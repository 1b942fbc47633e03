#pragma once

#include <QString>

namespace settings {
class Options;
}

// The signature printed at the foot of the reports (Options.ini WordDot/Footer).
//
// It is stored scrambled as hexadecimal digit pairs. The scrambling is no protection (the
// signature is printed on every page): it keeps the text from being changed by hand in the
// settings file unnoticed, and its check byte makes a damaged value read as no signature.
namespace reports {

// At most 44 GBK bytes: 22 Chinese characters or 44 single-byte characters.
constexpr int kSignatureMaxBytes = 44;

enum class SignatureCheck {
    Ok,
    TooLong,   // more than 44 GBK bytes
    NotInGbk,  // a character the GBK code page has no code for
};
SignatureCheck checkSignature(const QString& text);

// The stored form of a signature that passes checkSignature; empty text stores as empty.
QString scrambleSignature(const QString& text);
// The signature of a stored value; empty for an empty, damaged or foreign value.
QString unscrambleSignature(const QString& stored);

// The signature of the settings file, unscrambled.
QString signature(const settings::Options& options);
// Stores a signature that passes checkSignature; false when it does not or cannot be written.
bool storeSignature(settings::Options& options, const QString& text);

}  // namespace reports
