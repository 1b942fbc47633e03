#pragma once

// A started program on a fresh installation's data (the shipped Options.ini, profile table and
// standard weights, the standard food data with the reference intakes), and days of foods from
// every pagoda group the report tests look at.

#include "../record/RecordFixture.h"
#include "foods/StandardData.h"
#include "record/Meals.h"

#include <QFile>

#include <gtest/gtest.h>

#include <utility>

namespace test {

inline const QString kRice = QStringLiteral("米饭（蒸，代表值）");
inline const QString kPotato = QStringLiteral("马铃薯[土豆、洋芋]");
inline const QString kPork = QStringLiteral("猪肉（瘦）");
inline const QString kApple = QStringLiteral("苹果（代表值）");
inline const QString kSpinach = QStringLiteral("菠菜（鲜）[赤根菜]");
inline const QString kEgg = QStringLiteral("鸡蛋（代表值）");
inline const QString kOil = QStringLiteral("花生油");

// Foods and their amounts in grams, by meal.
using MealFoods = QList<std::pair<QString, QList<std::pair<QString, QString>>>>;

class ShippedDataTest : public RecordTest {
  protected:
    void SetUp() override {
        RecordTest::SetUp();
        for (const QString& name :
             {QStringLiteral("Options.ini"), QStringLiteral("SdbFile/RyRNI.dat"),
              QStringLiteral("SdbFile/RyNT18.dat")})
            copyShipped(name);
        session = std::make_unique<record::Session>(program.folder());
        ScriptedPrompter quiet;
        ASSERT_TRUE(session->start(foods::standardDataArchive(), quiet));
    }

    void copyShipped(const QString& name) {
        QFile source(QStringLiteral(NUCA_PROGRAM_DIR) + QLatin1Char('/') + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
        program.writeFile(name, source.readAll());
    }

    // Day n (0 Sunday ... 6 Saturday) with settings and the foods of `meals`, one dish a meal.
    void enterDay(int n, const MealFoods& meals) {
        ScriptedPrompter p;
        ASSERT_TRUE(ws().openWorkspace(n, p));
        if (!ws().settings().exists())
            ws().initialiseSettings();
        for (const auto& [meal, foods] : meals) {
            addDish(meal, meal + QStringLiteral("菜"));
            for (const auto& [food, amount] : foods) addFood(food, amount);
        }
        ASSERT_TRUE(ws().selectMeal(record::kWholeDay));
    }

    // 300 g rice and 100 g potatoes (grains), 200 g spinach, 300 g apples, 100 g pork, 50 g egg,
    // 25 g oil over three meals.
    void enterMixedDay(int n) {
        enterDay(n, {{record::kBreakfast, {{kEgg, QStringLiteral("50")}}},
                     {record::kLunch,
                      {{kRice, QStringLiteral("150")},
                       {kPork, QStringLiteral("100")},
                       {kSpinach, QStringLiteral("200")},
                       {kOil, QStringLiteral("25")}}},
                     {record::kDinner,
                      {{kRice, QStringLiteral("150")},
                       {kPotato, QStringLiteral("100")},
                       {kApple, QStringLiteral("300")}}}});
    }
};

}  // namespace test
