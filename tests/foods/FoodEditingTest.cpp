// The food database editor's operations on the working table and the user food files.

#include "FoodFixture.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "foods/Categories.h"
#include "foods/FoodCsv.h"
#include "foods/FoodEditing.h"
#include "foods/FoodFiles.h"
#include "foods/Messages.h"
#include "settings/Options.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using base::Prompter;
using foods::Food;
using foods::FoodEditing;
using foods::FoodTable;

// Each test gets its own program folder, a working table over it, the fixture's standard archive
// and a scripted prompter. The editor works on all of these.
class Editing : public testing::Test {
  protected:
    void SetUp() override {
        // Every test begins from a started editor. The prompter script must also be finished, so
        // start must show nothing the script did not expect.
        ASSERT_TRUE(editing.start());
        ASSERT_TRUE(prompter.done());
    }

    QString userFile(const QString& name) const {
        return program.path(QStringLiteral("UserFile/") + name);
    }
    // Names of the user foods in table order; standard foods are left out.
    QStringList userNames() const {
        QStringList names;
        for (const Food& f : table.foods()) {
            if (f.isUserFood())
                names << f.name;
        }
        return names;
    }
    // Takes the 饮料类 presets from newFood and replaces only the name. The result is add's row
    // index, or empty when add refuses the food.
    std::optional<int> addUser(const QString& name) {
        Food f = FoodEditing::newFood(QStringLiteral("饮料类"));
        f.name = name;
        return editing.add(f);
    }

    test::TempProgramFolder program;
    QByteArray standard = test::standardArchive();
    FoodTable table{program.folder()};
    test::ScriptedPrompter prompter;
    // Declared last because it is built from table, standard and prompter, and members are
    // initialised in declaration order.
    FoodEditing editing{table, standard, prompter};
};

// With no configured file, start writes 用户食物成分库.Cfk under UserFile, stores it in the options and
// makes it current. The table holds only the standard foods, and the state is unchanged.
TEST_F(Editing, StartWritesAnEmptyDefaultFileWhenNoneIsConfigured) {
    const QString fresh = userFile(QStringLiteral("用户食物成分库.Cfk"));
    EXPECT_EQ(editing.state().fileName, fresh);
    EXPECT_TRUE(QFileInfo(fresh).isFile());
    EXPECT_EQ(settings::Options(program.folder()).userFoodFile(), fresh);
    EXPECT_FALSE(editing.state().changed);
    EXPECT_EQ(table.size(), test::standardFoods().size());
}

TEST_F(Editing, StartWithAMissingConfiguredFileHasNoCurrentFile) {
    ASSERT_TRUE(settings::Options(program.folder()).setUserFoodFile(userFile("gone.Cfk")));
    FoodEditing again(table, standard, prompter);
    ASSERT_TRUE(again.start());
    // A configured file that is gone leaves no current file, and start does not create it.
    EXPECT_TRUE(again.state().fileName.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(userFile("gone.Cfk")));
}

TEST_F(Editing, NewFoodsTakeThePresetsOfTheirMainCategory) {
    for (const foods::MainCategory& c : foods::mainCategories()) {
        // Each main category is checked, so a category added to mainCategories without presets
        // fails here.
        const Food f = FoodEditing::newFood(c.name);
        EXPECT_EQ(f.code, Food::kUserCode);
        EXPECT_EQ(f.edibleShare, QStringLiteral("100"));
        EXPECT_EQ(f.nutrient(28), 0.0);
        EXPECT_EQ(f.category1, c.name);
        EXPECT_TRUE(c.subs.contains(f.category2)) << c.name.toStdString();
        // Every preset is one of the pagoda groups the food group structure sums by.
        EXPECT_TRUE(foods::pagodaGroups().contains(f.group)) << c.name.toStdString();
    }
    // A worked case: 干豆类及制品 gets the pagoda group 大豆类.
    EXPECT_EQ(FoodEditing::newFood(QStringLiteral("干豆类及制品")).group, QStringLiteral("大豆类"));
}

