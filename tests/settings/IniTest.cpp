/*
 * Checks Ini, which ties IniDocument to a file path: every read loads the file anew, and every
 * write is on disk before the call returns. A missing file reads as empty and is created only by a
 * successful write. A write that fails, because the text is refused or the folder is missing or
 * read-only, leaves the file as it was. edit runs a callback on the loaded document and saves only
 * when the callback returns true.
 */
#include "GbkText.h"
#include "TestFolders.h"
#include "settings/Ini.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using settings::Ini;
using test::gbk;
using test::u8;

TEST(Ini, MissingFileReadsDefaultsAndIsCreatedOnlyByAWrite) {
    test::TempProgramFolder tmp;
    Ini ini(tmp.path(QStringLiteral("a.ini")));
    EXPECT_EQ(ini.readInt(u"A", u"k", 111), 111);
    EXPECT_EQ(ini.readString(u"A", u"k", u8("净重")), u8("净重"));
    EXPECT_FALSE(ini.hasSection(u"A"));
    // Deleting from a missing file succeeds and still creates nothing.
    EXPECT_TRUE(ini.deleteKey(u"A", u"k"));
    EXPECT_FALSE(ini.exists());

    ASSERT_TRUE(ini.writeInt(u8("就餐人数"), u"Int", 3));
    EXPECT_EQ(tmp.readFile(QStringLiteral("a.ini")), gbk("[就餐人数]\r\nInt=3\r\n"));
}

// Nothing is cached: a change made by anybody else is seen by the next read, and a write is
// on disk before the call returns.
TEST(Ini, EveryCallGoesToTheFile) {
    test::TempProgramFolder tmp;
    const QString path = tmp.writeFile(QStringLiteral("a.ini"), "[A]\nk=1\n");
    Ini ini(path);
    EXPECT_EQ(ini.readInt(u"A", u"k", 0), 1);
    // The file is replaced behind ini's back. The next read sees 2, and the following write
    // extends that new content, not the first.
    tmp.writeFile(QStringLiteral("a.ini"), "[A]\nk=2\n");
    EXPECT_EQ(ini.readInt(u"A", u"k", 0), 2);

    ASSERT_TRUE(ini.writeInt(u"A", u"j", 5));
    EXPECT_EQ(tmp.readFile(QStringLiteral("a.ini")), QByteArray("[A]\nk=2\nj=5\n"));
    EXPECT_EQ(Ini(path).readInt(u"A", u"j", 0), 5);
}

// Each case changes one value and expects every other byte kept: line ends, comments, a stray 0xFF
// in another section, a missing final line end, or a UTF-8 mark.
TEST(Ini, UntouchedBytesSurviveAWrite) {
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"CR LF", gbk("[就餐人数]\r\nInt=1\r\n; c\r\n[X]\r\n") + "q=\xFF\r\n",
         gbk("[就餐人数]\r\nInt=4\r\n; c\r\n[X]\r\n") + "q=\xFF\r\n"},
        {"LF", gbk("[就餐人数]\nInt=1\n\n[X]\nq=1\n"), gbk("[就餐人数]\nInt=4\n\n[X]\nq=1\n")},
        {"no final line end", gbk("[X]\r\nq=1\r\n[就餐人数]\r\nInt=1"),
         gbk("[X]\r\nq=1\r\n[就餐人数]\r\nInt=4")},
        {"byte order mark", "\xEF\xBB\xBF[就餐人数]\r\nInt=1\r\n",
         "\xEF\xBB\xBF[就餐人数]\r\nInt=4\r\n"},
    };
    for (const auto& c : cases) {
        test::TempProgramFolder tmp;
        Ini ini(tmp.writeFile(QStringLiteral("a.ini"), c.before));
        EXPECT_TRUE(ini.writeInt(u8("就餐人数"), u"Int", 4)) << c.what;
        EXPECT_EQ(tmp.readFile(QStringLiteral("a.ini")), c.after) << c.what;
    }
}

TEST(Ini, EditWritesAllChangesAtOnceOrNone) {
    test::TempProgramFolder tmp;
    Ini ini(tmp.writeFile(QStringLiteral("a.ini"), "[A]\r\nk=1\r\n"));
    // The callback changes k, then returns the refused write's false, so nothing is saved, not
    // even k=2.
    EXPECT_FALSE(ini.edit([](settings::IniDocument& d) {
        d.writeInt(u"A", u"k", 2);
        return d.writeString(u"A", u"bad", u8("😀"));
    }));
    EXPECT_EQ(tmp.readFile(QStringLiteral("a.ini")), QByteArray("[A]\r\nk=1\r\n"));
    // Both writes succeed, so both changes reach the file in one save.
    EXPECT_TRUE(ini.edit([](settings::IniDocument& d) {
        return d.writeInt(u"A", u"k", 2) && d.writeInt(u"B", u"j", 3);
    }));
    EXPECT_EQ(tmp.readFile(QStringLiteral("a.ini")), QByteArray("[A]\r\nk=2\r\n[B]\r\nj=3\r\n"));
}

TEST(Ini, WriteIntoAMissingFolderFailsSilently) {
    test::TempProgramFolder tmp;
    Ini ini(tmp.path(QStringLiteral("Working/Nuca0.ini")));
    // The write fails and does not create the Working folder.
    EXPECT_FALSE(ini.writeInt(u"A", u"k", 1));
    EXPECT_FALSE(QFileInfo::exists(tmp.path(QStringLiteral("Working"))));
    EXPECT_EQ(ini.readInt(u"A", u"k", 7), 7);
}

TEST(Ini, WriteIntoAReadOnlyFolderFailsSilently) {
    test::TempProgramFolder tmp;
    const QString path = tmp.writeFile(QStringLiteral("ro/a.ini"), "[A]\r\nk=1\r\n");
    const QString folder = tmp.path(QStringLiteral("ro"));
    // Leaving the owner only read and search rights means no new file can be made in ro.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        // The super-user writes anywhere; then there is nothing to test.
        QFile probe(folder + QStringLiteral("/probe"));
        // If the probe opens, write rights are restored before skipping, so the folder is not left
        // read-only.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            GTEST_SKIP() << "a read-only folder is writable for this user";
        }
    }
    Ini ini(path);
    // The write fails although the file exists and its own permissions are untouched, and the old
    // value is still read back.
    EXPECT_FALSE(ini.writeInt(u"A", u"k", 2));
    EXPECT_EQ(ini.readInt(u"A", u"k", 0), 1);
    // Restores write rights so the folder is writable again when the test ends.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
