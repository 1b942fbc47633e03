// The workspaces of the diet record: opening, switching, what the grids show, re-sort, clear,
// and the session that owns them.

#include "../store/QtPrinters.h"
#include "RecordFixture.h"
#include "record/Workspaces.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

using record::WorkingMode;
using test::ScriptedPrompter;

// Like content() in the undo test, but returns the rows themselves; a failed read gives an empty
// list.
QList<store::Row> rowsOf(const QString& path) {
    store::Table t;
    EXPECT_TRUE(t.open(path, store::OpenMode::ReadOnly).ok()) << path.toStdString();
    const store::Result<QList<store::Row>> rows = t.rows();
    return rows ? *rows : QList<store::Row>();
}

// A bare RecordTest: each test calls start() itself, some with their own Options.ini text.
class Workspaces : public test::RecordTest {};

TEST_F(Workspaces, FirstStartCreatesWorkspaceZeroEmpty) {
    start();
    EXPECT_EQ(ws().current(), 0);
    // Both files of workspace 0 exist under Working/, each with its layout and no rows.
    for (const auto& [file, layout] :
         {std::pair{QStringLiteral("Working/Nuca0_s.dat"), &store::layouts::detail()},
          std::pair{QStringLiteral("Working/Nuca0_M.dat"), &store::layouts::master()}}) {
        store::Table t;
        ASSERT_TRUE(t.open(program.path(file), store::OpenMode::ReadOnly).ok());
        EXPECT_EQ(t.layout(), *layout);
        EXPECT_EQ(*t.count(), 0);
    }
    // Pins the field counts of the detail (34) and master (7) layouts.
    EXPECT_EQ(store::layouts::detail().fieldCount(), 34);
    EXPECT_EQ(store::layouts::master().fieldCount(), 7);
    EXPECT_FALSE(ws().rowsPresent(0));

    // tabs(false) gives the seven day tabs, each caption starting with a space. tabs(true) adds
    // the summary tab last, and hints name the day's workspace.
    QStringList captions;
    for (const record::WorkspaceTab& t : ws().tabs(false)) captions << t.caption;
    EXPECT_EQ(captions,
              QStringList({" 周日", " 周一", " 周二", " 周三", " 周四", " 周五", " 周六"}));
    EXPECT_EQ(ws().tabs(true).last().caption, QStringLiteral("汇总"));
    EXPECT_EQ(ws().tabs(true).at(3).hint, QStringLiteral("周三工作区"));
}

TEST_F(Workspaces, SwitchingToAnEmptyDayAsksForItsFileNameAndItsSettings) {
    start();
    ScriptedPrompter p;
    const record::SwitchResult r = ws().switchTo(3, p);
    EXPECT_TRUE(r.opened);
    EXPECT_TRUE(r.empty);
    EXPECT_FALSE(r.evaluate);
    EXPECT_EQ(ws().current(), 3);
    // Switching sets workspace 3's ask flag to 1.
    EXPECT_EQ(options().askFlag(3), 1);
    // Options.ini wants the settings dialog for a workspace without settings.
    EXPECT_TRUE(r.settingsMissing);
    EXPECT_TRUE(r.openSettingsDialog);
    EXPECT_FALSE(ws().settings(3).exists());
    EXPECT_EQ(r.texts.weightAttributePanel, QStringLiteral(" 重量属性:"));
    // The detail file of workspace 3 is made even though the workspace has no settings yet.
    EXPECT_TRUE(QFileInfo::exists(program.path("Working/Nuca3_s.dat")));
}

