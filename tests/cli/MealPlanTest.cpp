#include "CliRunner.h"
#include "InstalledData.h"
#include "TestFolders.h"

#include "base/Numbers.h"
#include "base/Prompter.h"
#include "exchange/MealPlanExport.h"
#include "exchange/Messages.h"
#include "foods/StandardData.h"
#include "record/Documents.h"
#include "record/MenuImport.h"
#include "record/Session.h"
#include "record/WorkspaceEvaluation.h"
#include "record/Workspaces.h"
#include "settings/WorkspaceSettingsFile.h"
#include "store/TableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kProgram = QStringLiteral(NUCA_PROGRAM_DIR);
namespace msg = exchange::messages;

struct Units {
    int energyUnit = 0;  // kcal
    int weightUnit = 0;  // g
    int diners = 1;
};

// Documents made by the program in a private program folder, exported into a meal-planning
// database made in the test's folder.
class MealPlan : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::copyInstalledData(kProgram, folder));
        session = std::make_unique<record::Session>(folder.folder());
        ASSERT_TRUE(session->start(foods::standardDataArchive(), quiet));
        ASSERT_TRUE(session->options().setAsksSettingsForNewWorkspace(false));
        QDir().mkpath(source());
        ASSERT_TRUE(exchange::MealPlanTables::create(target(), session->foods()));
        ASSERT_TRUE(tables.open(target()));
    }
    void TearDown() override {
        tables.close();
        session->shutDown();
    }

    QString source() const { return folder.path(QStringLiteral("源")); }
    QString target() const { return folder.path(QStringLiteral("配餐库")); }

    // A one-day document of the menu (amounts in the weight unit of `units`) in the source
    // folder.
    QString makeDocument(const QString& name, const QByteArray& menu, const Units& units = {},
                         int day = 0) {
        record::Workspaces& ws = session->workspaces();
        EXPECT_TRUE(ws.switchTo(day, quiet).opened);
        ws.initialiseSettings();
        settings::WorkspaceSettingsFile s = ws.settings(day);
        EXPECT_TRUE(s.setDiners(units.diners));
        EXPECT_TRUE(s.setWeightUnit(units.weightUnit));
        EXPECT_TRUE(s.setEnergyUnit(units.energyUnit));
        const record::Menu m = record::readMenu("餐别\t饭菜名称\t食物名称\t用量\n" + menu,
                                                session->foods(), s.weightUnitName());
        EXPECT_TRUE(m.problems.isEmpty());
        EXPECT_FALSE(record::enterMenu(m.lines, session->record(), session->foods(), quiet));
        const QString path = QDir(source()).filePath(name + QStringLiteral(".Uca"));
        record::Documents documents(*session);
        EXPECT_TRUE(documents.writeDay(path, QStringLiteral("当日"), day, quiet).done);
        return path;
    }

    // Every row of every meal-planning table, as text, by table file.
    QList<store::Row> rowsOf(store::Table& table) {
        const store::Result<QList<store::Row>> rows = table.rows();
        EXPECT_TRUE(rows) << rows.message().toStdString();
        return rows ? *rows : QList<store::Row>();
    }
    QList<store::Table*> sevenTables() {
        QList<store::Table*> t = {&tables.days};
        for (store::Table& d : tables.dishes) t.append(&d);
        for (store::Table& i : tables.ingredients) t.append(&i);
        return t;
    }
    QList<QList<store::Row>> snapshot() {
        QList<QList<store::Row>> all;
        for (store::Table* t : sevenTables()) all.append(rowsOf(*t));
        return all;
    }

    test::TempProgramFolder folder;
    base::NonInteractivePrompter quiet;
    std::unique_ptr<record::Session> session;
    exchange::MealPlanTables tables;
};

