// Saving the user foods into a user food file, and reading them back at the next start.

#include "FoodFixture.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "archive/Archive.h"
#include "archive/ArchiveFormat.h"
#include "archive/Messages.h"
#include "foods/FoodFiles.h"
#include "foods/FoodTable.h"
#include "settings/Options.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using foods::Food;
using foods::FoodTable;

class SaveUserFoods : public testing::Test {
  protected:
    void SetUp() override {
        test::ScriptedPrompter prompter;
        ASSERT_TRUE(foods::loadFoodTable(table, standard, QString(), prompter));
        Food soy = test::userFood(QStringLiteral("自制豆浆"),
                                  {{test::kEnergy, 31}, {test::kFolate, 3e-10}});
        soy.origin = QStringLiteral("自家");
        soy.benefits = QStringLiteral("补虚");
        // A food without a code is a user food too; it must not be lost on save.
        Food noCode = test::userFood(QStringLiteral("O'Brien's 饼"));
        noCode.code = QString();
        userFoods = {soy, noCode};
        for (const Food& f : userFoods) ASSERT_TRUE(table.add(f).ok());
    }

    // The next start: a new working table from the standard data and the configured file.
    QList<Food> restart(test::ScriptedPrompter& prompter) {
        FoodTable next(program.folder());
        EXPECT_TRUE(foods::loadFoodTable(
            next, standard, settings::Options(program.folder()).userFoodFile(), prompter));
        return next.foods();
    }

    QString target() const { return program.path(QStringLiteral("UserFile/用户食物成分库.Cfk")); }

    test::TempProgramFolder program;
    QByteArray standard = test::standardArchive();
    FoodTable table{program.folder()};
    QList<Food> userFoods;
};

TEST_F(SaveUserFoods, SavedUserFoodsAreBackAfterARestart) {
    QDir().mkpath(program.path(QStringLiteral("UserFile")));
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(foods::saveUserFoodFile(table, target(), prompter));
    EXPECT_EQ(settings::Options(program.folder()).userFoodFile(), target());
    EXPECT_FALSE(QFileInfo::exists(program.path(QStringLiteral("Temp_/TempFoodb.dat"))));

    // One member, named relative to the program folder.
    const std::optional<archive::Listing> listing = archive::list(target(), prompter);
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->entries.size(), 1);
    EXPECT_EQ(listing->entries.first().name, QStringLiteral("temp_\\tempfoodb.dat"));

    // Only the user foods are in the file, every field as it was (产地 too).
    QTemporaryDir unpacked;
    ASSERT_TRUE(archive::restore(target(), unpacked.path(), prompter));
    EXPECT_EQ(test::readTable(unpacked.path() + QStringLiteral("/tempfoodb.dat")), userFoods);

    // Merged at the start, where 产地 stays behind.
    const QList<Food> after = restart(prompter);
    ASSERT_EQ(after.size(), test::standardFoods().size() + 2);
    EXPECT_EQ(after.mid(0, test::standardFoods().size()), test::standardFoods());
    const Food& soy = after.at(test::standardFoods().size());
    EXPECT_EQ(soy.name, QStringLiteral("自制豆浆"));
    EXPECT_EQ(soy.code, QStringLiteral("20111"));
    EXPECT_EQ(soy.benefits, QStringLiteral("补虚"));
    EXPECT_TRUE(soy.origin.isNull());
    EXPECT_EQ(soy.nutrientText(test::kFolate), QStringLiteral("—"));
    EXPECT_EQ(soy.nutrientValue(test::kEnergy), 31.0);
    EXPECT_EQ(after.last().name, QStringLiteral("O'Brien's 饼"));
    EXPECT_TRUE(after.last().code.isEmpty());
}

TEST_F(SaveUserFoods, WithoutUserFoodsTheFileIsEmpty) {
    while (table.size() > test::standardFoods().size())
        ASSERT_TRUE(table.remove(table.size() - 1).ok());
    QDir().mkpath(program.path(QStringLiteral("UserFile")));
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(foods::saveUserFoodFile(table, target(), prompter));
    QTemporaryDir unpacked;
    ASSERT_TRUE(archive::restore(target(), unpacked.path(), prompter));
    EXPECT_TRUE(test::readTable(unpacked.path() + QStringLiteral("/tempfoodb.dat")).isEmpty());
    EXPECT_EQ(restart(prompter), test::standardFoods());
}