TEST_F(Workspaces, WithoutTheDialogAWorkspaceGetsTheDefaultSettingsBySaveMode) {
    const struct {
        const char* saveDefault;
        QList<int> initialised;
    } cases[] = {{"0", {2}}, {"1", {0, 1, 2, 3, 4, 5, 6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saveDefault);
        start(
            QStringLiteral("[Option]\nWindowsOnOff=0\nSaveDefault=%1\n[重量单位]\nInt=3\nName=斤\n")
                .arg(c.saveDefault));
        ScriptedPrompter p;
        const record::SwitchResult r = ws().switchTo(2, p);
        EXPECT_TRUE(r.settingsMissing);
        EXPECT_FALSE(r.openSettingsDialog);
        EXPECT_EQ(r.texts.amountColumnTitle, QStringLiteral("用量(斤)"));
        for (int n = 0; n < record::Workspaces::kCount; ++n)
            EXPECT_EQ(ws().settings(n).exists(), c.initialised.contains(n)) << n;
        // Week save mode asks for the week's file name, not the day's.
        EXPECT_EQ(options().askFlag(2), QString(c.saveDefault) == "0" ? 1 : 111);
        // Shuts the session down so the next case can start() again.
        session->shutDown();
    }
}

TEST_F(Workspaces, SwitchingToADayWithDishesShowsTheWholeDay) {
    start();
    addDish(record::kLunch, QStringLiteral("米饭"));
    ScriptedPrompter p;
    ASSERT_TRUE(ws().switchTo(1, p).opened);
    // Leaving and coming back shows a workspace with a dish as not empty, evaluated, and on the
    // whole day.
    const record::SwitchResult back = ws().switchTo(0, p);
    EXPECT_FALSE(back.empty);
    EXPECT_TRUE(back.evaluate);
    EXPECT_EQ(ws().meal(), record::kWholeDay);
    EXPECT_EQ(dishNames(ws().dishRows()), QStringList{QStringLiteral("米饭")});
}

TEST_F(Workspaces, OpenErrorsKeepTheWorkspaceShownBefore) {
    start();
    addDish(record::kBreakfast, QStringLiteral("粥"));
    const struct {
        const char* file;
        const char* message;
    } cases[] = {{"Working/Nuca4_s.dat", "打开文件错误 Error: 00301"},
                 {"Working/Nuca5_M.dat", "打开文件错误 Error: 00302"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Junk is written into one file of workspace 4 or 5. The detail file reports 00301 and the
        // master file 00302.
        program.writeFile(QString::fromUtf8(c.file), "not a table of this program");
        ScriptedPrompter p;
        p.expectTell(QString::fromUtf8(c.message));
        // Index 12 of "Working/Nuca4_s.dat" is the workspace digit: "Working/" takes 8 characters
        // and "Nuca" 4 more, so index 12 is 4.
        const record::SwitchResult r = ws().switchTo(QString(c.file).at(12).digitValue(), p);
        EXPECT_FALSE(r.opened);
        EXPECT_EQ(ws().current(), 0);
        // Workspace 0 stays current with its dish still shown.
        EXPECT_EQ(dishNames(ws().allDishRows()), QStringList{QStringLiteral("粥")});
    }

    // Working/ cannot be made: a file has its name.
    test::TempProgramFolder other;
    other.writeFile(QStringLiteral("Working"), "a file");
    settings::Options otherOptions(other.folder());
    record::Workspaces blocked(other.folder(), otherOptions);
    ScriptedPrompter p;
    p.expectTell(QStringLiteral("文件创建失败！请将现有数据存盘，重新运行软件。"));
    EXPECT_FALSE(blocked.switchTo(0, p).opened);
    EXPECT_FALSE(blocked.isOpen());
}

// 早餐: 馒头 (馒头); 午餐: 米饭 (米饭（蒸）), 红烧肉 (猪肉（瘦）, 花生油).
class Views : public test::RecordTest {
  protected:
    // Breakfast gets one dish and lunch two; rice and pork keep the rowids of the lunch dishes.
    void SetUp() override {
        start();
        addDish(record::kBreakfast, QStringLiteral("馒头"));
        addFood(QStringLiteral("馒头"));
        rice = addDish(record::kLunch, QStringLiteral("米饭"));
        addFood(QStringLiteral("米饭（蒸）"));
        pork = addDish(record::kLunch, QStringLiteral("红烧肉"));
        addFood(QStringLiteral("猪肉（瘦）"));
        addFood(QStringLiteral("花生油"));
    }
    qint64 rice = 0;
    qint64 pork = 0;
};

TEST_F(Views, DishModeShowsTheCurrentDishIngredientListTheWholeMeal) {
    ASSERT_EQ(ws().workingMode(), WorkingMode::Dish);
    // The dish added last is current; leaving its meal makes the meal's first dish current.
    ASSERT_TRUE(ws().selectMeal(record::kLunch));
    EXPECT_EQ(dishNames(ws().dishRows()), QStringList({"米饭", "红烧肉"}));
    EXPECT_EQ(ws().currentDish(), pork);
    EXPECT_EQ(names(ws().foodRows()), QStringList({"猪肉（瘦）", "花生油"}));
    ASSERT_TRUE(ws().setCurrentDish(rice));
    EXPECT_EQ(names(ws().foodRows()), QStringList{"米饭（蒸）"});
    ASSERT_TRUE(ws().selectMeal(record::kBreakfast));
    EXPECT_EQ(names(ws().foodRows()), QStringList{"馒头"});
    // Going to breakfast and back leaves 米饭, current before leaving, current again.
    ASSERT_TRUE(ws().selectMeal(record::kLunch));
    EXPECT_EQ(ws().currentDish(), rice);

    // Ingredient-list mode shows every food of the meal, across dishes, and stores dish mode as
    // off in the options.
    ws().setWorkingMode(WorkingMode::IngredientList);
    EXPECT_EQ(names(ws().foodRows()), QStringList({"米饭（蒸）", "猪肉（瘦）", "花生油"}));
    EXPECT_FALSE(options().dishMode());
    ASSERT_TRUE(ws().selectMeal(record::kWholeDay));
    EXPECT_EQ(names(ws().foodRows()), QStringList({"馒头", "米饭（蒸）", "猪肉（瘦）", "花生油"}));

    // A breakfast dish is not among the lunch dishes, so it cannot become current there.
    ws().setWorkingMode(WorkingMode::Dish);
    ASSERT_TRUE(ws().selectMeal(record::kLunch));
    // The first of all dish rows is breakfast's 馒头, which is not among lunch's dishes.
    EXPECT_FALSE(ws().setCurrentDish(ws().allDishRows().first().rowid));

    // clearFilters shows all 4 foods and 3 dishes; applyFilters goes back to lunch's 2 dishes.
    ws().clearFilters();
    EXPECT_EQ(ws().foodRows().size(), 4);
    EXPECT_EQ(ws().dishRows().size(), 3);
    ws().applyFilters();
    EXPECT_EQ(ws().dishRows().size(), 2);
}

// The row after a food row is the next one the food grid shows, in every view; 0 after the
// last and for rows the grid does not show.
TEST_F(Views, NextFoodRowFollowsTheRowsTheGridShows) {
    const QList<record::DetailRow> all = ws().allFoodRows();
    ASSERT_EQ(all.size(), 4);
    const struct {
        const char* view;
        // The views are applied in order, each on top of the state the one before left.
        std::function<void()> show;
    } views[] = {
        {"dish mode, 红烧肉",
         [&] {
             ws().selectMeal(record::kLunch);
             ws().setCurrentDish(pork);
         }},
        {"dish mode, 米饭", [&] { ws().setCurrentDish(rice); }},
        {"dish mode, a meal without dishes", [&] { ws().selectMeal(record::kDinner); }},
        {"ingredient list, 午餐",
         [&] {
             ws().setWorkingMode(WorkingMode::IngredientList);
             ws().selectMeal(record::kLunch);
         }},
        {"ingredient list, 全日", [&] { ws().selectMeal(record::kWholeDay); }},
        {"category page, 谷类", [&] { ws().setCategoryFilter(QStringLiteral("谷类")); }},
        {"category page, 全部食物", [&] { ws().setCategoryFilter(QString()); }},
        {"dish mode, filters off",
         [&] {
             ws().setWorkingMode(WorkingMode::Dish);
             ws().selectMeal(record::kBreakfast);
             ws().clearFilters();
         }},
    };
    // The expected next row is the row after it in what the grid shows. A row that is last or not
    // shown, and rowid 0, all map to 0.
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        v.show();
        const QList<record::DetailRow> shown = ws().foodRows();
        for (const record::DetailRow& row : all) {
            qint64 expected = 0;
            for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
                if (shown.at(i).rowid == row.rowid)
                    expected = shown.at(i + 1).rowid;
            }
            EXPECT_EQ(ws().nextFoodRow(row.rowid), expected) << row.name.toStdString();
        }
        EXPECT_EQ(ws().nextFoodRow(0), 0);
    }
}

