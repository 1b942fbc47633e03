// The nutrient query window, opened from the main window's 查询 menu on a fresh installation:
// its pages, the ranking, the reference intakes, similar foods and the guideline texts, and that
// it agrees with nuca-cli query on the same program folder.

#include "../cli/CliRunner.h"
#include "FrameFixture.h"

#include "query/Messages.h"
#include "query/ui/PagodaView.h"
#include "query/ui/QueryWindow.h"
#include "store/Table.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using query::ui::QueryWindow;

// Each test starts the main window through the fixture. It shows and activates that window and
// waits until it has taken its first focus, so menu actions and key presses reach a live, focused
// window. The helpers find children by object name and run nuca-cli against the same program
// folder.
class QueryWindowTest : public testing::Test {
  protected:
    // Each step asserts before the next. Start must report Run before the window is shown. The
    // window must be active before keys are sent, and the focus wait gives up after 5000 ms so a
    // stuck start fails instead of hanging.
    void SetUp() override {
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return w().firstFocusTaken(); }, 5000));
    }

    app::MainWindow& w() { return f.window(); }

    // Triggers a 查询 menu item and returns the query window.
    QueryWindow* open(const char* item) {
        // EXPECT rather than ASSERT is used here because gtest's ASSERT macros only work in
        // functions returning void. A missing action is reported and nullptr is returned, so each
        // caller asserts on the result itself.
        QAction* a = w().findChild<QAction*>(QString::fromLatin1(item));
        EXPECT_NE(a, nullptr) << item;
        if (!a)
            return nullptr;
        EXPECT_TRUE(a->isEnabled()) << item;
        // The action is triggered synchronously, so the window is already open when the main
        // window is asked for it. qobject_cast gives nullptr if the held window is not a
        // QueryWindow.
        a->trigger();
        return qobject_cast<QueryWindow*>(w().queryWindow());
    }

    template <typename T>
    T* child(QueryWindow* q, const char* name) {
        // This uses EXPECT for the same reason as open(): a missing child is reported by name and
        // nullptr is returned.
        T* c = q->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // A cell without an item gives an empty string, so the list always has rowCount entries. That
    // keeps index-by-index comparison with the command-line lists aligned.
    static QStringList column(const QTableWidget* g, int c) {
        QStringList cells;
        for (int r = 0; r < g->rowCount(); ++r)
            cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return cells;
    }

    // The arguments are wrapped as "query <args> --json --program <root>". For example,
    // {"rank","维生素C"} runs query rank 维生素C --json --program root, against the folder the window
    // itself reads.
    test::CliResult cli(QStringList args) {
        args.prepend(QStringLiteral("query"));
        args << QStringLiteral("--json") << QStringLiteral("--program") << f.folder.root();
        return test::runCli(args);
    }

    test::FrameFixture f;
};