TEST_F(SaveUserFoods, AFailedWriteSaysDiskErrorAndChangesNothing) {
    // The folder of the target does not exist.
    const QString nowhere = program.path(QStringLiteral("NoSuchFolder/x.Cfk"));
    const QList<Food> before = table.foods();
    test::ScriptedPrompter prompter;
    prompter.expectTell(QStringLiteral("磁盘错误！"));
    EXPECT_FALSE(foods::saveUserFoodFile(table, nowhere, prompter));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(settings::Options(program.folder()).userFoodFile(), QString());
    EXPECT_EQ(table.foods(), before);
    EXPECT_EQ(test::readTable(table.path()), before);
    EXPECT_FALSE(QFileInfo::exists(program.path(QStringLiteral("Temp_/TempFoodb.dat"))));
}

TEST(VolumeLimit, DriveADecidesTheVolumeSize) {
    const struct {
        const char* target;
        qint64 limit;
    } cases[] = {
        {"A:\\用户食物成分库.Cfk", 1430000},  {"a:/foods.cfk", 1430000},     {"A:", 1430000},
        {"C:\\Nuca\\UserFile\\foods.Cfk", 0}, {"/home/user/A:foods.Cfk", 0}, {"foods.Cfk", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foods::volumeLimitFor(QString::fromUtf8(c.target)), c.limit) << c.target;
    }
}

// Saving to a floppy: the same code path with a small limit on an ordinary folder.
TEST_F(SaveUserFoods, VolumesStayWithinTheLimitAndReadBack) {
    // Enough foods for several blocks of the archive.
    for (int i = 0; i < 600; ++i) {
        Food f = test::userFood(QStringLiteral("用户食物%1").arg(i), {{test::kEnergy, i * 1.5}});
        f.suitable = QStringLiteral("说明%1").arg(i * 7919).repeated(4);
        ASSERT_TRUE(table.add(f).ok());
    }
    QDir().mkpath(program.path(QStringLiteral("UserFile")));

    // The member size decides how many blocks, and with this limit every block but the first
    // (the file list) starts a new volume.
    const qint64 limit = archive::kVolumeReserve + 1;
    qint64 memberSize = 0;
    {
        test::ScriptedPrompter prompter;
        const QString plain = program.path(QStringLiteral("UserFile/plain.Cfk"));
        ASSERT_TRUE(foods::saveUserFoodFile(table, plain, 0, prompter));
        const std::optional<archive::Listing> listing = archive::list(plain, prompter);
        ASSERT_TRUE(listing);
        memberSize = listing->entries.first().size;
    }
    const int volumes = 1 + int((memberSize + archive::kBlockSize - 1) / archive::kBlockSize);
    ASSERT_GE(volumes, 3);

    test::ScriptedPrompter prompter;
    for (int v = 1; v < volumes; ++v) {
        prompter.expectAsk(
            archive::messages::diskQuestion(QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0'))),
            base::Prompter::Ok);
    }
    ASSERT_TRUE(foods::saveUserFoodFile(table, target(), limit, prompter));

    const QFileInfoList files =
        QDir(program.path(QStringLiteral("UserFile"))).entryInfoList({QStringLiteral("用户*")});
    EXPECT_EQ(files.size(), volumes);
    for (const QFileInfo& f : files) EXPECT_LE(f.size(), limit) << f.fileName().toStdString();

    // Read back at the next start, one disk question per further volume.
    for (int v = 1; v < volumes; ++v)
        prompter.expectAsk(archive::messages::diskQuestion(QString::number(v)), base::Prompter::Ok);
    const QList<Food> after = restart(prompter);
    EXPECT_EQ(test::namesOf(after), test::namesOf(table.foods()));
}

}  // namespace
