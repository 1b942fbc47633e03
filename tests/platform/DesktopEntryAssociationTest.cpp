/*
 * Registers one extension with a program path under a temporary home folder, then checks the
 * registration query and the text of the two files written: a desktop entry under applications and
 * a MIME package under mime/packages.
 */
#include "TestFolders.h"
#include "platform/DesktopEntryAssociation.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopEntryAssociation, DesktopEntryAndMimePackage) {
    test::TempProgramFolder home;
    platform::DesktopEntryAssociation a(home.root(), false);
    EXPECT_FALSE(a.isRegistered(QStringLiteral(".Uca")));
    ASSERT_TRUE(a.registerExtension(QStringLiteral(".Uca"), QStringLiteral("/opt/Nuvora 2/nuca")));
    EXPECT_TRUE(a.isRegistered(QStringLiteral(".Uca")));
    // The entry checked below names the .ybq type too, yet this extension still counts as
    // unregistered.
    EXPECT_FALSE(a.isRegistered(QStringLiteral(".Ybq")));

    const QString entry =
        QString::fromUtf8(home.readFile(QStringLiteral("applications/nuvora-nuca.desktop")));
    // The path holds a space, so Exec must quote it; %f hands over one file.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/opt/Nuvora 2/nuca\" %f\n")))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains(
        QStringLiteral("\nMimeType=application/x-nuvora-uca;application/x-nuvora-ybq;\n")));
    const QString package =
        QString::fromUtf8(home.readFile(QStringLiteral("mime/packages/nuvora-uca.xml")));
    EXPECT_TRUE(package.contains(QStringLiteral("<mime-type type=\"application/x-nuvora-uca\">")));
    EXPECT_TRUE(package.contains(QStringLiteral("<glob pattern=\"*.uca\"/>")));
}

}  // namespace
