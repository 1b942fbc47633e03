// Archives split into volumes with a small size limit.

#include "ArchiveBytes.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "archive/Archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Size limit in bytes for each volume, passed as volumeLimit.
constexpr qint64 kLimit = 40000;

// The pack question carries the volume's three-digit suffix as text; readQuestion takes the plain
// number restore asks with.
QString packQuestion(const char* number) {
    return QStringLiteral("请插入第 %1 张磁盘，然后点击[确定]继续。").arg(QLatin1String(number));
}
QString readQuestion(int number) {
    return QStringLiteral("请插入第 %1 张磁盘，然后点击[确定]继续。").arg(number);
}

// The bytes closing each volume but the last: a 0 ending the data, the name length 12 and the
// twelve-byte name NEXT:DISK followed by three digits.
QByteArray nextDisk(const char* number) {
    return test::ArchiveBytes().i32(0).i32(12).bytes(QByteArray("NEXT:DISK") + number).data;
}

class ArchiveVolumes : public testing::Test {
  protected:
    void SetUp() override {
        // Random data is stored raw: seven blocks, about two per volume.
        big = test::randomBytes(100000, 11);
        sources = {
            {tmp.writeFile(QStringLiteral("Temp_/big.dat"), big), QStringLiteral("Temp_\\big.dat")},
            {tmp.writeFile(QStringLiteral("Temp_/small.dat"), "small file"),
             QStringLiteral("Temp_\\small.dat")}};
    }

    bool pack(test::ScriptedPrompter& prompter) {
        archive::PackOptions options;
        options.volumeLimit = kLimit;
        return archive::pack(sources, path(QStringLiteral("a.uca")), options, prompter);
    }

    // Three disk questions: the archive ends up as a.uca and three further volumes.
    void packAll() {
        test::ScriptedPrompter prompter;
        for (const char* n : {"001", "002", "003"})
            prompter.expectAsk(packQuestion(n), base::Prompter::Ok);
        ASSERT_TRUE(pack(prompter));
    }

    QString path(const QString& relative) const { return tmp.path(relative); }

    test::TempProgramFolder tmp;
    QByteArray big;
    QList<archive::Source> sources;
};

TEST_F(ArchiveVolumes, PackAndRestoreAcrossVolumes) {
    packAll();
    const QStringList volumes = {QStringLiteral("a.uca"), QStringLiteral("a.001"),
                                 QStringLiteral("a.002"), QStringLiteral("a.003")};
    // Sorted by name, the numbered volumes come before a.uca; no other file remains.
    EXPECT_EQ(QDir(tmp.root()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({volumes[1], volumes[2], volumes[3], volumes[0]}));
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        SCOPED_TRACE(volumes[i].toStdString());
        const QByteArray bytes = tmp.readFile(volumes[i]);
        EXPECT_LE(bytes.size(), kLimit);
        // Every volume but the first starts with the marker, every one but the last announces
        // the next.
        if (i > 0) {
            EXPECT_EQ(bytes.left(4), QByteArray("EC2\0", 4));
        }
        if (i + 1 < volumes.size()) {
            // Volume i announces volume i + 1 with three digits, so a.uca names 001.
            const QByteArray number = QByteArray::number(i + 1).rightJustified(3, '0');
            EXPECT_TRUE(bytes.endsWith(nextDisk(number.constData())));
        }
    }

    // Header and file list describe the whole files, wherever their blocks are.
    test::FieldReader header(tmp.readFile(QStringLiteral("a.uca")));
    // Skips the title length, 0 here since no title is set.
    header.take(4);
    test::ScriptedPrompter prompter;
    const auto listing = archive::list(path(QStringLiteral("a.uca")), prompter);
    ASSERT_TRUE(listing.has_value());
    ASSERT_EQ(listing->entries.size(), 2);
    EXPECT_EQ(listing->entries[0].size, 100000);
    // The total counts both files and the file list text, which is plain ASCII here, so characters
    // equal bytes.
    EXPECT_EQ(header.i32(), 100000 + 10 + listing->lines.join(QStringLiteral("\r\n")).size());
    EXPECT_EQ(header.i32(), 2);

    // Restore asks once for each further volume, by plain number.
    for (int n : {1, 2, 3}) prompter.expectAsk(readQuestion(n), base::Prompter::Ok);
    ASSERT_TRUE(
        archive::restore(path(QStringLiteral("a.uca")), path(QStringLiteral("out")), prompter));
    EXPECT_EQ(tmp.readFile(QStringLiteral("out/big.dat")), big);
    EXPECT_EQ(tmp.readFile(QStringLiteral("out/small.dat")), QByteArray("small file"));
}

