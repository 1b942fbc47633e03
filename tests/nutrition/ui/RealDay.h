#pragma once

// A day as a dietitian would enter it, from foods of the shipped food table: the rows are
// computed and evaluated by the real core, against the reference set a fresh program ships and
// the upper levels of the 2013 table for adults ("18～").

#include "TestFolders.h"
#include "base/Prompter.h"
#include "foods/FoodTable.h"
#include "foods/StandardData.h"
#include "nutrition/Evaluation.h"
#include "nutrition/ReferenceData.h"
#include "nutrition/RowComputation.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

class RealDay {
  public:
    struct Entry {
        const char* meal;
        const char* dish;
        const char* food;
        double grams;
    };

    static const QList<Entry>& entries() {
        static const QList<Entry> kDay = {
            {"早餐", "牛奶馒头", "纯牛奶（代表值，全脂）", 250},
            {"早餐", "牛奶馒头", "馒头（代表值）", 100},
            {"早餐", "煮鸡蛋", "鸡蛋（代表值）", 50},
            {"午餐", "米饭", "米饭（蒸，代表值）", 200},
            {"午餐", "菠菜炒肉", "猪肉（瘦）", 75},
            {"午餐", "菠菜炒肉", "菠菜（鲜）[赤根菜]", 150},
            {"午餐", "番茄豆腐", "番茄[西红柿]", 100},
            {"午餐", "番茄豆腐", "豆腐（代表值）", 100},
            {"晚餐", "鸡丝面", "面条（富强粉，煮）", 200},
            {"晚餐", "鸡丝面", "鸡胸脯肉", 60},
            {"晚餐", "炒白菜", "大白菜（代表值）", 150},
            {"加餐", "水果", "苹果（代表值）", 200},
            {"加餐", "水果", "香蕉[甘蕉]", 100},
        };
        return kDay;
    }

    // The reference set of the profile row a fresh program ships (positions 1 ... 37).
    static nutrition::ReferenceValues shippedReference() {
        return {2140, 80.3, 59.5, 326.2, 25, 0,   800, 10,   14,   80,  1.4,  1.4, 1.4,
                2.4,  100,  5,    400,   15, 800, 720, 2000, 1500, 330, 2300, 12,  120,
                12.5, 60,   0.8,  1.5,   30, 4.5, 100, 310,  0.8,  500, 55};
    }
    static constexpr int kAdultRecord = 20;

    RealDay() {
        foods = std::make_unique<foods::FoodTable>(program.folder());
        base::NonInteractivePrompter quiet;
        EXPECT_TRUE(foods->openStandard(foods::standardDataArchive(), quiet));
        const auto table =
            nutrition::loadReferenceTable(foods->folders().referenceIntakesWorking());
        EXPECT_TRUE(table.ok());
        if (table)
            references = *table;
        for (const Entry& e : entries()) {
            const foods::Food* food = foods->find(QString::fromUtf8(e.food));
            EXPECT_NE(food, nullptr) << e.food;
            if (!food)
                continue;
            nutrition::FoodNutrients n;
            for (int k = 1; k <= nutrition::kRecordColumns; ++k)
                n.per100g[static_cast<size_t>(k - 1)] = food->nutrient(k);
            n.edibleShare = food->edibleShare;
            nutrition::DetailRow row;
            row.name = food->name;
            row.amount = e.grams;
            row.values = nutrition::computeRow(n, e.grams, nutrition::RowSettings{});
            row.group = food->group;
            row.meal = QString::fromUtf8(e.meal);
            row.link = row.meal + QString::fromUtf8(e.dish);
            rows << row;
        }
    }

    // The evaluation of the whole day (or of one meal), titled for the workspace 周一.
    nutrition::Evaluation evaluate(const nutrition::ReferenceValues& reference = shippedReference(),
                                   const QString& meal = nutrition::kWholeDay) const {
        nutrition::EvaluationInput input;
        input.rows = rows;
        input.scope.meal = meal;
        input.workspaceCaption = QStringLiteral("周一");
        input.reference = reference;
        input.upperLevels = &references.record(kAdultRecord);
        // Every meal of the day has its dishes.
        input.threeMealDishes = true;
        const foods::FoodTable* table = foods.get();
        input.foodSubCategory = [table](const QString& name) {
            const foods::Food* food = table->find(name);
            return food ? food->category2 : QString();
        };
        return nutrition::evaluate(input);
    }

    TempProgramFolder program;
    std::unique_ptr<foods::FoodTable> foods;
    nutrition::ReferenceTable references;
    QList<nutrition::DetailRow> rows;
};

}  // namespace test