TEST_F(Views, CategoryPageFiltersByFoodGroup) {
    // Groups come in the order their foods first appear in the detail table.
    EXPECT_EQ(ws().categoryGroups(), QStringList({"谷类", "畜禽肉类", "油脂类"}));
    ws().setCategoryFilter(QStringLiteral("谷类"));
    // Showing the category page switches the meal to the whole day; leaving the page brings back
    // breakfast instead.
    EXPECT_TRUE(ws().categoryPage());
    EXPECT_EQ(ws().meal(), record::kWholeDay);
    EXPECT_EQ(names(ws().foodRows()), QStringList({"馒头", "米饭（蒸）"}));
    // "全部食物": every food of the workspace, in dish mode too.
    ws().setCategoryFilter(QString());
    EXPECT_EQ(names(ws().foodRows()), QStringList({"馒头", "米饭（蒸）", "猪肉（瘦）", "花生油"}));
    ws().showCategoryPage(false);
    EXPECT_FALSE(ws().categoryPage());
    EXPECT_EQ(ws().meal(), record::kBreakfast);
}

TEST_F(Views, AtMostSixteenCategoryGroupsInOrderOfFirstAppearance) {
    store::Table detail;
    // Appends straight to the detail file in one committed transaction, bypassing the record
    // operations.
    ASSERT_TRUE(detail.open(ws().detail().path(), store::OpenMode::Scratch).ok());
    store::Transaction tx(detail);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(
            detail.append({{"Name", "x"}, {"类别", QStringLiteral("组%1").arg(i % 18)}}).ok());
    }
    ASSERT_TRUE(tx.commit().ok());
    const QStringList groups = ws().categoryGroups();
    ASSERT_EQ(groups.size(), 16);
    EXPECT_EQ(groups.mid(0, 4), QStringList({"谷类", "畜禽肉类", "油脂类", "组0"}));
    EXPECT_EQ(groups.last(), QStringLiteral("组12"));
}

