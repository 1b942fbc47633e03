/*
 * Checks how the program folder resolves names written with either slash: each part that exists on
 * disk is matched ignoring case, and relativeName turns a full path back into a backslashed name.
 */
#include "TestFolders.h"
#include "base/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, LooksUpExistingNamesIgnoringCase) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("SdbFile/RyRNI.dat"), "x");
    tmp.writeFile(QStringLiteral("Working/Nuca0_M.Dat"), "x");
    const base::ProgramFolder folder = tmp.folder();

    EXPECT_EQ(folder.path(QStringLiteral("sdbfile\\ryrni.DAT")),
              tmp.path(QStringLiteral("SdbFile/RyRNI.dat")));
    EXPECT_EQ(folder.path(QStringLiteral("Working/nuca0_m.dat")),
              tmp.path(QStringLiteral("Working/Nuca0_M.Dat")));
    // Names that do not exist keep their spelling, below the part that does.
    EXPECT_EQ(folder.path(QStringLiteral("working\\Nuca1_s.dat")),
              tmp.path(QStringLiteral("Working/Nuca1_s.dat")));
    // When even the first part is missing, the whole name keeps the caller's case and only the
    // separators change.
    EXPECT_EQ(folder.path(QStringLiteral("Temp_\\x.dat")), tmp.path(QStringLiteral("Temp_/x.dat")));
}

// Both spellings exist here, so a case-insensitive match must not override the exact one.
TEST(ProgramFolder, ExactSpellingWinsOverOtherCase) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("a.ini"), "lower");
    tmp.writeFile(QStringLiteral("A.ini"), "upper");
    EXPECT_EQ(tmp.folder().path(QStringLiteral("A.ini")), tmp.path(QStringLiteral("A.ini")));
    EXPECT_EQ(tmp.folder().path(QStringLiteral("a.ini")), tmp.path(QStringLiteral("a.ini")));
}

TEST(ProgramFolder, RelativeNamesUseBackslashes) {
    test::TempProgramFolder tmp;
    const base::ProgramFolder folder = tmp.folder();
    EXPECT_EQ(folder.relativeName(tmp.path(QStringLiteral("Temp_/Nuca_M.dat"))),
              QStringLiteral("Temp_\\Nuca_M.dat"));
    // A path outside the program folder has no relative name and gives an empty string.
    EXPECT_EQ(folder.relativeName(QStringLiteral("/elsewhere/x.dat")), QString());
}

}  // namespace
