// The marks of the dishes whose food labels are printed.

#include "DishFixture.h"
#include "dishes/Messages.h"

namespace {

using test::DishTest;
using test::ScriptedPrompter;

QStringList names(const QList<dishes::Dish>& list) {
    QStringList out;
    for (const dishes::Dish& d : list) out << d.name;
    return out;
}

// Marks go by name over all categories (a name two categories share is marked in both), stay
// in the table as "*", come back in table order, and are edits of the library: they make it
// changed and can be taken back.
TEST_F(DishTest, LabelMarksGoByNameAcrossCategoriesAndAreLibraryEdits) {
    open();
    addDish(0, QStringLiteral("米饭"));
    const qint64 pork = addDish(1, QStringLiteral("红烧肉"));
    addDish(3, QStringLiteral("番茄炒蛋"));
    {
        ScriptedPrompter p;
        p.expectAsk(dishes::messages::nameInOtherCategory(library->categoryName(1)),
                    base::Prompter::Yes);
        ASSERT_TRUE(library->addDish(5, QStringLiteral("红烧肉"), p).ok);
    }
    addDish(2, QStringLiteral("O'Brien's 50% 汤"));
    library->setChanged(false);
    EXPECT_TRUE(library->markedDishes().isEmpty());

    ScriptedPrompter p;
    const dishes::Edit marked = library->setPrintMarks(
        {QStringLiteral("红烧肉"), QStringLiteral("O'Brien's 50% 汤")}, true, p);
    ASSERT_TRUE(marked.ok);
    EXPECT_TRUE(library->isChanged());
    EXPECT_EQ(names(library->markedDishes()),
              (QStringList{QStringLiteral("红烧肉"), QStringLiteral("红烧肉"),
                           QStringLiteral("O'Brien's 50% 汤")}));
    EXPECT_EQ(dish(pork).printMark, QStringLiteral("*"));
    EXPECT_TRUE(dish(library->findDish(QStringLiteral("米饭"))->rowid).printMark.isEmpty());

    // Adding marks keeps those there; unmarking a name clears it in every category.
    ASSERT_TRUE(library->setPrintMarks({QStringLiteral("米饭")}, true, p).ok);
    ASSERT_TRUE(library->setPrintMarks({QStringLiteral("红烧肉")}, false, p).ok);
    EXPECT_EQ(names(library->markedDishes()),
              (QStringList{QStringLiteral("米饭"), QStringLiteral("O'Brien's 50% 汤")}));

    // Taking the first edit back leaves only what the later ones did.
    ASSERT_TRUE(library->apply(marked.change.inverse()).ok());
    EXPECT_EQ(names(library->markedDishes()), QStringList{QStringLiteral("米饭")});

    const dishes::Edit cleared = library->clearPrintMarks(p);
    ASSERT_TRUE(cleared.ok);
    EXPECT_TRUE(library->markedDishes().isEmpty());
    EXPECT_FALSE(cleared.change.isEmpty());
    EXPECT_TRUE(p.shown().isEmpty());
}

// The marks are saved with the library and read back from its file.
TEST_F(DishTest, LabelMarksAreSavedWithTheLibrary) {
    open();
    addDish(0, QStringLiteral("米饭"));
    addDish(1, QStringLiteral("红烧肉"));
    ScriptedPrompter p;
    ASSERT_TRUE(library->setPrintMarks({QStringLiteral("红烧肉")}, true, p).ok);
    dishes::LibraryFiles files(*library);
    const QString file = program.path(QStringLiteral("UserFile/标签.Cys"));
    ASSERT_TRUE(files.saveTo(file, p).done);
    library->close();

    dishes::DishLibrary again(program.folder(), foods, options);
    ASSERT_TRUE(again.open(p));
    dishes::LibraryFiles reopen(again);
    ASSERT_TRUE(reopen.openFile(file, p).done);
    EXPECT_EQ(names(again.markedDishes()), QStringList{QStringLiteral("红烧肉")});
}

}  // namespace
