// Merging a user food file into the working table: modes "打开" and "追加", their dialogs, the
// copy rules, and the files that must be refused.

#include "FoodFixture.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "foods/FoodFiles.h"
#include "foods/FoodTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

using foods::Food;
using foods::FoodTable;
using foods::MergeMode;
using Outcome = foods::MergeResult::Outcome;

// The prompter matches texts exactly, so the leading two spaces and the full-width quotes must be
// kept.
QString appendQuestion(const QString& name) {
    return QStringLiteral("  食物“") + name + QStringLiteral("”已存在，点击下面按钮选择操作：");
}
QString duplicateWarning(const QString& name) {
    return QStringLiteral("发现在食物成分库中“") + name +
           QStringLiteral("”重复存在，请及时修正此食物名称。");
}
// Captions: 不追加, 全不追加, 取消提示 / 确定, 取消提示.
constexpr int kSkip = 0;
// The indexes count from 0 in the caption lists above. kSkip and kOk are both 0 because they
// belong to different dialogs.
constexpr int kSkipAll = 1;
constexpr int kStopAppend = 2;
constexpr int kOk = 0;
constexpr int kStopWarning = 1;

// Each test starts from a table loaded from the fixture's standard archive with no user file.
// standard keeps those foods so that later checks can compare against them.
class Merge : public testing::Test {
  protected:
    void SetUp() override {
        test::ScriptedPrompter prompter;
        // An empty user file name loads only the standard foods.
        ASSERT_TRUE(foods::loadFoodTable(table, test::standardArchive(), QString(), prompter));
        standard = table.foods();
    }

    // Every call writes to the same file name, replacing the file an earlier call made.
    QString userFile(const QList<Food>& foods) {
        const QString path = program.path(QStringLiteral("UserFile/用户食物成分库.Cfk"));
        test::writeUserFile(path, foods);
        return path;
    }

    // The names after the standard foods.
    QStringList appendedNames() const { return test::namesOf(table.foods().mid(standard.size())); }

    // Temp_/ holds nothing of the merge afterwards.
    void expectTempCleared() const {
        // After a merge, Temp_ must hold only the two tables of the standard archive, listed by
        // name.
        EXPECT_EQ(QDir(program.path(QStringLiteral("Temp_")))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                  QStringList({QStringLiteral("_eskjis003_.dat"), QStringLiteral("swcf.dat")}));
    }

    test::TempProgramFolder program;
    FoodTable table{program.folder()};
    QList<Food> standard;
};

TEST_F(Merge, OpenAtStartAppendsTheUserFoodsByTheCopyRules) {
    Food soy =
        test::userFood(QStringLiteral("自制豆浆"), {{test::kEnergy, 31}, {test::kFolate, 1e-10}});
    soy.extras[22] = 7.5;
    soy.further[4] = 12.25;
    soy.nature = QStringLiteral("甘，平");
    soy.suitable = QString(QLatin1String(""));  // empty: not copied, stays null
    soy.origin = QStringLiteral("自家");        // never copied
    soy.searchMark = QStringLiteral("*");
    // Foods with a null name or an empty name are both dropped by the merge.
    Food nameless = test::userFood(QString());
    Food emptyName = test::userFood(QString(QLatin1String("")));
    Food quoted = test::userFood(QStringLiteral("O'Brien's 豆浆"));
    // A food with no code is still appended and counts as a user food, as the find below shows.
    quoted.code = QString();

    test::ScriptedPrompter prompter;
    ASSERT_TRUE(foods::loadFoodTable(table, test::standardArchive(),
                                     userFile({soy, nameless, emptyName, quoted}), prompter));

    // The standard rows come first and are unchanged.
    EXPECT_EQ(table.foods().mid(0, standard.size()), standard);
    // The copy rules, traced on one food: values and nature are copied, an empty suitable stays
    // null, and origin and searchMark are not copied.
    Food expected = soy;
    expected.suitable = QString();
    expected.origin = QString();
    expected.searchMark = QString();
    ASSERT_EQ(appendedNames(),
              QStringList({QStringLiteral("自制豆浆"), QStringLiteral("O'Brien's 豆浆")}));
    EXPECT_EQ(table.at(standard.size()), expected);
    EXPECT_TRUE(table.at(standard.size()).suitable.isNull());
    EXPECT_TRUE(table.find(QStringLiteral("O'Brien's 豆浆"))->isUserFood());
    // The table file holds the same rows as the cache.
    EXPECT_EQ(test::readTable(table.path()), table.foods());
    expectTempCleared();
}