TEST_F(ArchiveVolumes, VolumeIsClosedOnceItHoldsTheLimitLess16484Bytes) {
    // Where the first block of big.dat ends in an archive of one file.
    archive::PackOptions options;
    options.fixedTime = QDateTime(QDate(2024, 3, 9), QTime(13, 45, 30));
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(archive::pack(sources, path(QStringLiteral("whole.uca")), options, prompter));
    test::FieldReader r(tmp.readFile(QStringLiteral("whole.uca")));
    // The three header fields of an archive without title.
    r.take(12);
    test::readMember(r, r.i32());  // the file list
    // Skips as many bytes as the name length just read, plus the 4-byte stamp and the 4-byte
    // marker.
    r.take(r.i32() + 8);           // big.dat: name, time stamp, marker
    // The raw block's length field is negative; its negation is the number of bytes to skip.
    r.take(-r.i32());              // its first block, raw
    ASSERT_FALSE(r.bad);
    const qint64 firstBlockEnd = r.pos();

    // Answers every disk question with OK.
    struct AnswerOk : base::NonInteractivePrompter {
        Button ask(Icon, const QString&, const QString&, Buttons, Button) override {
            return Prompter::Ok;
        }
    };
    const qint64 announce = 4 + 4 + 12;  // the 0 ending the data, "NEXT:DISK001" with its length
    // With firstBlockEnd + 16484 the volume has reached limit - 16484 after the first block and is
    // closed; with one byte more it stays open for a second full block of 4 + 16384 bytes.
    for (const qint64 limit : {firstBlockEnd + 16484, firstBlockEnd + 16485}) {
        SCOPED_TRACE(limit);
        AnswerOk ok;
        options.volumeLimit = limit;
        ASSERT_TRUE(archive::pack(sources, path(QStringLiteral("a.uca")), options, ok));
        const qint64 blocks = limit == firstBlockEnd + 16484 ? 1 : 2;
        // The first volume holds its data up to the end of its last block, then the 20-byte
        // announcement.
        EXPECT_EQ(QFileInfo(path(QStringLiteral("a.uca"))).size(),
                  firstBlockEnd + (blocks - 1) * (4 + 16384) + announce);
    }
}

TEST_F(ArchiveVolumes, CancelledPackKeepsTheOldArchive) {
    tmp.writeFile(QStringLiteral("a.uca"), "old archive");
    test::ScriptedPrompter prompter;
    prompter.expectAsk(packQuestion("001"), base::Prompter::Ok)
        .expectAsk(packQuestion("002"), base::Prompter::Cancel);
    // Cancelling the second question makes the pack fail.
    EXPECT_FALSE(pack(prompter));
    EXPECT_EQ(tmp.readFile(QStringLiteral("a.uca")), QByteArray("old archive"));
    // The first volume already written is gone, and only the old archive remains.
    EXPECT_EQ(QDir(tmp.root()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("a.uca")}));
}

TEST_F(ArchiveVolumes, RestoreAsksAgainWhileTheVolumeIsMissing) {
    packAll();
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("a.002"))));
    test::ScriptedPrompter prompter;
    // OK for the first question finds a.001; after OK for the second, a.002 is still missing, so
    // the same question comes again, and Cancel ends the restore.
    prompter.expectAsk(readQuestion(1), base::Prompter::Ok)
        .expectAsk(readQuestion(2), base::Prompter::Ok)
        .expectAsk(readQuestion(2), base::Prompter::Cancel);
    EXPECT_FALSE(
        archive::restore(path(QStringLiteral("a.uca")), path(QStringLiteral("out")), prompter));
    // The failed restore leaves no target folder behind.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out"))));

    // A listing reads the volumes that are there and asks for none.
    test::ScriptedPrompter lister;
    // The same text as kReadArchive in the restore tests.
    lister.expectTell(QStringLiteral("压缩文件不完整，无法读取"));
    EXPECT_FALSE(archive::list(path(QStringLiteral("a.uca")), lister).has_value());
}

TEST_F(ArchiveVolumes, InMemoryNoFurtherVolumeCanBeFound) {
    packAll();
    const QByteArray first = tmp.readFile(QStringLiteral("a.uca"));
    test::ScriptedPrompter prompter;
    // From bytes in memory no further volume can be reached, so OK only brings the same question
    // back.
    prompter.expectAsk(readQuestion(1), base::Prompter::Ok)
        .expectAsk(readQuestion(1), base::Prompter::Cancel);
    EXPECT_FALSE(archive::restore(first, path(QStringLiteral("out")), prompter));
    base::NonInteractivePrompter nobody;
    EXPECT_FALSE(archive::verify(first, nobody));
    // The non-interactive prompter records the single question it was shown, and verify fails.
    EXPECT_EQ(nobody.shown(), QStringList({readQuestion(1)}));
}

}  // namespace