const QByteArray kMenu =
    "早餐\t馒头\t馒头（代表值）\t100\n"
    "午餐\t米饭\t稻米（代表值）\t150\n"
    "午餐\t炒白菜\t大白菜（代表值）\t200\n"
    "晚餐\t饺子\t小麦粉（代表值）\t80\n"
    "晚餐\t饺子\t大白菜（代表值）\t50\n";

// A day: a dish record per dish in its meal's table with the sums of its ingredients, an
// ingredient record per food, and the day record with the day's totals in kcal.
TEST_F(MealPlan, ADayBecomesDishIngredientAndDayRecords) {
    const QString doc = makeDocument(QStringLiteral("周一菜单"), kMenu);
    const record::WorkspaceEvaluation day = record::evaluateWholeWorkspace(*session);
    exchange::MealPlanExport run(*session, tables);
    ASSERT_TRUE(run.exportDocument(doc)) << run.errorList().join(u'\n').toStdString();
    EXPECT_TRUE(run.problems().isEmpty());

    const QList<store::Row> days = rowsOf(tables.days);
    ASSERT_EQ(days.size(), 1);
    const store::Row& d = days.first();
    EXPECT_EQ(d.text(QStringLiteral("BH")), QStringLiteral("周一菜单"));
    EXPECT_EQ(d.text(QStringLiteral("主食1")), QStringLiteral("饺子"));
    EXPECT_EQ(d.number(QStringLiteral("能量")),
              base::roundHalfEven(day.evaluation.totals.value(nutrition::columns::kEnergy), 0));
    EXPECT_EQ(d.number(QStringLiteral("蛋白质")),
              day.evaluation.totals.shown(nutrition::columns::kProtein));
    EXPECT_EQ(d.number(QStringLiteral("钠")),
              day.evaluation.totals.shown(nutrition::columns::kSodium));

    const struct {
        base::names::PlanMeal meal;
        QStringList dishes;
        QStringList foods;
    } meals[] = {
        {base::names::PlanMeal::Breakfast,
         {QStringLiteral("馒头")},
         {QStringLiteral("馒头（代表值）")}},
        {base::names::PlanMeal::Lunch,
         {QStringLiteral("米饭"), QStringLiteral("炒白菜")},
         {QStringLiteral("稻米（代表值）"), QStringLiteral("大白菜（代表值）")}},
        {base::names::PlanMeal::Dinner,
         {QStringLiteral("饺子")},
         {QStringLiteral("小麦粉（代表值）"), QStringLiteral("大白菜（代表值）")}},
    };
    double dishEnergy = 0;
    for (const auto& m : meals) {
        const QList<store::Row> dishes = rowsOf(tables.dishesOf(m.meal));
        const QList<store::Row> foods = rowsOf(tables.ingredientsOf(m.meal));
        QStringList names, foodNames;
        for (const store::Row& r : dishes) {
            names << r.text(QStringLiteral("名称"));
            EXPECT_EQ(r.text(QStringLiteral("编号")), QStringLiteral("周一菜单"));
            EXPECT_EQ(r.text(QStringLiteral("关联")), QStringLiteral("周一菜单") + names.last());
            dishEnergy += r.number(QStringLiteral("能量"));
            // The dish's protein is the sum of its ingredients' rows, to one decimal.
            double protein = 0;
            for (const record::DetailRow& f : session->workspaces().allFoodRows()) {
                if (f.link.endsWith(names.last()) && f.hasName())
                    protein += f.value(nutrition::columns::kProtein).value_or(0);
            }
            EXPECT_NEAR(r.number(QStringLiteral("蛋白质")), protein, 0.05 + 1e-9);
        }
        for (const store::Row& r : foods) {
            foodNames << r.text(QStringLiteral("原料名称"));
            EXPECT_EQ(r.text(QStringLiteral("单位")), msg::kGrams);
            EXPECT_EQ(r.text(QStringLiteral("原料简称")),
                      exchange::shortFoodName(foodNames.last()));
        }
        EXPECT_EQ(names, m.dishes);
        EXPECT_EQ(foodNames, m.foods);
    }
    EXPECT_EQ(rowsOf(tables.ingredientsOf(base::names::PlanMeal::Breakfast))
                  .first()
                  .number(QStringLiteral("用量")),
              100);
    // Each dish's energy is rounded food by food: the day's total within a kcal per food.
    EXPECT_NEAR(dishEnergy, d.number(QStringLiteral("能量")), 5);
}