TEST_F(Workspaces, ResortByMealOrdersDishesAndTheirFoods) {
    start();
    addDish(record::kDinner, QStringLiteral("面"));
    addFood(QStringLiteral("面条（煮）"));
    addDish(record::kBreakfast, QStringLiteral("蛋"));
    addFood(QStringLiteral("鸡蛋"));
    addFood(QStringLiteral("牛奶"));
    const qint64 lunch = addDish(record::kLunch, QStringLiteral("饭"));
    const qint64 rice = addFood(QStringLiteral("米饭（蒸）"));
    // A dish of no known meal, and a food of no dish, are not copied back.
    ASSERT_NE(appendRow(ws().master().path(),
                        {{"饭菜名称", "夜宵"}, {"餐别", "早加餐"}, {"关联", "早加餐夜宵"}}),
              0);
    ASSERT_NE(appendRow(ws().detail().path(),
                        {{"Name", "牛奶"}, {"餐别", "早加餐"}, {"关联", "早加餐夜宵"}}),
              0);
    ASSERT_NE(
        appendRow(ws().detail().path(), {{"Name", "鸡蛋"}, {"餐别", "午餐"}, {"关联", "午餐汤"}}),
        0);
    // Clearing the flag shows that the re-sort itself sets it to 1.
    options().setChangeFlag(0, 0);

    ScriptedPrompter p;
    const record::Edit r = rec().resortByMeal(p);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(dishNames(ws().allDishRows()), QStringList({"蛋", "饭", "面"}));
    EXPECT_EQ(names(ws().allFoodRows()), QStringList({"鸡蛋", "牛奶", "米饭（蒸）", "面条（煮）"}));
    // Each link is the meal followed by the dish name, e.g. 早餐 + 蛋 gives 早餐蛋.
    EXPECT_EQ(mealsAndLinks(ws().allFoodRows()),
              QStringList({"早餐|早餐蛋", "早餐|早餐蛋", "午餐|午餐饭", "晚餐|晚餐面"}));
    EXPECT_EQ(ws().meal(), record::kWholeDay);
    EXPECT_EQ(options().changeFlag(0), 1);
    // The window finds its rows again through the maps.
    ASSERT_TRUE(r.change.rewritten());
    const record::Rewrite& moved = *r.change.rewrite;
    EXPECT_EQ(ws().dishRow(moved.masterMoved.value(lunch))->dishName, QStringLiteral("饭"));
    EXPECT_EQ(ws().foodRow(moved.detailMoved.value(rice))->name, QStringLiteral("米饭（蒸）"));
    EXPECT_EQ(ws().currentDish(), moved.masterMoved.value(lunch));
    // The change holds both sides whole: the rows as they are now, the dropped ones before.
    EXPECT_EQ(moved.mastersAfter, ws().allDishRows());
    EXPECT_EQ(moved.detailsAfter, ws().allFoodRows());
    EXPECT_EQ(dishNames(moved.mastersBefore), QStringList({"面", "蛋", "饭", "夜宵"}));
    EXPECT_EQ(moved.detailsBefore.size(), 6);
    // The document tables were scratch only.
    EXPECT_FALSE(QFileInfo::exists(program.path("Temp_/Nuca_M.Dat")));
    EXPECT_FALSE(QFileInfo::exists(program.path("Temp_/Nuca_S.Dat")));
}

