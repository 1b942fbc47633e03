/*
 * Tests the updater's parts below a full run: announcements are parsed by parseAnnouncement and
 * checked by signatureValid with keys from test::Keys, a key setting is read by publicKeyFromHex,
 * and packages go through readPackage and then applyPackage on a temporary program folder.
 * readPackage checks package bytes against an Announcement and yields either files or a problem;
 * only its files are passed to applyPackage, which writes them into the folder, keeps replaced
 * files in the backup folder and reports ok or a problem. Each refusal case compares the exact
 * message from updater::messages.
 */
#include "Publisher.h"
#include "updater/Announcement.h"
#include "updater/Messages.h"
#include "updater/Package.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

namespace messages = updater::messages;

using test::announce;
using test::Keys;

TEST(Announcement, SignedByThePublisherOnly) {
    const Keys keys;
    const Keys other;
    const QByteArray package = "package bytes";
    // Announcements with either line end must parse and verify alike.
    for (const char* lineEnd : {"\n", "\r\n"}) {
        const updater::ParsedAnnouncement p = updater::parseAnnouncement(
            announce(keys, package, QStringLiteral("nuca_27010.pkg"), lineEnd));
        ASSERT_TRUE(p.announcement) << p.problem.toStdString();
        EXPECT_EQ(p.announcement->package, QStringLiteral("nuca_27010.pkg"));
        // The announced size is the byte count of "package bytes", 13.
        EXPECT_EQ(p.announcement->size, package.size());
        EXPECT_TRUE(updater::signatureValid(*p.announcement, keys.publicKey));
        EXPECT_FALSE(updater::signatureValid(*p.announcement, other.publicKey));
    }
    // A changed line (another size) no longer matches the signature.
    QByteArray tampered = announce(keys, package, QStringLiteral("p.pkg"));
    // The edited announcement still parses; only the signature check rejects it.
    tampered.replace("size=13", "size=14");
    const updater::ParsedAnnouncement t = updater::parseAnnouncement(tampered);
    ASSERT_TRUE(t.announcement);
    EXPECT_FALSE(updater::signatureValid(*t.announcement, keys.publicKey));

    // The key of the setting: 64 hexadecimal digits.
    EXPECT_EQ(updater::publicKeyFromHex(QString::fromLatin1(keys.publicKey.toHex())),
              keys.publicKey);
    // Too short for a key.
    EXPECT_FALSE(updater::publicKeyFromHex(QStringLiteral("abc")));
    // Right length, but g is no hexadecimal digit.
    EXPECT_FALSE(updater::publicKeyFromHex(QString(64, QLatin1Char('g'))));
}

TEST(Announcement, RefusesWhatIsNotOne) {
    const Keys keys;
    const QByteArray good = announce(keys, "x", QStringLiteral("p.pkg"));
    struct Case {
        const char* what;
        QByteArray text;
        QString problem;
    };
    // Everything before the signature line, so the other lines are intact and only the signature
    // is missing.
    QByteArray noSignature = good.left(good.indexOf("signature="));
    const QList<Case> cases = {
        {"empty", QByteArray(), messages::kAnnouncementIncomplete},
        {"no signature", noSignature, messages::kAnnouncementIncomplete},
        {"an unknown key", "colour=blue\n" + good, messages::announcementLine(1)},
        {"a size that is no number", QByteArray(good).replace("size=1", "size=many"),
         messages::announcementLine(2)},
        {"a short hash", QByteArray(good).replace("sha256=", "sha256=ab\nx="),
         messages::announcementLine(3)},
        {"a key given twice", good + "size=1\n", messages::announcementLine(5)},
        {"a package in a folder", QByteArray(good).replace("package=p.pkg", "package=../p.pkg"),
         messages::kPackageNameUnsafe},
    };
    for (const Case& c : cases) {
        const updater::ParsedAnnouncement p = updater::parseAnnouncement(c.text);
        EXPECT_FALSE(p.announcement) << c.what;
        EXPECT_EQ(p.problem, c.problem) << c.what;
    }
}