// The documents are read in calculation mode whatever mode the session was left in.
TEST_F(MealPlan, ASessionInLabelModeReadsTheDocuments) {
    const QString doc = makeDocument(QStringLiteral("标签之后"), kMenu);
    session->setMode(base::names::Mode::Label);
    ASSERT_TRUE(session->workspaces().openWorkspace(0, quiet));
    exchange::MealPlanExport run(*session, tables);
    EXPECT_TRUE(run.exportDocument(doc)) << run.errorList().join(u'\n').toStdString();
    EXPECT_FALSE(session->labelMode());
    EXPECT_EQ(*tables.days.count(), 1);
}

// Energy goes in as kcal and amounts as grams per person, whatever units the document has.
TEST_F(MealPlan, UnitsOfTheDocumentAreConverted) {
    const QString plain =
        makeDocument(QStringLiteral("克千卡"), "早餐\t馒头\t馒头（代表值）\t50\n");
    // Two diners eating 2 两 (100 g) together, energy in kJ.
    const QString other =
        makeDocument(QStringLiteral("两千焦"), "早餐\t馒头\t馒头（代表值）\t2\n", {1, 2, 2}, 1);
    exchange::MealPlanExport run(*session, tables);
    ASSERT_TRUE(run.exportDocument(plain));
    // The same totals would refuse the second day as a duplicate: the day table starts again.
    ASSERT_TRUE(tables.days.empty());
    ASSERT_TRUE(run.exportDocument(other)) << run.errorList().join(u'\n').toStdString();

    const QList<store::Row> dishes = rowsOf(tables.dishesOf(base::names::PlanMeal::Breakfast));
    const QList<store::Row> foods = rowsOf(tables.ingredientsOf(base::names::PlanMeal::Breakfast));
    ASSERT_EQ(dishes.size(), 2);
    ASSERT_EQ(foods.size(), 2);
    EXPECT_EQ(foods.at(0).number(QStringLiteral("用量")), 50);
    EXPECT_EQ(foods.at(1).number(QStringLiteral("用量")), 50);
    EXPECT_GT(dishes.at(0).number(QStringLiteral("能量")), 0);
    EXPECT_NEAR(dishes.at(1).number(QStringLiteral("能量")),
                dishes.at(0).number(QStringLiteral("能量")), 1);
    EXPECT_EQ(dishes.at(1).number(QStringLiteral("蛋白质")),
              dishes.at(0).number(QStringLiteral("蛋白质")));
    const QList<store::Row> days = rowsOf(tables.days);
    ASSERT_EQ(days.size(), 1);
    EXPECT_NEAR(days.first().number(QStringLiteral("能量")),
                dishes.at(0).number(QStringLiteral("能量")), 1);
}

