// Packing and restoring real files, listing, and archives that are damaged or hostile.

#include "ArchiveBytes.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "archive/Archive.h"
#include "archive/ArchiveFormat.h"
#include "base/Gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>

namespace {

using test::ArchiveBytes;

// The texts the code under test tells the prompter; each case names the one it expects through
// expectTell.
const QString kReadFile = QStringLiteral("无法读取要打包的文件");
const QString kWriteFile = QStringLiteral("无法写入从压缩文件中取出的文件");
const QString kOpenArchive = QStringLiteral("无法打开压缩文件");
const QString kReadArchive = QStringLiteral("压缩文件不完整，无法读取");
const QString kWriteArchive = QStringLiteral("无法写入压缩文件");
const QString kInvalid = QStringLiteral("压缩文件格式无效");
const QString kDuplicate = QStringLiteral("压缩文件中有重名的文件");
const QString kNothing = QStringLiteral("没有要打包的文件");
const QString kCompression = QStringLiteral("压缩数据错误");

QByteArray gbk(const QString& text) {
    return base::encodeGbk(text).value();
}

// Hidden entries are included so that a temporary file left behind by a pack or restore shows up,
// and sorting by name lets whole lists be compared in order.
QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The file is opened first because setFileTime works on an open file; an ASSERT failing here ends
// only this helper, not the calling test.
void setTime(const QString& path, const QDateTime& time) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

class ArchiveFiles : public testing::Test {
  protected:
    // 40000 bytes of text-like content make three blocks; the 5000 random bytes fit in one piece
    // and make one block.
    void SetUp() override {
        nucaM = test::textLike(40000);
        diet = test::randomBytes(5000, 3);
        sources = {
            {tmp.writeFile(QStringLiteral("Temp_/Nuca_M.dat"), nucaM),
             QStringLiteral("Temp_\\Nuca_M.dat")},
            {tmp.writeFile(QStringLiteral("UserFile/张三.Uca"), diet),
             QStringLiteral("UserFile\\张三.Uca")},
        };
        // Both times have odd seconds, so the tests can see that restored times come from the
        // stored DOS stamps, which lose the odd second.
        setTime(sources[0].path, QDateTime(QDate(2023, 5, 17), QTime(14, 32, 47)));
        setTime(sources[1].path, QDateTime(QDate(2021, 1, 2), QTime(3, 4, 5)));
    }

    // No fixedTime is set, so each member takes the modification time its file was given in SetUp.
    bool packTo(const QString& target, bool fileList = true) {
        archive::PackOptions options;
        options.title = QStringLiteral("菜肴库");
        options.fileList = fileList;
        test::ScriptedPrompter prompter;
        return archive::pack(sources, target, options, prompter);
    }

    QString path(const QString& relative) const { return tmp.path(relative); }

    test::TempProgramFolder tmp;
    QByteArray nucaM;
    QByteArray diet;
    QList<archive::Source> sources;
};

TEST_F(ArchiveFiles, RestoreWritesBareNamesWithTheirTimeStamps) {
    // Each call of the progress callback is recorded as a pair of bytes done and total.
    QList<std::pair<qint64, qint64>> packSteps;
    test::ScriptedPrompter prompter;
    // Default options: file list on, no title, stamps taken from the files.
    archive::PackOptions options;
    ASSERT_TRUE(archive::pack(sources, path(QStringLiteral("a.uca")), options, prompter,
                              [&](qint64 done, qint64 total) {
                                  packSteps.append({done, total});
                              }));

    QList<std::pair<qint64, qint64>> restoreSteps;
    const QString out = path(QStringLiteral("Temp_/new/out"));  // made on the way
    ASSERT_TRUE(archive::restore(path(QStringLiteral("a.uca")), out, prompter,
                                 [&](qint64 done, qint64 total) {
                                     restoreSteps.append({done, total});
                                 }));

    // Folder parts are dropped and the names come out lower-cased, as stored in the archive.
    EXPECT_EQ(entriesOf(out),
              QStringList({QStringLiteral("nuca_m.dat"), QStringLiteral("张三.uca")}));
    EXPECT_EQ(tmp.readFile(QStringLiteral("Temp_/new/out/nuca_m.dat")), nucaM);
    EXPECT_EQ(tmp.readFile(QStringLiteral("Temp_/new/out/张三.uca")), diet);
    // The stored DOS stamps, in local time, to 2 seconds.
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/nuca_m.dat")).lastModified(),
              QDateTime(QDate(2023, 5, 17), QTime(14, 32, 46)));
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/张三.uca")).lastModified(),
              QDateTime(QDate(2021, 1, 2), QTime(3, 4, 4)));

    // Progress between blocks: file list, 3 blocks, 1 block; it ends at the header's total.
    for (const auto* steps : {&packSteps, &restoreSteps}) {
        ASSERT_EQ(steps->size(), 5);
        for (qsizetype i = 1; i < steps->size(); ++i)
            EXPECT_GT(steps->at(i).first, steps->at(i - 1).first);
        EXPECT_EQ(steps->last().first, steps->last().second);
    }
    // Pack and restore agree on the final pair, both ending at the total in the header.
    EXPECT_EQ(packSteps.last(), restoreSteps.last());
    // More than the 45000 content bytes, because the file list text is counted in the total too.
    EXPECT_GT(packSteps.last().second, 45000);
}

