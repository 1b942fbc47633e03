// What the writer puts into an archive, byte by byte.

#include "ArchiveBytes.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "archive/Archive.h"
#include "base/Gbk.h"

#include <gtest/gtest.h>

namespace {

// Passed as fixedTime, so every member, the file list included, carries the stamp kPackStamp and
// the archive's bytes do not depend on when the test runs.
const QDateTime kPackTime(QDate(2024, 3, 9), QTime(13, 45, 31));
constexpr quint32 kPackStamp = 0x58696DAF;  // kPackTime in DOS form

// Names and titles are compared as GBK bytes, the form the writer stores them in; callers pass
// only text that has a GBK form.
QByteArray gbk(const QString& text) {
    return base::encodeGbk(text).value();
}

// Each test gets its own TempProgramFolder, and every archive goes to a.uca in it, so packOne,
// blocksOf and restoresTo all work on the same file.
class ArchiveLayout : public testing::Test {
  protected:
    // Packs one file under the given member name without file list; the archive's bytes.
    QByteArray packOne(const QByteArray& content) {
        // On disk the folder separator is a slash; the member name handed to pack uses a
        // backslash.
        const QString path = tmp.writeFile(QStringLiteral("Temp_/M.dat"), content);
        archive::PackOptions options;
        // Without the file list the archive holds exactly one member, which blocksOf relies on
        // when it expects a member count of 1.
        options.fileList = false;
        options.fixedTime = kPackTime;
        test::ScriptedPrompter prompter;
        // EXPECT rather than ASSERT because the helper returns a value; after a failed pack the
        // caller still gets whatever bytes a.uca holds.
        EXPECT_TRUE(archive::pack({{path, QStringLiteral("Temp_\\M.dat")}}, archivePath(), options,
                                  prompter));
        return tmp.readFile(QStringLiteral("a.uca"));
    }

    // Packs the content as the single member of an archive; the member's blocks.
    QList<test::Block> blocksOf(const QByteArray& content) {
        test::FieldReader r(packOne(content));
        // With no title the length is 0 and no title bytes follow, so the next field is the total
        // content size.
        EXPECT_EQ(r.i32(), 0);  // title length
        EXPECT_EQ(r.i32(), content.size());
        EXPECT_EQ(r.i32(), 1);
        // readMember is handed the name length just read and goes on from there through name,
        // stamp, marker and blocks.
        const test::ParsedMember m = test::readMember(r, r.i32());
        // The writer lower-cases the ASCII letters of the name and keeps its backslash.
        EXPECT_EQ(m.name, QByteArray("temp_\\m.dat"));
        EXPECT_EQ(m.stamp, kPackStamp);
        EXPECT_EQ(m.marker, QByteArray("EC2\0", 4));
        // A 0 where the next member would start ends the archive; atEnd then confirms that nothing
        // follows it.
        EXPECT_EQ(r.i32(), 0);
        EXPECT_TRUE(r.atEnd());
        EXPECT_FALSE(r.bad);
        return m.blocks;
    }

    QString archivePath() const { return tmp.path(QStringLiteral("a.uca")); }

    // The member temp_\m.dat comes back as out/m.dat: restore writes the bare, lower-cased file
    // name into the target folder.
    bool restoresTo(const QByteArray& content) {
        test::ScriptedPrompter prompter;
        if (!archive::restore(archivePath(), tmp.path(QStringLiteral("out")), prompter))
            return false;
        return tmp.readFile(QStringLiteral("out/m.dat")) == content;
    }

