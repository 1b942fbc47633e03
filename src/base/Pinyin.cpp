/*
 * Finds the pinyin initials of Chinese characters from their GBK codes and matches typed initials
 * against names. A character is encoded to GBK, its two bytes are combined into one code, and the
 * code is looked up in a table of ranges, each tied to one letter. matchesInitials walks the
 * name's GBK bytes in pairs against the typed characters.
 */
#include "base/Pinyin.h"

#include "base/Gbk.h"

#include <array>

namespace base {

namespace {

struct InitialRange {
    unsigned from;
    unsigned to;
    char letter;
};

// Level-1 GB2312 characters are ordered by pinyin; these are the code ranges per initial.
constexpr std::array<InitialRange, 23> kRanges{{
    {0xB0A1, 0xB0C4, 'A'}, {0xB0C5, 0xB2C0, 'B'}, {0xB2C1, 0xB4ED, 'C'}, {0xB4EE, 0xB6E9, 'D'},
    {0xB6EA, 0xB7A1, 'E'}, {0xB7A2, 0xB8C0, 'F'}, {0xB8C1, 0xB9FD, 'G'}, {0xB9FE, 0xBBF6, 'H'},
    {0xBBF7, 0xBFA5, 'J'}, {0xBFA6, 0xC0AB, 'K'}, {0xC0AC, 0xC2E7, 'L'}, {0xC2E8, 0xC4C2, 'M'},
    {0xC4C3, 0xC5B5, 'N'}, {0xC5B6, 0xC5BD, 'O'}, {0xC5BE, 0xC6D9, 'P'}, {0xC6DA, 0xC8BA, 'Q'},
    {0xC8BB, 0xC8F5, 'R'}, {0xC8F6, 0xCBF9, 'S'}, {0xCBFA, 0xCDD9, 'T'}, {0xCDDA, 0xCEF3, 'W'},
    {0xCEF4, 0xD1B8, 'X'}, {0xD1B9, 0xD4D0, 'Y'}, {0xD4D1, 0xD7F9, 'Z'},
}};

}  // namespace

char pinyinInitial(unsigned code) {
    for (const auto& r : kRanges) {
        if (code >= r.from && code <= r.to)
            return r.letter;
    }
    return 0;
}

char pinyinInitial(QChar ch) {
    auto bytes = encodeGbk(QString(ch));
    // Characters without a GBK form, or with a one-byte form such as ASCII, have no initial.
    if (!bytes || bytes->size() != 2)
        return 0;
    const unsigned code =
        (static_cast<unsigned char>(bytes->at(0)) << 8) | static_cast<unsigned char>(bytes->at(1));
    return pinyinInitial(code);
}

bool matchesInitials(const QString& typed, const QByteArray& gbkName) {
    if (typed.isEmpty())
        return false;
    for (qsizetype k = 0; k < typed.size(); ++k) {
        const qsizetype at = 2 * k;
        // Typed text longer than the name fails; shorter typed text only has to match the name's
        // first units.
        if (at + 1 >= gbkName.size())
            return false;  // the name has no k-th unit
        // Upper-casing lets lower-case typing match, since the table holds capitals.
        const QChar t = typed.at(k).toUpper();
        if (t == QLatin1Char('?'))
            continue;
        const unsigned code = (static_cast<unsigned char>(gbkName.at(at)) << 8) |
                              static_cast<unsigned char>(gbkName.at(at + 1));
        const char letter = pinyinInitial(code);
        // A unit without an initial fails the match unless '?' was typed for it.
        if (letter == 0 || t != QLatin1Char(letter))
            return false;
    }
    return true;
}

bool matchesInitials(const QString& typed, const QString& name) {
    // The name is compared in its lossy GBK form, so a name that cannot be fully encoded is still
    // searched.
    return matchesInitials(typed, toGbkLossy(name));
}

}  // namespace base