TEST_F(ArchiveFiles, ListGivesTitleAndFileList) {
    ASSERT_TRUE(packTo(path(QStringLiteral("a.uca"))));
    // The second archive has the same members and title but no file list.
    ASSERT_TRUE(packTo(path(QStringLiteral("nolist.uca")), false));
    test::ScriptedPrompter prompter;

    const auto listing = archive::list(path(QStringLiteral("a.uca")), prompter);
    ASSERT_TRUE(listing.has_value());
    EXPECT_EQ(listing->title, QStringLiteral("菜肴库"));
    // The lines are the file list text split at CRLF and decoded from GBK, with the stored
    // lower-case names.
    EXPECT_EQ(listing->lines, QStringList({QStringLiteral("temp_\\nuca_m.dat\t1454470167=40000"),
                                           QStringLiteral("userfile\\张三.uca\t1377966210=5000")}));
    // Each entry is one parsed line: name, DOS time and size.
    ASSERT_EQ(listing->entries.size(), 2);
    EXPECT_EQ(listing->entries[1].name, QStringLiteral("userfile\\张三.uca"));
    // The file's time 3:04:05 comes back as 3:04:04.
    EXPECT_EQ(archive::fromDosTime(listing->entries[1].dosTime),
              QDateTime(QDate(2021, 1, 2), QTime(3, 4, 4)));
    EXPECT_EQ(listing->entries[1].size, 5000);

    // From memory: the same.
    const auto fromBytes = archive::list(tmp.readFile(QStringLiteral("a.uca")), prompter);
    ASSERT_TRUE(fromBytes.has_value());
    EXPECT_EQ(fromBytes->lines, listing->lines);

    // Without a file list the listing holds the title alone; the members themselves are not turned
    // into lines or entries.
    const auto titleOnly = archive::list(path(QStringLiteral("nolist.uca")), prompter);
    ASSERT_TRUE(titleOnly.has_value());
    EXPECT_EQ(titleOnly->title, QStringLiteral("菜肴库"));
    EXPECT_TRUE(titleOnly->lines.isEmpty());
    EXPECT_TRUE(titleOnly->entries.isEmpty());

    // A missing archive: nothing, and no message.
    EXPECT_FALSE(archive::list(path(QStringLiteral("missing.uca")), prompter).has_value());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ArchiveFiles, ListOfDamagedArchivesFails) {
    ASSERT_TRUE(packTo(path(QStringLiteral("a.uca"))));
    const QByteArray whole = tmp.readFile(QStringLiteral("a.uca"));
    struct Case {
        const char* what;
        QByteArray bytes;
        // The first case separates name and stamp by a space instead of a tab. A sound archive cut
        // short anywhere, even by just its final 0, gives kReadArchive, while one byte too many
        // gives kInvalid. Sixteen zeros read as a header with no title, size 0 and no members plus
        // the terminator, 4 + 4 + 4 + 4 bytes, and are still rejected as holding nothing.
        QString message;
    } cases[] = {
        {"file list that does not parse",
         ArchiveBytes()
             .header("t", 10, 1)
             .member("FILE:LIST")
             .zblock("x 1=5")
             .end()
             .member("x")
             .zblock("hello")
             .end()
             .end()
             .data,
         kInvalid},
        {"truncated in the header", whole.left(6), kReadArchive},
        // The file list is whole; the members after it are not.
        {"truncated in the last member", whole.left(whole.size() - 100), kReadArchive},
        {"without its terminator", whole.chopped(4), kReadArchive},
        {"followed by more bytes", whole + QByteArray(1, '\0'), kInvalid},
        {"zeros", QByteArray(4096, '\0'), kInvalid},
        {"as many zeros as the smallest archive", QByteArray(16, '\0'), kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = tmp.writeFile(QStringLiteral("bad.uca"), c.bytes);
        test::ScriptedPrompter prompter;
        // Two messages, because each case is listed twice, once from the file and once from its
        // bytes.
        prompter.expectTell(c.message).expectTell(c.message);
        EXPECT_FALSE(archive::list(file, prompter).has_value());
        EXPECT_FALSE(archive::list(c.bytes, prompter).has_value());
    }
    test::ScriptedPrompter prompter;
    prompter.expectTell(kOpenArchive);
    // A folder exists but cannot be opened as an archive, which, unlike a missing file, is told.
    EXPECT_FALSE(archive::list(path(QStringLiteral("Temp_")), prompter).has_value());  // a folder
}

TEST_F(ArchiveFiles, RestoresFromMemory) {
    ASSERT_TRUE(packTo(path(QStringLiteral("a.uca"))));
    const QByteArray bytes = tmp.readFile(QStringLiteral("a.uca"));
    test::ScriptedPrompter prompter;
    // verify checks the archive's bytes and writes no file.
    EXPECT_TRUE(archive::verify(bytes, prompter));
    ASSERT_TRUE(archive::restore(bytes, path(QStringLiteral("out")), prompter));
    EXPECT_EQ(tmp.readFile(QStringLiteral("out/nuca_m.dat")), nucaM);
    EXPECT_EQ(tmp.readFile(QStringLiteral("out/张三.uca")), diet);
    // Two entries only: the file list member is not written out as a file.
    EXPECT_EQ(entriesOf(path(QStringLiteral("out"))).size(), 2);
}

TEST_F(ArchiveFiles, RestoreOverwritesAFileOfTheSameNameInAnyCase) {
    ASSERT_TRUE(packTo(path(QStringLiteral("a.uca"))));
    // Same name as a member, in another case.
    tmp.writeFile(QStringLiteral("out/Nuca_M.dat"), "old");
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(
        archive::restore(path(QStringLiteral("a.uca")), path(QStringLiteral("out")), prompter));
    // The file keeps the case of the name it already had; only its content is replaced.
    EXPECT_EQ(entriesOf(path(QStringLiteral("out"))),
              QStringList({QStringLiteral("Nuca_M.dat"), QStringLiteral("张三.uca")}));
    EXPECT_EQ(tmp.readFile(QStringLiteral("out/Nuca_M.dat")), nucaM);
}

TEST_F(ArchiveFiles, RestoreReplacesALinkInsteadOfWritingThroughIt) {
    ASSERT_TRUE(packTo(path(QStringLiteral("a.uca"))));
    const QString outside = tmp.writeFile(QStringLiteral("outside.dat"), "outside");
    QDir().mkpath(path(QStringLiteral("out")));
    // A symbolic link under a member's name inside the target folder, pointing outside it.
    ASSERT_TRUE(QFile::link(outside, path(QStringLiteral("out/nuca_m.dat"))));
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(
        archive::restore(path(QStringLiteral("a.uca")), path(QStringLiteral("out")), prompter));
    // The file the link pointed at is untouched, and the link itself has been replaced by a
    // regular file holding the member.
    EXPECT_EQ(tmp.readFile(QStringLiteral("outside.dat")), QByteArray("outside"));
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("out/nuca_m.dat"))).isSymLink());
    EXPECT_EQ(tmp.readFile(QStringLiteral("out/nuca_m.dat")), nucaM);
}

