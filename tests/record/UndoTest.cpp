// Undo and redo from a change alone: every record operation hands back the rows it found and
// the rows it left, and DietRecord takes the workspace back and forth with them.

#include "../store/QtPrinters.h"
#include "RecordFixture.h"
#include "record/DietRecord.h"
#include "record/Meals.h"

#include <QPair>

#include <functional>

#include <gtest/gtest.h>

namespace {

using test::ScriptedPrompter;

// Every cell of a table file with its row id, as the engine holds it (null apart from empty).
using Content = QList<QPair<qint64, QVariantList>>;

// Opens the table read-only and pairs each rowid with its values. A table that cannot be opened
// adds a failed expectation, and a failed rows() read gives an empty list, so a later comparison
// fails instead of the test crashing.
Content content(const QString& path) {
    store::Table t;
    EXPECT_TRUE(t.open(path, store::OpenMode::ReadOnly).ok()) << path.toStdString();
    Content out;
    if (const store::Result<QList<store::Row>> rows = t.rows())
        for (const store::Row& r : *rows) out.append({r.rowid(), r.values()});
    return out;
}

// A day with its settings, entered out of meal order: 面 (dinner: 面条), 早点 (breakfast: 馒头
// with an amount, 牛奶) and 饭 (lunch: 米饭 with an amount, 花生油).
class Undo : public test::RecordTest {
  public:
    using RecordTest::rec;
    using RecordTest::session;
    using RecordTest::ws;

    // The dinner dish is added before breakfast and lunch, so the day starts out of meal order and
    // the re-sort operations have rows to move. The fields keep the rowids that the operations
    // below edit.
    void SetUp() override {
        RecordTest::SetUp();
        start();
        setSettings();
        addDish(record::kDinner, QStringLiteral("面"));
        addFood(QStringLiteral("面条（煮）"), QStringLiteral("200"));
        breakfast = addDish(record::kBreakfast, QStringLiteral("早点"));
        bun = addFood(QStringLiteral("馒头"), QStringLiteral("100"));
        milk = addFood(QStringLiteral("牛奶"));
        lunch = addDish(record::kLunch, QStringLiteral("饭"));
        rice = addFood(QStringLiteral("米饭（蒸）"), QStringLiteral("150"));
        addFood(QStringLiteral("花生油"), QStringLiteral("10"));
    }

    // Foods come from the detail table and dishes from the master table. The defaulted == compares
    // both lists rowid by rowid, so an undo has to restore the rowids as well as the values.
    struct Tables {
        Content foods;
        Content dishes;
        bool operator==(const Tables&) const = default;
    };
    Tables tables() { return {content(ws().detail().path()), content(ws().master().path())}; }

