/*
 * Tests store::Folders, which clears program subfolders at start and at exit and builds table
 * paths inside the program folder. Those paths reuse the letter case of files and folders already
 * on disk. Each test lays out files in a temporary program folder and checks what remains.
 */
#include "TestFolders.h"
#include "store/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using base::names::Mode;

// Lists every entry, hidden and system ones included, sorted by name, so a leftover file of any
// kind shows up in comparisons.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Folders, StartEmptiesTempAndUpdatesButKeepsSubfolders) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("temp_/Nuca_S.Dat"), "x");
    tmp.writeFile(QStringLiteral("temp_/sub/deep.bmp"), "x");
    tmp.writeFile(QStringLiteral("UpDate/UpNucaq.exe"), "x");
    tmp.writeFile(QStringLiteral("UpDate/Backup/old.dat"), "x");
    tmp.writeFile(QStringLiteral("Working/Nuca0_s.dat"), "x");
    tmp.writeFile(QStringLiteral("SdbFile/RyRNI.dat"), "x");

    const store::Folders folders(tmp.folder());
    // At start temp_ loses only its top-level files, keeping sub and its file, while UpDate/Backup
    // is emptied too. UpDate also gains Skins and UpTemp, which did not exist before.
    ASSERT_TRUE(folders.prepareAtStart().ok());

    // temp_ keeps its spelling because its subfolder keeps it from being removed.
    const QStringList top = entries(tmp.root());
    EXPECT_TRUE(top.contains(QStringLiteral("temp_")));
    EXPECT_FALSE(top.contains(QStringLiteral("Temp_")));
    EXPECT_EQ(entries(tmp.path(QStringLiteral("temp_"))), QStringList{QStringLiteral("sub")});
    EXPECT_TRUE(QFile::exists(tmp.path(QStringLiteral("temp_/sub/deep.bmp"))));
    EXPECT_EQ(
        entries(tmp.path(QStringLiteral("UpDate"))),
        (QStringList{QStringLiteral("Backup"), QStringLiteral("Skins"), QStringLiteral("UpTemp")}));
    EXPECT_TRUE(entries(tmp.path(QStringLiteral("UpDate/Backup"))).isEmpty());
    // Workspaces and data are not touched at start.
    EXPECT_TRUE(QFile::exists(tmp.path(QStringLiteral("Working/Nuca0_s.dat"))));
    EXPECT_TRUE(QFile::exists(tmp.path(QStringLiteral("SdbFile/RyRNI.dat"))));
}

TEST(Folders, ExitEmptiesWorkingAndTempOnly) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("Working/Nuca0_s.dat"), "x");
    tmp.writeFile(QStringLiteral("Working/CYBaseM.dat"), "x");
    tmp.writeFile(QStringLiteral("Temp_/print/Chart.bmp"), "x");
    tmp.writeFile(QStringLiteral("UserFile/day.Uca"), "x");
    // A link inside Temp_ goes away; what it points at stays.
    tmp.writeFile(QStringLiteral("Keep/precious.txt"), "x");
    ASSERT_TRUE(
        QFile::link(tmp.path(QStringLiteral("Keep")), tmp.path(QStringLiteral("Temp_/link"))));

    ASSERT_TRUE(store::Folders(tmp.folder()).cleanUpAtExit().ok());
    // Working/ held only files: it is gone. Temp_/ keeps its subfolder and nothing else.
    EXPECT_FALSE(QFileInfo::exists(tmp.path(QStringLiteral("Working"))));
    EXPECT_EQ(entries(tmp.path(QStringLiteral("Temp_"))), QStringList{QStringLiteral("print")});
    EXPECT_TRUE(QFile::exists(tmp.path(QStringLiteral("UserFile/day.Uca"))));
    EXPECT_TRUE(QFile::exists(tmp.path(QStringLiteral("Keep/precious.txt"))));
}

// working/ exists in lower case and NUCA3_S.DAT in upper case, so both spellings are reused.
// Yybq2_M.dat does not exist and gets its canonical name inside the existing working/. Temp_ and
// CYLib do not exist and get their canonical spellings.
TEST(Folders, TablePathsUseExistingSpellingOrTheCanonicalOne) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("working/NUCA3_S.DAT"), "x");
    tmp.writeFile(QStringLiteral("SdbFile/rynt18.dat"), "x");
    const store::Folders f(tmp.folder());
    // The mode picks the file prefix: NUCA3 for Calculation here, Yybq2 for Label below.
    EXPECT_EQ(f.workspaceDetail(Mode::Calculation, 3),
              tmp.path(QStringLiteral("working/NUCA3_S.DAT")));
    EXPECT_EQ(f.workspaceMaster(Mode::Label, 2), tmp.path(QStringLiteral("working/Yybq2_M.dat")));
    EXPECT_EQ(f.standardWeights(), tmp.path(QStringLiteral("SdbFile/rynt18.dat")));
    EXPECT_EQ(f.documentDetail(Mode::Calculation), tmp.path(QStringLiteral("Temp_/Nuca_S.Dat")));
    EXPECT_EQ(f.oldDocument(Mode::Label, 4), tmp.path(QStringLiteral("Temp_/Yybq4.Dat")));
    EXPECT_EQ(f.dishTable(store::Folders::DishTable::Texts, store::Folders::DishPlace::Working),
              tmp.path(QStringLiteral("working/CYBaseT.dat")));
    EXPECT_EQ(f.dishTable(store::Folders::DishTable::Dishes, store::Folders::DishPlace::Library),
              tmp.path(QStringLiteral("CYLib/CYBaseM.dat")));
}

}  // namespace