TEST_F(Merge, OpenReportsDuplicatesAndAppendsThemAllTheSame) {
    Food wheat = test::userFood(QStringLiteral("小麦"));
    const QString file = userFile(
        {wheat, test::userFood(QStringLiteral("新甲")), test::userFood(QStringLiteral("馒头")),
         test::userFood(QStringLiteral("草鱼")), test::userFood(QStringLiteral("新甲"))});
    test::ScriptedPrompter prompter;
    // In Open mode, a name already in the table only raises a warning. Choosing kStopWarning at 馒头
    // stops the warnings that would follow.
    prompter.expectChoose(duplicateWarning(QStringLiteral("小麦")), kOk)
        .expectChoose(duplicateWarning(QStringLiteral("馒头")), kStopWarning);
    // 草鱼 and the second 新甲 are appended without a question.
    const foods::MergeResult r = foods::mergeUserFoodFile(table, file, MergeMode::Open, prompter);
    EXPECT_EQ(r.outcome, Outcome::Merged);
    // All five foods are appended, duplicates included.
    EXPECT_EQ(r.appended, 5);
    EXPECT_EQ(appendedNames(),
              QStringList({QStringLiteral("小麦"), QStringLiteral("新甲"), QStringLiteral("馒头"),
                           QStringLiteral("草鱼"), QStringLiteral("新甲")}));
    ASSERT_FALSE(prompter.shown().isEmpty());
    // The warnings appear under the title 数据异常.
    EXPECT_EQ(prompter.shown().first().title, QStringLiteral("数据异常"));

    // A name twice: the first food of it is the one found.
    EXPECT_EQ(table.find(QStringLiteral("小麦"))->code, QStringLiteral("01-1-101"));
    EXPECT_EQ(table.indexOf(QStringLiteral("新甲")), standard.size() + 1);
    EXPECT_EQ(test::readTable(table.path()), table.foods());
}

TEST_F(Merge, AppendOfFoodsThatAllExistAppendsNothingAndSaysNothingAtTheEnd) {
    const QString file =
        userFile({test::userFood(QStringLiteral("小麦")), test::userFood(QStringLiteral("馒头")),
                  test::userFood(QStringLiteral("草鱼"))});
    test::ScriptedPrompter prompter;
    // kSkip passes over 小麦. kSkipAll at 馒头 then skips 草鱼 without asking.
    prompter.expectChoose(appendQuestion(QStringLiteral("小麦")), kSkip)
        .expectChoose(appendQuestion(QStringLiteral("馒头")), kSkipAll);
    const foods::MergeResult r = foods::mergeUserFoodFile(table, file, MergeMode::Append, prompter);
    EXPECT_EQ(r.outcome, Outcome::Merged);
    // Nothing is appended, so no closing count is told. The only title shown is the question's
    // 操作提示.
    EXPECT_EQ(r.appended, 0);
    EXPECT_EQ(table.foods(), standard);
    EXPECT_EQ(test::readTable(table.path()), standard);
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown().first().title, QStringLiteral("操作提示"));
}

TEST_F(Merge, AppendSkipsAllLaterDuplicatesAndCountsTheNewFoods) {
    const QString file =
        userFile({test::userFood(QStringLiteral("小麦")), test::userFood(QStringLiteral("新甲")),
                  test::userFood(QStringLiteral("馒头")), test::userFood(QStringLiteral("新乙")),
                  test::userFood(QStringLiteral("新甲"))});
    test::ScriptedPrompter prompter;
    // kSkipAll at the first question also skips the second 新甲. That name is a duplicate by then,
    // because the first 新甲 was appended.
    prompter.expectChoose(appendQuestion(QStringLiteral("小麦")), kSkipAll)
        .expectTell(QStringLiteral("追加完毕\n（2个食物已追加）"));
    const foods::MergeResult r = foods::mergeUserFoodFile(table, file, MergeMode::Append, prompter);
    EXPECT_EQ(r.appended, 2);
    EXPECT_EQ(appendedNames(), QStringList({QStringLiteral("新甲"), QStringLiteral("新乙")}));
}

