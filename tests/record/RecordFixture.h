#pragma once

// A program folder with a small food table and a started Session, for the record tests. The
// foods are chosen for the name searches (馒头, 面条 and 米饭 share the initial M; 烤馒头
// contains 馒头), the quick-entry lists (one food of most lists) and the computations (胡萝卜
// has an edible share of 80 %).

#include "../foods/FoodFixture.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "base/Gbk.h"
#include "foods/QuickLists.h"
#include "record/DietRecord.h"
#include "record/Meals.h"
#include "record/Session.h"
#include "settings/WorkspaceSettingsFile.h"
#include "store/Layouts.h"
#include "store/Table.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

inline QList<foods::Food> recordFoods() {
    const QString grain = QStringLiteral("谷类及制品");
    const QString wheat = QStringLiteral("小麦");
    const QString cereals = QStringLiteral("谷类");
    const QString veg = QStringLiteral("蔬菜类及其制品");
    // Nutrients: 2 energy (kcal), 3 protein (g), per 100 g edible portion.
    QList<foods::Food> list = {
        makeFood(QStringLiteral("01-1-201"), QStringLiteral("小麦粉（标准粉）"), grain, wheat,
                 cereals, {{2, 362}, {3, 12.4}}),
        makeFood(QStringLiteral("01-1-404"), QStringLiteral("馒头"), grain, wheat, cereals,
                 {{2, 223}, {3, 7}}),
        makeFood(QStringLiteral("01-1-501"), QStringLiteral("面条（煮）"), grain, wheat, cereals,
                 {{2, 110}, {3, 2.7}}),
        makeFood(QStringLiteral("01-2-201"), QStringLiteral("米饭（蒸）"), grain,
                 QStringLiteral("稻米"), cereals, {{2, 116}, {3, 2.6}}),
        makeFood(QStringLiteral("04-1-101"), QStringLiteral("胡萝卜"), veg,
                 QStringLiteral("根菜类"), QStringLiteral("蔬菜类"), {{2, 40}, {3, 1}}),
        makeFood(QStringLiteral("04-5-101"), QStringLiteral("菠菜"), veg,
                 QStringLiteral("嫩茎、叶、花菜类"), QStringLiteral("蔬菜类"), {{2, 28}, {3, 2.6}}),
        makeFood(QStringLiteral("08-1-101"), QStringLiteral("猪肉（瘦）"),
                 QStringLiteral("畜肉类及制品"), QStringLiteral("猪"), QStringLiteral("畜禽肉类"),
                 {{2, 143}, {3, 20.3}}),
        makeFood(QStringLiteral("11-1-101"), QStringLiteral("鸡蛋"), QStringLiteral("蛋类及制品"),
                 QStringLiteral("鸡蛋"), QStringLiteral("蛋类"), {{2, 144}, {3, 13.3}}),
        makeFood(QStringLiteral("19-2-021"), QStringLiteral("花生油"), QStringLiteral("油脂类"),
                 QStringLiteral("植物油"), QStringLiteral("油脂类"), {{2, 899}}),
        makeFood(QStringLiteral("10-1-101"), QStringLiteral("牛奶"), QStringLiteral("乳类及制品"),
                 QStringLiteral("液态乳"), QStringLiteral("奶类"), {{2, 54}, {3, 3}}),
        makeFood(QStringLiteral("01-1-405"), QStringLiteral("烤馒头"), grain, wheat, cereals,
                 {{2, 300}, {3, 8}}),
        makeFood(QStringLiteral("14-1-001"), QStringLiteral("O'Brien's 汤"),
                 QStringLiteral("小吃、甜饼"), QStringLiteral("小吃"), cereals, {{2, 50}}),
    };
    list[4].edibleShare = QStringLiteral("80");
    return list;
}

