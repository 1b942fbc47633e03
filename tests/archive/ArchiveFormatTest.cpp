/*
 * Checks the pure helpers of the archive format: DOS time stamps, the byte names files are stored
 * under, the file names recovered from those bytes, the paths of volume files, and the text of the
 * file list. Each test feeds fixed inputs, including malformed ones, and compares with exact bytes
 * or an empty optional.
 */
#include "archive/ArchiveFormat.h"
#include "base/Gbk.h"

#include <gtest/gtest.h>

namespace {

using archive::FileListEntry;

// Tests pass only texts GBK can hold, so value() is taken without a check.
QByteArray gbk(const QString& text) {
    return base::encodeGbk(text).value();
}

TEST(ArchiveFormat, DosTimeIsLocalWithTwoSecondSteps) {
    struct Case {
        QDateTime time;
        quint32 stamp;
        QDateTime back;
    } cases[] = {
        // 2024-03-09 13:45:31: the odd second goes down to 30.
        {QDateTime(QDate(2024, 3, 9), QTime(13, 45, 31)), 0x58696DAF,
         QDateTime(QDate(2024, 3, 9), QTime(13, 45, 30))},
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0)), 0x00210000,
         QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0))},
        {QDateTime(QDate(1975, 6, 1), QTime(12, 0, 0)), 0x00210000,
         QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0))},
        {QDateTime(QDate(2200, 1, 1), QTime(12, 0, 0)), 0xFF9FBF7D,
         QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58))},
    };
    // The round trip is lossy. Odd seconds drop by one, times before 1980 clamp to 1980-01-01
    // 00:00:00, and times past the range clamp to 2107-12-31 23:59:58.
    for (const Case& c : cases) {
        EXPECT_EQ(archive::toDosTime(c.time), c.stamp) << c.time.toString().toStdString();
        EXPECT_EQ(archive::fromDosTime(c.stamp), c.back);
    }
    // A time given in UTC is stored as the local time it is.
    const QDateTime utc = QDateTime(QDate(2024, 3, 9), QTime(13, 45, 30)).toUTC();
    EXPECT_EQ(archive::toDosTime(utc), 0x58696DAFu);
    // Month 0, day 0 or 60 seconds are no time at all.
    for (quint32 bad : {0x00000000u, 0x58606DAFu, 0x5869001Eu}) {
        EXPECT_FALSE(archive::fromDosTime(bad).isValid()) << bad;
    }
}

// Only ASCII letters are lowered and '/' becomes '\'. Empty names, leading slashes, drive letters
// and characters GBK lacks give no stored name.
TEST(ArchiveFormat, StoredNamesLowerOnlyAsciiAndUseBackslashes) {
    // 镕 is E9 46 in GBK: lower-casing the bytes would turn its 'F' into 'f', another character.
    EXPECT_EQ(archive::storedName(QStringLiteral("Temp_/Nuca_M.Dat")),
              QByteArray("temp_\\nuca_m.dat"));
    EXPECT_EQ(archive::storedName(QStringLiteral("UserFile\\镕Diet.TXT")),
              gbk(QStringLiteral("userfile\\镕diet.txt")));
    // Confirms the premise: a byte-wise lowercase would alter this character.
    EXPECT_TRUE(gbk(QStringLiteral("镕")).contains('F'));
    // Names that would restore outside the program folder, or cannot be stored.
    for (const QString& bad : {QString(), QStringLiteral("/etc/passwd"), QStringLiteral("\\x.dat"),
                               QStringLiteral("C:\\x.dat"), QStringLiteral("x\u263A.dat")}) {
        EXPECT_FALSE(archive::storedName(bad).has_value()) << bad.toStdString();
    }
}

// Only the text after the last '/' or '\' is kept, so any leading folders or ".." parts vanish. An
// empty, "." or ".." last part, or an embedded NUL, gives nullopt.
TEST(ArchiveFormat, RestoredNamesAreTheLastComponent) {
    struct Case {
        QByteArray stored;
        std::optional<QString> file;
    } cases[] = {
        {"temp_\\nuca_m.dat", QStringLiteral("nuca_m.dat")},
        {"a/b\\c.dat", QStringLiteral("c.dat")},
        {"..\\..\\evil.dat", QStringLiteral("evil.dat")},
        {"/etc/evil.dat", QStringLiteral("evil.dat")},
        // 嘰 is 87 5C in GBK: its second byte is the byte of '\'.
        {gbk(QStringLiteral("temp_\\嘰.dat")), QStringLiteral("嘰.dat")},
        {"", std::nullopt},
        {"..", std::nullopt},
        {"temp_\\.", std::nullopt},
        {"a/..", std::nullopt},
        {"temp_\\", std::nullopt},
        {"\\", std::nullopt},
        {QByteArray("a\0b", 3), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(archive::restoredFileName(c.stored), c.file) << c.stored.toStdString();
    }
}

// The last extension of the file name is replaced by a three-digit, zero-padded number, or the
// number is appended when there is none. For example, 12 becomes ".012". The dot in the folder
// "a.b" is not taken as an extension.
TEST(ArchiveFormat, VolumeFilesReplaceTheExtension) {
    EXPECT_EQ(archive::volumePath(QStringLiteral("/a.b/Backup.Cys"), 1),
              QStringLiteral("/a.b/Backup.001"));
    EXPECT_EQ(archive::volumePath(QStringLiteral("/a.b/Backup"), 12),
              QStringLiteral("/a.b/Backup.012"));
    EXPECT_EQ(archive::volumePath(QStringLiteral("x.tar.Cys"), 999), QStringLiteral("x.tar.999"));
}

TEST(ArchiveFormat, FileListLinesAreSeparatedByCrLf) {
    // Each entry is a stored name, a DOS stamp and a size.
    const QList<FileListEntry> entries = {{"temp_\\nuca_m.dat", 1483304367, 30}, {"a=b.txt", 0, 0}};
    const QByteArray text = archive::fileListText(entries);
    // Each line is name, tab, stamp, '=', size; lines are joined by CRLF with none after the last.
    EXPECT_EQ(text, QByteArray("temp_\\nuca_m.dat\t1483304367=30\r\na=b.txt\t0=0"));
    // Parsing accepts the text with or without one trailing CRLF.
    for (const QByteArray& stored : {text, text + "\r\n"}) {
        const auto parsed = archive::parseFileList(stored);
        ASSERT_TRUE(parsed.has_value());
        ASSERT_EQ(parsed->size(), 2);
        EXPECT_EQ(parsed->at(1).name, QByteArray("a=b.txt"));
        EXPECT_EQ(parsed->at(0).dosTime, 1483304367u);
        EXPECT_EQ(parsed->at(0).size, 30);
    }
    // Rejected in turn: a space for the tab, '-' for '=', an empty stamp, a negative size, a bare
    // LF between lines, an empty name, a stamp above 4294967295, and an empty line from a doubled
    // CRLF.
    for (const QByteArray& bad :
         {QByteArray("x.dat 1=2"), QByteArray("x.dat\t1-2"), QByteArray("x.dat\t=2"),
          QByteArray("x.dat\t1=-2"), QByteArray("x.dat\t1=2\ny.dat\t1=2"), QByteArray("\t1=2"),
          QByteArray("x.dat\t99999999999=2"), QByteArray("x.dat\t1=2\r\n\r\n")}) {
        EXPECT_FALSE(archive::parseFileList(bad).has_value()) << bad.toStdString();
    }
}

}  // namespace
