// The export to the meal-planning database in the main window: "数据导入[Taloma]数据库" opens the
// export window; documents are read on a private copy of the program folder, so the day on
// screen stays as the user left it.

#include "FrameFixture.h"

#include "app/MainMenus.h"
#include "base/FileNames.h"
#include "exchange/MealPlanExport.h"
#include "exchange/MealPlanTables.h"
#include "exchange/Messages.h"
#include "foods/StandardData.h"
#include "record/Documents.h"
#include "record/Meals.h"
#include "record/MenuImport.h"
#include "record/PrivateSession.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "settings/Options.h"
#include "store/Table.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

namespace msg = exchange::messages;

const QString kRice = QStringLiteral("米饭（蒸，代表值）");

const QByteArray kMonday =
    "早餐\t馒头\t馒头（代表值）\t100\n"
    "午餐\t米饭\t稻米（代表值）\t150\n"
    "晚餐\t饺子\t小麦粉（代表值）\t80\n";
const QByteArray kTuesday =
    "早餐\t花卷\t小麦粉（代表值）\t90\n"
    "午餐\t炒白菜\t大白菜（代表值）\t200\n"
    "晚餐\t面条\t小麦粉（代表值）\t120\n";

class MealPlanWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(f.session->options().setAsksSettingsForNewWorkspace(false));
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        QDir().mkpath(source());
    }

    app::MainWindow& w() { return f.window(); }
    record::Workspaces& ws() { return f.session->workspaces(); }
    QString source() const { return f.folder.path(QStringLiteral("UserFile/菜单")); }
    QString target() const { return f.folder.path(QStringLiteral("UserFile/配餐库")); }
    QString errorFile() const { return f.folder.path(base::names::kMealPlanErrorFile); }

    // One-day documents of the menus (day n of each pair is its workspace) in the source
    // folder, and a week document of them all when `week` names one. They are made on a
    // session of their own, as another run of the program would.
    void makeDocuments(const QList<std::pair<QString, QByteArray>>& days,
                       const QString& week = QString()) {
        record::PrivateSession maker(f.folder.folder(), QStringLiteral("nuca-test"));
        ASSERT_TRUE(maker.prepare());
        base::NonInteractivePrompter quiet;
        ASSERT_TRUE(maker.start(foods::standardDataArchive(), quiet));
        record::Session& s = maker.session();
        record::Documents documents(s);
        for (int day = 0; day < days.size(); ++day) {
            ASSERT_TRUE(s.workspaces().switchTo(day, quiet).opened);
            s.workspaces().initialiseSettings();
            const record::Menu menu =
                record::readMenu("餐别\t饭菜名称\t食物名称\t用量\n" + days.at(day).second,
                                 s.foods(), s.workspaces().settings(day).weightUnitName());
            ASSERT_TRUE(menu.problems.isEmpty());
            ASSERT_FALSE(record::enterMenu(menu.lines, s.record(), s.foods(), quiet));
            const QString path = QDir(source()).filePath(days.at(day).first + ".Uca");
            ASSERT_TRUE(documents.writeDay(path, QStringLiteral("当日"), day, quiet).done);
        }
        if (!week.isEmpty()) {
            ASSERT_TRUE(documents.packWeek(QDir(source()).filePath(week + ".Uca"), quiet));
        }
    }

    // Enters a dish of rice into the day on screen and leaves it unsaved.
    void unsavedDay() {
        if (!ws().settings().exists())
            ws().initialiseSettings();
        test::ScriptedPrompter quiet;
        const foods::Food* food = f.session->foods().find(kRice);
        ASSERT_NE(food, nullptr);
        ASSERT_TRUE(ws().selectMeal(record::kLunch));
        const record::Edit dish = f.session->record().addDish(QStringLiteral("米饭"), 0, quiet);
        ASSERT_TRUE(dish.ok);
        ASSERT_TRUE(ws().setCurrentDish(dish.row));
        const record::Edit filled =
            f.session->record().fillRow(0, record::FoodChoice::of(*food), quiet);
        ASSERT_TRUE(filled.ok);
        ASSERT_TRUE(
            f.session->record().setAmount(filled.row, QStringLiteral("150"), quiet).edit.ok);
        w().selectMeal(record::kWholeDay);
    }
    // The day on screen: its rows, document and change flag.
    QStringList dayOnScreen() {
        QStringList out;
        for (const record::DetailRow& r : ws().allFoodRows())
            out << r.meal + r.name + QString::number(r.amount.value_or(-1));
        out << QString::number(ws().current()) << ws().documentName(ws().current())
            << QString::number(f.session->options().isChanged(ws().current()));
        return out;
    }

    // Opens the export window from the File menu and works it with `answer`.
    void openExport(const std::function<void(QDialog&)>& answer) {
        Q_EMIT w().menus().fileMenu->aboutToShow();
        QAction* item = w().findChild<QAction*>(QStringLiteral("N_Taloma"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        f.dialogs.expect(QStringLiteral("TForm_ExcelMove"), answer);
        item->trigger();
    }
    template <typename T>
    static T* child(QDialog& d, const char* name) {
        T* c = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QDialog& d, const char* name) {
        QAbstractButton* b = child<QAbstractButton>(d, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The day names (BH) of the target's day table, in table order.
    QStringList dayNames() {
        exchange::MealPlanTables tables;
        EXPECT_TRUE(tables.open(target()));
        QStringList names;
        if (const store::Result<QList<store::Row>> rows = tables.days.rows())
            for (const store::Row& r : *rows) names << r.text(QStringLiteral("BH"));
        return names;
    }
    QStringList errorLines() {
        QFile file(errorFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    test::FrameFixture f;
};

// A batch over a folder: the two days go in, the week document and the file that is not a
// document are listed in Error.txt and in the end message, a file of another extension is not
// taken. The folders come from the folder dialogs, the target is offered as a new database, and
// the unsaved day on screen is left as it was.
TEST_F(MealPlanWindowTest, ABatchExportsTheDaysAndListsTheRest) {
    makeDocuments({{QStringLiteral("周一"), kMonday}, {QStringLiteral("周二"), kTuesday}},
                  QStringLiteral("一周"));
    QFile foreign(QDir(source()).filePath(QStringLiteral("坏.Uca")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a document");
    foreign.close();
    f.folder.writeFile(QStringLiteral("UserFile/菜单/说明.txt"), "notes");
    unsavedDay();
    const QStringList before = dayOnScreen();

    const QStringList problems = {msg::kErrorHead, msg::kErrorRule,
                                  QStringLiteral("一周.Uca") + msg::kMultiDay,
                                  QStringLiteral("坏.Uca") + msg::kNotUnpacked};
    f.prompter.expectFile(source())
        .expectFile(target())
        .expectAsk(msg::kCreateQuestion, base::Prompter::Yes)
        .expectTell(msg::exportDoneWithProblems(QDir::toNativeSeparators(errorFile()), problems));
    int result = -1;
    openExport([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), msg::kMealPlanCaption);
        const QString start = QDir::toNativeSeparators(f.folder.path(base::names::kMealPlanFolder));
        EXPECT_EQ(child<QLineEdit>(d, "DirectoryEdit1")->text(), start);
        EXPECT_EQ(child<QLineEdit>(d, "DirectoryEdit2")->text(), start);
        EXPECT_TRUE(child<QRadioButton>(d, "RadioButton2")->isChecked());
        EXPECT_FALSE(child<QProgressBar>(d, "ProgressBar1")->isVisible());
        EXPECT_EQ(child<QToolButton>(d, "DirectoryEdit1_Button")->toolTip(), msg::kChooseFolder);
        click(d, "DirectoryEdit1_Button");
        click(d, "DirectoryEdit2_Button");
        EXPECT_EQ(child<QLineEdit>(d, "DirectoryEdit1")->text(), source());
        click(d, "fcShapeBtn1");
        result = d.result();
    });
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dayNames(), (QStringList{QStringLiteral("周一"), QStringLiteral("周二")}));
    EXPECT_EQ(errorLines(), problems);
    EXPECT_EQ(dayOnScreen(), before);
}

// The question at the start: Yes empties the tables of the earlier export first, No keeps them.
TEST_F(MealPlanWindowTest, TheClearQuestionDecidesWhetherEarlierDaysStay) {
    makeDocuments({{QStringLiteral("周一"), kMonday}});
    ASSERT_TRUE(exchange::MealPlanTables::create(target(), f.session->foods()));
    {
        exchange::MealPlanTables tables;
        ASSERT_TRUE(tables.open(target()));
        ASSERT_TRUE(tables.days.append({{QStringLiteral("BH"), QStringLiteral("上次")}}));
        ASSERT_TRUE(tables.dishesOf(base::names::PlanMeal::Lunch)
                        .append({{QStringLiteral("编号"), QStringLiteral("上次")}}));
    }
    const struct {
        base::Prompter::Button answer;
        QStringList days;
        qint64 lunchDishes;
    } cases[] = {
        {base::Prompter::No, {QStringLiteral("上次"), QStringLiteral("周一")}, 2},
        {base::Prompter::Yes, {QStringLiteral("周一")}, 1},
    };
    for (const auto& c : cases) {
        // Run first without clearing, then with (which would find 周一 again without it).
        f.prompter.expectAsk(msg::kClearQuestion, c.answer).expectTell(msg::kExportDone);
        openExport([&](QDialog& d) {
            child<QLineEdit>(d, "DirectoryEdit1")->setText(source());
            child<QLineEdit>(d, "DirectoryEdit2")->setText(target());
            click(d, "fcShapeBtn1");
        });
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(dayNames(), c.days);
        exchange::MealPlanTables tables;
        ASSERT_TRUE(tables.open(target()));
        EXPECT_EQ(*tables.dishesOf(base::names::PlanMeal::Lunch).count(), c.lunchDishes);
    }
}

// A target that has no database and cannot get one: No to the offer leaves the folder as it
// was; a folder that cannot be made or written says so. The window stays open and nothing of
// the day on screen changes.
TEST_F(MealPlanWindowTest, ATargetWithoutTablesIsOfferedADatabase) {
    makeDocuments({{QStringLiteral("周一"), kMonday}});
    unsavedDay();
    const QStringList before = dayOnScreen();
    const QString notAFolder = f.folder.writeFile(QStringLiteral("UserFile/文件"), "x");
    const QString readOnly = f.folder.path(QStringLiteral("UserFile/只读"));
    QDir().mkpath(readOnly);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool readOnlyWritable = false;
    {
        QFile probe(readOnly + QStringLiteral("/probe"));
        readOnlyWritable = probe.open(QIODevice::WriteOnly);
        if (readOnlyWritable)
            probe.remove();
    }
    const struct {
        const char* what;
        QString target;
        base::Prompter::Button answer;
        QString message;  // empty: none
        bool skip;
    } cases[] = {
        {"answered No", target(), base::Prompter::No, QString(), false},
        {"below a file", notAFolder + QStringLiteral("/库"), base::Prompter::Yes,
         msg::mealTableNotCreated(notAFolder + QStringLiteral("/库")), false},
        {"read-only folder", readOnly, base::Prompter::Yes,
         msg::mealTableNotCreated(
             exchange::MealPlanTables::fileIn(readOnly, base::names::kMealDaysFile)),
         readOnlyWritable},
    };
    for (const auto& c : cases) {
        if (c.skip)
            continue;
        SCOPED_TRACE(c.what);
        f.prompter.expectAsk(msg::kCreateQuestion, c.answer);
        if (!c.message.isEmpty())
            f.prompter.expectTell(c.message);
        bool stillOpen = false;
        openExport([&](QDialog& d) {
            child<QLineEdit>(d, "DirectoryEdit1")->setText(source());
            child<QLineEdit>(d, "DirectoryEdit2")->setText(c.target);
            click(d, "fcShapeBtn1");
            stillOpen = d.isVisible() && d.result() == QDialog::Rejected;
            click(d, "fcShapeBtn2");
        });
        EXPECT_TRUE(f.prompter.done());
        EXPECT_TRUE(stillOpen);
        EXPECT_FALSE(exchange::MealPlanTables::holdsDatabase(c.target));
        EXPECT_FALSE(QFileInfo::exists(errorFile()));
        EXPECT_EQ(dayOnScreen(), before);
    }
    QFile::setPermissions(readOnly,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A batch over a folder that is not there says so; the window stays open for another folder.
TEST_F(MealPlanWindowTest, AMissingSourceFolderIsRefused) {
    f.prompter.expectTell(msg::kFolderMissing);
    openExport([&](QDialog& d) {
        child<QLineEdit>(d, "DirectoryEdit1")->setText(f.folder.path(QStringLiteral("没有")));
        child<QLineEdit>(d, "DirectoryEdit2")->setText(target());
        click(d, "fcShapeBtn1");
        EXPECT_TRUE(d.isVisible());
        click(d, "fcShapeBtn2");
    });
    EXPECT_TRUE(f.prompter.done());
    EXPECT_FALSE(exchange::MealPlanTables::holdsDatabase(target()));
}

// "导入当前数据" exports the saved document of the day on screen; with changes not saved yet it
// asks the user to save first and exports nothing. The source folder is not used.
TEST_F(MealPlanWindowTest, TheCurrentDocumentIsExportedAsSaved) {
    unsavedDay();
    ASSERT_TRUE(exchange::MealPlanTables::create(target(), f.session->foods()));
    const auto exportCurrent = [&] {
        openExport([&](QDialog& d) {
            click(d, "RadioButton1");
            EXPECT_FALSE(child<QLineEdit>(d, "DirectoryEdit1")->isEnabled());
            EXPECT_TRUE(child<QLineEdit>(d, "DirectoryEdit2")->isEnabled());
            child<QLineEdit>(d, "DirectoryEdit2")->setText(target());
            click(d, "fcShapeBtn1");
            if (d.isVisible())
                click(d, "fcShapeBtn2");
        });
        EXPECT_TRUE(f.prompter.done());
    };
    f.prompter.expectTell(msg::kNoCurrentDocument);
    exportCurrent();

    const QString file = f.folder.path(QStringLiteral("UserFile/午餐米饭.Uca"));
    f.prompter.expectFile(file);
    Q_EMIT w().menus().fileMenu->aboutToShow();
    w().menus().save->trigger();
    ASSERT_TRUE(f.prompter.done());
    unsavedDay();  // a second dish, not saved
    f.prompter.expectTell(msg::kSaveFirst);
    exportCurrent();
    EXPECT_TRUE(dayNames().isEmpty());

    // Saved again to the same document, without asking.
    Q_EMIT w().menus().fileMenu->aboutToShow();
    w().menus().save->trigger();
    ASSERT_FALSE(f.session->options().isChanged(ws().current()));
    const QStringList before = dayOnScreen();
    f.prompter.expectAsk(msg::kClearQuestion, base::Prompter::No).expectTell(msg::kExportDone);
    exportCurrent();
    EXPECT_EQ(dayNames(), QStringList{QStringLiteral("午餐米饭")});
    EXPECT_EQ(dayOnScreen(), before);
}

// "浏览目标库" shows the target's day table with the record count and the current record; the
// navigator moves through it, "还原" hides it again.
TEST_F(MealPlanWindowTest, TheBrowserShowsTheDayTable) {
    makeDocuments({{QStringLiteral("周一"), kMonday}, {QStringLiteral("周二"), kTuesday}});
    ASSERT_TRUE(exchange::MealPlanTables::create(target(), f.session->foods()));
    f.prompter.expectAsk(msg::kClearQuestion, base::Prompter::No).expectTell(msg::kExportDone);
    openExport([&](QDialog& d) {
        child<QLineEdit>(d, "DirectoryEdit1")->setText(source());
        child<QLineEdit>(d, "DirectoryEdit2")->setText(target());
        click(d, "fcShapeBtn1");
    });
    ASSERT_TRUE(f.prompter.done());

    openExport([&](QDialog& d) {
        child<QLineEdit>(d, "DirectoryEdit2")->setText(target());
        auto* grid = child<QTableView>(d, "DBGrid1");
        auto* browse = child<QPushButton>(d, "fcShapeBtn4");
        EXPECT_FALSE(grid->isVisible());
        const int compact = d.height();
        click(d, "fcShapeBtn4");
        EXPECT_TRUE(grid->isVisible());
        EXPECT_GT(d.height(), compact);
        EXPECT_EQ(browse->text(), msg::kBrowseBack);
        const QAbstractItemModel* m = grid->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("BH"));
        EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("周一"));
        EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("周二"));
        EXPECT_EQ(child<QLabel>(d, "Panel2")->text(), msg::recordCount(2));
        EXPECT_EQ(child<QLabel>(d, "Panel1")->text(), msg::currentRecord(1));
        click(d, "DBNavigator1_Next");
        EXPECT_EQ(child<QLabel>(d, "Panel1")->text(), msg::currentRecord(2));
        click(d, "DBNavigator1_First");
        EXPECT_EQ(child<QLabel>(d, "Panel1")->text(), msg::currentRecord(1));
        click(d, "fcShapeBtn4");
        EXPECT_FALSE(grid->isVisible());
        EXPECT_EQ(browse->text(), msg::kBrowseTarget);
        EXPECT_EQ(d.height(), compact);
        click(d, "fcShapeBtn2");
    });
}

}  // namespace