    test::TempProgramFolder tmp;
};

TEST_F(ArchiveLayout, SmallArchiveFieldByField) {
    const QByteArray first(30, 'A');
    const QString title = QStringLiteral("Nuvora 菜肴库文件");
    // The second member name uses a slash; the archive stores it with a backslash, as secondName
    // shows.
    const QList<archive::Source> sources = {
        {tmp.writeFile(QStringLiteral("Temp_/Nuca_M.dat"), first),
         QStringLiteral("Temp_\\Nuca_M.dat")},
        {tmp.writeFile(QStringLiteral("UserFile/镕Diet.TXT"), "hello"),
         QStringLiteral("UserFile/镕Diet.TXT")},
    };
    archive::PackOptions options;
    options.title = title;
    options.fixedTime = kPackTime;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(archive::pack(sources, archivePath(), options, prompter));

    // ASCII letters lower-cased, the Chinese character untouched (its GBK form holds an 'F').
    const QByteArray secondName = gbk(QStringLiteral("userfile\\镕diet.txt"));
    // Each file list line is name, tab, stamp, '=' and size; lines are joined by CRLF, with none
    // after the last.
    const QByteArray listText =
        "temp_\\nuca_m.dat\t1483304367=30\r\n" + secondName + "\t1483304367=5";

    test::FieldReader r(tmp.readFile(QStringLiteral("a.uca")));
    // The title length counts GBK bytes, not characters.
    EXPECT_EQ(r.i32(), gbk(title).size());
    EXPECT_EQ(r.take(gbk(title).size()), gbk(title));
    // The total counts the file list text as well as the 30 and 5 content bytes.
    EXPECT_EQ(r.i32(), 30 + 5 + listText.size());
    // Two members are announced, yet three are read below: the file list is not counted.
    EXPECT_EQ(r.i32(), 2);

    // The file list comes first, stored as an ordinary member named FILE:LIST.
    const test::ParsedMember list = test::readMember(r, r.i32());
    EXPECT_EQ(list.name, QByteArray("FILE:LIST"));
    EXPECT_EQ(list.stamp, kPackStamp);
    EXPECT_EQ(test::content(list.blocks), listText);

    const test::ParsedMember m1 = test::readMember(r, r.i32());
    EXPECT_EQ(m1.name, QByteArray("temp_\\nuca_m.dat"));
    EXPECT_EQ(m1.stamp, kPackStamp);
    EXPECT_EQ(m1.marker, QByteArray("EC2\0", 4));
    // 30 bytes fit in one piece, so there is a single block.
    ASSERT_EQ(m1.blocks.size(), 1);
    EXPECT_EQ(m1.blocks[0].stored, test::zlibLevel1(first));

    const test::ParsedMember m2 = test::readMember(r, r.i32());
    EXPECT_EQ(m2.name, secondName);
    EXPECT_EQ(test::content(m2.blocks), QByteArray("hello"));

    EXPECT_EQ(r.i32(), 0);
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.bad);
}

// Worked example: 40000 bytes are cut into 16384 + 16384 + 7232.
TEST_F(ArchiveLayout, MemberIsCutIntoIndependentStreamsOf16384Bytes) {
    const QByteArray content = test::textLike(40000);
    const QList<test::Block> blocks = blocksOf(content);
    ASSERT_EQ(blocks.size(), 3);
    const int pieces[] = {16384, 16384, 7232};
    qsizetype offset = 0;
    for (int i = 0; i < 3; ++i) {
        const QByteArray piece = content.mid(offset, pieces[i]);
        // A positive length marks a compressed block and equals the number of stored bytes.
        EXPECT_GT(blocks[i].length, 0);
        EXPECT_EQ(blocks[i].length, blocks[i].stored.size());
        // The same bytes as compress2 at level 1 gives for the piece alone.
        EXPECT_EQ(blocks[i].stored, test::zlibLevel1(piece)) << "block " << i;
        EXPECT_EQ(test::inflated(blocks[i].stored), piece);
        offset += pieces[i];
    }
    EXPECT_TRUE(restoresTo(content));
}

TEST_F(ArchiveLayout, IncompressiblePieceIsStoredRaw) {
    // The first piece's zlib stream would exceed 16384 bytes; the 3616 bytes left still fit.
    const QByteArray content = test::randomBytes(20000, 7);
    const QList<test::Block> blocks = blocksOf(content);
    ASSERT_EQ(blocks.size(), 2);
    // A negative length marks a raw block; the negated length is its size, here one full piece.
    EXPECT_EQ(blocks[0].length, -16384);
    EXPECT_EQ(blocks[0].stored, content.left(16384));
    // Longer than the 3616 bytes it holds, yet kept compressed: a piece is stored raw only when
    // its stream would not fit in 16384 bytes.
    EXPECT_GT(blocks[1].length, 3616);
    EXPECT_EQ(test::inflated(blocks[1].stored), content.mid(16384));
    EXPECT_TRUE(restoresTo(content));
}

TEST_F(ArchiveLayout, EmptyMemberHasNoBlocks) {
    EXPECT_TRUE(blocksOf(QByteArray()).isEmpty());
    EXPECT_TRUE(restoresTo(QByteArray()));
    // Restoring still creates the file, with no content.
    EXPECT_TRUE(QFileInfo::exists(tmp.path(QStringLiteral("out/m.dat"))));
}

}  // namespace