// Both tables are rewritten together: when the foods cannot be committed, the dishes already
// rewritten are put back, rowids included.
TEST_F(Workspaces, AResortThatCannotBeCommittedLeavesTheWorkspaceAsItWas) {
    start();
    addDish(record::kDinner, QStringLiteral("面"));
    addFood(QStringLiteral("面条（煮）"));
    addDish(record::kBreakfast, QStringLiteral("蛋"));
    addFood(QStringLiteral("鸡蛋"));
    options().setChangeFlag(0, 0);
    const auto content = [this](const char* file) {
        QList<QPair<qint64, QVariantList>> out;
        for (const store::Row& r : rowsOf(program.path(file))) out.append({r.rowid(), r.values()});
        return out;
    };
    const auto dishes = content("Working/Nuca0_M.dat");
    const auto foods = content("Working/Nuca0_s.dat");
    {
        // Another program reads the foods: they can be written, but not committed.
        store::Table reader;
        ASSERT_TRUE(
            reader.open(program.path("Working/Nuca0_s.dat"), store::OpenMode::Scratch).ok());
        store::Transaction reading(reader);
        ASSERT_TRUE(reader.count().ok());
        ScriptedPrompter p;
        p.expectTell(QStringLiteral("“Nuca0_s.dat”正在被使用"));
        EXPECT_FALSE(rec().resortByMeal(p).ok);
    }
    // Both files equal their earlier contents rowid for rowid, and the change flag stays 0.
    EXPECT_EQ(content("Working/Nuca0_M.dat"), dishes);
    EXPECT_EQ(content("Working/Nuca0_s.dat"), foods);
    EXPECT_EQ(options().changeFlag(0), 0);
}

