// Documents in the main window: the File menu's items with their captions, saving a day and a
// week, "新建（清空）", opening again, the recent documents and the restart of "还原初始默认路径".

#include "FrameFixture.h"

#include "app/MainMenus.h"
#include "base/Version.h"
#include "exchange/Messages.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"
#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/ResultBook.h"
#include "record/Meals.h"
#include "record/Messages.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"
#include "store/Table.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using nutrition::IntakePageView;

const QString kRice = QStringLiteral("米饭（蒸，代表值）");
constexpr int kEnergy = 2;

class DocumentWindowTest : public testing::Test {
  protected:
    void startWindow(settings::SaveMode mode = settings::SaveMode::Day) {
        // New days take the default settings without the settings dialog.
        ASSERT_TRUE(f.session->options().setAsksSettingsForNewWorkspace(false));
        ASSERT_TRUE(f.session->options().setSaveMode(mode));
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        // The food grid lists every food of the day.
        w().setWorkingMode(false);
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    }

    app::MainWindow& w() { return f.window(); }
    record::Workspaces& ws() { return f.session->workspaces(); }
    QAction* item(const char* name) { return w().findChild<QAction*>(QString::fromLatin1(name)); }
    // Opens the File menu as far as its captions go.
    void openFileMenu() { Q_EMIT w().menus().fileMenu->aboutToShow(); }
    void trigger(const char* name) {
        openFileMenu();
        QAction* a = item(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    // Shows day n as a click on its tab does and enters dishes of rice: lunch, then breakfast.
    void riceDay(int n) {
        w().workspaceTabs()->setCurrentIndex(n);
        ASSERT_EQ(ws().current(), n);
        if (!ws().settings().exists())
            ws().initialiseSettings();
        test::ScriptedPrompter quiet;
        const foods::Food* food = f.session->foods().find(kRice);
        ASSERT_NE(food, nullptr);
        for (const auto& [meal, amount] :
             {std::pair{record::kLunch, "150"}, std::pair{record::kBreakfast, "50"}}) {
            ASSERT_TRUE(ws().selectMeal(meal));
            const record::Edit dish =
                f.session->record().addDish(QStringLiteral("米饭") + meal, 0, quiet);
            ASSERT_TRUE(dish.ok);
            ASSERT_TRUE(ws().setCurrentDish(dish.row));
            const record::Edit filled =
                f.session->record().fillRow(0, record::FoodChoice::of(*food), quiet);
            ASSERT_TRUE(filled.ok);
            ASSERT_TRUE(f.session->record()
                            .setAmount(filled.row, QString::fromLatin1(amount), quiet)
                            .edit.ok);
        }
        w().selectMeal(record::kWholeDay);
    }

    // The food grid as shown: "name amount" per row.
    QStringList grid() {
        QStringList out;
        for (const record::DetailRow& r : w().recordEntry().foodModel()->rows())
            out << r.name + QLatin1Char(' ') + QString::number(r.amount.value_or(-1));
        return out;
    }
    QString intake(int k) {
        return w().results()->intakePage()->cell(k, IntakePageView::kIntake)->text();
    }
    QStringList tabs() {
        QStringList out;
        for (int i = 0; i < w().workspaceTabs()->count(); ++i)
            out << w().workspaceTabs()->tabText(i);
        return out;
    }
    QString userFile(const QString& name) {
        QDir().mkpath(f.folder.path("UserFile"));
        return f.folder.path(QStringLiteral("UserFile/") + name);
    }

    test::FrameFixture f;
};

// A day saved through "保存(当日)", cleared with "新建（清空）" and opened again shows the same
// rows and the same results; the recent documents list it.
TEST_F(DocumentWindowTest, SaveNewAndOpenADay) {
    startWindow();
    openFileMenu();
    EXPECT_TRUE(item("N_New")->isEnabled());
    EXPECT_TRUE(item("N_Open")->isEnabled());
    EXPECT_FALSE(item("N_Save")->isEnabled());  // nothing to save yet
    EXPECT_FALSE(item("N_Reopen")->isEnabled());

    riceDay(0);
    openFileMenu();
    EXPECT_EQ(item("N_Save")->text(), QStringLiteral("保存(当日)"));
    EXPECT_EQ(item("N_SaveOther")->text(), QStringLiteral("保存一周数据"));
    EXPECT_EQ(item("N_SaveAs")->text(), QStringLiteral("当日数据另存为..."));
    EXPECT_EQ(item("N_SaveMeal")->text(), QStringLiteral("保存三餐记录"));
    EXPECT_FALSE(item("N_SaveMeal")->isEnabled());

    const QString file = userFile(QStringLiteral("周日.Uca"));
    f.prompter.expectFile(file);
    trigger("N_Save");
    ASSERT_TRUE(f.prompter.done());
    ASSERT_TRUE(QFileInfo::exists(file));
    // Read back ordered by meal, named after the file.
    const QStringList rows = grid();
    EXPECT_EQ(rows, (QStringList{kRice + " 50", kRice + " 150"}));
    const QString energy = intake(kEnergy);
    ASSERT_FALSE(energy.isEmpty());
    EXPECT_EQ(w().statusText(4), QStringLiteral(" 文件路径: ") + userFile("周日") + ".uca");
    EXPECT_EQ(w().windowTitle(), base::baseTitle());

    trigger("N_New");
    EXPECT_TRUE(grid().isEmpty());
    EXPECT_EQ(w().statusText(4), QStringLiteral(" 文件路径:"));
    EXPECT_EQ(w().currentMeal(), record::kBreakfast);
    openFileMenu();
    EXPECT_FALSE(item("N_Save")->isEnabled());

    f.prompter.expectFile(file);
    trigger("N_Open");
    ASSERT_TRUE(f.prompter.done());
    EXPECT_EQ(grid(), rows);
    EXPECT_EQ(intake(kEnergy), energy);
    EXPECT_EQ(w().resultBook()->currentIndex(), 0);

    openFileMenu();
    const QMenu* recent = w().findChild<QMenu*>(QStringLiteral("N_Reopen_Menu"));
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions().at(0)->text(), QStringLiteral("0& ") + file);
    EXPECT_TRUE(item("N_Reopen")->isEnabled());

    // The recent item opens the day into the tab shown.
    w().workspaceTabs()->setCurrentIndex(5);
    EXPECT_TRUE(grid().isEmpty());
    recent->actions().at(0)->trigger();
    EXPECT_EQ(ws().current(), 5);
    EXPECT_EQ(grid(), rows);
}

// Opening a document over a day whose work is not saved asks first, as the exit does, whether
// it comes from "打开", the recent list or a second start: "取消" leaves the day and its working
// copy as they were, "不保存" lets the document replace it, "保存" saves it first.
TEST_F(DocumentWindowTest, OpeningOverUnsavedWorkAsksFirst) {
    startWindow();
    riceDay(1);
    const QString monday = userFile(QStringLiteral("周一.Uca"));
    f.prompter.expectFile(monday);
    trigger("N_Save");
    ASSERT_TRUE(f.prompter.done());
    const QStringList mondayRows = grid();

    enum Answer { kSave = 0, kDiscard = 1, kCancel = 2 };
    enum class Way { Menu, Recent, HandOver };
    const struct {
        const char* name;
        Way way;
        int answer;
    } cases[] = {
        {"打开, 取消", Way::Menu, kCancel},
        {"打开, 不保存", Way::Menu, kDiscard},
        {"打开, 保存", Way::Menu, kSave},
        {"recent list, 取消", Way::Recent, kCancel},
        {"second start, 取消", Way::HandOver, kCancel},
        {"second start, 不保存", Way::HandOver, kDiscard},
    };
    const QString sunday = userFile(QStringLiteral("周日.Uca"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 周日 afresh, with a breakfast of its own that is not saved.
        if (f.session->options().isChanged(0))
            f.prompter.expectAsk(QStringLiteral("数据已更改，是否保存？"), base::Prompter::No);
        trigger("N_New");
        ASSERT_TRUE(f.prompter.done());
        QFile::remove(sunday);
        ws().initialiseSettings();
        ASSERT_TRUE(ws().selectMeal(record::kBreakfast));
        test::ScriptedPrompter quiet;
        const record::Edit filled = f.session->record().fillRow(
            0, record::FoodChoice::of(*f.session->foods().find(QStringLiteral("馒头（代表值）"))),
            quiet);
        ASSERT_TRUE(filled.ok);
        ASSERT_TRUE(
            f.session->record().setAmount(filled.row, QStringLiteral("100"), quiet).edit.ok);
        w().selectMeal(record::kWholeDay);
        const QStringList sundayRows = grid();
        ASSERT_EQ(sundayRows, QStringList{QStringLiteral("馒头（代表值） 100")});
        ASSERT_TRUE(f.session->options().isChanged(0));

        if (c.way == Way::Menu)
            f.prompter.expectFile(monday);
        f.prompter.expectChoose(QStringLiteral("  周日数据已更改，要保存吗？"), c.answer);
        if (c.answer == kSave)
            f.prompter.expectFile(sunday);
        switch (c.way) {
            case Way::Menu:
                trigger("N_Open");
                break;
            case Way::Recent: {
                openFileMenu();
                QAction* item = nullptr;
                for (QAction* a :
                     w().findChild<QMenu*>(QStringLiteral("N_Reopen_Menu"))->actions()) {
                    if (a->text().endsWith(monday))
                        item = a;
                }
                ASSERT_NE(item, nullptr);
                item->trigger();
                break;
            }
            case Way::HandOver:
                w().bringToFront(monday);
                break;
        }
        ASSERT_TRUE(f.prompter.done());
        EXPECT_EQ(f.prompter.shown().last().title, QStringLiteral("操作提示"));
        EXPECT_EQ(ws().current(), 0);
        if (c.answer == kCancel) {
            EXPECT_EQ(grid(), sundayRows);
            QStringList kept;
            for (const record::DetailRow& r : ws().allFoodRows()) kept << r.name;
            EXPECT_EQ(kept, QStringList{QStringLiteral("馒头（代表值）")});
            EXPECT_TRUE(f.session->options().isChanged(0));
            EXPECT_EQ(w().statusText(4), QStringLiteral(" 文件路径:"));
        } else {
            EXPECT_EQ(grid(), mondayRows);
            EXPECT_FALSE(f.session->options().isChanged(0));
            EXPECT_EQ(w().statusText(4), QStringLiteral(" 文件路径: ") + userFile("周一") + ".uca");
        }
        EXPECT_EQ(QFileInfo::exists(sunday), c.answer == kSave);
    }
}

// On the 汇总 tab a day document does not go into 周日 unseen: it is refused with a word on
// what to do, and nothing changes.
TEST_F(DocumentWindowTest, ADayDocumentIsRefusedOnTheSummaryTab) {
    startWindow();
    riceDay(0);
    riceDay(1);
    const QString monday = userFile(QStringLiteral("周一.Uca"));
    f.prompter.expectFile(monday);
    trigger("N_Save");
    ASSERT_TRUE(f.prompter.done());
    f.prompter.expectAsk(QStringLiteral("2日汇总完毕"), test::ScriptedPrompter::Yes);
    QTest::mouseClick(w().summaryButton(), Qt::LeftButton);
    ASSERT_EQ(ws().current(), 7);
    const QStringList summaryRows = grid();
    const auto sundayRows = [this] {
        store::Table t;
        EXPECT_TRUE(t.open(f.folder.path("Working/Nuca0_s.dat"), store::OpenMode::ReadOnly).ok());
        const store::Result<QList<store::Row>> read = t.rows();
        QList<QVariantList> rows;
        for (const store::Row& r : read ? *read : QList<store::Row>()) rows << r.values();
        return rows;
    };
    const QList<QVariantList> sunday = sundayRows();
    ASSERT_EQ(sunday.size(), 2);

    const QString refused = QStringLiteral(
        "“汇总”工作区中不能打开当日数据。\n请先点击要打开到的那一天（周日～周六），再打开此文件。");
    f.prompter.expectFile(monday).expectTell(refused);
    trigger("N_Open");
    f.prompter.expectTell(refused);
    w().bringToFront(monday);
    ASSERT_TRUE(f.prompter.done());
    EXPECT_EQ(ws().current(), 7);
    EXPECT_TRUE(w().summaryTabShown());
    EXPECT_EQ(grid(), summaryRows);
    EXPECT_EQ(sundayRows(), sunday);
}

// A document handed over by a second start while a dialog is open, or while a long loop lets
// window events through, waits for them and then opens.
TEST_F(DocumentWindowTest, AHandedOverDocumentWaitsForAnOpenDialogOrALongLoop) {
    startWindow();
    riceDay(1);
    const QString monday = userFile(QStringLiteral("周一.Uca"));
    f.prompter.expectFile(monday);
    trigger("N_Save");
    ASSERT_TRUE(f.prompter.done());
    const QStringList mondayRows = grid();

    QDialog dialog(&w());
    const struct {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
    } cases[] = {
        {"dialog", [&] { dialog.open(); }, [&] { dialog.accept(); }},
        {"long loop", [&] { w().setLongLoopRunning(true); },
         [&] { w().setLongLoopRunning(false); }},
    };
    int day = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w().workspaceTabs()->setCurrentIndex(day);
        ASSERT_TRUE(grid().isEmpty());
        c.begin();
        w().bringToFront(monday);
        QTest::qWait(400);
        EXPECT_TRUE(grid().isEmpty());
        EXPECT_EQ(w().handedOverDocuments(), QStringList{monday});
        c.end();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !grid().isEmpty(); }, 5000));
        EXPECT_EQ(grid(), mondayRows);
        EXPECT_EQ(ws().current(), day);
        EXPECT_TRUE(w().handedOverDocuments().isEmpty());
        ++day;
    }
}

