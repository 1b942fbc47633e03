#pragma once

#include "base/FileNames.h"
#include "store/Result.h"
#include "store/Table.h"

#include <QString>

#include <array>

namespace foods {
class FoodTable;
}

// The database of the meal-planning program: a folder of seven tables (the day table FoodID,
// the dishes and the ingredients of breakfast, lunch and dinner) and the food-name table
// FoodYyMc, all tables of this program's engine.
namespace exchange {

class MealPlanTables {
  public:
    static constexpr int kPlanMeals = 3;

    // The file of `name` in `folder`, found ignoring case ("foodid.dat" for "FoodID.DAT"); the
    // name as given when there is none.
    static QString fileIn(const QString& folder, const QString& name);
    // Whether the folder holds the day table.
    static bool holdsDatabase(const QString& folder);
    // Creates the tables the folder lacks, empty; the food-name table (when it is created) gets
    // a row per food: the food's code and name, the name up to its first bracket as short name,
    // its pagoda group as class and its nature.
    static store::Status create(const QString& folder, const foods::FoodTable& foods);

    // Opens the eight tables of the folder; the message names the first that fails.
    store::Status open(const QString& folder);
    void close();
    bool isOpen() const { return days.isOpen(); }

    // Empties the day, dish and ingredient tables (the food names stay).
    store::Status clear();
    // Clears every mark Bji of the food-name table.
    store::Status clearMarks();

    store::Table& dishesOf(base::names::PlanMeal meal) { return dishes[index(meal)]; }
    store::Table& ingredientsOf(base::names::PlanMeal meal) { return ingredients[index(meal)]; }

    store::Table days;
    store::Table foodNames;
    std::array<store::Table, kPlanMeals> dishes;
    std::array<store::Table, kPlanMeals> ingredients;

  private:
    static int index(base::names::PlanMeal meal) { return static_cast<int>(meal); }
};

// The short name of a food in the meal-planning database: its name up to the first bracket.
QString shortFoodName(const QString& name);

}  // namespace exchange
