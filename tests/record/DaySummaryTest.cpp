// The day summary: days with data, merging the days into workspace 7, the unit checks, the
// summary settings file, and ending the summary.

#include "RecordFixture.h"
#include "record/DaySummary.h"
#include "record/WorkspaceEvaluation.h"
#include "settings/Ini.h"
#include "settings/Keys.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using Outcome = record::SummaryResult::Outcome;
using test::ScriptedPrompter;

const QString kRice = QStringLiteral("米饭（蒸）");
// The food (detail) table of workspace 7, the summary.
const QString kSummaryDetail = QStringLiteral("Working/Nuca7_s.dat");
// The dish (master) table of workspace 7. The tests expect both tables to be emptied together and
// filled together.
const QString kSummaryMaster = QStringLiteral("Working/Nuca7_M.dat");

// Zero indices are the grams and kcal the tests treat as the default units. Index 1 shows up in
// the summary settings file as kg for weight and kJ for energy.
struct Units {
    int weight = 0;  // g
    int energy = 0;  // Kcal
    QString attribute = QStringLiteral("净重");
};

class DaySummary : public test::RecordTest {
  protected:
    // Opens day n and gives it settings.
    void openDay(int n, const Units& units = {}, int diners = 1) {
        ScriptedPrompter p;
        ASSERT_TRUE(ws().openWorkspace(n, p));
        setSettings(units.weight, units.energy, units.attribute, diners);
    }

    // Day n with one dish of one food.
    void dayWith(int n, const QString& meal, const QString& dish, const QString& food,
                 const QString& amount, const Units& units = {}) {
        openDay(n, units);
        addDish(meal, dish);
        addFood(food, amount);
    }

    record::SummaryResult summarise(ScriptedPrompter& p, const record::SummaryHooks& hooks = {}) {
        return record::makeSummary(ws(), p, hooks);
    }

    // A summary of `days` days expected to succeed.
    void summariseExpecting(int days) {
        ScriptedPrompter p;
        p.expectAsk(QString::number(days) + QStringLiteral("日汇总完毕"), ScriptedPrompter::Yes);
        const record::SummaryResult r = summarise(p);
        ASSERT_EQ(r.outcome, Outcome::Made);
        ASSERT_EQ(r.days, days);
    }

    // -1 stands for a table that cannot be opened or counted, so it never equals the 0 or 2 the
    // tests expect. Read-only opening leaves the table as it is.
    qint64 rowCount(const QString& file) {
        store::Table t;
        if (!t.open(program.path(file), store::OpenMode::ReadOnly))
            return -1;
        const store::Result<qint64> n = t.count();
        return n ? *n : -1;
    }

    QList<store::Row> rowsOf(const QString& file) {
        store::Table t;
        // A failing open is flagged here, but the test goes on with an empty list.
        EXPECT_TRUE(t.open(program.path(file), store::OpenMode::ReadOnly).ok())
            << file.toStdString();
        const store::Result<QList<store::Row>> rows = t.rows();
        return rows ? *rows : QList<store::Row>();
    }

    // Every value of every row of a table, for comparing a table before and after.
    QList<QVariantList> contentOf(const QString& file) {
        QList<QVariantList> list;
        for (const store::Row& r : rowsOf(file)) list << r.values();
        return list;
    }

    // The settings file the summary writes for workspace 7.
    settings::Ini summaryIni() { return settings::Ini(program.path("Working/Nuca7.ini")); }
};