// Week save mode: "保存(一周)" packs the week with its summary; the document handed over by a
// second start brings the days and the 汇总 tab back.
TEST_F(DocumentWindowTest, SaveAndOpenAWeekWithItsSummary) {
    startWindow(settings::SaveMode::Week);
    riceDay(1);
    riceDay(3);
    f.prompter.expectAsk(QStringLiteral("2日汇总完毕"), test::ScriptedPrompter::Yes);
    QTest::mouseClick(w().summaryButton(), Qt::LeftButton);
    ASSERT_TRUE(w().summaryTabShown());

    openFileMenu();
    EXPECT_EQ(item("N_Save")->text(), QStringLiteral("保存(一周)"));
    EXPECT_EQ(item("N_SaveOther")->text(), QStringLiteral("保存汇总数据"));
    EXPECT_EQ(item("N_SaveAs")->text(), QStringLiteral("一周数据另存为..."));
    const QString file = userFile(QStringLiteral("一周.Uca"));
    f.prompter.expectFile(file);
    trigger("N_Save");
    ASSERT_TRUE(f.prompter.done());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("一周 -- ") + base::baseTitle());

    trigger("N_New");
    EXPECT_FALSE(w().summaryTabShown());
    EXPECT_EQ(tabs().size(), 7);
    EXPECT_EQ(ws().current(), 0);

    w().bringToFront(file);
    ASSERT_TRUE(f.prompter.done());
    EXPECT_TRUE(w().summaryTabShown());
    EXPECT_EQ(ws().current(), 0);
    // The week carries the days as they were entered.
    w().workspaceTabs()->setCurrentIndex(3);
    EXPECT_EQ(grid(), (QStringList{kRice + " 150", kRice + " 50"}));
    w().workspaceTabs()->setCurrentIndex(7);
    EXPECT_EQ(grid(), (QStringList{kRice + " 100", kRice + " 300"}));
    EXPECT_EQ(w().statusText(4), QStringLiteral(" 文件路径: ") + userFile("一周") + ".uca");
}