TEST_F(Merge, CancelAtTheThirdDuplicateKeepsTheNewFoodsBeforeIt) {
    const QString file =
        userFile({test::userFood(QStringLiteral("新甲")), test::userFood(QStringLiteral("小麦")),
                  test::userFood(QStringLiteral("新乙")), test::userFood(QStringLiteral("馒头")),
                  test::userFood(QStringLiteral("新丙")), test::userFood(QStringLiteral("草鱼")),
                  test::userFood(QStringLiteral("新丁")), test::userFood(QStringLiteral("牛奶"))});
    test::ScriptedPrompter prompter;
    // 新丁 and 牛奶 come after the cancel and are never reached.
    prompter.expectChoose(appendQuestion(QStringLiteral("小麦")), kSkip)
        .expectChoose(appendQuestion(QStringLiteral("馒头")), kSkip)
        .expectChoose(appendQuestion(QStringLiteral("草鱼")), kStopAppend);
    // No closing message after a cancel.
    const foods::MergeResult r = foods::mergeUserFoodFile(table, file, MergeMode::Append, prompter);
    EXPECT_EQ(r.outcome, Outcome::Cancelled);
    // The three new foods appended before the cancel stay, both in the cache and in the file.
    EXPECT_EQ(r.appended, 3);
    EXPECT_EQ(appendedNames(), QStringList({QStringLiteral("新甲"), QStringLiteral("新乙"),
                                            QStringLiteral("新丙")}));
    EXPECT_EQ(test::readTable(table.path()), table.foods());
}

TEST_F(Merge, NamesLongerThanADietRecordHoldsAreSkippedAndListed) {
    // Bytes are counted at two per character, so 14 characters make 28 bytes, which passes, while
    // 29 and 30 bytes are refused.
    const QString bytes28 = QStringLiteral("一二三四五六七八九十一二三四");
    const QString bytes29 = QStringLiteral("一二三四五六七八九十一二三四A");
    const QString bytes30 = QStringLiteral("一二三四五六七八九十一二三四五");
    const QString file =
        userFile({test::userFood(bytes29), test::userFood(bytes28), test::userFood(bytes30),
                  test::userFood(QStringLiteral("新甲"))});
    test::ScriptedPrompter prompter;
    // The closing count, which leaves out the refused names, is told first. The list of long names
    // follows, in file order.
    prompter.expectTell(QStringLiteral("追加完毕\n（2个食物已追加）"))
        .expectTell(QStringLiteral("以下食物的名称超过28个字节（14个汉字），膳食记录中无法录入，"
                                   "未载入食物成分库：\n") +
                    bytes29 + QLatin1Char('\n') + bytes30);
    const foods::MergeResult r = foods::mergeUserFoodFile(table, file, MergeMode::Append, prompter);
    EXPECT_EQ(r.tooLong, QStringList({bytes29, bytes30}));
    EXPECT_EQ(appendedNames(), QStringList({bytes28, QStringLiteral("新甲")}));
}