// Two days of 150 g rice at lunch merge into one row of 300 g. Each nutrient column doubles, and a
// column that is empty on the day stays empty.
TEST_F(DaySummary, TheSameFoodAtTheSameMealBecomesOneRowAndTheAnalysisAveragesIt) {
    start();
    dayWith(0, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("150"));
    // Day 0's row is read before day 1 is opened. It is the reference for the code and for each
    // column's value.
    const record::DetailRow day = ws().allFoodRows().first();
    dayWith(1, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("150"));
    EXPECT_EQ(record::daysWithData(ws()), 2);

    summariseExpecting(2);
    EXPECT_EQ(ws().current(), record::Workspaces::kSummary);
    const QList<record::DetailRow> foods = ws().allFoodRows();
    ASSERT_EQ(foods.size(), 1);
    const record::DetailRow& rice = foods.first();
    EXPECT_EQ(rice.name, kRice);
    EXPECT_EQ(rice.meal, record::kLunch);
    EXPECT_EQ(rice.link, QStringLiteral("午餐米饭"));
    EXPECT_EQ(rice.code, day.code);
    EXPECT_EQ(rice.amount, 300.0);
    // Walks every record column, so a column that is dropped or summed wrongly is caught, not just
    // energy.
    for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
        SCOPED_TRACE(k);
        if (day.value(k))
            EXPECT_DOUBLE_EQ(*rice.value(k), 2 * *day.value(k));
        else
            EXPECT_FALSE(rice.value(k).has_value());
    }
    // 116 kcal per 100 g gives 174 for 150 g and 348 for the two days.
    EXPECT_EQ(*rice.value(2), 348.0);  // 116 kcal per 100 g
    EXPECT_EQ(dishNames(ws().allDishRows()), QStringList{QStringLiteral("米饭")});

    // The analysis shows one day's intake: 150 g and 174 kcal.
    const record::WorkspaceEvaluation e = record::evaluateWorkspace(*session);
    EXPECT_EQ(e.kind, store::WorkspaceKind::Summary);
    ASSERT_TRUE(e.evaluation.computed);
    EXPECT_DOUBLE_EQ(e.evaluation.totals.amountPerPerson, 150);
    EXPECT_DOUBLE_EQ(e.evaluation.totals.value(2), 174);
}

// The meal is part of what makes foods the same. Rice at breakfast and rice at lunch keep their
// own amounts and links.
TEST_F(DaySummary, TheSameFoodAtDifferentMealsStaysTwoRows) {
    start();
    dayWith(0, record::kBreakfast, QStringLiteral("粥饭"), kRice, QStringLiteral("100"));
    dayWith(1, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("120"));

    summariseExpecting(2);
    const QList<record::DetailRow> foods = ws().allFoodRows();
    ASSERT_EQ(foods.size(), 2);
    EXPECT_EQ(mealsAndLinks(foods),
              QStringList({QStringLiteral("早餐|早餐粥饭"), QStringLiteral("午餐|午餐米饭")}));
    EXPECT_EQ(foods.at(0).amount, 100.0);
    EXPECT_EQ(foods.at(1).amount, 120.0);
}

// Rows merge on food and meal, not on dish. Day 0's rice under 盖饭 and day 1's rice under 炒饭 and 拌饭
// give one row of 100 + 150 + 30 = 280 g. That row keeps day 0's link.
TEST_F(DaySummary, AMergedFoodKeepsTheLinkOfItsFirstOccurrence) {
    start();
    openDay(0);
    addDish(record::kLunch, QStringLiteral("盖饭"));
    addFood(kRice, QStringLiteral("100"));
    openDay(1);
    addDish(record::kLunch, QStringLiteral("炒饭"));
    addFood(kRice, QStringLiteral("150"));
    addFood(QStringLiteral("鸡蛋"), QStringLiteral("50"));
    addDish(record::kLunch, QStringLiteral("盖饭"));
    addFood(QStringLiteral("菠菜"), QStringLiteral("80"));
    // Rice a second time on the same day, at the same meal: it joins the same row.
    addDish(record::kLunch, QStringLiteral("拌饭"));
    addFood(kRice, QStringLiteral("30"));

    // 盖饭 appears on both days but is listed once, at its first place.
    summariseExpecting(2);
    // One dish per name and meal, in the order of first appearance.
    EXPECT_EQ(
        dishNames(ws().allDishRows()),
        QStringList({QStringLiteral("盖饭"), QStringLiteral("炒饭"), QStringLiteral("拌饭")}));
    const QList<record::DetailRow> foods = ws().allFoodRows();
    // Re-sorted by meal: each dish followed by its foods.
    EXPECT_EQ(names(foods), QStringList({kRice, QStringLiteral("菠菜"), QStringLiteral("鸡蛋")}));
    EXPECT_EQ(mealsAndLinks(foods),
              QStringList({QStringLiteral("午餐|午餐盖饭"), QStringLiteral("午餐|午餐盖饭"),
                           QStringLiteral("午餐|午餐炒饭")}));
    EXPECT_EQ(foods.at(0).amount, 280.0);
}

