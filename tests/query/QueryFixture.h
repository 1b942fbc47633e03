/*
 * QueryTable packs the given foods into a standard archive and loads it into a food table on its
 * own temporary program folder, answering prompts with a scripted prompter. loaded records whether
 * that worked, and names maps result positions back to food names.
 */
#pragma once

// A working food table of foods made for one test, on a private program folder.

#include "../foods/FoodFixture.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "foods/FoodFiles.h"
#include "foods/FoodTable.h"

#include <gtest/gtest.h>

namespace test {

class QueryTable {
  public:
    explicit QueryTable(const QList<foods::Food>& foods) {
        ScriptedPrompter prompter;
        loaded = foods::loadFoodTable(table, standardArchive(foods), QString(), prompter);
    }

    QStringList names(const QList<int>& positions) const {
        QStringList list;
        for (int p : positions) list << table.at(p).name;
        return list;
    }

    // program must stay declared before table, which is built on its folder.
    TempProgramFolder program;
    foods::FoodTable table{program.folder()};
    bool loaded = false;
};

inline foods::Food food(const QString& name, const QString& category1,
                        std::initializer_list<std::pair<int, double>> nutrients = {}) {
    // Every food made here gets the same code, so only name, category and nutrients tell them
    // apart.
    return makeFood(QStringLiteral("99-1-001"), name, category1, QString(), QString(), nutrients);
}

}  // namespace test