// The staple class of the last dish that has one wins, in the order of the dish table.
TEST_F(MealPlan, TheLastStapleDishNamesTheStapleClass) {
    const struct {
        const char* name;
        QByteArray menu;
        const char* staple;
    } cases[] = {
        {"米饭后饺子", "午餐\t米饭\t稻米（代表值）\t150\n晚餐\t饺子\t小麦粉（代表值）\t80\n",
         "饺子"},
        {"饺子后米饭", "午餐\t饺子\t小麦粉（代表值）\t81\n午餐\t米饭\t稻米（代表值）\t150\n",
         "通常"},
        {"只有菜", "午餐\t炒白菜\t大白菜（代表值）\t200\n", "通常"},
        {"面条", "午餐\t炸酱面\t小麦粉（代表值）\t120\n", "面条"},
    };
    exchange::MealPlanExport run(*session, tables);
    int day = 0;
    for (const auto& c : cases)
        ASSERT_TRUE(run.exportDocument(makeDocument(QString::fromUtf8(c.name), c.menu, {}, day++)))
            << run.errorList().join(u'\n').toStdString();
    const QList<store::Row> days = rowsOf(tables.days);
    ASSERT_EQ(days.size(), std::size(cases));
    for (int i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days.at(i).text(QStringLiteral("BH")), QString::fromUtf8(cases[i].name));
        EXPECT_EQ(days.at(i).text(QStringLiteral("主食1")), QString::fromUtf8(cases[i].staple));
    }
    EXPECT_EQ(exchange::stapleClass(QStringLiteral("水饺")), QStringLiteral("饺子"));
    EXPECT_EQ(exchange::stapleClass(QStringLiteral("红烧肉")), QString());
}

// Side foods of lunch and dinner name the day's side-food classes, from the field after the
// staples on, once each, and mark their food-name row; breakfast foods do not.
TEST_F(MealPlan, SideFoodsOfLunchAndDinnerAreClassedAndMarked) {
    const QString doc = makeDocument(QStringLiteral("副食"),
                                     "早餐\t蒸蛋\t鸡蛋（代表值）\t50\n"
                                     "午餐\t炒白菜\t大白菜（代表值）\t200\n"
                                     "晚餐\t白菜豆腐\t大白菜（代表值）\t100\n"
                                     "晚餐\t白菜豆腐\t豆腐（代表值）\t100\n");
    exchange::MealPlanExport run(*session, tables);
    ASSERT_TRUE(run.exportDocument(doc)) << run.errorList().join(u'\n').toStdString();
    const store::Row day = rowsOf(tables.days).value(0);
    const QString cabbage = exchange::shortFoodName(QStringLiteral("大白菜（代表值）"));
    const QString tofu = exchange::shortFoodName(QStringLiteral("豆腐（代表值）"));
    EXPECT_EQ(day.text(QStringLiteral("主食5")), cabbage);
    EXPECT_EQ(day.text(QStringLiteral("副食1")), tofu);
    EXPECT_EQ(day.text(QStringLiteral("副食2")), QString());
    const QList<store::Row> marked =
        *tables.foodNames.rows({{QStringLiteral("Bji"), QStringLiteral("*")}});
    QStringList markedNames;
    for (const store::Row& r : marked) markedNames << r.text(QStringLiteral("SwName"));
    EXPECT_TRUE(markedNames.contains(cabbage));
    EXPECT_TRUE(markedNames.contains(tofu));
    EXPECT_FALSE(markedNames.contains(exchange::shortFoodName(QStringLiteral("鸡蛋（代表值）"))));
    ASSERT_TRUE(tables.clearMarks());
    EXPECT_EQ(*tables.foodNames.count({{QStringLiteral("Bji"), QStringLiteral("*")}}), 0);
}

