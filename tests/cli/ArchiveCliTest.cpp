/*
 * Runs the archive subcommands of the command-line program end to end. pack gathers files into one
 * archive with an optional title and file list, list prints that list as text or JSON, and restore
 * unpacks the files into a folder. Each test packs the same three files with fixed times. It then
 * checks the listing, the restored files, and that a failure prints one message to standard error,
 * writes nothing to standard output and leaves no partial files.
 */
#include "CliRunner.h"
#include "TestFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets only the modification time. An ASSERT failure here ends just this helper, not the calling
// test.
void setTime(const QString& path, const QDateTime& time) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

// A program folder with two files and a work folder outside it with a third.
class ArchiveCli : public testing::Test {
  protected:
    // The program folder holds two files in subfolders and the work folder holds one; each gets a
    // fixed time so the listed times are known.
    void SetUp() override {
        files = {program.writeFile(QStringLiteral("Temp_/Nuca_M.dat"), QByteArray(40000, 'm')),
                 program.writeFile(QStringLiteral("UserFile/张三.Uca"), "diet record"),
                 work.writeFile(QStringLiteral("Readme.TXT"), "read me")};
        setTime(files[0], QDateTime(QDate(2023, 5, 17), QTime(14, 32, 47)));
        setTime(files[1], QDateTime(QDate(2021, 1, 2), QTime(3, 4, 5)));
        setTime(files[2], QDateTime(QDate(2020, 2, 29), QTime(23, 59, 59)));
        archivePath = work.path(QStringLiteral("a.uca"));
    }

    // Packs the three files into a.uca with the program folder named, so names below it are stored
    // with their folder; any extra options go last.
    test::CliResult pack(const QStringList& extra = {}) {
        return test::runCli(
            QStringList({QStringLiteral("archive"), QStringLiteral("pack"), archivePath}) + files +
            QStringList({QStringLiteral("--program"), program.root()}) + extra);
    }

    test::TempProgramFolder program;
    test::TempProgramFolder work;
    QStringList files;
    QString archivePath;
};

TEST_F(ArchiveCli, PackListAndRestore) {
    const test::CliResult packed = pack({QStringLiteral("--title"), QStringLiteral("菜肴库")});
    EXPECT_EQ(packed.exitCode, 0) << packed.errText().toStdString();
    EXPECT_TRUE(packed.err.isEmpty());

    // Below the program folder: the path there; outside it: the bare name.
    const test::CliResult listed =
        test::runCli({QStringLiteral("archive"), QStringLiteral("list"), archivePath});
    EXPECT_EQ(listed.exitCode, 0);
    // Each line holds the lower-cased stored name, a tab, the time as a number, "=", and the size
    // in bytes; the title line comes first.
    EXPECT_EQ(listed.outText(), QStringLiteral("title\t菜肴库\n"
                                               "temp_\\nuca_m.dat\t1454470167=40000\n"
                                               "userfile\\张三.uca\t1377966210=11\n"
                                               "readme.txt\t1348321149=7\n"));

    const QString out = work.path(QStringLiteral("out"));
    const test::CliResult restored =
        test::runCli({QStringLiteral("archive"), QStringLiteral("restore"), archivePath, out});
    EXPECT_EQ(restored.exitCode, 0) << restored.errText().toStdString();
    // Restore drops the folders and writes each file under its bare lower-case name into the given
    // folder, which it creates.
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("nuca_m.dat"), QStringLiteral("readme.txt"),
                           QStringLiteral("张三.uca")}));
    EXPECT_EQ(work.readFile(QStringLiteral("out/张三.uca")), QByteArray("diet record"));
    EXPECT_EQ(work.readFile(QStringLiteral("out/nuca_m.dat")), QByteArray(40000, 'm'));
}

TEST_F(ArchiveCli, JsonListing) {
    ASSERT_EQ(pack().exitCode, 0);
    const test::CliResult r = test::runCli(
        {QStringLiteral("archive"), QStringLiteral("list"), archivePath, QStringLiteral("--json")});
    ASSERT_EQ(r.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(root.value(QStringLiteral("title")).toString(), QString());
    const QJsonArray list = root.value(QStringLiteral("files")).toArray();
    ASSERT_EQ(list.size(), 3);
    const QJsonObject second = list.at(1).toObject();
    EXPECT_EQ(second.value(QStringLiteral("name")).toString(),
              QStringLiteral("userfile\\张三.uca"));
    // The file was set to 03:04:05, but DOS times count seconds in twos, so the listed time is
    // 03:04:04.
    EXPECT_EQ(second.value(QStringLiteral("time")).toString(),
              QStringLiteral("2021-01-02T03:04:04"));
    EXPECT_EQ(second.value(QStringLiteral("dosTime")).toDouble(), 1377966210.0);
    EXPECT_EQ(second.value(QStringLiteral("size")).toDouble(), 11.0);
}

TEST_F(ArchiveCli, WithoutFileListOnlyTheTitleIsListed) {
    ASSERT_EQ(pack({QStringLiteral("--no-list"), QStringLiteral("--title=备份")}).exitCode, 0);
    const test::CliResult r =
        test::runCli({QStringLiteral("archive"), QStringLiteral("list"), archivePath});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.outText(), QStringLiteral("title\t备份\n"));
}

