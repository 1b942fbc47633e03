/*
 * Tests the recent-documents list that RecentDocuments keeps as numbered values under a registry
 * subkey. Each test writes real files into a temporary program folder and seeds values straight
 * into an IniFileRegistry stored there. It then calls add and list and reads the registry back to
 * see what add rewrote. The last test covers the program-folder record of ShellRegistry.
 */
#include "TestFolders.h"
#include "platform/IniFileRegistry.h"
#include "settings/RecentDocuments.h"
#include "settings/ShellRegistry.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using settings::RecentDocuments;

const QString kCalcList = QStringLiteral("Software\\NUCAQ\\Shell\\OpenFileList1");

// A registry in a private file and documents that exist on disk.
class RecentDocumentsTest : public testing::Test {
  protected:
    // Creates UserFile/dayN.Uca holding "x" and returns its path; the file has to exist, because
    // list leaves out paths whose file is gone.
    QString document(int n) {
        return tmp.writeFile(
            QStringLiteral("UserFile/day") + QString::number(n) + QStringLiteral(".Uca"), "x");
    }
    QStringList documents(int from, int to) {
        QStringList paths;
        for (int n = from; n <= to; ++n) paths.append(document(n));
        return paths;
    }
    // Seeds the registry directly, bypassing add: paths[0] goes under valueName(1), paths[1] under
    // valueName(2), and so on.
    void store(const QStringList& paths) {
        for (int i = 0; i < paths.size(); ++i) {
            registry.setValue(kCalcList, RecentDocuments::valueName(i + 1), paths[i]);
        }
    }

    // Members are built in declaration order, so tmp must come before registry, which takes its
    // file path, and registry before recent, which is built on it.
    test::TempProgramFolder tmp;
    platform::IniFileRegistry registry{tmp.path(QStringLiteral("registry.ini"))};
    RecentDocuments recent{registry, base::names::Mode::Calculation};
};

TEST_F(RecentDocumentsTest, NewPathGoesFirstUnderNumberedNames) {
    const QStringList old = documents(1, 3);
    store(old);
    const QString fresh = document(9);
    ASSERT_TRUE(recent.add(fresh));
    EXPECT_EQ(recent.list(), QStringList({fresh, old[0], old[1], old[2]}));
    // Names carry two-digit numbers: position 1 is NamePath01 and the oldest of the four is
    // NamePath04.
    EXPECT_EQ(registry.value(kCalcList, QStringLiteral("NamePath01")), fresh);
    EXPECT_EQ(registry.value(kCalcList, QStringLiteral("NamePath04")), old[2]);

    // Adding a path already listed moves it to the front.
    ASSERT_TRUE(recent.add(old[1]));
    EXPECT_EQ(recent.list(), QStringList({old[1], fresh, old[0], old[2]}));
    EXPECT_EQ(registry.valueNames(kCalcList).size(), 4);
}

TEST_F(RecentDocumentsTest, TwentyFiveStoredValuesLoseTheTwentyFirst) {
    const QStringList old = documents(1, 25);
    store(old);
    const QString fresh = document(99);
    ASSERT_TRUE(recent.add(fresh));

    // Expected list: fresh first, then old[0] to old[19], then old[21] to old[24], 25 entries in
    // all.
    QStringList expect = old;
    expect.removeAt(20);
    expect.prepend(fresh);
    EXPECT_EQ(recent.list(), expect);
    // Every kept path moves down one place: old[7], seeded as the eighth value, is now NamePath09.
    EXPECT_EQ(registry.value(kCalcList, QStringLiteral("NamePath09")), old[7]);
    EXPECT_EQ(registry.value(kCalcList, QStringLiteral("NamePath10")), old[8]);
    EXPECT_EQ(registry.value(kCalcList, QStringLiteral("NamePath25")), old[24]);
    EXPECT_FALSE(registry.value(kCalcList, QStringLiteral("NamePath26")).has_value());
}

TEST_F(RecentDocumentsTest, DropsDeletedFilesEmptyValuesRepeatsAndTheDefaultValue) {
    const QStringList old = documents(1, 4);
    store({old[0], QString(), old[1], old[0], old[2], old[3]});
    // This value also holds old[3], which is already listed from the sixth value; the sorted names
    // below show the default-value name is removed.
    registry.setValue(kCalcList, QStringLiteral("(默认)"), old[3]);
    QFile::remove(old[2]);
    const QString fresh = document(9);
    ASSERT_TRUE(recent.add(fresh));
    EXPECT_EQ(recent.list(), QStringList({fresh, old[0], old[1], old[3]}));
    QStringList names = registry.valueNames(kCalcList);
    names.sort();
    // Only four names remain: the empty value, the repeat of old[0] and the deleted old[2] are
    // dropped, so the fifth, sixth and default names are gone.
    EXPECT_EQ(names, QStringList({QStringLiteral("NamePath01"), QStringLiteral("NamePath02"),
                                  QStringLiteral("NamePath03"), QStringLiteral("NamePath04")}));
}

// Names sort by their number, not as text (where "NamePath10" comes before "NamePath9").
TEST_F(RecentDocumentsTest, ListsByTheNumberOfTheValueName) {
    const QStringList old = documents(1, 3);
    registry.setValue(kCalcList, QStringLiteral("NamePath10"), old[2]);
    registry.setValue(kCalcList, QStringLiteral("NamePath9"), old[1]);
    registry.setValue(kCalcList, QStringLiteral("NamePath1"), old[0]);
    EXPECT_EQ(recent.list(), old);
}

TEST_F(RecentDocumentsTest, EachModeHasItsOwnList) {
    // The Label mode keeps its own subkey; a path added there does not appear in the Calculation
    // list, nor the reverse.
    RecentDocuments labels(registry, base::names::Mode::Label);
    EXPECT_EQ(labels.subkey(), QStringLiteral("Software\\NUCAQ\\Shell\\OpenFileList2"));
    const QString label = document(1);
    const QString day = document(2);
    ASSERT_TRUE(labels.add(label));
    ASSERT_TRUE(recent.add(day));
    EXPECT_EQ(labels.list(), QStringList({label}));
    EXPECT_EQ(recent.list(), QStringList({day}));
}

TEST(ShellRegistry, RecordsTheProgramFolder) {
    test::TempProgramFolder tmp;
    platform::IniFileRegistry registry(tmp.path(QStringLiteral("registry.ini")));
    EXPECT_EQ(settings::programFolder(registry), QString());
    ASSERT_TRUE(settings::writeProgramFolder(registry, tmp.root()));
    EXPECT_EQ(
        registry.value(QStringLiteral("Software\\NUCAQ\\Shell\\PathName"), QStringLiteral("Path")),
        tmp.root());
    EXPECT_EQ(settings::programFolder(registry), tmp.root());
}

}  // namespace
