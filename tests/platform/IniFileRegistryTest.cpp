/*
 * Tests a registry that keeps named string values under backslash-separated subkeys in one INI
 * file. The first test walks a value through absent, stored, listed and deleted, and shows that an
 * empty value differs from a missing one. The second shows that two instances on one path see each
 * other's writes. The third shows which paths and names setValue refuses.
 */
#include "TestFolders.h"
#include "platform/IniFileRegistry.h"

#include <gtest/gtest.h>

namespace {

using platform::IniFileRegistry;

// kList lies under kShell, so the tests can show that a subkey's values exclude those of the
// subkeys below it.
const QString kShell = QStringLiteral("Software\\NUCAQ\\Shell");
const QString kList = QStringLiteral("Software\\NUCAQ\\Shell\\OpenFileList1");

TEST(IniFileRegistry, StoresReadsAndDeletesValuesOfASubkey) {
    test::TempProgramFolder tmp;
    IniFileRegistry registry(tmp.path(QStringLiteral("reg/NUCAQ.ini")));
    EXPECT_TRUE(registry.valueNames(kList).isEmpty());
    EXPECT_FALSE(registry.value(kList, QStringLiteral("NamePath01")).has_value());

    ASSERT_TRUE(
        registry.setValue(kList, QStringLiteral("NamePath01"), QStringLiteral("/d/周一.Uca")));
    // A non-ASCII name with brackets and an empty value are both stored as ordinary values.
    ASSERT_TRUE(registry.setValue(kList, QStringLiteral("(默认)"), QString()));
    ASSERT_TRUE(registry.setValue(kShell + QStringLiteral("\\PathName"), QStringLiteral("Path"),
                                  QStringLiteral("/opt/nuca")));
    EXPECT_EQ(registry.value(kList, QStringLiteral("NamePath01")), QStringLiteral("/d/周一.Uca"));
    // An empty value exists and is not the same as a missing one.
    EXPECT_EQ(registry.value(kList, QStringLiteral("(默认)")), QString());
    QStringList names = registry.valueNames(kList);
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("(默认)"), QStringLiteral("NamePath01")}));
    // Values of a subkey's subkeys are not its values.
    EXPECT_TRUE(registry.valueNames(kShell).isEmpty());

    ASSERT_TRUE(registry.deleteValue(kList, QStringLiteral("(默认)")));
    // Deleting a name that was never stored still reports success.
    ASSERT_TRUE(registry.deleteValue(kList, QStringLiteral("NoSuchValue")));
    EXPECT_EQ(registry.valueNames(kList), QStringList({QStringLiteral("NamePath01")}));
    EXPECT_EQ(registry.value(kShell + QStringLiteral("\\PathName"), QStringLiteral("Path")),
              QStringLiteral("/opt/nuca"));
}

// Every call reads the file, so a second instance (or program) sees the first one's writes.
TEST(IniFileRegistry, InstancesShareTheFile) {
    test::TempProgramFolder tmp;
    const QString file = tmp.path(QStringLiteral("NUCAQ.ini"));
    IniFileRegistry first(file);
    IniFileRegistry second(file);
    ASSERT_TRUE(first.setValue(kList, QStringLiteral("NamePath01"), QStringLiteral("a")));
    EXPECT_EQ(second.value(kList, QStringLiteral("NamePath01")), QStringLiteral("a"));
    ASSERT_TRUE(second.deleteValue(kList, QStringLiteral("NamePath01")));
    EXPECT_FALSE(first.value(kList, QStringLiteral("NamePath01")).has_value());
}

TEST(IniFileRegistry, RefusesWhatItCannotStore) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("file"), "x");
    // The path needs a folder where a plain file already stands, so the write fails and setValue
    // returns false.
    IniFileRegistry unwritable(tmp.path(QStringLiteral("file/NUCAQ.ini")));
    EXPECT_FALSE(unwritable.setValue(kList, QStringLiteral("NamePath01"), QStringLiteral("a")));

    IniFileRegistry registry(tmp.path(QStringLiteral("NUCAQ.ini")));
    // Names with a slash, and empty names, are refused even though the file itself can be written.
    EXPECT_FALSE(registry.setValue(kList, QStringLiteral("a/b"), QStringLiteral("x")));
    EXPECT_FALSE(registry.setValue(kList, QString(), QStringLiteral("x")));
    ASSERT_TRUE(registry.setValue(kList, QStringLiteral("keep"), QStringLiteral("x")));
    // An empty name must not remove the whole subkey.
    EXPECT_TRUE(registry.deleteValue(kList, QString()));
    EXPECT_EQ(registry.value(kList, QStringLiteral("keep")), QStringLiteral("x"));
}

}  // namespace