TEST_F(Editing, NameCheckRefusesTakenNamesOnAddCopyAndRename) {
    ASSERT_TRUE(addUser(QStringLiteral("自制豆浆")));
    const int soy = table.indexOf(QStringLiteral("自制豆浆"));

    struct Case {
        const char* what;
        std::function<bool()> run;
        const char* name;  // the name refused
    };
    // Each case either adds a food or renames the added one onto a name already in the table,
    // whether standard or user.
    const std::vector<Case> cases = {
        {"add a standard food's name", [&] { return bool(addUser(QStringLiteral("馒头"))); },
         "馒头"},
        {"add a user food's name", [&] { return bool(addUser(QStringLiteral("自制豆浆"))); },
         "自制豆浆"},
        {"rename to a standard name",
         [&] {
             Food f = table.at(soy);
             f.name = QStringLiteral("牛奶");
             return editing.update(soy, f);
         },
         "牛奶"},
    };
    for (const Case& c : cases) {
        // The refusal message must be scripted before each run. The prompter then checks that
        // exactly that text was told.
        prompter.expectTell(foods::messages::nameExistsMessage(QString::fromUtf8(c.name)));
        EXPECT_FALSE(c.run()) << c.what;
        EXPECT_TRUE(prompter.done()) << c.what;
    }
    // None of the refused adds left a row behind.
    EXPECT_EQ(userNames(), QStringList{QStringLiteral("自制豆浆")});
    EXPECT_EQ(prompter.shown().last().title, foods::messages::kOperationTitle);

    // Keeping its own name is no duplicate.
    Food same = table.at(soy);
    // nutrients is indexed from 0 while nutrient(k) counts from 1, as in makeFood's k - 1. Index 1
    // is therefore nutrient 2, which is read back on the next check.
    same.nutrients[1] = 40;
    // update keeps the food's own name, and the name check accepts it.
    EXPECT_TRUE(editing.update(soy, same));
    EXPECT_EQ(table.at(soy).nutrient(2), 40.0);
}

TEST_F(Editing, CopyAddGivesAUserFoodWithAStarAndTheSameValues) {
    const int milk = table.indexOf(QStringLiteral("小麦"));
    // The source food is the standard 小麦. The copy is appended as a user food.
    const std::optional<int> at = editing.copyAdd(milk);
    ASSERT_TRUE(at);
    const Food& copy = table.at(*at);
    Food expected = table.at(milk);
    expected.code = Food::kUserCode;
    // The copy's name is the source name with a leading "*", and its code becomes the user code.
    // Every other value must be equal.
    expected.name = QStringLiteral("*小麦");
    // The search mark is taken from the result, so this test does not constrain it.
    expected.searchMark = copy.searchMark;
    EXPECT_EQ(copy, expected);
    EXPECT_TRUE(editing.state().changed);
    // A second copy would take the same name.
    prompter.expectTell(foods::messages::nameExistsMessage(QStringLiteral("*小麦")));
    // "*小麦" now exists, so the name check refuses the second copy with its usual message.
    EXPECT_FALSE(editing.copyAdd(milk));
}

TEST_F(Editing, StandardFoodsCannotBeChangedOrDeleted) {
    const int bread = table.indexOf(QStringLiteral("馒头"));
    const Food before = table.at(bread);
    // setFlag and remove each refuse a standard food with their own message, and neither changes
    // the row or the state.
    prompter.expectTell(foods::messages::standardFoodFixed(QStringLiteral("馒头")));
    EXPECT_FALSE(editing.setFlag(bread, 22, base::ValueFlag::Trace));
    prompter.expectTell(foods::messages::standardFoodFixed(QStringLiteral("馒头")));
    EXPECT_FALSE(editing.remove(bread));
    EXPECT_EQ(table.at(bread), before);
    EXPECT_FALSE(editing.state().changed);
}

TEST_F(Editing, FlagsAreStoredAsTheirTinyValues) {
    ASSERT_TRUE(addUser(QStringLiteral("自制豆浆")));
    const int soy = table.indexOf(QStringLiteral("自制豆浆"));
    const int iron = 22;  // Y50
    // Iron is nutrient 22. A Trace flag is stored as the value 1e-10, and nutrientText shows it as
    // "Tr".
    ASSERT_TRUE(editing.setFlag(soy, iron, base::ValueFlag::Trace));
    EXPECT_EQ(table.at(soy).nutrient(iron), 1e-10);
    EXPECT_EQ(table.at(soy).nutrientText(iron), QStringLiteral("Tr"));
    // NotComputable on nutrient 28 is shown as "un".
    ASSERT_TRUE(editing.setFlag(soy, 28, base::ValueFlag::NotComputable));
    EXPECT_EQ(table.at(soy).nutrientText(28), QStringLiteral("un"));
    // What the table file holds, not only the cache.
    const QList<Food> stored = test::readTable(table.path());
    // User foods follow the standard ones, so the food just added is the last stored row.
    EXPECT_EQ(stored.last().nutrient(iron), 1e-10);
}

