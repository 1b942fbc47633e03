/*
 * Installs a packed payload into the fixture's target folder, then drives the Uninstaller over it,
 * checking what it removes, what it keeps and what it tells the user. The order of calls is open
 * on the installed folder, an optional confirm that asks the scripted question, then uninstall,
 * which removes files and registry values and reports through the prompter. Each test scripts the
 * exact text the prompter must see, with the parts joined by \r as the uninstaller builds it.
 * expectNothingRegistered is the common check that nothing remains in the desktop folder, in the
 * data home or under the program's registry keys.
 */
#include "InstallFixture.h"
#include "ScriptedPrompter.h"

#include "installer/InstallEngine.h"
#include "installer/Messages.h"
#include "installer/Uninstaller.h"

#include "platform/DesktopEntryAssociation.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

namespace msg = installer::messages;
using test::InstallFixture;

// ASSERT failures here end only this helper, not the calling test. install gets the target folder
// and two flags, both set.
void installInto(InstallFixture& f) {
    test::ScriptedPrompter prompter;
    installer::InstallEngine engine(prompter, f.registry, f.places);
    ASSERT_TRUE(engine.open(f.pack()));
    ASSERT_TRUE(engine.install({f.target(), true, true}));
}

QString uninstalled() {
    return msg::kUninstalled.toString().arg(QStringLiteral("Nuvorav2.70（标准版）"));
}

// Nothing of the installation is left outside the program folder.
void expectNothingRegistered(const InstallFixture& f) {
    EXPECT_TRUE(InstallFixture::filesBelow(f.places.desktopFolder).isEmpty());
    EXPECT_TRUE(InstallFixture::filesBelow(f.places.dataHome).isEmpty())
        << InstallFixture::filesBelow(f.places.dataHome).join(QLatin1Char(' ')).toStdString();
    // Every key listed by programSubkeys must be left without values.
    for (const QString& key : installer::programSubkeys())
        EXPECT_TRUE(f.registry.valueNames(key).isEmpty()) << key.toStdString();
}

TEST(Uninstaller, RemovesAnUntouchedInstallationCompletely) {
    InstallFixture f;
    installInto(f);
    // What the program made while it ran, and left empty at its end.
    QDir().mkpath(f.installed(QStringLiteral("Working")));
    QDir().mkpath(f.installed(QStringLiteral("UpDate/Backup")));
    // What the program wrote into the registry itself.
    f.registry.setValue(QStringLiteral("Software\\NUCAQ\\Shell\\OpenFileList1"),
                        QStringLiteral("NamePath1"), QStringLiteral("/home/a.Uca"));

    test::ScriptedPrompter prompter;
    prompter.expectAsk(
        msg::kUninstallQuestion.toString().arg(QStringLiteral("Nuvorav2.70（标准版）")),
        base::Prompter::Yes);
    prompter.expectTell(uninstalled());
    installer::Uninstaller u(prompter, f.registry, f.places);
    ASSERT_TRUE(u.open(f.target()));
    // confirm asks the scripted question and returns true on Yes.
    ASSERT_TRUE(u.confirm());
    EXPECT_TRUE(u.uninstall());
    EXPECT_FALSE(QFileInfo::exists(f.target()));
    EXPECT_TRUE(QFileInfo::exists(f.root() + QStringLiteral("/用户 程序")))
        << "a folder the map does not list was removed";
    expectNothingRegistered(f);
}

TEST(Uninstaller, KeepsWhatTheUserChangedOrMadeAndNamesIt) {
    InstallFixture f;
    installInto(f);
    f.write(f.installed(QStringLiteral("CYLib/CYBaseM.dat")), "my dishes");
    f.write(f.installed(QStringLiteral("Options.ini")), "[NucaOption]\r\nPage=2\r\n");
    // Only the folders of the map are named: CYLib, UserFile and the program folder.
    f.write(f.installed(QStringLiteral("UserFile/我的食谱/周一.Uca")), "my week");
    // A changed file that is no user data goes like the others.
    f.write(f.installed(QStringLiteral("SdbFile/ListCx.dat")), "last search");

    test::ScriptedPrompter prompter;
    // The report lists the changed files Options.ini and CYLib/CYBaseM.dat, then the kept folders,
    // ending with the target folder, which stays because it still holds files.
    prompter.expectTell(uninstalled() + QStringLiteral("\r\r") + msg::kChangedFilesKept.toString() +
                        QStringLiteral("\rOptions.ini\rCYLib/CYBaseM.dat\r\r") +
                        msg::kFoldersKept.toString() + QStringLiteral("\rCYLib\rUserFile\r") +
                        f.target());
    installer::Uninstaller u(prompter, f.registry, f.places);
    ASSERT_TRUE(u.open(f.target()));
    EXPECT_TRUE(u.uninstall());

    QStringList left = InstallFixture::filesBelow(f.target());
    // filesBelow yields paths relative to the folder; ListCx.dat is gone although it was changed.
    EXPECT_EQ(left, QStringList({QStringLiteral("CYLib/CYBaseM.dat"), QStringLiteral("Options.ini"),
                                 QStringLiteral("UserFile/我的食谱/周一.Uca")}));
    EXPECT_EQ(f.read(f.installed(QStringLiteral("CYLib/CYBaseM.dat"))), "my dishes");
    expectNothingRegistered(f);
}

TEST(Uninstaller, FileThatCannotBeDeletedGivesItsMessage) {
    InstallFixture f;
    installInto(f);
    // A folder in place of a listed file: it cannot be removed as a file.
    QFile::remove(f.installed(QStringLiteral("Readme.txt")));
    f.write(f.installed(QStringLiteral("Readme.txt/note")), "x");

    test::ScriptedPrompter prompter;
    // The failure message names each file that could not be deleted, after two \r.
    prompter.expectTell(msg::kUninstallFailed.toString() + QStringLiteral("\r\rReadme.txt"));
    installer::Uninstaller u(prompter, f.registry, f.places);
    ASSERT_TRUE(u.open(f.target()));
    // uninstall returns false but still removes everything else, as the checks below show.
    EXPECT_FALSE(u.uninstall());
    // The rest is removed all the same.
    EXPECT_FALSE(QFileInfo::exists(f.installed(QStringLiteral("nuca"))));
    EXPECT_EQ(InstallFixture::filesBelow(f.target()),
              QStringList{QStringLiteral("Readme.txt/note")});
    expectNothingRegistered(f);
}

// A folder holding files but no map written by install is not recognised: open fails, names the
// folder, and removes nothing.
TEST(Uninstaller, FolderWithoutMapIsLeftAlone) {
    InstallFixture f;
    f.write(f.installed(QStringLiteral("nuca")), "program");
    test::ScriptedPrompter prompter;
    prompter.expectTell(msg::kNothingInstalled.toString().arg(f.target()));
    installer::Uninstaller u(prompter, f.registry, f.places);
    EXPECT_FALSE(u.open(f.target()));
    EXPECT_TRUE(QFileInfo::exists(f.installed(QStringLiteral("nuca"))));
}

}  // namespace