// For each unit mismatch, a summary of days 0 and 1 already exists and day 4 is given other units.
// The new summary is refused. Every mismatch is told, in the order energy, weight, attribute. The
// old summary's tables are emptied, and the day tables are left exactly as they were.
TEST_F(DaySummary, DaysWithOtherUnitsAreNotSummarisedAndThePreviousSummaryIsEnded) {
    const QString energy = QStringLiteral("能量单位不统一，不能汇总。");
    const QString weight = QStringLiteral("重量单位不统一，不能汇总。");
    const QString attribute = QStringLiteral("重量属性不统一，不能汇总。");
    const struct {
        const char* name;
        Units units;
        QStringList messages;
    } cases[] = {
        {"kJ", {0, 1, QStringLiteral("净重")}, {energy}},
        {"kg", {1, 0, QStringLiteral("净重")}, {weight}},
        {"毛重", {0, 0, QStringLiteral("毛重")}, {attribute}},
        {"all three", {3, 2, QStringLiteral("毛重")}, {energy, weight, attribute}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts the program and shuts the session down at its end, so the cases
        // cannot affect one another.
        start();
        dayWith(0, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("150"));
        dayWith(1, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("150"));
        summariseExpecting(2);
        dayWith(4, record::kDinner, QStringLiteral("米饭"), kRice, QStringLiteral("150"), c.units);
        const QList<QVariantList> day0 = contentOf("Working/Nuca0_s.dat");
        const QList<QVariantList> day4 = contentOf("Working/Nuca4_s.dat");

        ScriptedPrompter p;
        for (const QString& m : c.messages) p.expectTell(m);
        EXPECT_EQ(summarise(p).outcome, Outcome::Refused);
        // Exactly these messages, and no other text, are shown.
        EXPECT_EQ(p.shownTexts(), c.messages);
        // The summary of days 0 and 1 is gone even though no new one was made.
        EXPECT_EQ(rowCount(kSummaryMaster), 0);
        EXPECT_EQ(rowCount(kSummaryDetail), 0);
        EXPECT_EQ(contentOf("Working/Nuca0_s.dat"), day0);
        EXPECT_EQ(contentOf("Working/Nuca4_s.dat"), day4);
        session->shutDown();
    }
}

// Only day 2 counts as a day with data, so the summary stops at once. The current workspace stays
// 3, and neither the summary's dish table nor its settings file is created.
TEST_F(DaySummary, OneDayWithDataIsNotEnough) {
    start();
    dayWith(2, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("150"));
    // Day 3 was opened, so its tables exist, but it holds nothing.
    openDay(3);
    EXPECT_EQ(record::daysWithData(ws()), 1);

    ScriptedPrompter p;
    p.expectTell(QStringLiteral("要有两天以上的数据才能汇总"));
    EXPECT_EQ(summarise(p).outcome, Outcome::TooFewDays);
    EXPECT_EQ(ws().current(), 3);
    EXPECT_FALSE(QFileInfo::exists(program.path(kSummaryMaster)));
    EXPECT_FALSE(QFileInfo::exists(program.path("Working/Nuca7.ini")));
}

// Days 0, 3 and 5 hold data with gaps in between. The hooks report each day with data in order,
// and the merged rows as (done, total) for each day. Day 5's two foods give (1, 2) and (2, 2).
TEST_F(DaySummary, DaysZeroThreeAndFiveMakeAThreeDaySummary) {
    start();
    dayWith(0, record::kBreakfast, QStringLiteral("馒头"), QStringLiteral("馒头"),
            QStringLiteral("100"));
    dayWith(3, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("150"));
    openDay(5);
    addDish(record::kDinner, QStringLiteral("面"));
    addFood(QStringLiteral("面条（煮）"), QStringLiteral("200"));
    addFood(QStringLiteral("菠菜"), QStringLiteral("50"));
    // With week saving, a summary sets the week change flag from 0 to 1.
    ASSERT_TRUE(options().setSaveMode(settings::SaveMode::Week));
    ASSERT_TRUE(options().setChangeFlag(settings::Options::kWeek, 0));

    QList<int> daysStarted;
    QList<QPair<int, int>> rows;
    int shownDays = 0;
    ScriptedPrompter p;
    p.expectAsk(QStringLiteral("3日汇总完毕"), ScriptedPrompter::Yes);
    record::SummaryHooks hooks;
    hooks.dayStarted = [&](int n) { daysStarted << n; };
    hooks.rowsMerged = [&](int done, int total) { rows << qMakePair(done, total); };
    // showResult runs after workspace 7 has become current and before the closing question is
    // shown.
    hooks.showResult = [&](int days) {
        shownDays = days;
        // The summary is shown before its message.
        EXPECT_TRUE(p.shown().isEmpty());
        EXPECT_EQ(ws().current(), record::Workspaces::kSummary);
    };
    const record::SummaryResult r = summarise(p, hooks);
    EXPECT_EQ(r.outcome, Outcome::Made);
    EXPECT_EQ(r.days, 3);
    EXPECT_EQ(shownDays, 3);
    EXPECT_EQ(daysStarted, QList<int>({0, 3, 5}));
    EXPECT_EQ(rows, (QList<QPair<int, int>>{{1, 1}, {1, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(summaryIni().read(settings::keys::kWorks), 3);
    EXPECT_EQ(ws().settings(record::Workspaces::kSummary).summaryDays(), 3);
    EXPECT_EQ(ws().documentName(record::Workspaces::kSummary), QStringLiteral("3日汇总结果"));
    EXPECT_EQ(options().changeFlag(settings::Options::kWeek), 1);
    // Foods keep the order of the days they came from.
    EXPECT_EQ(names(ws().allFoodRows()),
              QStringList({QStringLiteral("馒头"), kRice, QStringLiteral("面条（煮）"),
                           QStringLiteral("菠菜")}));
}

// Ending from day 1 empties both summary tables, keeps day 1 current and leaves every day table
// unchanged. Both days still count as days with data.
TEST_F(DaySummary, EndingTheSummaryEmptiesItsTablesAndLeavesTheDays) {
    start();
    dayWith(0, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("150"));
    dayWith(1, record::kDinner, QStringLiteral("馒头"), QStringLiteral("馒头"),
            QStringLiteral("100"));
    summariseExpecting(2);
    ASSERT_EQ(rowCount(kSummaryDetail), 2);
    const QList<QVariantList> day0 = contentOf("Working/Nuca0_s.dat");
    // Day 0's food table and day 1's dish table are kept for comparison after the summary ends.
    const QList<QVariantList> day1 = contentOf("Working/Nuca1_M.dat");

    // Ended from a day tab (before a document is opened): that day stays current.
    ScriptedPrompter p;
    ASSERT_TRUE(ws().openWorkspace(1, p));
    EXPECT_TRUE(record::endSummary(ws(), p));
    EXPECT_EQ(ws().current(), 1);
    EXPECT_EQ(rowCount(kSummaryDetail), 0);
    EXPECT_EQ(rowCount(kSummaryMaster), 0);
    EXPECT_EQ(contentOf("Working/Nuca0_s.dat"), day0);
    EXPECT_EQ(contentOf("Working/Nuca1_M.dat"), day1);
    EXPECT_EQ(record::daysWithData(ws()), 2);
    EXPECT_FALSE(ws().rowsPresent(record::Workspaces::kSummary));

    // Without a summary there is nothing to do.
    EXPECT_TRUE(record::endSummary(ws(), p));
}

// While another handle holds a write lock on one summary table, ending the summary fails with that
// table's own error message. A new summary fails the same way, with Fatal, because it must first
// empty the old one.
TEST_F(DaySummary, ASummaryTableThatCannotBeEmptiedEndsTheProgram) {
    const struct {
        QString lockedFile;
        QString message;
    } cases[] = {
        {kSummaryDetail, QStringLiteral("数据错误 Error: 00201，程序结束运行")},
        {kSummaryMaster, QStringLiteral("数据错误 Error: 00202，程序结束运行")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lockedFile.toStdString());
        start();
        dayWith(0, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("150"));
        dayWith(1, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("150"));
        summariseExpecting(2);
        {
            // Another program holds a write lock on the table (there are no lock waits).
            store::Table other;
            // The lock lasts until the inner block closes, which happens before the session shuts
            // down.
            ASSERT_TRUE(other.open(program.path(c.lockedFile), store::OpenMode::Scratch).ok());
            store::Transaction lock(other);
            ASSERT_TRUE(other.append({}).ok());

            ScriptedPrompter p;
            p.expectTell(c.message);
            EXPECT_FALSE(record::endSummary(ws(), p));

            ScriptedPrompter again;
            again.expectTell(c.message);
            EXPECT_EQ(summarise(again).outcome, Outcome::Fatal);
        }
        session->shutDown();
    }
}

// The two summary tables are written together: when one cannot be committed, the other does
// not keep the foods (or dishes) of a summary that was never made.
TEST_F(DaySummary, ASummaryThatCannotBeWrittenLeavesNoHalfOfIt) {
    for (const QString& locked : {kSummaryDetail, kSummaryMaster}) {
        SCOPED_TRACE(locked.toStdString());
        start();
        dayWith(0, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("150"));
        dayWith(1, record::kDinner, QStringLiteral("馒头"), QStringLiteral("馒头"),
                QStringLiteral("100"));
        // Creates the summary tables before any summary, so the reader below has a file to open.
        ASSERT_TRUE(ws().openSummaryTables());
        {
            // Another program reads the table: it can be written, but not committed.
            store::Table reader;
            ASSERT_TRUE(reader.open(program.path(locked), store::OpenMode::Scratch).ok());
            // An open read transaction lets writes go ahead but stops the commit.
            store::Transaction reading(reader);
            ASSERT_TRUE(reader.count().ok());

            ScriptedPrompter p;
            p.expectTell(QStringLiteral("“%1”正在被使用").arg(QFileInfo(locked).fileName()));
            // The refusal names the busy file, and both tables stay empty, so no half-written
            // summary remains.
            EXPECT_EQ(summarise(p).outcome, Outcome::Refused);
        }
        EXPECT_EQ(rowCount(kSummaryDetail), 0);
        EXPECT_EQ(rowCount(kSummaryMaster), 0);
        EXPECT_FALSE(ws().rowsPresent(record::Workspaces::kSummary));

        // Once the table is free the summary is made.
        summariseExpecting(2);
        EXPECT_EQ(rowCount(kSummaryDetail), 2);
        EXPECT_EQ(rowCount(kSummaryMaster), 2);
        session->shutDown();
    }
}

// Ending a summary empties its foods even when it has no dish.
TEST_F(DaySummary, EndingASummaryOfFoodsWithoutDishesEmptiesThem) {
    start();
    ASSERT_TRUE(ws().openSummaryTables());
    // A food row is written straight into the summary table, with no dish row to go with it.
    ASSERT_NE(appendRow(program.path(kSummaryDetail), {{QStringLiteral("Name"), kRice}}), 0);
    ScriptedPrompter p;
    EXPECT_TRUE(record::endSummary(ws(), p));
    EXPECT_EQ(rowCount(kSummaryDetail), 0);
}

// The summary settings file takes the profile from day 1, the first day with data, and the diner
// count (3) from day 2, which is on screen when the summary starts. It is written afresh, so the
// leftover 体重评价 section disappears.
TEST_F(DaySummary, TheSettingsFileTakesTheFirstDaysProfileAndTheDinersOnScreen) {
    struct Profile {
        double age;
        QString storedLabel;
        bool pregnantOrLactating;
        bool lactating;
        QString stage;
    };
    const struct {
        const char* name;
        Profile profile;
        QString ageInt;
        QString ageName;
        QString pregnantBox;
        QString stage;      // 孕妇/YQ
        // The cases show that the pregnancy stage is written only for a pregnant profile that is
        // not lactating. The lactating key is written only when the pregnancy box is ticked.
        // Otherwise both keys are present but empty.
        QString lactating;  // 乳母/Name
    } cases[] = {
        {"plain",
         {14, QStringLiteral("14岁"), false, false, QStringLiteral("中期")},
         QStringLiteral("14"),
         QStringLiteral("14～"),
         QStringLiteral("False"),
         QString(),
         QString()},
        {"pregnant",
         {18, QStringLiteral("18～"), true, false, QStringLiteral("中期")},
         QStringLiteral("18"),
         QStringLiteral("18～"),
         QStringLiteral("True"),
         QStringLiteral("中期"),
         QStringLiteral("False")},
        {"lactating",
         {18, QStringLiteral("18～"), true, true, QStringLiteral("早期")},
         QStringLiteral("18"),
         QStringLiteral("18～"),
         QStringLiteral("True"),
         QString(),
         QStringLiteral("True")},
        {"infant",
         {0.5, QStringLiteral("0.5～"), false, false, QString()},
         QStringLiteral("0.5"),
         QStringLiteral("0.5～"),
         QStringLiteral("False"),
         QString(),
         QString()},
    };
    // Both days use the same units so that the summary is allowed. The file then shows kg, kJ and
    // 毛重.
    const Units units{1, 1, QStringLiteral("毛重")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // What an earlier summary document left behind goes.
        program.writeFile(QStringLiteral("Working/Nuca7.ini"),
                          base::toGbkLossy(QStringLiteral("[体重评价]\r\nName=偏瘦\r\n")));
        dayWith(1, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("1"), units);
        {
            using Key = settings::Profile::Key;
            settings::Profile p;
            p.diners = 2;
            p.ageGroup = c.profile.age;
            p.ageLabel = c.profile.storedLabel;
            p.sex = QStringLiteral("女");
            p.labourLevel = QStringLiteral("中体力");
            p.pregnantBox =
                c.profile.pregnantOrLactating ? QStringLiteral("True") : QStringLiteral("False");
            p.lactating = c.profile.lactating ? QStringLiteral("True") : QStringLiteral("False");
            p.pregnancyStage = c.profile.stage;
            ASSERT_TRUE(ws().settings(1).write(p, Key::Diners | Key::AgeGroup | Key::Sex |
                                                      Key::LabourLevel | Key::PregnantBox |
                                                      Key::Lactating | Key::PregnancyStage));
        }
        // The workspace on screen when the summary starts has 3 diners and another profile.
        dayWith(2, record::kLunch, QStringLiteral("米饭"), kRice, QStringLiteral("1"), units);
        {
            // The changes to day 2 go in after its food is entered, so only the screen's workspace
            // differs from day 1.
            settings::WorkspaceSettingsFile s = ws().settings(2);
            ASSERT_TRUE(s.setDiners(3));
            ASSERT_TRUE(s.setSex(u"男"));
            ASSERT_TRUE(s.setAgeGroup(50, u"50～"));
        }
        summariseExpecting(2);

        const settings::Ini ini = summaryIni();
        // The "<missing>" default tells an absent key apart from a key written empty.
        const auto text = [&ini](const char* section, const char* key) {
            return ini.readString(QString::fromUtf8(section), QString::fromUtf8(key),
                                  QStringLiteral("<missing>"));
        };
        EXPECT_EQ(text("NucaOption", "Page"), QStringLiteral("7"));
        EXPECT_EQ(text("NucaOption", "Works"), QStringLiteral("2"));
        EXPECT_EQ(text("就餐人数", "Int"), QStringLiteral("3"));
        EXPECT_EQ(text("汇总人数", "HZRS"), QStringLiteral("1"));
        EXPECT_EQ(text("年龄段", "Int"), c.ageInt);
        EXPECT_EQ(text("年龄段", "Name"), c.ageName);
        EXPECT_EQ(text("性别", "Name"), QStringLiteral("女"));
        EXPECT_EQ(text("劳动强度", "Name"), QStringLiteral("中体力"));
        EXPECT_EQ(text("孕妇Box", "Name"), c.pregnantBox);
        EXPECT_EQ(text("孕妇", "YQ"), c.stage);
        EXPECT_EQ(text("乳母", "Name"), c.lactating);
        EXPECT_EQ(text("重量单位", "Int"), QStringLiteral("1"));
        EXPECT_EQ(text("重量单位", "Name"), QStringLiteral("kg"));
        EXPECT_EQ(text("能量单位", "Int"), QStringLiteral("1"));
        EXPECT_EQ(text("能量单位", "Name"), QStringLiteral("kJ"));
        EXPECT_EQ(text("重量属性", "Name"), QStringLiteral("毛重"));
        EXPECT_EQ(text("体重评价", "Name"), QStringLiteral("<missing>"));
        session->shutDown();
    }
}

}  // namespace