// Saving the week selects 全日 on the day shown, and the day shows its new document.
TEST_F(DocumentWindowTest, WeekSaveShowsTheWholeDay) {
    startWindow(settings::SaveMode::Week);
    riceDay(1);
    w().selectMeal(record::kBreakfast);
    const QString file = userFile(QStringLiteral("一周.Uca"));
    f.prompter.expectFile(file);
    trigger("N_Save");
    ASSERT_TRUE(f.prompter.done());
    EXPECT_EQ(ws().meal(), record::kWholeDay);
    // What the 选项 page shows of it.
    EXPECT_EQ(w().findChild<QLabel*>(QStringLiteral("Panel_CB"))->text(), record::kWholeDay);
    EXPECT_TRUE(w().findChild<QAbstractButton*>(QStringLiteral("Button_Meal4"))->isChecked());
    EXPECT_EQ(w().statusText(4), QStringLiteral(" 文件路径: ") + userFile("一周") + ".uca");
}

// "还原初始默认路径" answered Yes twice points the dialogs at UserFile/ and closes the window
// asking for a restart, which main() carries out once the run has ended (nothing is started
// while this one still holds the single-instance guard).
TEST_F(DocumentWindowTest, ResetPathRestartsTheProgram) {
    startWindow();
    f.prompter
        .expectAsk(QStringLiteral("此操作将还原文件路径为初始状态，这使得在打开或保存\n文件时，"
                                  "其路径会默认指向系统文件夹：“\\UserFile”。\n\n"
                                  "点击[Yes]按钮继续，点击[No]放弃。"),
                   test::ScriptedPrompter::Yes)
        .expectAsk(QStringLiteral("路径已还原，需重新运行软件才生效。\n\n立即重新运行软件吗？\n"
                                  "（点击[Yes]按钮立即重启软件，点击[No]不重启。）"),
                   test::ScriptedPrompter::Yes);
    trigger("N_ResetPath");
    ASSERT_TRUE(f.prompter.done());
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(w().restartRequested());
    EXPECT_TRUE(f.shell.started.isEmpty());
    EXPECT_EQ(f.session->options().documentFolder(), f.folder.path("UserFile"));
    EXPECT_TRUE(QDir(f.folder.path("Working")).entryList(QDir::Files).isEmpty());
}

}  // namespace