// Each failing command exits 1 with exactly one line on standard error and nothing on standard
// output.
TEST_F(ArchiveCli, FailuresGoToStandardError) {
    ASSERT_EQ(pack().exitCode, 0);
    const QByteArray whole = work.readFile(QStringLiteral("a.uca"));
    const QString missing = work.path(QStringLiteral("missing.uca"));
    const QString garbage = work.writeFile(QStringLiteral("garbage.uca"), "xx");
    const QString truncated =
        work.writeFile(QStringLiteral("truncated.uca"), whole.left(whole.size() - 100));
    // 4096 zero bytes are long enough to read but have no valid format, which gives a different
    // message from the two-byte garbage file, reported as incomplete.
    const QString zeros = work.writeFile(QStringLiteral("zeros.uca"), QByteArray(4096, '\0'));
    const QString notFound =
        QStringLiteral("找不到文件：%1\n").arg(QDir::toNativeSeparators(missing));
    const QString incomplete = QStringLiteral("压缩文件不完整，无法读取\n");
    struct Case {
        QStringList args;
        int exit;
        QString err;
    } cases[] = {
        {{QStringLiteral("list"), missing}, 1, notFound},
        {{QStringLiteral("list"), garbage}, 1, incomplete},
        {{QStringLiteral("list"), truncated}, 1, incomplete},
        {{QStringLiteral("list"), zeros}, 1, QStringLiteral("压缩文件格式无效\n")},
        {{QStringLiteral("restore"), missing, work.path(QStringLiteral("out"))}, 1, notFound},
        {{QStringLiteral("pack"), work.path(QStringLiteral("b.uca")),
          work.path(QStringLiteral("none.dat"))},
         1,
         QStringLiteral("无法读取要打包的文件\n")},
        // Two files that would restore to one.
        {{QStringLiteral("pack"), work.path(QStringLiteral("b.uca")), files[0],
          work.writeFile(QStringLiteral("NUCA_M.DAT"), "other")},
         1,
         QStringLiteral("压缩文件中有重名的文件\n")},
    };
    for (const Case& c : cases) {
        const test::CliResult r = test::runCli(QStringList(QStringLiteral("archive")) + c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.errText(), c.err) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // The failed pack left no archive and the failed restore created no output folder; restore
    // with no target folder is a usage error, exit 2.
    EXPECT_FALSE(QFileInfo::exists(work.path(QStringLiteral("b.uca"))));
    EXPECT_FALSE(QFileInfo::exists(work.path(QStringLiteral("out"))));
    EXPECT_EQ(
        test::runCli({QStringLiteral("archive"), QStringLiteral("restore"), missing}).exitCode, 2);
}

// The last member is cut short: the files of the members before it stay as they were.
TEST_F(ArchiveCli, FailedRestoreWritesNothing) {
    ASSERT_EQ(pack().exitCode, 0);
    const QByteArray whole = work.readFile(QStringLiteral("a.uca"));
    const QString truncated =
        work.writeFile(QStringLiteral("truncated.uca"), whole.left(whole.size() - 6));
    // This file has the name the restore would write but holds other text, so the test can show
    // that a failed restore leaves it untouched.
    work.writeFile(QStringLiteral("out/nuca_m.dat"), "my day");
    const test::CliResult r = test::runCli({QStringLiteral("archive"), QStringLiteral("restore"),
                                            truncated, work.path(QStringLiteral("out"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errText(), QStringLiteral("压缩文件不完整，无法读取\n"));
    EXPECT_EQ(work.readFile(QStringLiteral("out/nuca_m.dat")), QByteArray("my day"));
    // Hidden entries are listed too, so no temporary file may remain beside the kept one.
    EXPECT_EQ(QDir(work.path(QStringLiteral("out")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList(QStringLiteral("nuca_m.dat")));
}

}  // namespace