// A day that cannot be written whole leaves nothing behind: here its last dish has no meal, after
// its breakfast and lunch dishes were written. A name of 20 bytes and a dish name of 20 fit the
// dish's link.
TEST_F(MealPlan, ADayIsWrittenWholeOrNotAtAll) {
    const QString name = QStringLiteral("一二三四五六七八九十");
    const QString dish = QStringLiteral("红烧排骨炖土豆块块块");
    makeDocument(name, "早餐\t馒头\t馒头（代表值）\t100\n午餐\t" + dish.toUtf8() +
                           "\t稻米（代表值）\t150\n");
    {
        store::Table master;
        ASSERT_TRUE(master.open(session->workspaces().master().path()));
        ASSERT_TRUE(master.append({{QStringLiteral("饭菜名称"), QStringLiteral("杂项")},
                                   {QStringLiteral("餐别"), QString()}}));
    }
    ASSERT_EQ(session->workspaces().allDishRows().size(), 3);
    exchange::MealPlanExport run(*session, tables);
    EXPECT_FALSE(run.exportDay(name));
    EXPECT_EQ(run.problems(), QStringList{name + msg::wholeDayDish(QStringLiteral("杂项"))});
    for (const QList<store::Row>& rows : snapshot()) EXPECT_TRUE(rows.isEmpty());

    // Without the dish the day goes in whole, links of 40 bytes included.
    const QString doc = makeDocument(
        name, "早餐\t馒头\t馒头（代表值）\t100\n午餐\t" + dish.toUtf8() + "\t稻米（代表值）\t150\n",
        {}, 1);
    ASSERT_TRUE(run.exportDocument(doc)) << run.errorList().join(u'\n').toStdString();
    const QList<store::Row> lunch = rowsOf(tables.dishesOf(base::names::PlanMeal::Lunch));
    ASSERT_EQ(lunch.size(), 1);
    EXPECT_EQ(lunch.first().text(QStringLiteral("关联")), name + dish);
    EXPECT_EQ(rowsOf(tables.ingredientsOf(base::names::PlanMeal::Lunch))
                  .first()
                  .text(QStringLiteral("关联")),
              name + dish);
}

// Snack dishes are listed as not exported; the rest of the day goes on.
TEST_F(MealPlan, SnackDishesAreListedAndTheDayGoesOn) {
    const QString doc = makeDocument(QStringLiteral("加餐日"),
                                     "早餐\t馒头\t馒头（代表值）\t100\n"
                                     "加餐\t苹果\t苹果（代表值）\t150\n");
    exchange::MealPlanExport run(*session, tables);
    EXPECT_TRUE(run.exportDocument(doc));
    EXPECT_EQ(run.problems(),
              QStringList{QStringLiteral("加餐日") +
                          msg::snackDish(QStringLiteral("加餐"), QStringLiteral("苹果"))});
    EXPECT_EQ(rowsOf(tables.days).size(), 1);
    int dishes = 0;
    for (store::Table& t : tables.dishes) dishes += static_cast<int>(rowsOf(t).size());
    EXPECT_EQ(dishes, 1);
}