TEST_F(Editing, DeleteAsksAndClearKeepsStandardFoods) {
    ASSERT_TRUE(addUser(QStringLiteral("甲")));
    ASSERT_TRUE(addUser(QStringLiteral("乙")));
    const int first = table.indexOf(QStringLiteral("甲"));

    // removeAsked asks first: No keeps the food and returns false, while Yes deletes it.
    prompter.expectAsk(foods::messages::deleteFoodQuestion(QStringLiteral("甲")), Prompter::No);
    EXPECT_FALSE(editing.removeAsked(first));
    prompter.expectAsk(foods::messages::deleteFoodQuestion(QStringLiteral("甲")), Prompter::Yes);
    EXPECT_TRUE(editing.removeAsked(first));
    EXPECT_EQ(userNames(), QStringList{QStringLiteral("乙")});

    prompter.expectAsk(foods::messages::kClearUserFoodsQuestion, Prompter::No);
    // Declining the clear question leaves the one user food in place.
    EXPECT_FALSE(editing.clearUserFoods());
    EXPECT_EQ(userNames().size(), 1);
    prompter.expectAsk(foods::messages::kClearUserFoodsQuestion, Prompter::Yes);
    EXPECT_TRUE(editing.clearUserFoods());
    EXPECT_TRUE(userNames().isEmpty());
    // After the clear, both the cache and the table file hold exactly the standard foods, in
    // order.
    EXPECT_EQ(test::namesOf(table.foods()), test::namesOf(test::standardFoods()));
    EXPECT_EQ(test::readTable(table.path()).size(), test::standardFoods().size());
    // The name index follows: a cleared name may be used again.
    EXPECT_EQ(table.indexOf(QStringLiteral("乙")), -1);
    EXPECT_TRUE(addUser(QStringLiteral("乙")));
}

TEST_F(Editing, SearchMarksMatchesAndTakesItsTextLiterally) {
    ASSERT_TRUE(addUser(QStringLiteral("100%果汁")));
    ASSERT_TRUE(addUser(QStringLiteral("a_b汤")));
    struct Case {
        const char* text;
        QStringList found;
    };
    // "%" and "_" match only names that hold those characters, so they are not taken as wildcards.
    // "'" finds the quoted standard food without breaking the search.
    const std::vector<Case> cases = {
        {"馒头", {QStringLiteral("馒头"), QStringLiteral("烤馒头")}},
        {"%", {QStringLiteral("100%果汁")}},
        {"_", {QStringLiteral("a_b汤")}},
        {"'", {QStringLiteral("O'Brien's 汤")}},
        {"汤", {QStringLiteral("O'Brien's 汤"), QStringLiteral("a_b汤")}},
    };
    for (const Case& c : cases) {
        const QList<int> found = editing.search(QString::fromUtf8(c.text));
        QStringList names;
        // The names are read back from the marked rows, and the returned indexes must equal those
        // rows.
        for (int p : table.searchMarked()) names << table.at(p).name;
        EXPECT_EQ(names, c.found) << c.text;
        EXPECT_EQ(found, table.searchMarked()) << c.text;
    }
    // The marks are in the table file too, and only on the last matches.
    int marked = 0;
    // Only the last search's two matches for "汤" carry "*" in the file. The earlier marks were
    // cleared by later searches.
    for (const Food& f : test::readTable(table.path())) marked += f.searchMark == "*";
    EXPECT_EQ(marked, 2);

    // An empty text is refused with its own message before any search is made.
    prompter.expectTell(foods::messages::kEditorSearchTextMissing);
    EXPECT_TRUE(editing.search(QString()).isEmpty());
    prompter.expectTell(foods::messages::kEditorNoSuchFood);
    EXPECT_TRUE(editing.search(QStringLiteral("没有的")).isEmpty());
    // A search that finds nothing also clears the marks of the previous one.
    EXPECT_TRUE(table.searchMarked().isEmpty());
    // Marks are no change of the foods.
    EXPECT_TRUE(editing.state().changed);  // from the adds above
}

