/*
 * Checks the report signature helpers. checkSignature refuses text longer than 44 GBK bytes and
 * text with no GBK form. scrambleSignature turns text into a string of digit pairs that
 * unscrambleSignature turns back, and a damaged stored value reads as empty. signature and
 * storeSignature keep the scrambled value in the Options settings file, and a refused store leaves
 * the earlier value in place.
 */
#include "reports/Signature.h"

#include "TestFolders.h"
#include "base/Gbk.h"
#include "settings/Options.h"

#include <gtest/gtest.h>

namespace {

using reports::SignatureCheck;

// Each 营 takes two GBK bytes and each ASCII letter one, so 22 of the first or 44 of the second hit
// the limit exactly. Likewise 21 × 2 + 2 = 44 passes, while 21 × 2 + 3 = 45 is too long. The emoji
// case is reported as NotInGbk, not as a length problem.
TEST(Signature, TheByteLimitAndWhatCannotBeStored) {
    const struct {
        QString text;
        SignatureCheck check;
    } cases[] = {
        {QString(), SignatureCheck::Ok},
        {QString(22, QChar(u'营')), SignatureCheck::Ok},  // 44 bytes
        {QString(44, QChar(u'a')), SignatureCheck::Ok},   // 44 bytes
        {QString(23, QChar(u'营')), SignatureCheck::TooLong},
        {QString(45, QChar(u'a')), SignatureCheck::TooLong},
        {QString(21, QChar(u'营')) + QStringLiteral("ab"), SignatureCheck::Ok},
        {QString(21, QChar(u'营')) + QStringLiteral("abc"), SignatureCheck::TooLong},
        {QStringLiteral("营养科 😀"), SignatureCheck::NotInGbk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::checkSignature(c.text), c.check) << c.text.toStdString();
}

// The stored form has two characters per GBK byte plus one extra pair. For example, the
// seven-character name is 14 bytes, so (14 + 1) * 2 = 30 characters.
TEST(Signature, RoundTripsAndHidesTheText) {
    for (const QString& text :
         {QStringLiteral("某某医院营养科"), QStringLiteral("a"), QString(22, QChar(u'营')),
          QString(44, QChar(u'x')), QStringLiteral("营养师 张三 (RD)")}) {
        const QString stored = reports::scrambleSignature(text);
        EXPECT_EQ(stored.size(), (base::gbkLength(text) + 1) * 2);
        EXPECT_FALSE(stored.contains(text));
        EXPECT_EQ(reports::unscrambleSignature(stored), text);
    }
    // Equal characters do not show as equal pairs.
    const QString stored = reports::scrambleSignature(QStringLiteral("aaaa"));
    EXPECT_NE(stored.mid(0, 2), stored.mid(2, 2));
    // Empty text scrambles to an empty string rather than to the lone extra pair that the size
    // rule would give.
    EXPECT_TRUE(reports::scrambleSignature(QString()).isEmpty());
}

TEST(Signature, ADamagedValueReadsAsEmpty) {
    const QString good = reports::scrambleSignature(QStringLiteral("某某医院营养科"));
    QString oneDigit = good;
    // Toggling one character between 0 and 1 keeps the length and the character set valid, so the
    // value still looks well formed and must be rejected on its content.
    oneDigit[3] = oneDigit[3] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const QString cases[] = {
        good.left(good.size() - 1),  // odd number of digits
        good.left(good.size() - 2),  // a pair short: the check fails
        oneDigit,
        QStringLiteral("ZZ") + good.mid(2),
        QStringLiteral("00"),
        QStringLiteral("某某医院"),  // a value written by hand
        QString(100, QLatin1Char('A')),
    };
    for (const QString& stored : cases)
        EXPECT_EQ(reports::unscrambleSignature(stored), QString()) << stored.toStdString();
}

// A fresh program folder has no signature key, so the first read is empty. Storing, refusing and
// clearing then all act on the same Options file.
TEST(Signature, StoredInTheSettingsFile) {
    test::TempProgramFolder program;
    ASSERT_TRUE(program.isValid());
    settings::Options options(program.folder());
    EXPECT_EQ(reports::signature(options), QString());  // no key: no signature
    ASSERT_TRUE(reports::storeSignature(options, QStringLiteral("某某医院营养科")));
    EXPECT_EQ(reports::signature(options), QStringLiteral("某某医院营养科"));
    // What footer() returns must not show the plain characters, since the value is kept only in
    // scrambled form.
    EXPECT_FALSE(options.footer().contains(QStringLiteral("营养")));
    // A refused signature leaves the stored one.
    EXPECT_FALSE(reports::storeSignature(options, QString(23, QChar(u'营'))));
    EXPECT_EQ(reports::signature(options), QStringLiteral("某某医院营养科"));
    // Storing empty text succeeds, and signature() then returns empty again.
    ASSERT_TRUE(reports::storeSignature(options, QString()));
    EXPECT_EQ(reports::signature(options), QString());
}

}  // namespace