// Each bad file must be refused the same way in both modes: one message, no change to the table or
// its file, and a cleared Temp_.
TEST_F(Merge, BadUserFilesLeaveTheTableAsItWas) {
    const QString dir = program.path(QStringLiteral("UserFile"));
    QDir().mkpath(dir);
    const QList<Food> someFoods = {test::userFood(QStringLiteral("新甲"))};
    const QString kFailed = QStringLiteral("TempFoodb 库打开失败\n");

    struct Case {
        const char* what;
        QString file;
        QString message;
    };
    const QString notArchive =
        program.writeFile(QStringLiteral("UserFile/a.Cfk"), "not an archive");
    const QString noMember = dir + QStringLiteral("/b.Cfk");
    // A valid archive whose only member has another name.
    test::writeUserFile(noMember, someFoods, store::layouts::foodRecord(),
                        QStringLiteral("Temp_\\Other.dat"));
    const QString wrongLayout = dir + QStringLiteral("/c.Cfk");
    // A table in another layout, with no rows.
    test::writeUserFile(wrongLayout, {}, store::layouts::detail());
    const QString workingLayout = dir + QStringLiteral("/d.Cfk");
    // Even the working table's layout is refused, because its column order differs from the food
    // record's.
    test::writeUserFile(workingLayout, someFoods, store::layouts::foodTable());
    // The older program's files hold tables of another database engine.
    const QString foreign = dir + QStringLiteral("/e.Cfk");
    test::writeUserFileWithBytes(foreign, QByteArray("DBISAM table header").repeated(40));

    // A value the food record cannot hold: the rows are checked one by one and refused.
    const QString badValue = dir + QStringLiteral("/g.Cfk");
    {
        QTemporaryDir staging;
        const QString member = staging.path() + QStringLiteral("/Temp_/TempFoodb.dat");
        // A valid food record is written first, then one of its values is changed to text directly
        // through SQLite, bypassing the store's checks.
        test::writeTable(member, store::layouts::foodRecord(), someFoods);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(member).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE FoodRecord SET Y29 = 'abc'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        test::packStaged(staging.path(), {QStringLiteral("Temp_\\TempFoodb.dat")}, badValue);
    }

    // A good file cut short.
    const QString damaged = dir + QStringLiteral("/f.Cfk");
    test::writeUserFile(damaged, someFoods);
    // Cutting 20 bytes from the end of a good archive must give the damaged-file message.
    QFile::resize(damaged, QFileInfo(damaged).size() - 20);

    const Case cases[] = {
        {"not an archive", notArchive,
         kFailed + QStringLiteral("“a.Cfk”不是用户食物文件，或文件已损坏")},
        {"a damaged archive", damaged,
         kFailed + QStringLiteral("“f.Cfk”不是用户食物文件，或文件已损坏")},
        {"no user food table", noMember, kFailed + QStringLiteral("“b.Cfk”中没有用户食物数据")},
        {"another layout", wrongLayout,
         kFailed + QStringLiteral("“c.Cfk”中的数据不是用户食物库的格式")},
        {"the working table's column order", workingLayout,
         kFailed + QStringLiteral("“d.Cfk”中的数据不是用户食物库的格式")},
        {"another engine", foreign,
         kFailed + QStringLiteral("“e.Cfk”的食物数据是旧版程序或其他程序的格式，本程序不能读取")},
        {"a value of another kind", badValue,
         kFailed + QStringLiteral("“tempfoodb.dat”第 1 行：“Y29”必须是数字：“abc”")},
        {"missing", dir + QStringLiteral("/none.Cfk"), QStringLiteral("丢失文件！")},
    };
    // Each case runs in both modes against a fresh prompter that expects exactly its message.
    // SCOPED_TRACE names the case in any failure.
    for (const Case& c : cases) {
        for (MergeMode mode : {MergeMode::Open, MergeMode::Append}) {
            SCOPED_TRACE(c.what);
            test::ScriptedPrompter prompter;
            prompter.expectTell(c.message);
            const foods::MergeResult r = foods::mergeUserFoodFile(table, c.file, mode, prompter);
            EXPECT_EQ(r.outcome, Outcome::Refused);
            // A refused file changes neither the cache nor the table file.
            EXPECT_EQ(table.foods(), standard);
            EXPECT_EQ(test::readTable(table.path()), standard);
            expectTempCleared();
        }
    }
}

TEST_F(Merge, BadUserFileAtStartGivesTheStandardFoods) {
    const QString file = program.writeFile(QStringLiteral("UserFile/a.Cfk"), "not an archive");
    test::ScriptedPrompter prompter;
    prompter.expectTell(
        QStringLiteral("TempFoodb 库打开失败\n“a.Cfk”不是用户食物文件，或文件已损坏"));
    // At start a bad user file is reported, but the load still succeeds with the standard foods
    // only.
    ASSERT_TRUE(foods::loadFoodTable(table, test::standardArchive(), file, prompter));
    EXPECT_EQ(table.foods(), standard);
}

// A user food file can hold a member named like the working table; it must not replace it.
TEST_F(Merge, MembersOfTheUserFileCannotReplaceTheWorkingTable) {
    QTemporaryDir staging;
    test::writeTable(staging.path() + QStringLiteral("/Temp_/TempFoodb.dat"),
                     store::layouts::foodRecord(), {test::userFood(QStringLiteral("新甲"))});
    // A second member has the working table's name and holds a food named 冒名.
    test::writeTable(staging.path() + QStringLiteral("/Temp_/SWCF.dat"),
                     store::layouts::foodTable(), {test::userFood(QStringLiteral("冒名"))});
    const QString file = program.path(QStringLiteral("UserFile/x.Cfk"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    test::packStaged(staging.path(),
                     {QStringLiteral("Temp_\\TempFoodb.dat"), QStringLiteral("Temp_\\SWCF.dat")},
                     file);
    test::ScriptedPrompter prompter;
    // The file still merges, because its TempFoodb member is valid.
    ASSERT_EQ(foods::mergeUserFoodFile(table, file, MergeMode::Open, prompter).outcome,
              Outcome::Merged);
    // Only 新甲 arrives, so 冒名 never reaches the table.
    EXPECT_EQ(appendedNames(), QStringList({QStringLiteral("新甲")}));
    EXPECT_EQ(test::readTable(table.path()), table.foods());
    expectTempCleared();
}

}  // namespace