TEST_F(ArchiveFiles, RestoreThatCannotPutEveryFileInPlaceChangesNothing) {
    ASSERT_TRUE(packTo(path(QStringLiteral("a.uca"))));
    // A successful restore would overwrite this file.
    tmp.writeFile(QStringLiteral("out/nuca_m.dat"), "old");
    // The second member's name is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out/张三.UCA"))));
    test::ScriptedPrompter prompter;
    // The folder's name differs from the member's only in case, so it takes the member's place and
    // that file cannot be written.
    prompter.expectTell(kWriteFile);
    EXPECT_FALSE(
        archive::restore(path(QStringLiteral("a.uca")), path(QStringLiteral("out")), prompter));
    // The old file is kept although its own member could have been written.
    EXPECT_EQ(tmp.readFile(QStringLiteral("out/nuca_m.dat")), QByteArray("old"));
    // No temporary file remains next to the two entries.
    EXPECT_EQ(entriesOf(path(QStringLiteral("out"))),
              QStringList({QStringLiteral("nuca_m.dat"), QStringLiteral("张三.UCA")}));
}

TEST_F(ArchiveFiles, EachFileIsPackedOnceAndNeverTheArchiveItself) {
    const QString target = path(QStringLiteral("Temp_/a.uca"));
    ASSERT_TRUE(packTo(target));
    // The same file reached by another path and under another member name is recognised and not
    // packed a second time.
    sources.append(
        {path(QStringLiteral("Temp_/../Temp_/Nuca_M.dat")), QStringLiteral("again.dat")});
    // The archive being written is itself among the sources and is left out.
    sources.append({target, QStringLiteral("Temp_\\a.uca")});
    // Packs over the target written just before.
    ASSERT_TRUE(packTo(target));
    test::ScriptedPrompter prompter;
    const auto listing = archive::list(target, prompter);
    ASSERT_TRUE(listing.has_value());
    ASSERT_EQ(listing->entries.size(), 2);
    EXPECT_EQ(listing->entries[0].name, QStringLiteral("temp_\\nuca_m.dat"));
    // Offset 14 is the 4-byte title length, the 6 GBK bytes of the three-character title and the
    // 4-byte total size; the member count that follows is 2.
    EXPECT_EQ(test::FieldReader(tmp.readFile(QStringLiteral("Temp_/a.uca")).mid(4 + 6 + 4)).i32(),
              2);
}