// Every problem of a batch is a line of the error list, after its head, and the batch goes on.
TEST_F(MealPlan, ProblemsOfABatchAreListedAndTheBatchGoesOn) {
    makeDocument(QStringLiteral("a好"), kMenu, {}, 0);
    makeDocument(QStringLiteral("b同样的营养"), kMenu, {}, 1);
    makeDocument(QStringLiteral("c一二三四五六七八九十一"), "早餐\t馒头\t馒头（代表值）\t120\n", {},
                 2);
    makeDocument(QStringLiteral("d食材"), "早餐\t食谱**\t馒头（代表值）\t130\n", {}, 3);
    // A week document.
    {
        record::Documents documents(*session);
        ASSERT_TRUE(
            documents.packWeek(QDir(source()).filePath(QStringLiteral("e一周.Uca")), quiet));
    }
    QFile junk(QDir(source()).filePath(QStringLiteral("f坏.Uca")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a document");
    junk.close();
    // Not taken: the extension differs in case.
    QFile::copy(QDir(source()).filePath(QStringLiteral("a好.Uca")),
                QDir(source()).filePath(QStringLiteral("g小写.uca")));

    const QStringList documents = exchange::mealPlanDocuments(source(), QStringLiteral(".Uca"));
    ASSERT_EQ(documents.size(), 6);
    exchange::MealPlanExport run(*session, tables);
    QStringList saved;
    run.onProblem = [&](const QStringList& list) { saved = list; };
    for (const QString& d : documents) (void)run.exportDocument(d);
    const QStringList expected = {
        msg::kErrorHead,
        msg::kErrorRule,
        QStringLiteral("b同样的营养") + msg::kDuplicateContent,
        QStringLiteral("c一二三四五六七八九十一") + msg::kNameTooLong,
        QStringLiteral("d食材") + msg::kIngredientList,
        QStringLiteral("e一周.Uca") + msg::kMultiDay,
        QStringLiteral("f坏.Uca") + msg::kNotUnpacked,
    };
    EXPECT_EQ(run.errorList(), expected);
    EXPECT_EQ(saved, expected);
    const QList<store::Row> days = rowsOf(tables.days);
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days.first().text(QStringLiteral("BH")), QStringLiteral("a好"));

    // Again: the same name is refused before its content.
    exchange::MealPlanExport again(*session, tables);
    EXPECT_FALSE(again.exportDocument(documents.first()));
    EXPECT_EQ(again.problems(), QStringList{QStringLiteral("a好") + msg::kDuplicateName});
}

// Clearing empties the seven tables and keeps the food names.
TEST_F(MealPlan, ClearingEmptiesTheSevenTables) {
    exchange::MealPlanExport run(*session, tables);
    ASSERT_TRUE(run.exportDocument(makeDocument(QStringLiteral("清除"), kMenu)));
    const qint64 foodNames = *tables.foodNames.count();
    EXPECT_GT(foodNames, 0);
    for (store::Table* t : sevenTables())
        EXPECT_FALSE(rowsOf(*t).isEmpty()) << t->path().toStdString();
    ASSERT_TRUE(tables.clear());
    for (store::Table* t : sevenTables())
        EXPECT_TRUE(rowsOf(*t).isEmpty()) << t->path().toStdString();
    EXPECT_EQ(*tables.foodNames.count(), foodNames);
}

// A new database: the food names come from the food table, short name up to the first bracket,
// class the pagoda group; the tables are found whatever the case of their file names.
TEST_F(MealPlan, ANewDatabaseTakesTheFoodNamesAndTablesAreFoundIgnoringCase) {
    const store::Result<std::optional<store::Row>> found =
        tables.foodNames.findFirst(QStringLiteral("食物名称"), QStringLiteral("稻米（代表值）"));
    ASSERT_TRUE(found && *found);
    const store::Row rice = **found;
    EXPECT_EQ(rice.text(QStringLiteral("SwName")), QStringLiteral("稻米"));
    EXPECT_EQ(rice.text(QStringLiteral("类别3")),
              session->foods().find(QStringLiteral("稻米（代表值）"))->group);
    EXPECT_EQ(*tables.foodNames.count(), session->foods().size());

    const struct {
        const char* name;
        const char* shortName;
    } names[] = {{"稻米（代表值）", "稻米"}, {"猪肉(肥瘦)", "猪肉"}, {"苹果", "苹果"}};
    for (const auto& n : names)
        EXPECT_EQ(exchange::shortFoodName(QString::fromUtf8(n.name)),
                  QString::fromUtf8(n.shortName));

    tables.close();
    QDir dir(target());
    ASSERT_TRUE(dir.rename(QStringLiteral("FoodID.DAT"), QStringLiteral("foodid.dat")));
    EXPECT_TRUE(exchange::MealPlanTables::holdsDatabase(target()));
    EXPECT_TRUE(tables.open(target()));
    EXPECT_FALSE(exchange::MealPlanTables::holdsDatabase(source()));
    exchange::MealPlanTables none;
    const store::Status missing = none.open(source());
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.message(), msg::mealTableNotOpened(QStringLiteral("FoodID")));
}