    qint64 breakfast = 0;
    qint64 bun = 0;
    qint64 milk = 0;
    qint64 lunch = 0;
    qint64 rice = 0;
};

// One parameter of UndoEach: the name becomes the test name's suffix and the lambda runs on the
// day that SetUp builds.
struct Operation {
    const char* name;  // a test name
    // Makes the edit and returns its change.
    std::function<record::Change(Undo&, ScriptedPrompter&)> edit;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const Operation& op, std::ostream* out) {
    *out << op.name;
}

class UndoEach : public Undo, public testing::WithParamInterface<Operation> {};

// Snapshots both tables, makes the edit, and requires the change to be non-empty and the tables to
// differ. Undo must then give back the first snapshot, and redo the second. A second undo after
// the redo shows that one change can go back and forth more than once.
TEST_P(UndoEach, UndoGivesBackTheRowsBeforeAndRedoTheRowsAfter) {
    const Tables before = tables();
    ScriptedPrompter p;
    const record::Change change = GetParam().edit(*this, p);
    // Every prompt the edit scripted on p has to have been used by the time it returns.
    EXPECT_TRUE(p.done());
    ASSERT_FALSE(change.isEmpty());
    const Tables after = tables();
    ASSERT_NE(after, before);

    // Setting workspace 0's change flag to 0 first lets the check after undo show that the undo
    // itself marks the workspace changed (flag 1).
    options().setChangeFlag(0, 0);
    const record::Edit undone = rec().undo(change, p);
    ASSERT_TRUE(undone.ok);
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(options().changeFlag(0), 1);

    ASSERT_TRUE(rec().redo(change, p).ok);
    EXPECT_EQ(tables(), after);
    ASSERT_TRUE(rec().undo(change, p).ok);
    EXPECT_EQ(tables(), before);
}

const Operation kOperations[] = {
    {"TypedName",
     [](Undo& t, ScriptedPrompter& p) {
         const record::TypedNameResult r = t.rec().enterTypedName(0, QStringLiteral("鸡蛋"), p);
         EXPECT_EQ(r.outcome, record::TypedNameResult::Outcome::Filled);
         return r.edit.change;
     }},
    {"FoodIntoARowWithAmount",
     [](Undo& t, ScriptedPrompter& p) {
         // The result of find() is dereferenced unchecked, so the food list has to contain 鸡蛋.
         const foods::Food& egg = *t.session->foods().find(QStringLiteral("鸡蛋"));
         return t.rec().fillRow(t.bun, record::FoodChoice::of(egg), p).change;
     }},
    {"FoodWithDefaultDish",
     [](Undo& t, ScriptedPrompter& p) {
         // The snack meal has no dish. Filling row 0 in ingredient-list mode therefore also makes
         // a dish, which is why the change carries exactly one master row.
         t.ws().setWorkingMode(record::WorkingMode::IngredientList);
         EXPECT_TRUE(t.ws().selectMeal(record::kSnack));
         const foods::Food& egg = *t.session->foods().find(QStringLiteral("鸡蛋"));
         const record::Edit e = t.rec().fillRow(0, record::FoodChoice::of(egg), p);
         EXPECT_EQ(e.change.masters.size(), 1);
         return e.change;
     }},
    {"Amount",
     [](Undo& t, ScriptedPrompter& p) {
         return t.rec().setAmount(t.bun, QStringLiteral("250"), p).edit.change;
     }},
    {"AmountCleared",
     [](Undo& t, ScriptedPrompter& p) {
         // An empty QString clears the amount instead of setting one.
         return t.rec().setAmount(t.bun, QString(), p).edit.change;
     }},
    {"NewDish",
     [](Undo& t, ScriptedPrompter& p) {
         return t.rec().addDish(QStringLiteral("汤"), 0, p).change;
     }},
    {"DishRenamed",
     [](Undo& t, ScriptedPrompter& p) {
         return t.rec().renameDish(t.lunch, QStringLiteral("炒饭"), 0, p).change;
     }},
    {"DishMoved",
     [](Undo& t, ScriptedPrompter&) {
         return t.rec().moveDishToMeal(t.lunch, record::kDinner).change;
     }},
    {"DishDeleted",
     [](Undo& t, ScriptedPrompter& p) {
         // deleteDish asks before deleting; the scripted Yes lets the deletion go ahead.
         p.expectAsk(QStringLiteral("确定删除“早点”吗？"), base::Prompter::Yes);
         return t.rec().deleteDish(t.breakfast, p).change;
     }},
    {"FoodDeleted",
     [](Undo& t, ScriptedPrompter& p) { return t.rec().deleteFood(t.bun, false, p).change; }},
    {"FoodMovedAndResorted",
     [](Undo& t, ScriptedPrompter& p) {
         // Moves 牛奶 out of the breakfast dish into the lunch dish.
         return t.rec().moveFoodToDish(t.milk, t.lunch, p).change;
     }},
    {"Resorted", [](Undo& t, ScriptedPrompter& p) { return t.rec().resortByMeal(p).change; }},
    {"Cleared",
     [](Undo& t, ScriptedPrompter& p) {
         // The question names 周日 because workspace 0 is the current one.
         p.expectAsk(QStringLiteral("要清除周日工作区全部食物吗？\n"), base::Prompter::Yes);
         return t.rec().clearWorkspace(p).change;
     }},
    {"RecomputedRow",
     [](Undo& t, ScriptedPrompter& p) {
         // Changing the diner count gives recomputeRow something to change; without it the row
         // could come out the same and the change would be empty.
         settings::WorkspaceSettingsFile s = t.ws().settings();
         EXPECT_TRUE(s.setDiners(2));
         return t.rec().recomputeRow(t.bun, p).change;
     }},
    {"RecomputedAll",
     [](Undo& t, ScriptedPrompter&) {
         // recomputeAll takes no prompter, and a different diner count (3) covers every row at
         // once.
         settings::WorkspaceSettingsFile s = t.ws().settings();
         EXPECT_TRUE(s.setDiners(3));
         return t.rec().recomputeAll().change;
     }},
};

// The generator turns each operation's name into the test's name, so the names must be unique and
// valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Operations, UndoEach, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<Operation>& op) {
                             return std::string(op.param.name);
                         });

// A change is applied only to the rows it starts from: a stale one, one applied twice, or one
// of another workspace leaves the tables alone.
TEST_F(Undo, AChangeApartFromTheRowsItStartsFromWritesNothing) {
    ScriptedPrompter p;
    // Two edits in a row take 馒头's amount from 100 to 250, then to 300.
    const record::Change first = rec().setAmount(bun, QStringLiteral("250"), p).edit.change;
    const record::Change second = rec().setAmount(bun, QStringLiteral("300"), p).edit.change;
    const Tables now = tables();
    // first starts from the 100 rows and second's redo starts from 250, but the tables hold 300,
    // so both are refused and nothing is written.
    EXPECT_FALSE(rec().undo(first, p).ok);
    EXPECT_FALSE(rec().redo(second, p).ok);
    EXPECT_EQ(tables(), now);

    // Undoing in reverse order walks back 300→250→100.
    ASSERT_TRUE(rec().undo(second, p).ok);
    ASSERT_TRUE(rec().undo(first, p).ok);
    EXPECT_EQ(ws().foodRow(bun)->amount, 100);

    // The current dish follows a re-sort and its undo.
    ASSERT_TRUE(ws().setCurrentDish(lunch));
    const record::Change sorted = rec().resortByMeal(p).change;
    // The re-sort renumbers rows; masterMoved maps lunch's old rowid to its new one.
    const qint64 lunchSorted = sorted.rewrite->masterMoved.value(lunch);
    EXPECT_EQ(ws().currentDish(), lunchSorted);
    EXPECT_FALSE(rec().undo(first, p).ok);
    // Undoing the re-sort puts the old rowid back as the current dish.
    ASSERT_TRUE(rec().undo(sorted, p).ok);
    EXPECT_EQ(ws().currentDish(), lunch);

    // Another workspace: its change does not apply here.
    ASSERT_TRUE(ws().switchTo(1, p).opened);
    EXPECT_FALSE(rec().redo(sorted, p).ok);
    EXPECT_TRUE(ws().allFoodRows().isEmpty());
}

}  // namespace