// Every 查询 item must reuse one window and turn it to its page. The window's page number must equal
// the index shown in the Notebook1 stack.
TEST_F(QueryWindowTest, MenuItemsOpenOneModelessWindowOnTheirPages) {
    const struct {
        const char* item;
        int page;
    } cases[] = {
        {"N_QueryFood", QueryWindow::FoodPage},
        {"N_QueryNutrient", QueryWindow::NutrientPage},
        {"N_QueryReference", QueryWindow::ReferencePage},
        {"N_QuerySimilar", QueryWindow::SimilarPage},
        {"N_Guideline1", QueryWindow::GuidelinesPage},
        {"N_Guideline2", QueryWindow::PagodaPage},
        {"N_Guideline3", QueryWindow::PagodaNotesPage},
        {"N_Guideline4", QueryWindow::GroupGuidelinesPage},
    };
    // The first item's window is kept, and each later item must return the same pointer, not a new
    // window.
    QueryWindow* first = nullptr;
    for (const auto& c : cases) {
        QueryWindow* q = open(c.item);
        ASSERT_NE(q, nullptr) << c.item;
        if (!first)
            first = q;
        EXPECT_EQ(q, first) << c.item;
        EXPECT_EQ(q->page(), c.page) << c.item;
        EXPECT_EQ(child<QStackedWidget>(q, "Notebook1")->currentIndex(), c.page);
    }
    EXPECT_EQ(first->objectName(), QStringLiteral("TForm_YYCX"));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("食物营养查询"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    // The window must sit centred over the main window, within 4 pixels of Manhattan distance
    // between the two frame centres.
    EXPECT_LE((first->frameGeometry().center() - w().frameGeometry().center()).manhattanLength(),
              4);

    // The toolbar does what the menu does.
    child<QToolButton>(first, "ToolButton_Reference")->click();
    EXPECT_EQ(first->page(), QueryWindow::ReferencePage);

    // Esc closes it; the next menu item opens a new one.
    QPointer<QueryWindow> closed = first;
    auto* escape = child<QShortcut>(first, "Shortcut_Close");
    ASSERT_NE(escape, nullptr);
    EXPECT_EQ(escape->key(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(escape->context(), Qt::WindowShortcut);
    // The key and context are checked above, so emitting the signal directly tests only what the
    // shortcut does.
    Q_EMIT escape->activated();
    // The main window drops its reference at once, even though the object still exists until
    // deferred deletion runs.
    EXPECT_EQ(w().queryWindow(), nullptr);
    QueryWindow* again = open("N_QueryFood");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, closed.data());
    EXPECT_EQ(again->page(), QueryWindow::FoodPage);
    // Running the posted DeferredDelete events destroys the closed window. This shows it was
    // released with deleteLater, which is why the new window could be compared with it first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    child<QToolButton>(again, "ToolButton_Close")->click();
    EXPECT_EQ(w().queryWindow(), nullptr);
}

// Vitamin C in fruit, 20/20, as the window shows it and as nuca-cli prints it.
TEST_F(QueryWindowTest, RanksVitaminCInFruitLikeTheCommandLine) {
    QueryWindow* q = open("N_QueryNutrient");
    ASSERT_NE(q, nullptr);
    // The fruit category is chosen before the nutrient button, so the ranking is computed within
    // that category.
    child<QComboBox>(q, "ComboBox_Category")->setCurrentText(QStringLiteral("水果类及制品"));
    child<QPushButton>(q, "Button_Nutrient15")->click();

    const QTableWidget* richest = child<QTableWidget>(q, "Grid_Richest");
    const QTableWidget* poorest = child<QTableWidget>(q, "Grid_Poorest");
    EXPECT_EQ(richest->rowCount(), 20);
    EXPECT_EQ(poorest->rowCount(), 20);
    EXPECT_EQ(richest->horizontalHeaderItem(1)->text(), QStringLiteral("含量(mg)"));
    const QProgressBar* progress = child<QProgressBar>(q, "ProgressBar1");
    // A full progress bar shows the ranking finished before click() returned.
    EXPECT_EQ(progress->value(), progress->maximum());

    const test::CliResult r = cli({"rank", "维生素C", "--category", "水果类及制品"});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    // Part 0 takes names; any other part formats the value with QString::number. A value of 1.0
    // becomes "1", so the grid must print values the same way, as the check on the poorest list's
    // first value expects.
    const auto listed = [](const QJsonArray& list, int part) {
        QStringList cells;
        for (const QJsonValue& v : list) {
            const QJsonObject food = v.toObject();
            cells << (part == 0 ? food.value("name").toString()
                                : QString::number(food.value("value").toDouble()));
        }
        return cells;
    };
    EXPECT_EQ(column(richest, 0), listed(o.value("top").toArray(), 0));
    EXPECT_EQ(column(richest, 1), listed(o.value("top").toArray(), 1));
    // The poorest list is compared by name only; its values are checked only through the first
    // cell below.
    EXPECT_EQ(column(poorest, 0), listed(o.value("bottom").toArray(), 0));
    EXPECT_EQ(column(richest, 0).first(), QStringLiteral("刺梨[茨梨，木梨子]"));
    EXPECT_EQ(column(poorest, 1).first(), QStringLiteral("1"));

    // The search list holds every fruit with a vitamin C value, highest first, once the lists
    // are shown.
    const auto searchList = [&] {
        // The file is reopened on every call, so each call sees what is on disk now. If no rows
        // can be read, the list is empty.
        QStringList names;
        store::Table list;
        EXPECT_TRUE(list.open(f.folder.path(QStringLiteral("SdbFile/ListCx.dat")),
                              store::OpenMode::ReadOnly)
                        .ok());
        const auto rows = list.rows();
        if (rows) {
            for (const store::Row& row : *rows) names << row.text(QStringLiteral("Name"));
        }
        return names;
    };
    // QTRY_VERIFY retries until its timeout, so a file written after the lists appear is still
    // seen.
    QTRY_VERIFY(!searchList().isEmpty());
    const QStringList written = searchList();
    EXPECT_GT(written.size(), 40);
    EXPECT_EQ(written.first(), QStringLiteral("刺梨[茨梨，木梨子]"));
    // Entering the page again empties it.
    child<QToolButton>(q, "ToolButton_Nutrient")->click();
    EXPECT_TRUE(searchList().isEmpty());
    child<QPushButton>(q, "Button_Nutrient15")->click();

    // A count box left empty: the ranking waits for a number.
    f.prompter.expectTell(query::messages::kTopCountNeeded);
    auto* top = child<QComboBox>(q, "ComboBox_Top");
    top->setCurrentText(QString());
    QTest::keyClick(top, Qt::Key_Return);
    EXPECT_TRUE(f.prompter.done());
}

TEST_F(QueryWindowTest, ReferenceIntakesOfAWomanOf18WithModerateLabour) {
    QueryWindow* q = open("N_QueryReference");
    ASSERT_NE(q, nullptr);
    // Starts at 18～, 男, 轻体力.
    EXPECT_TRUE(child<QRadioButton>(q, "RadioButton_Sex1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(q, "RadioButton_Labour1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(q, "RadioButton_Band15")->isChecked());
    EXPECT_EQ(child<QRadioButton>(q, "RadioButton_Band15")->text(), QStringLiteral("18～"));

    child<QRadioButton>(q, "RadioButton_Sex2")->click();
    child<QRadioButton>(q, "RadioButton_Labour2")->click();
    const QTableWidget* common = child<QTableWidget>(q, "Grid_Common");
    const QTableWidget* other = child<QTableWidget>(q, "Grid_Other");
    // Together the two grids must hold 52 nutrients.
    ASSERT_EQ(common->rowCount() + other->rowCount(), 52);
    const QStringList names = column(common, 0);
    const QStringList values = column(common, 1);
    // indexOf gives -1 for a missing name, and QStringList::value(-1) gives an empty string. A
    // missing row therefore fails the comparison instead of crashing.
    const auto value = [&](const char* name) {
        return values.value(names.indexOf(QString::fromUtf8(name)));
    };
    EXPECT_EQ(value("能量"), QStringLiteral(" 2100"));
    EXPECT_EQ(value("蛋白质"), QStringLiteral(" 55"));
    EXPECT_EQ(value("脂肪"), QStringLiteral(" 20～30"));
    // Values are plain text with a leading space, as the loop below requires of every cell in both
    // grids.
    EXPECT_EQ(value("碳水化合物"), QStringLiteral(" 304.5"));
    EXPECT_EQ(value("胆固醇"), QStringLiteral(" <300"));
    EXPECT_EQ(column(common, 2).at(names.indexOf(QStringLiteral("脂肪"))),
              QStringLiteral("20～30(%E)"));
    for (const QString& cell : values + column(other, 1))
        EXPECT_TRUE(cell.startsWith(QLatin1Char(' '))) << cell.toStdString();

    // The same cells from nuca-cli.
    const test::CliResult r = cli({"dri", "--sex", "女", "--band", "18～", "--labour", "中体力"});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const QJsonObject cells = QJsonDocument::fromJson(r.out).object().value("cells").toObject();
    // Each row of both grids is looked up by nutrient name in the command line's cells object. A
    // missing key yields an empty string and fails.
    for (const QTableWidget* g : {common, other}) {
        for (int row = 0; row < g->rowCount(); ++row) {
            EXPECT_EQ(cells.value(g->item(row, 0)->text()).toString(), g->item(row, 1)->text())
                << g->item(row, 0)->text().toStdString();
        }
    }

    // Ticking "孕妇、乳母": 男 and most bands go grey, the stage radios follow "孕妇".
    child<QGroupBox>(q, "CheckBox_Mothers")->setChecked(true);
    EXPECT_FALSE(child<QRadioButton>(q, "RadioButton_Sex1")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(q, "RadioButton_Band1")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(q, "RadioButton_Band14")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(q, "RadioButton_Stage1")->isEnabled());
    // Choosing the second mother radio disables the stage radios and refills the grid. The names
    // taken earlier are reused, so the row order must stay the same after refilling.
    child<QRadioButton>(q, "RadioButton_Mother2")->click();
    EXPECT_FALSE(child<QRadioButton>(q, "RadioButton_Stage1")->isEnabled());
    EXPECT_EQ(column(common, 1).at(names.indexOf(QStringLiteral("蛋白质"))), QStringLiteral(" 80"));
}

TEST_F(QueryWindowTest, SimilarFoodsLikeTheCommandLine) {
    QueryWindow* q = open("N_QuerySimilar");
    ASSERT_NE(q, nullptr);
    // With the name box still empty, the search must prompt instead of running.
    f.prompter.expectTell(query::messages::kSimilarNameNeeded);
    child<QPushButton>(q, "Button_Similar")->click();
    EXPECT_TRUE(f.prompter.done());

    auto* name = child<QLineEdit>(q, "Edit_Name");
    // Typed through the input method, as Chinese is.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("猪肉（瘦"));
    QApplication::sendEvent(name, &typed);
    EXPECT_EQ(child<QLabel>(q, "Label_Names")->text(), QStringLiteral("包含“猪肉（瘦”的食物："));
    auto* names = child<QListWidget>(q, "ListBox_Names");
    const QList<QListWidgetItem*> lean =
        names->findItems(QStringLiteral("猪肉（瘦）"), Qt::MatchExactly);
    ASSERT_EQ(lean.size(), 1);
    // The item is scrolled into view first so its visual rectangle is on screen for the click.
    names->scrollToItem(lean.first());
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      names->visualItemRect(lean.first()).center());
    EXPECT_EQ(name->text(), QStringLiteral("猪肉（瘦）"));

    // Protein and fat at 70 %.
    for (QCheckBox* box : q->findChildren<QCheckBox*>())
        box->setChecked(box->text() == QStringLiteral("蛋白质") ||
                        box->text() == QStringLiteral("脂肪"));
    q->findChild<QSpinBox*>(QStringLiteral("SpinEdit_Similarity"))->setValue(70);
    child<QPushButton>(q, "Button_Similar")->click();

    QStringList shown;
    auto* found = child<QListWidget>(q, "ListBox_Similar");
    for (int i = 0; i < found->count(); ++i) shown << found->item(i)->text();
    const test::CliResult r =
        cli({"similar", "猪肉（瘦）", "--nutrients", "蛋白质,脂肪", "--similarity", "70"});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    QStringList printed;
    for (const QJsonValue& v : QJsonDocument::fromJson(r.out).object().value("similar").toArray())
        printed << v.toObject().value("name").toString();
    // An empty command-line result would make the equality below pass vacuously.
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(shown, printed);
    EXPECT_EQ(child<QLabel>(q, "Label_Similar")->text(), QStringLiteral("相似食物查询结果:"));

    // A result beside the reference food.
    found->setCurrentRow(0);
    const QTableWidget* comparison = child<QTableWidget>(q, "Grid_Comparison");
    EXPECT_EQ(comparison->rowCount(), 2);
    EXPECT_EQ(comparison->horizontalHeaderItem(1)->text(), QStringLiteral("猪肉（瘦）营养成分"));
    EXPECT_EQ(comparison->horizontalHeaderItem(2)->text(),
              printed.first() + QStringLiteral("营养成分"));
    EXPECT_EQ(child<QLabel>(q, "Label_Category")->text(), QStringLiteral("畜肉类及制品"));
}

TEST_F(QueryWindowTest, CompositionOfOneFood) {
    QueryWindow* q = open("N_QueryFood");
    ASSERT_NE(q, nullptr);
    auto* list = child<QListWidget>(q, "ListBox_Foods");
    // Before any search, the list holds every food in the session.
    EXPECT_EQ(list->count(), f.session->foods().size());
    auto* box = child<QComboBox>(q, "ComboBox_Name");
    EXPECT_EQ(box->currentText(), QStringLiteral("全部"));
    EXPECT_EQ(box->count(), 22);

    // Two messages are queued in order: one for the empty name and one for the unknown name. A
    // failed search also empties the list.
    f.prompter.expectTell(query::messages::kNameNeeded);
    box->setCurrentText(QString());
    QTest::keyClick(box, Qt::Key_Return);
    f.prompter.expectTell(QStringLiteral("没有“不存在的食物”这个食物。"));
    box->setCurrentText(QStringLiteral("不存在的食物"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(list->count(), 0);

    box->setCurrentText(QStringLiteral("胡萝卜"));
    child<QPushButton>(q, "Button_Search")->click();
    ASSERT_GT(list->count(), 0);
    list->setCurrentRow(0);
    const QString food = list->item(0)->text();
    EXPECT_EQ(child<QLabel>(q, "Label_FoodName")->text(), food);
    const foods::Food* record = f.session->foods().find(food);
    ASSERT_NE(record, nullptr);
    // The edible share is shown as the record's text followed by " ％".
    EXPECT_EQ(child<QLabel>(q, "Label_Edible")->text(),
              record->edibleShare + QStringLiteral(" ％"));
    const QTableWidget* grid = child<QTableWidget>(q, "Grid_Composition");
    // Grid row 2 must show the record's nutrient 3, so the grid rows are offset by one from the
    // record's nutrient index.
    EXPECT_EQ(grid->item(2, 1)->text(), record->nutrientText(3));

    child<QPushButton>(q, "Button_ListAll")->click();
    EXPECT_EQ(list->count(), f.session->foods().size());
}

TEST_F(QueryWindowTest, GuidelinePagesAndThePagoda) {
    // The texts the installation brings.
    QueryWindow* q = open("N_Guideline1");
    ASSERT_NE(q, nullptr);
    // A missing view gives an empty string, so the checks fail rather than crash.
    const auto text = [&](const char* name) {
        auto* view = child<QTextBrowser>(q, name);
        return view ? view->toPlainText() : QString();
    };
    EXPECT_FALSE(text("RichEdit_Guidelines").isEmpty());
    EXPECT_TRUE(child<QTextBrowser>(q, "RichEdit_Guidelines")->isReadOnly());
    // The return value is ignored because every item turns the one window already held in q.
    open("N_Guideline3");
    EXPECT_FALSE(text("RichEdit_PagodaNotes").isEmpty());
    open("N_Guideline4");
    EXPECT_FALSE(text("RichEdit_GroupGuidelines").isEmpty());
    open("N_Guideline2");
    EXPECT_NE(dynamic_cast<query::ui::PagodaView*>(
                  child<QStackedWidget>(q, "Notebook1")->currentWidget()),
              nullptr);

    // A missing text leaves its page empty; each page reads its file when it is shown.
    QDir(f.folder.path(QStringLiteral("XsznText"))).removeRecursively();
    f.folder.writeFile(QStringLiteral("XsznText/Sszn02.html"),
                       QStringLiteral("<p>宝塔共五层</p>").toUtf8());
    open("N_Guideline1");
    EXPECT_TRUE(text("RichEdit_Guidelines").isEmpty());
    open("N_Guideline3");
    EXPECT_EQ(text("RichEdit_PagodaNotes"), QStringLiteral("宝塔共五层"));
    open("N_Guideline4");
    EXPECT_TRUE(text("RichEdit_GroupGuidelines").isEmpty());
}

}  // namespace
