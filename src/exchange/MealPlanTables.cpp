/*
 * Creates, opens, empties and unmarks a folder of meal-planning tables: a day table, a food-name
 * table, and a dish table and an ingredient table for each of the three meals. create walks the
 * eight files listed by tableFiles. open walks the same files in the same order written out by
 * hand, so the two lists must be kept in step. Every file is found through fileIn, so names match
 * whatever case the folder uses. clear and clearMarks work on the member tables that open fills.
 */
#include "exchange/MealPlanTables.h"

#include "exchange/Messages.h"
#include "foods/FoodTable.h"
#include "store/Layouts.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

namespace {

using base::names::PlanMeal;

// The meals that have their own dish and ingredient tables, in the order create and open visit
// them.
constexpr std::array<PlanMeal, MealPlanTables::kPlanMeals> kMeals = {
    PlanMeal::Breakfast, PlanMeal::Lunch, PlanMeal::Dinner};

// A table's file name paired with the layout the table is created with when the file is absent.
struct TableFile {
    QString file;
    const store::Layout* layout;
};

// Eight entries: the day and food-name tables first, then a dish file and an ingredient file for
// each meal in kMeals order.
QList<TableFile> tableFiles() {
    QList<TableFile> files = {{base::names::kMealDaysFile, &store::layouts::mealDays()},
                              {base::names::kMealFoodNamesFile, &store::layouts::mealFoodNames()}};
    for (const PlanMeal meal : kMeals) {
        files.append({base::names::mealDishesFile(meal), &store::layouts::mealDishes()});
        files.append({base::names::mealIngredientsFile(meal), &store::layouts::mealIngredients()});
    }
    return files;
}

// The name a table is known by in messages: its file name without extension.
QString tableName(const QString& file) {
    return QFileInfo(file).completeBaseName();
}

// Every failure reported here is an Io error that carries a message for the user.
store::Status failed(const QString& message) {
    return store::Status::failure(store::ErrorCode::Io, message);
}

}  // namespace

// Only plain files are compared, and the first case-insensitive match in the listing wins. With no
// match, the name is joined as given, so create writes new files under the given casing.
QString MealPlanTables::fileIn(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

// Only the day table is checked; a folder that has it counts as a database even if other tables
// are absent.
bool MealPlanTables::holdsDatabase(const QString& folder) {
    return QFileInfo(fileIn(folder, base::names::kMealDaysFile)).isFile();
}

// Cuts at the first ASCII or full-width round bracket, square bracket or lenticular bracket, then
// trims. "Rice (steamed)" gives "Rice", a name starting with a bracket gives an empty string, and
// a name with no bracket is only trimmed.
QString shortFoodName(const QString& name) {
    static const QString kBrackets = QStringLiteral("(（[【");
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (kBrackets.contains(name.at(i)))
            return name.left(i).trimmed();
    }
    return name.trimmed();
}

store::Status MealPlanTables::create(const QString& folder, const foods::FoodTable& foods) {
    // mkpath also succeeds when the folder already exists, so create can fill in an existing
    // database.
    if (!QDir().mkpath(folder))
        return failed(messages::mealTableNotCreated(folder));
    // A failure partway through returns at once and leaves the tables created so far in place.
    for (const TableFile& t : tableFiles()) {
        const QString path = fileIn(folder, t.file);
        // Existing files are never rewritten, so the food-name table is filled only in the run
        // that creates it.
        if (QFileInfo(path).isFile())
            continue;
        store::Table table;
        if (!table.create(path, *t.layout))
            return failed(messages::mealTableNotCreated(path));
        if (t.file != base::names::kMealFoodNamesFile)
            continue;
        // All food rows go in one transaction, and an append failure returns before commit is
        // reached.
        store::Transaction tx(table);
        for (const foods::Food& food : foods.foods()) {
            const store::Result<qint64> added = table.append({
                {QStringLiteral("编号"), food.code},
                {QStringLiteral("食物名称"), food.name},
                {QStringLiteral("SwName"), shortFoodName(food.name)},
                {QStringLiteral("性味"), food.nature},
                {QStringLiteral("类别3"), food.group},
            });
            if (!added)
                return added.status();
        }
        if (const store::Status done = tx.commit(); !done)
            return done;
    }
    return store::Status();
}

store::Status MealPlanTables::open(const QString& folder) {
    // Closing first means a second open never mixes the tables of two folders.
    close();
    const auto openOne = [&](store::Table& table, const QString& file) {
        const store::Status opened = table.open(fileIn(folder, file));
        // A failure's own status is replaced by a message that names the table by its base file
        // name.
        return opened ? opened : failed(messages::mealTableNotOpened(tableName(file)));
    };
    store::Status s = openOne(days, base::names::kMealDaysFile);
    // Each later table is opened only while every earlier one succeeded, so s keeps the first
    // failure.
    if (s)
        s = openOne(foodNames, base::names::kMealFoodNamesFile);
    for (const PlanMeal meal : kMeals) {
        if (s)
            s = openOne(dishesOf(meal), base::names::mealDishesFile(meal));
        if (s)
            s = openOne(ingredientsOf(meal), base::names::mealIngredientsFile(meal));
    }
    // On any failure all tables are closed again, so isOpen (which checks only days) is never true
    // for a half-opened set.
    if (!s)
        close();
    return s;
}

void MealPlanTables::close() {
    days.close();
    foodNames.close();
    for (store::Table& t : dishes) t.close();
    for (store::Table& t : ingredients) t.close();
}

store::Status MealPlanTables::clear() {
    store::TransactionGroup group;
    // Seven tables in all: the day table plus the three dish and three ingredient tables;
    // foodNames is deliberately left out.
    QList<store::Table*> tables = {&days};
    for (store::Table& t : dishes) tables.append(&t);
    for (store::Table& t : ingredients) tables.append(&t);
    for (store::Table* t : tables) {
        // Each table joins the group before it is emptied, so all the emptying is committed
        // together by the single group commit.
        if (store::Status s = group.add(*t); !s)
            return s;
        if (store::Status s = t->empty(); !s)
            return s;
    }
    return group.commit();
}

store::Status MealPlanTables::clearMarks() {
    // The matching rows are read in full before the transaction starts and before any row is
    // updated.
    const store::Result<QList<store::Row>> marked =
        foodNames.rows({{QStringLiteral("Bji"), QStringLiteral("*")}});
    if (!marked)
        return marked.status();
    store::Transaction tx(foodNames);
    for (const store::Row& row : *marked) {
        // A null QVariant clears the Bji mark, and the first failed update returns without
        // committing.
        if (store::Status s = foodNames.update(row.rowid(), {{QStringLiteral("Bji"), QVariant()}});
            !s)
            return s;
    }
    return tx.commit();
}

}  // namespace exchange