TEST_F(Workspaces, ClearAsksAndKeepsTheDocumentFile) {
    const struct {
        const char* saveDefault;
        bool document;
        base::Prompter::Button answer;
        const char* question;
        bool cleared;
        int flag;  // SaveAlter of the workspace (day) or the week; 5 stands for "not written"
    } cases[] = {
        {"0", true, base::Prompter::Yes, "要清除周三工作区全部食物吗？\n（不删除对应的磁盘文件）",
         true, 0},
        {"0", false, base::Prompter::Yes, "要清除周三工作区全部食物吗？\n", true, 0},
        {"1", true, base::Prompter::Yes, "要清除周三工作区全部食物吗？\n（不删除对应的磁盘文件）",
         true, 1},
        {"0", true, base::Prompter::No, "要清除周三工作区全部食物吗？\n（不删除对应的磁盘文件）",
         false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        start(QStringLiteral("[Option]\nSaveDefault=%1\n").arg(c.saveDefault));
        ScriptedPrompter p;
        ASSERT_TRUE(ws().switchTo(3, p).opened);
        addDish(record::kLunch, QStringLiteral("饭"));
        addFood(QStringLiteral("米饭（蒸）"));
        const QString document =
            program.writeFile(QStringLiteral("UserFile/周三.Uca"), "a document");
        if (c.document)
            ws().setDocumentName(3, document);
        // Under SaveDefault=1 the week's flag is checked, otherwise day 3's. Presetting it to 5
        // shows a write: clearing sets 0 for a day or 1 for the week, and answering No leaves 5.
        const int flagOf = QString(c.saveDefault) == "1" ? settings::Options::kWeek : 3;
        options().setChangeFlag(flagOf, 5);

        p.expectAsk(QString::fromUtf8(c.question), c.answer);
        const record::ClearResult r = rec().clearWorkspace(p);
        EXPECT_EQ(r.cleared, c.cleared);
        EXPECT_FALSE(r.fatal);
        EXPECT_EQ(ws().allDishRows().isEmpty(), c.cleared);
        EXPECT_EQ(ws().allFoodRows().isEmpty(), c.cleared);
        EXPECT_TRUE(QFileInfo::exists(document));
        // The document name goes with the rows on a clear and stays on No.
        EXPECT_EQ(ws().documentName(3).isEmpty(), c.cleared || !c.document);
        EXPECT_EQ(options().changeFlag(flagOf), c.flag);
        session->shutDown();
    }
}

TEST_F(Workspaces, RowsPresentCountsDishesOfEveryWorkspace) {
    start();
    addDish(record::kBreakfast, QStringLiteral("粥"));
    ScriptedPrompter p;
    ASSERT_TRUE(ws().switchTo(2, p).opened);
    EXPECT_TRUE(ws().rowsPresent(0));   // from its files
    EXPECT_FALSE(ws().rowsPresent(2));  // open and empty
    EXPECT_FALSE(ws().rowsPresent(5));  // never opened
    // A day counts only when its detail file exists.
    ASSERT_TRUE(QFile::remove(program.path("Working/Nuca0_s.dat")));
    EXPECT_FALSE(ws().rowsPresent(0));
}

TEST_F(Workspaces, SummaryIsShownAsIngredientListAndRefusesEntry) {
    start();
    ScriptedPrompter p;
    // The summary gets no settings dialog.
    p.expectAsk(QStringLiteral("在汇总时不能进行计算设置"), base::Prompter::Yes);
    const record::SwitchResult r = ws().switchTo(record::Workspaces::kSummary, p);
    ASSERT_TRUE(r.opened);
    EXPECT_FALSE(r.openSettingsDialog);
    EXPECT_TRUE(ws().onSummary());
    EXPECT_EQ(ws().workingMode(), WorkingMode::IngredientList);
    EXPECT_EQ(ws().meal(), record::kWholeDay);
    // The summary master uses its own layout and is stored as workspace 7's file.
    EXPECT_EQ(ws().master().layout(), store::layouts::summaryMaster());
    EXPECT_TRUE(QFileInfo::exists(program.path("Working/Nuca7_M.dat")));

    // The row is appended straight to the file, past the guard. Entry through entryGuard,
    // setAmount and deleteFood is then refused, and the amount stays 100.
    ASSERT_NE(appendRow(ws().detail().path(), {{"Name", "馒头"}, {"用量", 100.0}}), 0);
    const qint64 row = ws().allFoodRows().first().rowid;
    p.expectTell(QStringLiteral("在“汇总”工作区中不能录入数据"));
    EXPECT_FALSE(rec().entryGuard(row, p));
    p.expectTell(QStringLiteral("在“汇总”工作区中不能录入数据"));
    EXPECT_FALSE(rec().setAmount(row, QStringLiteral("50"), p).edit.ok);
    EXPECT_FALSE(rec().deleteFood(row, false, p).ok);
    EXPECT_EQ(ws().allFoodRows().first().amount, 100.0);
}

TEST_F(Workspaces, LabelModeHasOneWorkspaceInTheWholeDay) {
    // 参考摄入量方式 Int=3 with MDBase=0 starts label mode: files named Yybq0, a single tab, no other
    // workspace, and no meal but the whole day.
    start(QStringLiteral("[参考摄入量方式]\nInt=3\n[MDbBox]\nMDBase=0\n"));
    EXPECT_TRUE(session->labelMode());
    EXPECT_TRUE(QFileInfo::exists(program.path("Working/Yybq0_s.dat")));
    EXPECT_TRUE(QFileInfo::exists(program.path("Working/Yybq0_M.dat")));
    ASSERT_EQ(ws().tabs(true).size(), 1);
    EXPECT_EQ(ws().tabs(true).first().caption, QStringLiteral("产品名称"));
    ScriptedPrompter p;
    EXPECT_FALSE(ws().switchTo(1, p).opened);
    EXPECT_EQ(ws().current(), 0);
    EXPECT_EQ(ws().meal(), record::kWholeDay);
    EXPECT_FALSE(ws().selectMeal(record::kLunch));
    EXPECT_EQ(ws().workingMode(), WorkingMode::Dish);

    // A food without dish makes the default dish of 全日.
    setSettings();
    // With no dish present, adding a food makes the default dish 全日食谱 in the 全日 meal.
    addFood(QStringLiteral("鸡蛋"), QStringLiteral("50"));
    EXPECT_EQ(dishNames(ws().allDishRows()), QStringList{"全日食谱"});
    EXPECT_EQ(mealsAndLinks(ws().allFoodRows()), QStringList{"全日|全日全日食谱"});
    EXPECT_EQ(ws().allFoodRows().first().value(2), 72);

    // Label mode asks a different clear question; answering No keeps the rows.
    p.expectAsk(QStringLiteral("要清空产品名称列表吗？\n"), base::Prompter::No);
    EXPECT_FALSE(rec().clearWorkspace(p).cleared);
}

TEST_F(Workspaces, SessionReadsDishNamesAndCleansUpAtExit) {
    // Without CYLib/ the dish names are empty, without a message.
    start();
    EXPECT_TRUE(session->dishNames().isEmpty());
    ws().setWorkingMode(WorkingMode::IngredientList);
    // At shutDown the ingredient-list mode is saved as dish mode off, and workspace 0's detail
    // file is removed.
    session->shutDown();
    EXPECT_FALSE(options().dishMode());
    EXPECT_FALSE(QFileInfo::exists(program.path("Working/Nuca0_s.dat")));

    QDir().mkpath(program.path("CYLib"));
    store::Table dishes;
    // Two dish names in CYLib/CYBaseM.dat are read, in row order, on the next start.
    ASSERT_TRUE(dishes.create(program.path("CYLib/CYBaseM.dat"), store::layouts::dishes()).ok());
    ASSERT_TRUE(dishes.append({{"Name", "红烧肉"}}).ok());
    ASSERT_TRUE(dishes.append({{"Name", "番茄炒蛋"}}).ok());
    dishes.close();
    start();
    EXPECT_EQ(session->dishNames(), QStringList({"红烧肉", "番茄炒蛋"}));
}

}  // namespace