TEST_F(Editing, SaveOpenAndAppendFiles) {
    ASSERT_TRUE(addUser(QStringLiteral("自制豆浆")));
    ASSERT_TRUE(editing.state().changed);
    // save writes to the current file and clears changed.
    ASSERT_TRUE(editing.save());
    EXPECT_FALSE(editing.state().changed);
    const QString first = editing.state().fileName;

    // Save as another file: an existing name asks first.
    const QString other = userFile(QStringLiteral("其他.Cfk"));
    // expectFile answers the save dialog with a file name that does not yet exist.
    prompter.expectFile(other);
    ASSERT_TRUE(editing.saveAs());
    EXPECT_EQ(editing.state().fileName, other);
    EXPECT_EQ(prompter.fileRequests().last().caption, foods::messages::kSaveFileCaption);
    // The dialog opens in UserFile with the save caption.
    EXPECT_EQ(prompter.fileRequests().last().folder, program.path(QStringLiteral("UserFile")));
    // The question is the editor's own: the file dialog must not ask a second time.
    EXPECT_FALSE(prompter.fileRequests().last().confirmOverwrite);
    // Choosing the existing first file brings up the editor's replace question. No makes saveAs
    // fail and keeps other as the current file.
    prompter.expectFile(first).expectAsk(foods::messages::kReplaceFileQuestion, Prompter::No);
    EXPECT_FALSE(editing.saveAs());
    EXPECT_EQ(editing.state().fileName, other);

    // Open rebuilds from the standard foods plus the file.
    ASSERT_TRUE(editing.remove(table.indexOf(QStringLiteral("自制豆浆"))));
    ASSERT_TRUE(addUser(QStringLiteral("只在内存")));
    prompter.expectFile(first);
    // open rebuilds the table from the standard foods plus the file, so 只在内存 is dropped and 自制豆浆
    // returns. The opened file becomes current and is stored in the options.
    ASSERT_TRUE(editing.open());
    EXPECT_EQ(userNames(), QStringList{QStringLiteral("自制豆浆")});
    EXPECT_EQ(editing.state().fileName, first);
    EXPECT_FALSE(editing.state().changed);
    EXPECT_EQ(settings::Options(program.folder()).userFoodFile(), first);

    // Append merges another file; the current file stays.
    test::writeUserFile(
        userFile(QStringLiteral("追加.Cfk")),
        {test::userFood(QStringLiteral("新食物")), test::userFood(QStringLiteral("自制豆浆"))});
    // The appended file holds one new food and one duplicate. Choice 0 skips the duplicate, so the
    // closing message counts one food.
    prompter.expectFile(userFile(QStringLiteral("追加.Cfk")))
        .expectChoose(foods::messages::foodExistsQuestion(QStringLiteral("自制豆浆")), 0)
        .expectTell(foods::messages::appendedMessage(1));
    ASSERT_TRUE(editing.appendOpen());
    // The new food is placed after the food already in the table.
    EXPECT_EQ(userNames(), QStringList({QStringLiteral("自制豆浆"), QStringLiteral("新食物")}));
    EXPECT_EQ(editing.state().fileName, first);
    // The current file stays the same, but the table now differs from it, so changed is set.
    EXPECT_TRUE(editing.state().changed);

    // A missing file changes nothing.
    prompter.expectFile(userFile(QStringLiteral("没有.Cfk")))
        .expectTell(foods::messages::kFileMissing);
    EXPECT_FALSE(editing.open());
    EXPECT_EQ(userNames().size(), 2);
}

TEST_F(Editing, OpeningABadFileKeepsTheFoodsOfTheCurrentOne) {
    ASSERT_TRUE(addUser(QStringLiteral("自制豆浆")));
    ASSERT_TRUE(editing.save());
    const QString bad = userFile(QStringLiteral("坏.Cfk"));
    // The archive itself is valid, but its table member is plain text.
    test::writeUserFileWithBytes(bad, QByteArray("not a table at all"));
    prompter.setLenient(true);  // the merge's own message names the file
    EXPECT_FALSE(editing.openFile(bad));
    // Whatever else is shown, the merge's failure text must be among the messages.
    EXPECT_TRUE(prompter.shownTexts().join('\n').contains(QStringLiteral("TempFoodb 库打开失败")));
    EXPECT_EQ(userNames(), QStringList{QStringLiteral("自制豆浆")});
    // The bad file must not become the current file.
    EXPECT_NE(editing.state().fileName, bad);
}