// nuca-cli: a folder of documents into a target it creates on request; the error list on
// standard error and in the file asked for; the program folder is not written.
TEST_F(MealPlan, TheCommandLineExportsAFolder) {
    makeDocument(QStringLiteral("一日"), kMenu, {}, 0);
    makeDocument(QStringLiteral("二日"), kMenu, {}, 1);
    const QString fresh = folder.path(QStringLiteral("新库"));
    const QString errors = folder.path(QStringLiteral("错误.txt"));
    const QStringList base = {QStringLiteral("export"),
                              QStringLiteral("mealplan"),
                              source(),
                              fresh,
                              QStringLiteral("--program"),
                              kProgram};

    const test::CliResult refused = test::runCli(base);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errText().contains(msg::noMealPlanTables(fresh)))
        << refused.errText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(fresh + QStringLiteral("/FoodID.DAT")));

    const test::CliResult made = test::runCli(
        base + QStringList{QStringLiteral("--create"), QStringLiteral("--errors"), errors});
    EXPECT_EQ(made.exitCode, 1);
    EXPECT_EQ(made.outText(), QStringLiteral("一日\n"));
    const QString list = msg::kErrorHead + u'\n' + msg::kErrorRule + u'\n' +
                         QStringLiteral("二日") + msg::kDuplicateContent + u'\n';
    EXPECT_EQ(made.errText(), list);
    QFile file(errors);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), list);

    // One document, after clearing: exported again without a problem.
    const test::CliResult one =
        test::runCli({QStringLiteral("export"), QStringLiteral("mealplan"),
                      QDir(source()).filePath(QStringLiteral("一日.Uca")), fresh,
                      QStringLiteral("--clear"), QStringLiteral("--program"), kProgram});
    EXPECT_EQ(one.exitCode, 0) << one.errText().toStdString();
    EXPECT_EQ(one.outText(), QStringLiteral("一日\n"));
    exchange::MealPlanTables check;
    ASSERT_TRUE(check.open(fresh));
    EXPECT_EQ(*check.days.count(), 1);

    const test::CliResult missing = test::runCli(
        {QStringLiteral("export"), QStringLiteral("mealplan"), folder.path(QStringLiteral("无")),
         fresh, QStringLiteral("--program"), kProgram});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errText().contains(msg::kFolderMissing));
}

// The sample documents shipped with the program go in, each day whole; only their snack
// dishes are listed.
TEST_F(MealPlan, TheSampleDocumentsGoIn) {
    const QDir samples(kProgram + QStringLiteral("/UserFile/食谱范例/正常人群"));
    QStringList names;
    for (const QString& f : samples.entryList({QStringLiteral("*.Uca")}, QDir::Files, QDir::Name))
        names << QFileInfo(f).completeBaseName();
    ASSERT_FALSE(names.isEmpty());
    const QString fresh = folder.path(QStringLiteral("范例库"));
    const test::CliResult r =
        test::runCli({QStringLiteral("export"), QStringLiteral("mealplan"), samples.path(), fresh,
                      QStringLiteral("--create"), QStringLiteral("--program"), kProgram});
    EXPECT_EQ(r.outText(), names.join(u'\n') + u'\n') << r.errText().toStdString();
    QStringList problems = r.errText().split(u'\n', Qt::SkipEmptyParts);
    if (r.exitCode != 0) {
        ASSERT_GE(problems.size(), 2);
        EXPECT_EQ(problems.takeFirst(), msg::kErrorHead);
        EXPECT_EQ(problems.takeFirst(), msg::kErrorRule);
    }
    for (const QString& p : problems)
        EXPECT_TRUE(p.contains(QStringLiteral("-- 加餐菜肴“"))) << p.toStdString();

    exchange::MealPlanTables check;
    ASSERT_TRUE(check.open(fresh));
    const QList<store::Row> days = rowsOf(check.days);
    ASSERT_EQ(days.size(), names.size());
    for (const store::Row& d : days) {
        EXPECT_GT(d.number(QStringLiteral("能量")), 1000)
            << d.text(QStringLiteral("BH")).toStdString();
        EXPECT_FALSE(d.text(QStringLiteral("主食1")).isEmpty());
    }
    int dishes = 0;
    for (store::Table& t : check.dishes) dishes += static_cast<int>(rowsOf(t).size());
    EXPECT_GE(dishes, 3 * names.size());
}

}  // namespace