TEST_F(ArchiveFiles, FailedPackKeepsTheOldArchive) {
    const QString target = path(QStringLiteral("a.uca"));
    // The archive every failing case must leave as it is.
    tmp.writeFile(QStringLiteral("a.uca"), "old archive");
    const QString other = tmp.writeFile(QStringLiteral("Temp_/other.dat"), "x");
    struct Case {
        const char* what;
        archive::Source extra;
        QString title;
        // Member names that are absolute or end in a separator are rejected while writing; a
        // second file named NUCA_M.DAT collides with Temp_\Nuca_M.dat though folder and case
        // differ; a title with a character lacking a GBK form cannot be written.
        QString message;
    } cases[] = {
        {"missing file",
         {path(QStringLiteral("none.dat")), QStringLiteral("none.dat")},
         {},
         kReadFile},
        {"folder", {path(QStringLiteral("Temp_")), QStringLiteral("Temp_")}, {}, kReadFile},
        {"absolute member name", {other, other}, {}, kWriteArchive},
        {"member name without a file name", {other, QStringLiteral("Temp_\\")}, {}, kWriteArchive},
        {"file name taken, in another case and folder",
         {other, QStringLiteral("Other\\NUCA_M.DAT")},
         {},
         kDuplicate},
        {"title without GBK form",
         {sources[0].path, QStringLiteral("x.dat")},
         QStringLiteral("\u263A"),
         kWriteArchive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedPrompter prompter;
        prompter.expectTell(c.message);
        archive::PackOptions options;
        options.title = c.title;
        EXPECT_FALSE(
            archive::pack(QList<archive::Source>(sources) << c.extra, target, options, prompter));
        EXPECT_EQ(tmp.readFile(QStringLiteral("a.uca")), QByteArray("old archive"));
        // No file besides the old archive appears in the root, so no partly written archive is
        // left.
        EXPECT_EQ(entriesOf(tmp.root()),
                  QStringList({QStringLiteral("Temp_"), QStringLiteral("UserFile"),
                               QStringLiteral("a.uca")}));
    }
    test::ScriptedPrompter prompter;
    prompter.expectTell(kWriteArchive);
    // pack does not create missing folders for its target, unlike restore.
    EXPECT_FALSE(
        archive::pack(sources, path(QStringLiteral("no/such/folder/a.uca")), {}, prompter));

    // Nothing to pack and no file list: such an archive would be nothing but zeros.
    prompter.expectTell(kNothing);
    archive::PackOptions bare;
    bare.fileList = false;
    EXPECT_FALSE(archive::pack({}, target, bare, prompter));
    EXPECT_EQ(tmp.readFile(QStringLiteral("a.uca")), QByteArray("old archive"));
    // With the file list alone it is an archive of no files.
    ASSERT_TRUE(archive::pack({}, target, {}, prompter));
    const auto empty = archive::list(target, prompter);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->entries.isEmpty());
}