TEST_F(Editing, CloseQuestionNoLeavesTheFileAsItWas) {
    const QString file = editing.state().fileName;
    // The file's bytes are taken before anything changes, so the No branch can be compared byte
    // for byte.
    const QByteArray before = [&] {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    ASSERT_TRUE(addUser(QStringLiteral("自制豆浆")));
    prompter.expectAsk(foods::messages::kSaveChangesQuestion, Prompter::No);
    // confirmClose returns true after No as well: the close goes on without saving.
    EXPECT_TRUE(editing.confirmClose());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    prompter.expectAsk(foods::messages::kSaveChangesQuestion, Prompter::Yes);
    // Yes saves first. The file is then loaded into a separate table to check that the food was
    // written.
    EXPECT_TRUE(editing.confirmClose());
    FoodTable next(program.folder());
    test::ScriptedPrompter quiet;
    ASSERT_TRUE(foods::loadFoodTable(next, standard, file, quiet));
    EXPECT_GE(next.indexOf(QStringLiteral("自制豆浆")), 0);
}

// A file with a name twice and a name too long to enter opens as the start-up load reads it:
// the duplicate is reported and kept, the long name left out and listed; the file is current.
TEST_F(Editing, OpeningAFileWithDuplicateAndOverlongNames) {
    // At two bytes per character, as the merge test's 28-byte limit of 14 characters shows, these
    // 15 characters count as 30 bytes.
    const QString longName = QStringLiteral("一二三四五六七八九十一二三四五");  // 30 bytes
    const QString file = userFile(QStringLiteral("有问题.Cfk"));
    test::writeUserFile(file, {test::userFood(QStringLiteral("甲")), test::userFood(longName),
                               test::userFood(QStringLiteral("甲"))});
    // The duplicate warning is answered with choice 0. The too-long list is then told as its
    // heading followed by the name.
    prompter.expectChoose(foods::messages::duplicateFoodWarning(QStringLiteral("甲")), 0)
        .expectTell(foods::messages::namesTooLongWarning(FoodTable::kMaxNameBytes) + longName);
    ASSERT_TRUE(editing.openFile(file));
    // Both 甲 rows are kept in file order, and the long name is left out.
    EXPECT_EQ(userNames(), QStringList({QStringLiteral("甲"), QStringLiteral("甲")}));
    EXPECT_EQ(editing.state().fileName, file);
    // The duplicate is mended by renaming it.
    const int second = table.size() - 1;
    Food renamed = table.at(second);
    renamed.name = QStringLiteral("乙");
    // The rename onto a free name passes the name check, even though the table holds the same name
    // twice.
    EXPECT_TRUE(editing.update(second, renamed));
}

}  // namespace

namespace {

// Exported user foods read back as the same foods, whatever digits their values carry: the
// values a screen shows with 15 digits are not enough for every stored number.
TEST_F(Editing, CsvOfUserFoodsReadsBackTheSameValues) {
    // Each value needs more than 15 significant digits or sits at the edge of the range. For
    // example, 0.1 + 0.2 is 0.30000000000000004, which 15 digits print as 0.3 and would read back
    // as another double.
    const double values[] = {
        0.1, 0.1 + 0.2, 1e-10, 6e-10, 3.4444444444444445e+89, 123456789012345678.0, 1.0 / 3};
    QList<Food> foods;
    for (double v : values) {
        Food f = FoodEditing::newFood(QStringLiteral("饮料类"));
        // Each name comes from the list size before the append, so the names run from 试0 to 试6.
        f.name = QStringLiteral("试%1").arg(foods.size());
        // Index 4 is nutrient 5, by the 0-based array.
        f.nutrients[4] = v;
        foods << f;
    }
    const store::Result<QList<store::CsvRecord>> records =
        store::parseCsv(QString::fromUtf8(foods::userFoodsCsv(foods)), QStringLiteral("test.csv"));
    ASSERT_TRUE(records.ok());
    const foods::CsvFoods back = foods::userFoodsFromCsv(*records, table);
    EXPECT_TRUE(back.problems.isEmpty());
    ASSERT_EQ(back.foods.size(), foods.size());
    for (qsizetype i = 0; i < foods.size(); ++i)
        EXPECT_EQ(back.foods.at(i).nutrients[4], foods.at(i).nutrients[4]) << i;
}

}  // namespace