namespace {

// "数据导出至 Excel " writes the day shown to the workbook the user names and the desktop opens
// it; "从 Excel 中返回数据" reads it back into the day after the clear question, and a sheet with
// lines that cannot be entered changes nothing.
TEST_F(DocumentWindowTest, DayGoesToAWorkbookAndComesBack) {
    startWindow();
    f.prompter.expectTell(exchange::messages::kNothingToExport);
    trigger("N_ExcelOut");

    riceDay(0);
    const QStringList before = grid();
    ASSERT_EQ(before.size(), 2);
    const QString book = userFile(QStringLiteral("米饭.xlsx"));
    f.prompter.expectFile(book).expectTell(exchange::messages::kDone);
    trigger("N_ExcelOut");
    EXPECT_EQ(f.prompter.fileRequests().last().fileName, QStringLiteral("无名.xlsx"));
    EXPECT_EQ(f.shell.openedFiles, QStringList{book});
    const store::Result<exchange::Sheet> sheet = exchange::readFirstSheet(book);
    ASSERT_TRUE(sheet.ok()) << sheet.message().toStdString();
    EXPECT_EQ(sheet->textAt(1, 2), kRice);
    EXPECT_EQ(sheet->textAt(1, 0), record::kLunch);

    // Back into the day: the clear question first, then the same foods, shown dish by dish.
    f.prompter.expectFile(book).expectAsk(
        record::messages::clearDayQuestion(record::dayCharacter(0)) + QLatin1Char('\n'),
        base::Prompter::Yes);
    trigger("N_ExcelIn");
    EXPECT_EQ(w().currentMeal(), record::kWholeDay);
    w().setWorkingMode(false);  // every food of the day in the grid
    QStringList after = grid();
    QStringList expected = before;
    after.sort();
    expected.sort();
    EXPECT_EQ(after, expected);
    EXPECT_EQ(intake(kEnergy).isEmpty(), false);

    // A sheet with a line that cannot be entered: listed, and the day stays as it is.
    exchange::Sheet bad = *sheet;
    bad.set(2, 2, exchange::Cell::ofText(QStringLiteral("不存在的食物")));
    const QString badBook = userFile(QStringLiteral("错.xlsx"));
    ASSERT_TRUE(exchange::writeXlsx({bad}, badBook).ok());
    f.prompter.expectFile(badBook).expectTell(record::messages::menuRefused(
        {record::messages::menuProblemLine(
            3, record::messages::notInFoodTable(QStringLiteral("不存在的食物")))},
        0));
    trigger("N_ExcelIn");
    after = grid();
    after.sort();
    EXPECT_EQ(after, expected);

    // A file that is no workbook says so.
    const QString text = userFile(QStringLiteral("菜单.xlsx"));
    QFile plain(text);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("餐别\t饭菜名称\t食物名称\t用量\n");
    plain.close();
    f.prompter.expectFile(text).expectTell(exchange::messages::notAWorkbook(text));
    trigger("N_ExcelIn");
}

}  // namespace