// A started session on a private program folder. Options.ini is absent unless a test writes
// it before start(): calculation mode, day save mode, dish mode, settings dialog wanted.
class RecordTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(program.isValid()); }

    // Starts the session; `options` is written as Options.ini first (UTF-8 text, stored GBK).
    void start(const QString& options = QString()) {
        if (!options.isEmpty())
            program.writeFile(QStringLiteral("Options.ini"), base::toGbkLossy(options));
        // Empty quick-entry lists, so that foods entered can join them.
        for (int n = 1; n <= foods::QuickLists::kCount; ++n)
            program.writeFile(QStringLiteral("SdbFile/QLr%1.txt").arg(n), QByteArray());
        session = std::make_unique<record::Session>(program.folder());
        ScriptedPrompter quiet;
        ASSERT_TRUE(session->start(standardArchive(recordFoods()), quiet));
    }

    record::Workspaces& ws() { return session->workspaces(); }
    record::DietRecord& rec() { return session->record(); }
    settings::Options& options() { return session->options(); }

    // Gives the current workspace its settings: weight unit 0 g, 1 kg, 2 两, 3 斤; energy unit
    // 0 Kcal, 1 kJ, 2 Mj.
    void setSettings(int weightUnit = 0, int energyUnit = 0,
                     const QString& attribute = QStringLiteral("净重"), int diners = 1) {
        ws().initialiseSettings();
        settings::WorkspaceSettingsFile s = ws().settings();
        ASSERT_TRUE(s.setWeightUnit(weightUnit));
        ASSERT_TRUE(s.setEnergyUnit(energyUnit));
        ASSERT_TRUE(s.setWeightAttribute(attribute));
        ASSERT_TRUE(s.setDiners(diners));
    }

    // A dish of a meal, made current.
    qint64 addDish(const QString& meal, const QString& name) {
        EXPECT_TRUE(ws().selectMeal(meal));
        ScriptedPrompter p;
        const record::Edit e = rec().addDish(name, 0, p);
        EXPECT_TRUE(e.ok) << name.toStdString();
        return e.row;
    }

    // A food (by name) with an amount into the current dish; returns its row.
    qint64 addFood(const QString& name, const QString& amount = QString()) {
        const foods::Food* food = session->foods().find(name);
        EXPECT_NE(food, nullptr) << name.toStdString();
        if (!food)
            return 0;
        ScriptedPrompter p;
        const record::Edit e = rec().fillRow(0, record::FoodChoice::of(*food), p);
        EXPECT_TRUE(e.ok) << name.toStdString();
        if (!amount.isEmpty()) {
            const record::AmountResult a = rec().setAmount(e.row, amount, p);
            EXPECT_TRUE(a.edit.ok) << name.toStdString();
        }
        return e.row;
    }

    // Writes a row the record's operations would not make (no food, a meal of no button) into a
    // table file of the workspaces, through a handle of its own; returns its row id.
    static qint64 appendRow(const QString& tablePath, const store::Values& values) {
        store::Table own;
        EXPECT_TRUE(own.open(tablePath, store::OpenMode::Scratch).ok()) << tablePath.toStdString();
        const store::Result<qint64> id = own.append(values);
        EXPECT_TRUE(id.ok()) << id.message().toStdString();
        return id.ok() ? *id : 0;
    }

    // Food names of rows, in order.
    static QStringList names(const QList<record::DetailRow>& rows) {
        QStringList list;
        for (const record::DetailRow& r : rows) list << r.name;
        return list;
    }
    static QStringList dishNames(const QList<record::MasterRow>& rows) {
        QStringList list;
        for (const record::MasterRow& r : rows) list << r.dishName;
        return list;
    }
    // "meal|link" of each row.
    static QStringList mealsAndLinks(const QList<record::DetailRow>& rows) {
        QStringList list;
        for (const record::DetailRow& r : rows) list << r.meal + QLatin1Char('|') + r.link;
        return list;
    }

    TempProgramFolder program;
    std::unique_ptr<record::Session> session;
};

}  // namespace test