TEST_F(ArchiveFiles, MissingArchiveFailsWithoutMessage) {
    test::ScriptedPrompter prompter;
    // No message for a missing archive, and the target folder is not created.
    EXPECT_FALSE(archive::restore(path(QStringLiteral("missing.uca")), path(QStringLiteral("out")),
                                  prompter));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out"))));
    // A folder in the archive's place is reported.
    prompter.expectTell(kOpenArchive);
    EXPECT_FALSE(
        archive::restore(path(QStringLiteral("Temp_")), path(QStringLiteral("out")), prompter));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out"))));
}

// One hand-made archive per fault. Each restore gets a fresh target folder holding an older
// a.dat; whatever happens, nothing may appear outside that folder, and a restore that fails
// changes nothing in it. A target folder that a failed restore had to make is gone again.
// Listing and checking alone find the same fault.
TEST(ArchiveBadInput, FailsWithTheRightMessageAndWritesNothingOutside) {
    test::TempProgramFolder tmp;
    const QString sandbox = tmp.path(QStringLiteral("sandbox"));
    const QString target = sandbox + QStringLiteral("/target");

    // An archive of one member under the given name holding five bytes, with size and count in the
    // header to match.
    auto one = [](const QByteArray& name) {
        return ArchiveBytes().header("", 5, 1).member(name).zblock("hello").end().end().data;
    };
    const QByteArray valid = one("temp_\\a.dat");
    QByteArray broken = test::zlibLevel1("hello");
    // zlib's check value closes the stream, so the data inflate as before and only the final check
    // fails.
    broken[broken.size() - 1] = char(broken.at(broken.size() - 1) ^ 0xFF);  // checksum
    // The header and an opened member with no blocks yet; each case appends its own blocks or bad
    // fields.
    const auto start = [] { return ArchiveBytes().header("", 5, 1).member("temp_\\a.dat"); };
    // a.dat complete, then a second member.
    const auto two = [](const QByteArray& second) {
        return ArchiveBytes()
            .header("", 10, 2)
            .member("temp_\\a.dat")
            .zblock("hello")
            .end()
            .member(second);
    };
    // Two sound members with ten content bytes in all.
    const QByteArray twoValid = two("temp_\\b.dat").zblock("world").end().end().data;
    // An absolute path inside the sandbox but outside the target folder.
    const QByteArray outside = (sandbox + QStringLiteral("/evil.dat")).toUtf8();

    const QStringList kept = {QStringLiteral("a.dat")};
    // When a name climbs out or is absolute, its bare file name evil.dat lands inside the target
    // folder.
    const QStringList evil = {QStringLiteral("a.dat"), QStringLiteral("evil.dat")};
    // Lengths that run past the bytes there are kReadArchive, while lengths no archive can hold,
    // such as the largest title or name length, the smallest block length, a negative name length
    // or a block longer than 16384, are kInvalid before any of their bytes are read. A block whose
    // stream inflates beyond 16384 bytes, or whose check fails, is kCompression.
    struct Case {
        // The file list must come first and name as many members as the header counts, the header
        // must announce exactly the members present, and a volume change must sit where a member
        // continues and name the next disk number. Names that collide by file name, in any case or
        // folder, are kDuplicate.
        const char* what;
        // Names that are .., end in .. or a separator, or are a lone backslash, are kInvalid. The
        // GBK case restores under its full name, so a trail byte 0x5C is not taken for a
        // separator.
        QByteArray bytes;
        QString message;    // empty: restores
        QStringList files;  // in the target folder afterwards
    } cases[] = {
        {"valid", valid, {}, kept},
        {"valid, two members", twoValid, {}, {QStringLiteral("a.dat"), QStringLiteral("b.dat")}},
        {"truncated in the header", valid.left(6), kReadArchive, kept},
        {"title longer than the file", ArchiveBytes().i32(100).bytes("abc").data, kReadArchive,
         kept},
        {"second member truncated", twoValid.left(twoValid.size() - 12), kReadArchive, kept},
        {"second member without its end", two("temp_\\b.dat").zblock("world").data, kReadArchive,
         kept},
        {"second member corrupt", two("temp_\\b.dat").stream(broken).end().end().data, kCompression,
         kept},
        {"same name twice", two("temp_\\a.dat").zblock("world").end().end().data, kDuplicate, kept},
        {"same name in another case", two("TEMP_\\A.DAT").zblock("world").end().end().data,
         kDuplicate, kept},
        {"same file name in another folder", two("other\\a.dat").zblock("world").end().end().data,
         kDuplicate, kept},
        {"file list after a member",
         two("FILE:LIST").zblock("temp_\\a.dat\t1=5\r\ntemp_\\b.dat\t1=5").end().end().data,
         kInvalid, kept},
        {"followed by more bytes", valid + "x", kInvalid, kept},
        {"zeros", QByteArray(64, '\0'), kInvalid, kept},
        {"no member and no file list", ArchiveBytes().header("", 0, 0).end().data, kInvalid, kept},
        {"truncated in a block", valid.left(valid.size() - 12), kReadArchive, kept},
        {"truncated before the terminator", valid.left(valid.size() - 4), kReadArchive, kept},
        {"huge title length", ArchiveBytes().i32(std::numeric_limits<qint32>::max()).data, kInvalid,
         kept},
        {"negative member count", ArchiveBytes().header("", 0, -1).end().data, kInvalid, kept},
        {"negative block longer than the file", start().i32(-9000).bytes(QByteArray(100, 'x')).data,
         kReadArchive, kept},
        {"raw block longer than a piece", start().raw(QByteArray(16385, 'x')).end().end().data,
         kInvalid, kept},
        {"smallest block length", start().i32(std::numeric_limits<qint32>::min()).data, kInvalid,
         kept},
        {"compressed block longer than a piece", start().i32(16385).data, kInvalid, kept},
        {"block inflating past 16384 bytes",
         start().zblock(QByteArray(16385, 'x')).end().end().data, kCompression, kept},
        {"corrupt stream", start().stream(broken).end().end().data, kCompression, kept},
        {"second block corrupt",
         start().zblock(QByteArray(16384, 'y')).stream(broken).end().end().data, kCompression,
         kept},
        {"more members announced",
         ArchiveBytes().header("", 5, 2).member("a.dat").zblock("hello").end().end().data, kInvalid,
         kept},
        {"members announced, none there", ArchiveBytes().header("", 0, 1).end().data, kInvalid,
         kept},
        {"fewer members announced",
         ArchiveBytes().header("", 5, 0).member("a.dat").zblock("hello").end().end().data, kInvalid,
         kept},
        {"file list that does not parse",
         ArchiveBytes()
             .header("", 5, 1)
             .member("FILE:LIST")
             .zblock("a.dat 1=5")
             .end()
             .member("a.dat")
             .zblock("hello")
             .end()
             .end()
             .data,
         kInvalid, kept},
        {"file list naming another number of members",
         ArchiveBytes()
             .header("", 5, 1)
             .member("FILE:LIST")
             .zblock("a.dat\t1=5\r\nb.dat\t1=5")
             .end()
             .member("a.dat")
             .zblock("hello")
             .end()
             .end()
             .data,
         kInvalid, kept},
        {"wrong marker",
         ArchiveBytes()
             .header("", 5, 1)
             .member("a.dat", 0, QByteArray("EC3\0", 4))
             .end()
             .end()
             .data,
         kInvalid, kept},
        {"negative name length", ArchiveBytes().header("", 5, 1).i32(-5).data, kInvalid, kept},
        {"huge name length",
         ArchiveBytes().header("", 5, 1).i32(std::numeric_limits<qint32>::max()).data, kInvalid,
         kept},
        {"volume change outside a member",
         ArchiveBytes().header("", 5, 1).i32(12).bytes("NEXT:DISK001").data, kInvalid, kept},
        {"volume number out of order",
         start().zblock("hello").end().i32(12).bytes("NEXT:DISK002").data, kInvalid, kept},
        {"name ..", one(".."), kInvalid, kept},
        {"name ending in ..", one("temp_\\.."), kInvalid, kept},
        {"name ending in /", one("temp_/"), kInvalid, kept},
        {"name that is a backslash", one("\\"), kInvalid, kept},
        {"name climbing out", one("..\\..\\evil.dat"), {}, evil},
        {"absolute name", one(outside), {}, evil},
        {"GBK character ending in 0x5C",
         one(gbk(QStringLiteral("temp_\\嘰.dat"))),
         {},
         {QStringLiteral("a.dat"), QStringLiteral("嘰.dat")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty sandbox.
        ASSERT_TRUE(QDir(sandbox).removeRecursively());
        // The older a.dat whose content shows whether the restore replaced it.
        tmp.writeFile(QStringLiteral("sandbox/target/a.dat"), "old");
        tmp.writeFile(QStringLiteral("sandbox/bad.uca"), c.bytes);

        test::ScriptedPrompter prompter;
        if (!c.message.isEmpty())
            prompter.expectTell(c.message);
        // A restore succeeds exactly when the case expects no message.
        EXPECT_EQ(archive::restore(sandbox + QStringLiteral("/bad.uca"), target, prompter),
                  c.message.isEmpty());
        // Nothing but the archive and the target folder appears in the sandbox.
        EXPECT_EQ(entriesOf(sandbox),
                  QStringList({QStringLiteral("bad.uca"), QStringLiteral("target")}));
        EXPECT_EQ(entriesOf(target), c.files);
        // The valid archives with a member a.dat.
        const bool wroteA =
            c.message.isEmpty() && (c.files == kept || c.files.contains(QStringLiteral("b.dat")));
        EXPECT_EQ(tmp.readFile(QStringLiteral("sandbox/target/a.dat")), wroteA ? "hello" : "old");

        // Neither folder exists yet; a restore that fails must leave fresh absent too.
        const QString fresh = sandbox + QStringLiteral("/fresh/deeper");
        test::ScriptedPrompter again;
        if (!c.message.isEmpty())
            again.expectTell(c.message);
        EXPECT_EQ(archive::restore(sandbox + QStringLiteral("/bad.uca"), fresh, again),
                  c.message.isEmpty());
        // fresh exists exactly after a successful restore.
        EXPECT_EQ(QFileInfo::exists(sandbox + QStringLiteral("/fresh")), c.message.isEmpty());

        test::ScriptedPrompter checker;
        if (!c.message.isEmpty())
            checker.expectTell(c.message).expectTell(c.message);
        EXPECT_EQ(archive::verify(c.bytes, checker), c.message.isEmpty());
        EXPECT_EQ(archive::list(c.bytes, checker).has_value(), c.message.isEmpty());
    }
}

}  // namespace