// A program folder with two files, a package made of given members, and a backup folder.
class PackageTest : public testing::Test {
  protected:
    void SetUp() override {
        write(root(QStringLiteral("nuca")), "old program");
        write(root(QStringLiteral("SdbFile/RyRNI.dat")), "old data");
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing file reads as "(missing)", which differs from every content the tests expect.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    QString root(const QString& relative = QString()) const {
        return relative.isEmpty() ? dir.filePath(QStringLiteral("program"))
                                  : dir.filePath(QStringLiteral("program/") + relative);
    }
    // The backup folder lies inside the program folder.
    QString backup() const { return dir.filePath(QStringLiteral("program/UpDate/Backup")); }

    // A package of (stored name, content) members.
    static QByteArray package(const QList<std::pair<QString, QByteArray>>& members) {
        return test::makePackage(members);
    }
    // Assumes the announcement parses; it is made with the fixture's keys for the given bytes.
    updater::Announcement announced(const QByteArray& bytes) {
        return *updater::parseAnnouncement(announce(keys, bytes, QStringLiteral("update.pkg")))
                    .announcement;
    }

    QTemporaryDir dir;
    Keys keys;
};

TEST_F(PackageTest, ReplacesTheFilesAndKeepsTheOldOnes) {
    const QByteArray bytes = package({{QStringLiteral("nuca"), "new program"},
                                      {QStringLiteral("SdbFile\\RyRNI.dat"), "new data"},
                                      {QStringLiteral("XsznText/新.html"), "new text"}});
    const updater::ReadPackage read = updater::readPackage(bytes, announced(bytes));
    ASSERT_TRUE(read.files) << read.problem.toStdString();
    // Only the files readPackage accepted are applied.
    const updater::Applied applied = updater::applyPackage(*read.files, root(), backup());
    ASSERT_TRUE(applied.ok) << applied.problem.toStdString();
    EXPECT_EQ(PackageTest::read(root(QStringLiteral("nuca"))), "new program");
    EXPECT_EQ(PackageTest::read(root(QStringLiteral("SdbFile/RyRNI.dat"))), "new data");
    // A new file's folder is made; its name is as the archive stores it (ASCII in lower case).
    EXPECT_EQ(PackageTest::read(root(QStringLiteral("xszntext/新.html"))), "new text");
    EXPECT_EQ(PackageTest::read(backup() + QStringLiteral("/nuca")), "old program");
    EXPECT_EQ(PackageTest::read(backup() + QStringLiteral("/SdbFile/RyRNI.dat")), "old data");
    // A file that did not exist before has nothing to back up.
    EXPECT_FALSE(QFileInfo::exists(backup() + QStringLiteral("/xszntext/新.html")));
}

// A package that differs from its announcement or would write outside the program folder
// changes nothing.
TEST_F(PackageTest, RefusesPackagesThatDoNotMatchOrLeaveTheFolder) {
    const QByteArray good = package({{QStringLiteral("nuca"), "new program"}});
    const updater::Announcement a = announced(good);
    QByteArray flipped = good;
    // XOR with 0x55 changes a byte three from the end and keeps the size, so only the hash check
    // can catch it.
    flipped[flipped.size() - 3] = char(flipped.at(flipped.size() - 3) ^ 0x55);
    struct Case {
        const char* what;
        QByteArray bytes;
        updater::Announcement announcement;
        QString problem;
    };
    const QList<Case> cases = {
        {"truncated", good.left(good.size() - 1), a, messages::kPackageSizeWrong},
        {"tampered", flipped, a, messages::kPackageHashWrong},
        {"not an archive", QByteArray(20, 'x'), announced(QByteArray(20, 'x')),
         messages::kPackageDamaged},
    };
    for (const Case& c : cases) {
        const updater::ReadPackage r = updater::readPackage(c.bytes, c.announcement);
        EXPECT_FALSE(r.files) << c.what;
        EXPECT_EQ(r.problem, c.problem) << c.what;
    }
    // Names that climb out, as a crafted package would store them (the archive format itself
    // refuses absolute names and drives).
    for (const QString& name :
         {QStringLiteral("../evil"), QStringLiteral("SdbFile\\..\\..\\evil")}) {
        const QByteArray bytes = package({{QStringLiteral("nuca"), "new"}, {name, "evil"}});
        const updater::ReadPackage r = updater::readPackage(bytes, announced(bytes));
        EXPECT_FALSE(r.files) << name.toStdString();
        // Only the first six characters of the message are compared, since the member name inside
        // it appears in its normalised form.
        EXPECT_TRUE(r.problem.startsWith(messages::memberOutside(QString()).left(6)))
            << r.problem.toStdString();
    }
    // No refused package touched the folder.
    EXPECT_EQ(read(root(QStringLiteral("nuca"))), "old program");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("evil"))));
}

// A file that cannot be written midway: what was replaced before comes back from the backup and
// new files go, so the folder is as before.
TEST_F(PackageTest, AFailureMidwayPutsEverythingBack) {
    // "data" is a folder where the package has a file: it cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(root(QStringLiteral("data"))));
    write(root(QStringLiteral("data/keep")), "kept");
    // data comes last, so nuca is replaced and brand-new.txt created before the failure.
    const QByteArray bytes = package({{QStringLiteral("nuca"), "new program"},
                                      {QStringLiteral("brand-new.txt"), "new"},
                                      {QStringLiteral("data"), "a file now"}});
    const updater::ReadPackage r = updater::readPackage(bytes, announced(bytes));
    ASSERT_TRUE(r.files) << r.problem.toStdString();
    const updater::Applied applied = updater::applyPackage(*r.files, root(), backup());
    EXPECT_FALSE(applied.ok);
    EXPECT_EQ(applied.problem, messages::fileNotReplaced(QStringLiteral("data")));
    // The replaced file is back from the backup, the created one removed and the folder left as it
    // was.
    EXPECT_EQ(read(root(QStringLiteral("nuca"))), "old program");
    EXPECT_FALSE(QFileInfo::exists(root(QStringLiteral("brand-new.txt"))));
    EXPECT_EQ(read(root(QStringLiteral("data/keep"))), "kept");
}

// A link inside the program folder that points outside it does not carry a file out.
TEST_F(PackageTest, LinksDoNotLeadOutOfTheFolder) {
    const QString outside = dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    // A symbolic link inside the program folder that leads to a folder outside it.
    ASSERT_TRUE(QFile::link(outside, root(QStringLiteral("link"))));
    const QByteArray bytes = package({{QStringLiteral("link/evil"), "evil"}});
    const updater::ReadPackage r = updater::readPackage(bytes, announced(bytes));
    // The name link/evil stays inside the folder as text, so readPackage accepts it; applyPackage
    // must refuse it.
    ASSERT_TRUE(r.files);
    const updater::Applied applied = updater::applyPackage(*r.files, root(), backup());
    EXPECT_FALSE(applied.ok);
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/evil")));
}

}  // namespace
