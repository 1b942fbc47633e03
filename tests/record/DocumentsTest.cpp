/*
 * Drives record::Documents end to end in a temporary program folder: each test fills workspaces
 * through the RecordTest fixture, then saves, opens or clears documents while a ScriptedPrompter
 * answers the file dialogs and questions and checks each message in order. Results are checked by
 * reading the working tables, flags, document names and folder straight from disk. A State
 * snapshot taken before an operation shows that a refused or failed load or save left all of them
 * as they were. HandMadeDocument packs tables and text files directly, so tests can feed layouts
 * and damaged content that saving never writes, and rawSql changes such tables without going
 * through store::Table.
 */
#include "../store/QtPrinters.h"
#include "RecordFixture.h"
#include "archive/Archive.h"
#include "base/Prompter.h"
#include "platform/IniFileRegistry.h"
#include "record/DaySummary.h"
#include "record/DocumentConversion.h"
#include "record/Documents.h"
#include "record/RecordFields.h"
#include "record/WorkspaceEvaluation.h"
#include "settings/Keys.h"
#include "store/Layouts.h"
#include "store/TableSchema.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using record::DocumentKind;
using record::LoadMode;
using settings::Options;
using test::ScriptedPrompter;

// The exact question expected before a week document replaces the workspaces; ScriptedPrompter
// compares it as text, so any change to the wording must be made here too.
const QString kOverwrite = QStringLiteral(
    "  将要打开一周的计算文件，若继续进行，将会覆盖其它\n  工作区中已存在的食物数据。\n\n  "
    "要继续吗？");

// Every row of a table file, values in field order; empty when the file is missing.
QList<QVariantList> tableRows(const QString& path) {
    // Rows are collected in table order with values in field order, so two snapshots compare equal
    // only if content and order both match.
    QList<QVariantList> out;
    // A missing file gives an empty list rather than a failure, so State can snapshot workspaces
    // whose tables were never written or were removed by a clear.
    if (!QFileInfo::exists(path))
        return out;
    store::Table t;
    // ReadOnly, so taking a snapshot never changes the file it checks; EXPECT rather than ASSERT
    // because gtest's ASSERT macros only work in functions returning void.
    EXPECT_TRUE(t.open(path, store::OpenMode::ReadOnly).ok()) << path.toStdString();
    const auto rows = t.rows();
    // When rows cannot be read the list stays empty, and the comparison that follows reports the
    // difference.
    if (rows) {
        for (const store::Row& r : *rows) out << r.values();
    }
    return out;
}

// Lists the member names of a packed document in archive order; it uses its own silent prompter so
// the fixture prompter's queued expectations are not consumed.
QStringList memberNames(const QString& document) {
    ScriptedPrompter quiet;
    const auto listing = archive::list(document, quiet);
    QStringList names;
    // A listing that fails gives no names, which then mismatches any expected member list.
    if (listing) {
        for (const archive::ListEntry& e : listing->entries) names << e.name;
    }
    return names;
}

// Runs SQL on a file with the plain engine, as another program (or an attacker) would.
void rawSql(const QString& path, const QString& sql) {
    // Works with the sqlite3 C API directly so the change bypasses store::Table and whatever
    // checks it applies when writing.
    sqlite3* db = nullptr;
    // ASSERT here returns only from this helper, not from the calling test; encodeName gives the
    // path in the local 8-bit file name encoding that sqlite3_open expects.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    // The engine's error text, when there is one, is added to the failure message.
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // sqlite3_free accepts a null pointer, so this is fine when the statement succeeded and error
    // stayed null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Fixture that adds a Documents object and an INI-backed registry to the record session, plus
// helpers for the paths, day contents and snapshots that the tests below compare.
class DocumentsTest : public test::RecordTest {
  protected:
    // start must come first, because it creates the session and program folder that Documents and
    // the registry are built on; UserFile is created because the tests expect the file dialogs to
    // open there.
    void startWith(const QString& optionsText = QString()) {
        start(optionsText);
        QDir().mkpath(program.path(QStringLiteral("UserFile")));
        // The registry lives in the program folder, so each test starts with an empty one;
        // Documents keeps the pointer, so the registry must outlive it.
        registry = std::make_unique<platform::IniFileRegistry>(program.path("registry.ini"));
        documents = std::make_unique<record::Documents>(*session, registry.get());
    }

    record::Documents& docs() { return *documents; }
    // Path of a document in the default document folder, e.g. userFile("周日.Uca") is
    // UserFile/周日.Uca under the program folder.
    QString userFile(const QString& name) const {
        return program.path(QStringLiteral("UserFile/") + name);
    }
    // Path of a workspace file, e.g. working(3, "_M.dat") is Working/Nuca3_M.dat; the suffix is
    // joined as given, so its case must match the file on disk.
    QString working(int n, const QString& suffix) const {
        return program.path(QStringLiteral("Working/Nuca%1%2").arg(n).arg(suffix));
    }

    // A day entered out of meal order: dinner, breakfast, lunch.
    void fillDay() {
        // Settings must be set before the first dish; each addFood below adds to the dish added
        // just before it, giving two foods per dish and six in all.
        setSettings();
        addDish(record::kDinner, QStringLiteral("米饭晚"));
        addFood(QStringLiteral("米饭（蒸）"), QStringLiteral("150"));
        addFood(QStringLiteral("菠菜"), QStringLiteral("100"));
        addDish(record::kBreakfast, QStringLiteral("馒头早"));
        addFood(QStringLiteral("馒头"), QStringLiteral("100"));
        addFood(QStringLiteral("牛奶"), QStringLiteral("250"));
        addDish(record::kLunch, QStringLiteral("红烧肉"));
        addFood(QStringLiteral("猪肉（瘦）"), QStringLiteral("80"));
        addFood(QStringLiteral("胡萝卜"), QStringLiteral("50"));
    }

    // Switches with a silent prompter and stops the test if the switch is refused, since every
    // later check assumes the new current workspace.
    void switchTo(int n) {
        ScriptedPrompter quiet;
        ASSERT_TRUE(ws().switchTo(n, quiet).opened);
    }

    // What a failed operation must leave as it was.
    struct State {
        // Two entries per workspace, dish table then detail table, in workspace order, so there
        // are 2 × kCount lists.
        QList<QList<QVariantList>> tables;
        QStringList documentNames;
        // Change flag and ask flag in pairs for workspaces 0 to 7 and then the week entry.
        QList<int> flags;
        QString folder;
        // The defaulted comparison checks every member, so EXPECT_EQ(state(), before) catches a
        // change to any table, name, flag or the folder.
        bool operator==(const State&) const = default;
    };
    State state() {
        State s;
        for (int n = 0; n < record::Workspaces::kCount; ++n) {
            s.tables << tableRows(working(n, "_M.dat")) << tableRows(working(n, "_s.dat"));
            s.documentNames << ws().documentName(n);
        }
        s.documentNames << ws().weekDocumentName();
        // kWeek is listed after the eight workspace indices, so the week's change and ask flags
        // are part of the snapshot.
        for (int n : {0, 1, 2, 3, 4, 5, 6, 7, Options::kWeek})
            s.flags << options().changeFlag(n) << options().askFlag(n);
        s.folder = options().documentFolder();
        return s;
    }

    // Selects the whole day first so the totals cover every meal and not just the selected one;
    // this changes the selected meal as a side effect.
    nutrition::Totals totals() {
        ws().selectMeal(record::kWholeDay);
        return record::evaluateWorkspace(*session).evaluation.totals;
    }

    // Document folders left in Temp_/.
    QStringList tempFolders() const {
        // Every save and load is expected to remove the folders it unpacks into here, so a
        // non-empty list means a leftover.
        return QDir(program.path("Temp_")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Declared before documents, so it is destroyed after it; Documents holds a raw pointer to it.
    std::unique_ptr<platform::IniFileRegistry> registry;
    std::unique_ptr<record::Documents> documents;
    // Scripted answers and expected messages are queued on it per test and checked in the order
    // they are used.
    ScriptedPrompter prompter;
};

// A document made by hand, as other versions of the program wrote them: files packed under the
// member names given.
class HandMadeDocument {
  public:
    // Every instance writes into the same "made" folder, so two documents built in one test
    // overwrite files that share a name.
    explicit HandMadeDocument(const test::TempProgramFolder& program) : program_(program) {
        dir_ = program.path(QStringLiteral("made"));
        QDir().mkpath(dir_);
    }

    // file(QString()) gives the folder itself with a trailing slash, which the week test uses as
    // the target to unpack into.
    QString file(const QString& name) const { return dir_ + QLatin1Char('/') + name; }

    // A table of the layout with rows given by field name.
    QString table(const QString& name, const store::Layout& layout,
                  const QList<store::Values>& rows) {
        // Creates the table with the layout and appends the rows; fields not named in a row are
        // left unset.
        store::Table t;
        EXPECT_TRUE(t.create(file(name), layout).ok());
        for (const store::Values& v : rows) EXPECT_TRUE(t.append(v).ok());
        return file(name);
    }

    // The bytes are written exactly as given, so the text can hold anything, including content
    // that is not a valid table; the file is flushed and closed when f goes out of scope.
    QString text(const QString& name, const QByteArray& content) {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return file(name);
    }

    // Members are packed in the order they are added, under the member name given rather than the
    // file's own name.
    void add(const QString& path, const QString& member) {
        members_ << archive::Source{path, member};
    }

    // Packs with default options; the target can be any path, usually one under UserFile.
    QString pack(const QString& target) {
        ScriptedPrompter quiet;
        EXPECT_TRUE(archive::pack(members_, target, archive::PackOptions{}, quiet));
        return target;
    }

  private:
    // Held by reference, so the TempProgramFolder must outlive this object.
    const test::TempProgramFolder& program_;
    QString dir_;
    QList<archive::Source> members_;
};

// A detail row given by field name, with a fixed BH and the category 谷类; nutrient fields are left
// for the caller to add.
store::Values detailValues(const QString& name, const QString& meal, const QString& link,
                           double amount) {
    return {{QStringLiteral("BH"), QStringLiteral("01-2-201")},
            {QStringLiteral("Name"), name},
            {QStringLiteral("用量"), amount},
            {QStringLiteral("类别"), QStringLiteral("谷类")},
            {QStringLiteral("餐别"), meal},
            {QStringLiteral("关联"), link}};
}

// ---- one day ----------------------------------------------------------------------------------

// Saving a day asks for a name, writes the three members, orders the day by meal and names it
// after the file; after "新建（清空）" opening the file gives the same rows, in the same order,
// and the same totals.
TEST_F(DocumentsTest, SaveDayThenOpenGivesTheSameRowsAndTotals) {
    // Default options, so day save mode and the UserFile folder.
    startWith();
    fillDay();
    const QString file = userFile(QStringLiteral("周日.Uca"));
    // Queues the answer to the next file dialog.
    prompter.expectFile(file);
    // Saves workspace 0, the current one.
    const record::DocumentOutcome saved = docs().saveDay(0, prompter);
    ASSERT_TRUE(saved.done);
    EXPECT_EQ(saved.kind, DocumentKind::Day);
    EXPECT_EQ(saved.showWorkspace, 0);
    EXPECT_TRUE(saved.endSummary);

    // Exactly one dialog: the save asked for a name once and nothing else opened a dialog.
    ASSERT_EQ(prompter.fileRequests().size(), 1);
    const base::Prompter::FileRequest& asked = prompter.fileRequests().at(0);
    EXPECT_EQ(asked.caption, QStringLiteral("保存当日数据"));
    EXPECT_EQ(asked.filter, QStringLiteral("数据文件(*.Uca)"));
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("Uca"));
    EXPECT_EQ(asked.folder, program.path("UserFile"));

    // Members are stored under a lower-case name with a temp_ folder prefix, in the order dishes,
    // details, settings.
    EXPECT_EQ(memberNames(file),
              (QStringList{"temp_\\nuca_m.dat", "temp_\\nuca_s.dat", "temp_\\nuca.ini"}));
    // The day was entered dinner, breakfast, lunch; after the save the dishes are in meal order
    // and the foods follow their dishes.
    EXPECT_EQ(dishNames(ws().allDishRows()), (QStringList{"馒头早", "红烧肉", "米饭晚"}));
    EXPECT_EQ(names(ws().allFoodRows()),
              (QStringList{"馒头", "牛奶", "猪肉（瘦）", "胡萝卜", "米饭（蒸）", "菠菜"}));
    // The document name is stored without its extension.
    EXPECT_EQ(ws().documentName(0), userFile(QStringLiteral("周日")));
    // Both flags are cleared, so the next plain save writes to this file without asking.
    EXPECT_EQ(options().changeFlag(0), 0);
    EXPECT_EQ(options().askFlag(0), 0);
    EXPECT_EQ(options().documentFolder(), program.path("UserFile"));
    EXPECT_EQ(docs().recentDocuments(), QStringList{file});
    EXPECT_TRUE(tempFolders().isEmpty());

    // Snapshots of the tables and totals taken before clearing, compared after the reopen.
    const QList<QVariantList> rows = tableRows(working(0, "_s.dat"));
    const QList<QVariantList> dishes = tableRows(working(0, "_M.dat"));
    const nutrition::Totals before = totals();
    ASSERT_EQ(before.summedRows, 6);

    // The change flag is 0 after the save, so no save question is queued and none is expected.
    const record::DocumentOutcome cleared = docs().newRecord(prompter);
    ASSERT_TRUE(cleared.cleared);
    EXPECT_TRUE(ws().allFoodRows().isEmpty());
    EXPECT_TRUE(ws().documentName(0).isEmpty());
    // After a clear the ask flag is 1, so the next save asks for a name again.
    EXPECT_EQ(options().askFlag(0), 1);
    // Clearing also removes the workspace's settings file.
    EXPECT_FALSE(QFileInfo::exists(working(0, ".ini")));

    // Opening by path shows no dialog, so none is queued.
    const record::DocumentOutcome opened = docs().load(file, LoadMode::Open, prompter);
    ASSERT_TRUE(opened.done);
    EXPECT_TRUE(opened.checkFoods);
    EXPECT_EQ(tableRows(working(0, "_s.dat")), rows);
    EXPECT_EQ(tableRows(working(0, "_M.dat")), dishes);
    const nutrition::Totals after = totals();
    EXPECT_EQ(after.values, before.values);
    EXPECT_EQ(after.amount, before.amount);
    EXPECT_EQ(after.summedRows, before.summedRows);
    // The weight attribute comes back from the settings member of the document.
    EXPECT_EQ(ws().settings(0).weightAttribute(), QStringLiteral("净重"));
    EXPECT_TRUE(tempFolders().isEmpty());
}

// Ask flag 0 and an existing document: "保存" writes without a dialog and reads the day back. The
// document is found whatever the case of its name, and a name typed in another case writes the
// same file.
TEST_F(DocumentsTest, KnownDocumentIsSavedSilentlyInWhateverCaseItHas) {
    // Default options: day save mode with ask flag 1 for workspace 0, so the first save asks.
    startWith();
    fillDay();
    const QString file = userFile(QStringLiteral("周二.Uca"));
    // A name typed without extension gets .Uca added, which the next line checks on disk.
    prompter.expectFile(userFile(QStringLiteral("周二")));  // typed without extension
    ASSERT_TRUE(docs().saveCurrent(prompter).done);
    ASSERT_TRUE(QFileInfo::exists(file));

    addDish(record::kSnack, QStringLiteral("加餐奶"));
    addFood(QStringLiteral("牛奶"), QStringLiteral("200"));
    // Adding a food after the save marks the day changed again.
    EXPECT_EQ(options().changeFlag(0), 1);
    // Set so the check below shows that a day save also clears the week's changed mark.
    options().setWeekChanged(true);
    // No file answer is queued: with ask flag 0 and a known document the save must not open a
    // dialog.
    const record::DocumentOutcome silent = docs().saveCurrent(prompter);  // no dialog expected
    ASSERT_TRUE(silent.done);
    EXPECT_EQ(silent.path, file);
    EXPECT_EQ(options().changeFlag(0), 0);
    EXPECT_FALSE(options().weekChanged());

    // The file has the snack now: read it into 周三.
    switchTo(3);
    ASSERT_TRUE(docs().load(file, LoadMode::Open, prompter).done);
    EXPECT_EQ(dishNames(ws().allDishRows()), (QStringList{"馒头早", "红烧肉", "米饭晚", "加餐奶"}));

    // A dialog answered with the name in other letters' case writes the file that is there.
    QFile::rename(file, userFile(QStringLiteral("周二.UCA")));
    switchTo(0);
    // Forcing the ask flag to 1 makes the next save open a dialog.
    options().setAskFlag(0, 1);
    // The answer is in lower case; the listing below shows that the existing 周二.UCA was written
    // and no second file was made.
    prompter.expectFile(userFile(QStringLiteral("周二.uca")));
    ASSERT_TRUE(docs().saveCurrent(prompter).done);
    EXPECT_EQ(QDir(program.path("UserFile")).entryList(QDir::Files), QStringList{"周二.UCA"});
    // And the silent target of a document named without its case is found as well.
    EXPECT_EQ(docs().documentFile(userFile(QStringLiteral("周二"))),
              userFile(QStringLiteral("周二.UCA")));
    // A name with some other extension is not taken as the document: .Uca is added after it.
    EXPECT_EQ(docs().documentFile(userFile(QStringLiteral("新.txt"))),
              userFile(QStringLiteral("新.txt.Uca")));
}

// Plain open empties the day first; open with append adds the document's rows, marks the day
// changed and keeps its document name and settings; a document of other units is not added.
TEST_F(DocumentsTest, OpenReplacesAndAppendAddsToTheDay) {
    startWith();
    fillDay();
    const QString file = userFile(QStringLiteral("一日.Uca"));
    prompter.expectFile(file);
    // The saved day is the source for every open below.
    ASSERT_TRUE(docs().saveDay(0, prompter).done);

    switchTo(3);
    setSettings();
    addDish(record::kLunch, QStringLiteral("面"));
    addFood(QStringLiteral("面条（煮）"), QStringLiteral("200"));
    // Workspace 3 is marked changed so the check below shows that opening clears the mark.
    options().setChangeFlag(3, 1);

    prompter.expectFile(file);
    // The file comes from the dialog answer queued above; the caption is checked a few lines down.
    ASSERT_TRUE(docs().open(false, prompter).done);
    EXPECT_EQ(ws().current(), 3);
    // The 面 dish is gone: plain open replaced the day with the document's dishes.
    EXPECT_EQ(dishNames(ws().allDishRows()), (QStringList{"馒头早", "红烧肉", "米饭晚"}));
    // Plain open names the workspace after the document, without its extension.
    EXPECT_EQ(ws().documentName(3), userFile(QStringLiteral("一日")));
    EXPECT_EQ(options().changeFlag(3), 0);
    EXPECT_EQ(prompter.fileRequests().last().caption, QStringLiteral("打开数据文件"));

    switchTo(4);
    setSettings();
    addDish(record::kLunch, QStringLiteral("面"));
    addFood(QStringLiteral("面条（煮）"), QStringLiteral("200"));
    // Cleared first, so the check below shows that append sets the change flag.
    options().setChangeFlag(4, 0);
    ASSERT_TRUE(docs().load(file, LoadMode::Append, prompter).done);
    // The day's own dish stays first and the document's dishes follow it in document order.
    EXPECT_EQ(dishNames(ws().allDishRows()), (QStringList{"面", "馒头早", "红烧肉", "米饭晚"}));
    // The day's one food plus the document's six.
    EXPECT_EQ(names(ws().allFoodRows()).size(), 7);
    EXPECT_EQ(options().changeFlag(4), 1);
    // Append leaves the document name as it was, here empty.
    EXPECT_TRUE(ws().documentName(4).isEmpty());

    // 周五 counts in kJ: the document's kcal values cannot join its rows.
    switchTo(5);
    setSettings(0, 1);
    addDish(record::kLunch, QStringLiteral("面"));
    addFood(QStringLiteral("面条（煮）"), QStringLiteral("200"));
    // Snapshot taken after the day is filled, so the refused append must change nothing from here.
    const State before = state();
    prompter.expectTell(QStringLiteral("能量单位不统一，不能追加到当前工作区。"));
    // Append is refused before anything is written, which the snapshot comparison confirms.
    EXPECT_FALSE(docs().load(file, LoadMode::Append, prompter).done);
    EXPECT_EQ(state(), before);

    // A name chosen that does not exist.
    prompter.expectFile(userFile(QStringLiteral("没有.Uca")))
        .expectTell(QStringLiteral("文件不存在！请正确选择文件名后再打开。"));
    // The open fails after the dialog, and the state must still equal the snapshot.
    EXPECT_FALSE(docs().open(false, prompter).done);
    EXPECT_EQ(state(), before);
}

// Only the selected meal goes into a meal document; the day keeps its flags and document.
TEST_F(DocumentsTest, MealDocumentHoldsOneMeal) {
    startWith();
    fillDay();
    // With lunch selected, the meal save takes only lunch's dish and foods.
    ASSERT_TRUE(ws().selectMeal(record::kLunch));
    // The meal save caption follows the selected meal.
    EXPECT_EQ(docs().fileMenuState().saveMeal, QStringLiteral("保存午餐数据"));
    const QString file = userFile(QStringLiteral("午餐.Uca"));
    prompter.expectFile(file);
    const State before = state();
    ASSERT_TRUE(docs().saveMeal(prompter).done);
    EXPECT_EQ(prompter.fileRequests().last().caption, QStringLiteral("午餐数据另存为..."));
    // A meal save leaves the day's change and ask flags as they were.
    EXPECT_EQ(state().flags, before.flags);
    // The day is not named after the meal document.
    EXPECT_TRUE(ws().documentName(0).isEmpty());

    switchTo(2);
    // Opening the meal document into workspace 2 gives just lunch's dish and its two foods.
    ASSERT_TRUE(docs().load(file, LoadMode::Open, prompter).done);
    EXPECT_EQ(dishNames(ws().allDishRows()), QStringList{"红烧肉"});
    EXPECT_EQ(names(ws().allFoodRows()), (QStringList{"猪肉（瘦）", "胡萝卜"}));
}

// ---- week and summary --------------------------------------------------------------------------

// Week save mode: "保存" packs the files of the workspaces; opening the week over days with
// dishes asks first, and No leaves everything as it was.
TEST_F(DocumentsTest, WeekSaveAndOpenWithTheOverwriteQuestion) {
    startWith();
    // In week save mode "保存" saves the week rather than the current day.
    options().setSaveMode(settings::SaveMode::Week);
    switchTo(1);
    fillDay();
    switchTo(3);
    // Day 3 uses the other energy unit, so reopening the week must bring back each day's own
    // settings.
    setSettings(0, 1);
    addDish(record::kLunch, QStringLiteral("面"));
    addFood(QStringLiteral("面条（煮）"), QStringLiteral("200"));

    const QString file = userFile(QStringLiteral("一周.Uca"));
    prompter.expectFile(file);
    // The week save asks for a name once.
    const record::DocumentOutcome saved = docs().saveCurrent(prompter);
    ASSERT_TRUE(saved.done);
    EXPECT_TRUE(saved.weekTitle);
    EXPECT_EQ(prompter.fileRequests().last().caption, QStringLiteral("保存一周计算数据"));
    // Workspaces with tables on disk (0, 1 and 3) give detail, dish and settings members; the
    // others give only settings, and workspace 7 is not packed.
    EXPECT_EQ(memberNames(file),
              (QStringList{"working\\nuca0_s.dat", "working\\nuca0_m.dat", "working\\nuca0.ini",
                           "working\\nuca1_s.dat", "working\\nuca1_m.dat", "working\\nuca1.ini",
                           "working\\nuca2.ini", "working\\nuca3_s.dat", "working\\nuca3_m.dat",
                           "working\\nuca3.ini", "working\\nuca4.ini", "working\\nuca5.ini",
                           "working\\nuca6.ini"}));
    // The week document name keeps its extension, while the day names below do not.
    EXPECT_EQ(ws().weekDocumentName(), file);
    EXPECT_EQ(ws().documentName(1), userFile(QStringLiteral("一周")));
    // Week save mode gave every day its settings: each is named after the week.
    for (int n = 0; n < 7; ++n) EXPECT_EQ(ws().documentName(n), userFile(QStringLiteral("一周")));
    EXPECT_TRUE(ws().documentName(7).isEmpty());
    // The week's change and ask flags are cleared, so a later week save is silent.
    EXPECT_EQ(options().changeFlag(Options::kWeek), 0);
    EXPECT_EQ(options().askFlag(Options::kWeek), 0);

    // Day tables saved in the week, used to check the reopen.
    const QList<QVariantList> day1 = tableRows(working(1, "_s.dat"));
    const QList<QVariantList> day3 = tableRows(working(3, "_s.dat"));
    switchTo(1);
    addDish(record::kSnack, QStringLiteral("加餐奶"));
    addFood(QStringLiteral("牛奶"), QStringLiteral("200"));
    // A change to any day marks the week changed, which makes the open below ask first.
    EXPECT_EQ(options().changeFlag(Options::kWeek), 1);

    const State before = state();
    // Answering No cancels the whole open, and every workspace stays as it was.
    prompter.expectAsk(kOverwrite, base::Prompter::No);
    const record::DocumentOutcome refused = docs().load(file, LoadMode::Open, prompter);
    EXPECT_TRUE(refused.cancelled);
    EXPECT_EQ(state(), before);

    // Answering Yes replaces the workspaces with the week's days.
    prompter.expectAsk(kOverwrite, base::Prompter::Yes);
    const record::DocumentOutcome opened = docs().load(file, LoadMode::Open, prompter);
    ASSERT_TRUE(opened.done);
    EXPECT_EQ(opened.kind, DocumentKind::Week);
    EXPECT_TRUE(opened.endSummary);
    // The workspace shown after opening is the one current before it, here 1.
    EXPECT_EQ(opened.showWorkspace, 1);
    EXPECT_EQ(tableRows(working(1, "_s.dat")), day1);
    EXPECT_EQ(tableRows(working(3, "_s.dat")), day3);
    // Day 3's energy unit comes back from its own settings member.
    EXPECT_EQ(ws().settings(3).read().energyUnit, 1);
    EXPECT_EQ(options().changeFlag(Options::kWeek), 0);
    // After a week is opened the week's ask flag is 1.
    EXPECT_EQ(options().askFlag(Options::kWeek), 1);
    EXPECT_EQ(ws().documentName(3), userFile(QStringLiteral("一周")));
    EXPECT_TRUE(tempFolders().isEmpty());

    // The same week with a value in 周三 that does not fit: 周一, written before it, stays too.
    switchTo(1);
    // The snack makes the week changed again, so the next load asks the overwrite question.
    addDish(record::kSnack, QStringLiteral("加餐奶"));
    addFood(QStringLiteral("牛奶"), QStringLiteral("200"));
    HandMadeDocument made(program);
    // The folder itself, so the restore below unpacks every member into it.
    const QString unpacked = made.file(QString());
    ASSERT_TRUE(archive::restore(file, unpacked, prompter));
    // Sets every meal in day 3 to 16 copies of one character, more than the 15 that the expected
    // message allows.
    rawSql(made.file(QStringLiteral("nuca3_s.dat")),
           QStringLiteral("UPDATE Detail SET 餐别 = '%1'").arg(QString(16, QChar(0x9910))));
    // Repacks each unpacked file under its original member name; the file name is the part after
    // the backslash.
    for (const QString& member : memberNames(file))
        made.add(made.file(member.mid(member.indexOf(QLatin1Char('\\')) + 1)), member);
    const QString broken = made.pack(userFile(QStringLiteral("坏一周.Uca")));
    // Snapshot with the unsaved snack in day 1; after the failed load, day 1 must still hold it
    // even though it comes before day 3 in the document.
    const State withSnack = state();
    prompter.expectAsk(kOverwrite, base::Prompter::Yes)
        .expectTell(QStringLiteral("数据文件“坏一周.Uca”中的数据有误，不能打开。\n"
                                   "“餐别”最多 30 个字节（15 个汉字）"));
    EXPECT_FALSE(docs().load(broken, LoadMode::Open, prompter).done);
    EXPECT_EQ(state(), withSnack);

    // 周三's dishes cannot be committed while another program reads them: the workspaces
    // committed before are put back.
    {
        store::Table reader;
        // Opens day 3's dish table outside Documents and holds a transaction on it.
        ASSERT_TRUE(reader.open(working(3, "_M.dat"), store::OpenMode::Scratch).ok());
        store::Transaction reading(reader);
        // The read inside the open transaction keeps the table in use, so the load's write of day
        // 3 fails.
        ASSERT_TRUE(reader.count().ok());
        // The message names the busy file as it is on disk, with its case.
        prompter.expectAsk(kOverwrite, base::Prompter::Yes)
            .expectTell(QStringLiteral("“Nuca3_M.dat”正在被使用"));
        EXPECT_FALSE(docs().load(file, LoadMode::Open, prompter).done);
    }
    // Compared after the block, once the reader's transaction and table are closed, so the
    // snapshot itself can read the file.
    EXPECT_EQ(state(), withSnack);
}

// A summary saved from workspace 7 is a summary document; opening it from a day tab brings the
// summary back into workspace 7.
TEST_F(DocumentsTest, SummaryDocumentOpensIntoWorkspaceSeven) {
    startWith();
    // Two days with one dish each, so the summary covers two days.
    for (int n : {1, 2}) {
        switchTo(n);
        setSettings();
        addDish(record::kLunch, QStringLiteral("饭"));
        addFood(QStringLiteral("米饭（蒸）"), QStringLiteral("150"));
    }
    prompter.expectAsk(QStringLiteral("2日汇总完毕"), base::Prompter::Yes);
    // makeSummary answers its own completion message and leaves workspace 7 current.
    ASSERT_TRUE(record::makeSummary(ws(), prompter).made());
    ASSERT_EQ(ws().current(), 7);

    const QString file = userFile(QStringLiteral("汇总.Uca"));
    // Even with ask flag 0 the summary save shows its dialog, so a file answer is queued.
    options().setAskFlag(7, 0);  // the summary asks all the same
    prompter.expectFile(file);
    const record::DocumentOutcome saved = docs().saveCurrent(prompter);
    ASSERT_TRUE(saved.done);
    EXPECT_EQ(saved.kind, DocumentKind::Summary);
    EXPECT_TRUE(saved.showSummaryTab);
    const QList<QVariantList> summaryRows = tableRows(working(7, "_s.dat"));
    // The two days are summed into a single row.
    ASSERT_EQ(summaryRows.size(), 1);

    switchTo(4);
    // Ending the summary empties workspace 7, checked on the next line.
    ASSERT_TRUE(record::endSummary(ws(), prompter));
    ASSERT_TRUE(tableRows(working(7, "_s.dat")).isEmpty());
    // Loaded while day 4 is current; a summary document still goes into workspace 7 and makes it
    // current.
    const record::DocumentOutcome opened = docs().load(file, LoadMode::Open, prompter);
    ASSERT_TRUE(opened.done);
    EXPECT_EQ(opened.kind, DocumentKind::Summary);
    EXPECT_TRUE(opened.showSummaryTab);
    EXPECT_FALSE(opened.endSummary);
    EXPECT_EQ(opened.showWorkspace, 7);
    EXPECT_EQ(ws().current(), 7);
    EXPECT_EQ(tableRows(working(7, "_s.dat")), summaryRows);
    // The number of days summed comes back from the document's settings.
    EXPECT_EQ(ws().settings(7).summaryDays(), 2);
    EXPECT_EQ(ws().documentName(7), userFile(QStringLiteral("汇总")));
    // The day tab that was current when opening is left empty.
    EXPECT_TRUE(tableRows(working(4, "_s.dat")).isEmpty());
}

// ---- older layouts -------------------------------------------------------------------------

TEST_F(DocumentsTest, DetailWithoutY28IsConverted) {
    // The document is built by hand in the detail27 layout, which has no Y28 field.
    startWith();
    HandMadeDocument made(program);
    // A dish table holding one breakfast dish whose link matches the detail row.
    made.add(made.table(QStringLiteral("Nuca_M.Dat"), store::layouts::master(),
                        {{{QStringLiteral("饭菜名称"), QStringLiteral("米饭")},
                          {QStringLiteral("餐别"), QStringLiteral("早餐")},
                          {QStringLiteral("关联"), QStringLiteral("早餐米饭")}}}),
             QStringLiteral("Temp_\\Nuca_M.Dat"));
    store::Values row = detailValues(QStringLiteral("米饭（蒸）"), QStringLiteral("早餐"),
                                     QStringLiteral("早餐米饭"), 150);
    // Nutrients 1 to 27 valued by their number, so each one's place after conversion can be
    // checked.
    for (int k = 1; k <= 27; ++k) row.append({record::fields::nutrient(k), double(k)});
    made.add(made.table(QStringLiteral("Nuca_S.Dat"), store::layouts::detail27(), {row}),
             QStringLiteral("Temp_\\Nuca_S.Dat"));
    // A minimal settings member; the loader still needs one to accept the document.
    made.add(made.text(QStringLiteral("Nuca.ini"), "[NucaOption]\r\nWorks=10\r\n"),
             QStringLiteral("Temp_\\Nuca.ini"));
    const QString file = made.pack(userFile(QStringLiteral("旧.Uca")));

    // Plain open of a document whose detail table is in the detail27 layout.
    ASSERT_TRUE(docs().load(file, LoadMode::Open, prompter).done);
    const QList<QVariantList> rows = tableRows(working(0, "_s.dat"));
    ASSERT_EQ(rows.size(), 1);
    const QVariantList& r = rows.at(0);
    // The converted row has 34 columns: BH, Name and amount at 0 to 2, nutrients 1 to 28 at 3 to
    // 30, then category, meal and link at 31 to 33.
    ASSERT_EQ(r.size(), 34);
    EXPECT_EQ(r.at(1).toString(), QStringLiteral("米饭（蒸）"));
    EXPECT_EQ(r.at(2).toDouble(), 150);
    // Nutrient k lands at column 2 + k, e.g. nutrient 27 at 29.
    for (int k = 1; k <= 27; ++k) EXPECT_EQ(r.at(2 + k).toDouble(), k) << k;
    EXPECT_FALSE(r.at(30).isValid());  // Y28
    EXPECT_EQ(r.at(31).toString(), QStringLiteral("谷类"));
    EXPECT_EQ(r.at(32).toString(), QStringLiteral("早餐"));
    EXPECT_EQ(r.at(33).toString(), QStringLiteral("早餐米饭"));
}

// A document's rows come into the workspace as they are, but for what a workspace does not keep:
// the empty rows older versions left (no food, or no meal) and the reserved fields of its
// dishes. Opened, they replace the day; added, they follow its rows.
TEST_F(DocumentsTest, EmptyRowsAndReservedFieldsStayOutOfTheDay) {
    // The document's dish row has reserved fields set and its detail table has empty rows, all of
    // which should be dropped.
    startWith();
    HandMadeDocument made(program);
    // The dish row sets Picture and Memo, which must not reach the workspace.
    made.add(made.table(QStringLiteral("Nuca_M.Dat"), store::layouts::master(),
                        {{{QStringLiteral("饭菜名称"), QStringLiteral("米饭")},
                          {QStringLiteral("餐别"), QStringLiteral("早餐")},
                          {QStringLiteral("用量"), 2.5},
                          {QStringLiteral("关联"), QStringLiteral("早餐米饭")},
                          {QStringLiteral("Picture"), QByteArray("png")},
                          {QStringLiteral("Memo"), QStringLiteral("备注")}}}),
             QStringLiteral("Temp_\\Nuca_M.Dat"));
    // A row with a null food name.
    store::Values noFood =
        detailValues(QString(), QStringLiteral("早餐"), QStringLiteral("早餐米饭"), 5);
    // Index 0 is BH, the first pair detailValues builds; it is set to an empty but non-null
    // string.
    noFood[0].second = QString(QLatin1String(""));  // BH empty, Name null
    made.add(
        made.table(QStringLiteral("Nuca_S.Dat"), store::layouts::detail(),
                   {detailValues(QStringLiteral("米饭（蒸）"), QStringLiteral("早餐"),
                                 QStringLiteral("早餐米饭"), 150),
                    noFood,
                    detailValues(QStringLiteral("馒头"), QString(), QStringLiteral("早餐米饭"), 50),
                    detailValues(QStringLiteral("牛奶"), QStringLiteral("早餐"),
                                 QStringLiteral("早餐米饭"), 200)}),
        QStringLiteral("Temp_\\Nuca_S.Dat"));
    made.add(made.text(QStringLiteral("Nuca.ini"), "[NucaOption]\r\nWorks=10\r\n"),
             QStringLiteral("Temp_\\Nuca.ini"));
    const QString file = made.pack(userFile(QStringLiteral("空行.Uca")));

    ASSERT_TRUE(docs().load(file, LoadMode::Open, prompter).done);
    // Only the two rows with both a food and a meal are kept.
    EXPECT_EQ(names(ws().allFoodRows()), (QStringList{"米饭（蒸）", "牛奶"}));
    const QList<QVariantList> dishes = tableRows(working(0, "_M.dat"));
    ASSERT_EQ(dishes.size(), 1);
    // The first four dish columns are kept as written.
    EXPECT_EQ(dishes.at(0).mid(0, 4), (QVariantList{QStringLiteral("米饭"), QStringLiteral("早餐"),
                                                    2.5, QStringLiteral("早餐米饭")}));
    // The last three dish columns, the reserved ones, are null.
    EXPECT_EQ(dishes.at(0).mid(4), (QVariantList{QVariant(), QVariant(), QVariant()}));

    // Appending the same document adds its two rows after the two already there, and a second dish
    // row.
    ASSERT_TRUE(docs().load(file, LoadMode::Append, prompter).done);
    EXPECT_EQ(names(ws().allFoodRows()), (QStringList{"米饭（蒸）", "牛奶", "米饭（蒸）", "牛奶"}));
    EXPECT_EQ(tableRows(working(0, "_M.dat")).size(), 2);
}

// The oldest layout: one detail table; the nutrients move to their columns, energy becomes a
// whole number (halves to even) and the dishes come from the links.
TEST_F(DocumentsTest, OldestLayoutIsConverted) {
    // The document has a single detail table with fields y2 to y23 and no dish table.
    startWith();
    HandMadeDocument made(program);
    QList<store::Values> old;
    // 123.5 and 122.5 both end in a half, so rounding to even gives 124 and 122.
    for (double energy : {123.5, 122.5}) {
        store::Values v = detailValues(QStringLiteral("米饭（蒸）"), QStringLiteral("午餐"),
                                       QStringLiteral("午餐米饭"), 150);
        // Each field yk is set to k so its place after conversion can be checked.
        for (int k = 2; k <= 23; ++k) v.append({QStringLiteral("y%1").arg(k), double(k)});
        // The six pairs from detailValues take indices 0 to 5, so index 6 is y2, the energy.
        v[6].second = energy;  // y2
        old << v;
    }
    // A second dish with no nutrient fields at all.
    old << detailValues(QStringLiteral("鸡蛋"), QStringLiteral("早餐"), QStringLiteral("早餐蛋"),
                        50);
    made.add(made.table(QStringLiteral("Nuca.Dat"), store::layouts::oldDetail(), old),
             QStringLiteral("Temp_\\Nuca.Dat"));
    made.add(made.text(QStringLiteral("Nuca.ini"), "[NucaOption]\r\nWorks=10\r\n"),
             QStringLiteral("Temp_\\Nuca.ini"));
    const QString file = made.pack(userFile(QStringLiteral("最旧.Uca")));

    ASSERT_TRUE(docs().load(file, LoadMode::Open, prompter).done);
    const QList<QVariantList> rows = tableRows(working(0, "_s.dat"));
    ASSERT_EQ(rows.size(), 3);
    // Nutrient k sits at column 2 + k in the converted row.
    auto y = [](const QVariantList& r, int k) { return r.at(2 + k); };
    EXPECT_EQ(y(rows.at(0), 2).toDouble(), 124);
    EXPECT_EQ(y(rows.at(1), 2).toDouble(), 122);
    const QVariantList& r = rows.at(0);
    // y3 to y10 keep their column numbers.
    for (int k = 3; k <= 10; ++k) EXPECT_EQ(y(r, k).toDouble(), k) << k;
    // y11 to y23 move three columns on: y11 lands at nutrient 14 and y23 at nutrient 26.
    for (int k = 11; k <= 23; ++k) EXPECT_EQ(y(r, k + 3).toDouble(), k) << k;
    // Columns for nutrients 1, 11 to 13, 27 and 28 have no source in this layout and stay null.
    for (int k : {1, 11, 12, 13, 27, 28}) EXPECT_FALSE(y(r, k).isValid()) << k;
    EXPECT_EQ(r.at(31).toString(), QStringLiteral("谷类"));
    EXPECT_EQ(r.at(33).toString(), QStringLiteral("午餐米饭"));
    // Dishes are made from the links with the meal prefix taken off, so 午餐米饭 gives 米饭; the two
    // rice rows share a link and give one dish, with no amount.
    EXPECT_EQ(tableRows(working(0, "_M.dat")),
              (QList<QVariantList>{
                  {"米饭", "午餐", QVariant(), "午餐米饭", QVariant(), QVariant(), QVariant()},
                  {"蛋", "早餐", QVariant(), "早餐蛋", QVariant(), QVariant(), QVariant()}}));
}

// ---- documents that cannot be read -------------------------------------------------------------

// Each leaves the record as it was, with its message.
TEST_F(DocumentsTest, DocumentsThatCannotBeReadChangeNothing) {
    startWith();
    // A good document saved from workspace 0 supplies the bytes for the damaged variants below.
    fillDay();
    const QString good = userFile(QStringLiteral("好.Uca"));
    prompter.expectFile(good);
    ASSERT_TRUE(docs().saveDay(0, prompter).done);
    // Workspace 2 is current and holds a dish, so each case checks both that it stays current and
    // that its tables are kept.
    switchTo(2);
    setSettings();
    addDish(record::kLunch, QStringLiteral("面"));
    addFood(QStringLiteral("面条（煮）"), QStringLiteral("200"));

    const QByteArray bytes = program.readFile(QStringLiteral("UserFile/好.Uca"));
    // Large enough that cutting it in half leaves a truncated archive and not an empty file.
    ASSERT_GT(bytes.size(), 100);
    // A current document with its detail table replaced by `detail` (made in `dir`).
    auto withDetail = [this](const QString& name,
                             const std::function<QString(HandMadeDocument&)>& detail,
                             bool withMaster = true) {
        HandMadeDocument made(program);
        if (withMaster) {
            made.add(made.table(QStringLiteral("Nuca_M.Dat"), store::layouts::master(), {}),
                     QStringLiteral("Temp_\\Nuca_M.Dat"));
        }
        made.add(detail(made), QStringLiteral("Temp_\\Nuca_S.Dat"));
        made.add(made.text(QStringLiteral("Nuca.ini"), "[NucaOption]\r\nWorks=10\r\n"),
                 QStringLiteral("Temp_\\Nuca.ini"));
        return made.pack(userFile(name));
    };
    // A valid one-row detail table, changed by some of the cases below.
    auto detailTable = [](HandMadeDocument& made) {
        return made.table(QStringLiteral("Nuca_S.Dat"), store::layouts::detail(),
                          {detailValues(QStringLiteral("米饭"), QStringLiteral("早餐"),
                                        QStringLiteral("早餐米饭"), 1)});
    };
    // The %1 is filled with each case's document name.
    const QString wrongLayoutPrefix =
        QStringLiteral("数据文件“%1”中的数据表不符合要求，不能打开。\n“nuca_s.dat”的表结构不对：");

    struct Case {
        const char* what;
        std::function<QString()> make;
        // Expected in the listed order; some failures show two messages.
        QStringList messages;
    };
    const QList<Case> cases = {
        {"missing",
         [this] { return userFile(QStringLiteral("没有.Uca")); },
         {QStringLiteral("此文件不存在")}},
        {"truncated",
         [&] {
             // The first half of the good document's bytes.
             return program.writeFile(QStringLiteral("UserFile/短.Uca"),
                                      bytes.left(bytes.size() / 2));
         },
         {QStringLiteral("压缩文件不完整，无法读取"),
          QStringLiteral("无效的数据文件！ Error: 0102")}},
        {"foreign",
         [&] {
             // Plain text under the document extension.
             return program.writeFile(QStringLiteral("UserFile/文本.Uca"),
                                      QByteArray("just some text, no archive at all\n"));
         },
         {QStringLiteral("压缩文件格式无效"), QStringLiteral("无效的数据文件！ Error: 0102")}},
        {"renamed archive without settings",
         [&] {
             // A valid archive that has no settings member.
             HandMadeDocument made(program);
             made.add(made.text(QStringLiteral("foods.txt"), "菜"), QStringLiteral("foods.txt"));
             return made.pack(userFile(QStringLiteral("改名.Uca")));
         },
         {QStringLiteral("此文件已损坏,不能打开.（Error: 0101）")}},
        {"no dish table",
         [&] { return withDetail(QStringLiteral("无主表.Uca"), detailTable, false); },
         {QStringLiteral("文件打开错误(该文件可能不存在或损坏) Error: 02101")}},
        {"table of an older engine",
         [&] {
             // A file that is not a table, judged by its content to come from another engine.
             return withDetail(QStringLiteral("老.Uca"), [](HandMadeDocument& made) {
                 return made.text(QStringLiteral("Nuca_S.Dat"),
                                  QByteArray(2048, '\x03').append("DBISAM"));
             });
         },
         {QStringLiteral("“老.Uca”是旧版本软件格式的数据文件，本程序不能读取。")}},
        {"damaged table of the oldest layout",
         [&] {
             HandMadeDocument made(program);
             // The SQLite file header followed by filler, 4096 bytes in all, so the file is taken
             // as an SQLite table whose content cannot be read.
             made.add(made.text(QStringLiteral("Nuca.Dat"),
                                QByteArray("SQLite format 3\0", 16).append(QByteArray(4080, 'x'))),
                      QStringLiteral("Temp_\\Nuca.Dat"));
             made.add(made.text(QStringLiteral("Nuca.ini"), "[NucaOption]\r\nWorks=10\r\n"),
                      QStringLiteral("Temp_\\Nuca.ini"));
             return made.pack(userFile(QStringLiteral("坏旧.Uca")));
         },
         {QStringLiteral("文件错误，请重新运行软件！ Error: 00101")}},
        {"oldest layout with a damaged dish table",
         [&] {
             HandMadeDocument made(program);
             made.add(made.table(QStringLiteral("Nuca.Dat"), store::layouts::oldDetail(),
                                 {detailValues(QStringLiteral("鸡蛋"), QStringLiteral("早餐"),
                                               QStringLiteral("早餐蛋"), 50)}),
                      QStringLiteral("Temp_\\Nuca.Dat"));
             // The oldest layout's detail table is valid here; only the dish table next to it is
             // damaged, which gives its own error code.
             made.add(made.text(QStringLiteral("Nuca_M.Dat"),
                                QByteArray("SQLite format 3\0", 16).append(QByteArray(4080, 'x'))),
                      QStringLiteral("Temp_\\Nuca_M.Dat"));
             made.add(made.text(QStringLiteral("Nuca.ini"), "[NucaOption]\r\nWorks=10\r\n"),
                      QStringLiteral("Temp_\\Nuca.ini"));
             return made.pack(userFile(QStringLiteral("坏旧主表.Uca")));
         },
         {QStringLiteral("文件错误，请重新运行软件！ Error: 0103")}},
        {"week of the oldest layout with a damaged table",
         [&] {
             HandMadeDocument made(program);
             // The Working prefix makes this a week document; its day 2 table in the oldest layout
             // is damaged.
             made.add(made.text(QStringLiteral("Nuca2.Dat"),
                                QByteArray("SQLite format 3\0", 16).append(QByteArray(4080, 'x'))),
                      QStringLiteral("Working\\Nuca2.Dat"));
             made.add(made.text(QStringLiteral("Nuca2.ini"), "[NucaOption]\r\nWorks=10\r\n"),
                      QStringLiteral("Working\\Nuca2.ini"));
             return made.pack(userFile(QStringLiteral("坏旧周.Uca")));
         },
         {QStringLiteral("文件错误，请重新运行软件！ Error: 00103")}},
        {"week of the oldest layout with a damaged dish table",
         [&] {
             HandMadeDocument made(program);
             made.add(made.table(QStringLiteral("Nuca2.Dat"), store::layouts::oldDetail(),
                                 {detailValues(QStringLiteral("鸡蛋"), QStringLiteral("早餐"),
                                               QStringLiteral("早餐蛋"), 50)}),
                      QStringLiteral("Working\\Nuca2.Dat"));
             // Day 2's detail table is valid and its dish table is damaged, again with its own
             // code.
             made.add(made.text(QStringLiteral("Nuca2_M.Dat"),
                                QByteArray("SQLite format 3\0", 16).append(QByteArray(4080, 'x'))),
                      QStringLiteral("Working\\Nuca2_M.Dat"));
             made.add(made.text(QStringLiteral("Nuca2.ini"), "[NucaOption]\r\nWorks=10\r\n"),
                      QStringLiteral("Working\\Nuca2.ini"));
             return made.pack(userFile(QStringLiteral("坏旧周主表.Uca")));
         },
         {QStringLiteral("文件错误，请重新运行软件！ Error: 00104")}},
        {"trigger",
         [&] {
             return withDetail(QStringLiteral("触发器.Uca"), [&](HandMadeDocument& made) {
                 // The table is valid apart from the trigger added after it was written.
                 const QString path = detailTable(made);
                 rawSql(path, QStringLiteral("CREATE TRIGGER t AFTER INSERT ON Detail BEGIN "
                                             "DELETE FROM Detail; END"));
                 return path;
             });
         },
         {wrongLayoutPrefix.arg(QStringLiteral("触发器.Uca")) + QStringLiteral("含有触发器“t”")}},
        {"view",
         [&] {
             return withDetail(QStringLiteral("视图.Uca"), [&](HandMadeDocument& made) {
                 const QString path = detailTable(made);
                 // A view added beside the table is rejected the same way as a trigger.
                 rawSql(path, QStringLiteral("CREATE VIEW v AS SELECT * FROM Detail"));
                 return path;
             });
         },
         {wrongLayoutPrefix.arg(QStringLiteral("视图.Uca")) + QStringLiteral("含有视图“v”")}},
        {"value too wide for its field",
         [&] {
             return withDetail(QStringLiteral("长.Uca"), [&](HandMadeDocument& made) {
                 const QString path =
                     made.table(QStringLiteral("Nuca_S.Dat"), store::layouts::detail(),
                                {detailValues(QStringLiteral("米饭"), QStringLiteral("早餐"),
                                              QStringLiteral("早餐米饭"), 1),
                                 detailValues(QStringLiteral("面条"), QStringLiteral("早餐"),
                                              QStringLiteral("早餐米饭"), 1)});
                 // Row 2's Name becomes 15 copies of one character, over the 14 that the expected
                 // message allows.
                 rawSql(path, QStringLiteral("UPDATE Detail SET Name = '%1' WHERE rowid = 2")
                                  .arg(QString(15, QChar(0x7C73))));
                 return path;
             });
         },
         {QStringLiteral(
             "数据文件“长.Uca”中的数据有误，不能打开。\n“Name”最多 28 个字节（14 个汉字）")}},
        {"missing fields",
         [&] {
             return withDetail(QStringLiteral("缺字段.Uca"), [](HandMadeDocument& made) {
                 // Drops the eighth field of the detail layout; the message does not name which
                 // field is missing.
                 QList<store::Field> fields = store::layouts::detail().fields();
                 fields.removeAt(7);
                 return made.table(QStringLiteral("Nuca_S.Dat"),
                                   store::Layout(QStringLiteral("Detail"), fields), {});
             });
         },
         {wrongLayoutPrefix.arg(QStringLiteral("缺字段.Uca")) + QStringLiteral("没有所需的字段")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The document is built before the snapshot; building writes only under made and UserFile,
        // which State does not cover.
        const QString file = c.make();
        const State before = state();
        for (const QString& m : c.messages) prompter.expectTell(m);
        // Loaded by path, so no dialog is queued for any case.
        const record::DocumentOutcome r = docs().load(file, LoadMode::Open, prompter);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(state(), before);
        // A failed load never changes the current workspace.
        EXPECT_EQ(ws().current(), 2);
        // No unpacked folder is left behind, whichever step failed.
        EXPECT_TRUE(tempFolders().isEmpty());
    }
}

// A save that cannot be written leaves the day, its flags and its document as they were.
TEST_F(DocumentsTest, FailedSaveChangesNothing) {
    startWith();
    fillDay();
    // A folder the owner can read and enter but not write.
    const QString locked = program.path(QStringLiteral("locked"));
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool lockedWritable = false;
    {
        QFile probe(locked + QStringLiteral("/probe"));
        // Some users, such as root on POSIX systems, can write regardless of permissions; then the
        // first case cannot fail and is skipped.
        lockedWritable = probe.open(QIODevice::WriteOnly);
        if (lockedWritable)
            probe.remove();
    }
    // A regular file, used below as if it were a folder.
    const QString notAFolder = program.writeFile(QStringLiteral("file"), "x");

    struct Case {
        const char* what;
        QString target;
        bool skip;
    };
    const QList<Case> cases = {
        {"read-only folder", locked + QStringLiteral("/周一.Uca"), lockedWritable},
        {"folder is a file", notAFolder + QStringLiteral("/周一.Uca"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.skip)
            continue;  // this user writes into read-only folders
        const State before = state();
        // Both cases give the same message.
        prompter.expectFile(c.target).expectTell(QStringLiteral("无法写入压缩文件"));
        const record::DocumentOutcome r = docs().saveDay(0, prompter);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(state(), before);
        // The dishes stay in the order they were entered: a failed save does not sort the day by
        // meal.
        EXPECT_EQ(dishNames(ws().allDishRows()), (QStringList{"米饭晚", "馒头早", "红烧肉"}));
        // No partial document is left at the target.
        EXPECT_FALSE(QFileInfo::exists(c.target));
    }
    // Write permission is restored so the temporary program folder can be removed.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Label mode: .Ybq documents; a document of several days is refused.
TEST_F(DocumentsTest, LabelModeRefusesAWeek) {
    // These options put the session in label mode, which the next line checks.
    startWith(QStringLiteral("[参考摄入量方式]\r\nInt=3\r\n"));
    ASSERT_TRUE(session->labelMode());
    // Label mode uses .Ybq for its documents and file filter.
    EXPECT_EQ(docs().extension(), QStringLiteral(".Ybq"));
    EXPECT_EQ(docs().fileFilter(), QStringLiteral("数据文件(*.Ybq)"));
    EXPECT_TRUE(docs().fileMenuState().labelMode);

    HandMadeDocument made(program);
    // A document packed under Working member names is taken as a document of several days.
    made.add(made.table(QStringLiteral("Nuca1_M.dat"), store::layouts::master(), {}),
             QStringLiteral("Working\\Nuca1_M.dat"));
    made.add(made.table(QStringLiteral("Nuca1_s.dat"), store::layouts::detail(), {}),
             QStringLiteral("Working\\Nuca1_s.dat"));
    made.add(made.text(QStringLiteral("Nuca1.ini"), "[NucaOption]\r\nWorks=10\r\n"),
             QStringLiteral("Working\\Nuca1.ini"));
    // Loaded by path without a dialog, which label mode refuses.
    const QString file = made.pack(userFile(QStringLiteral("一周.Ybq")));
    const State before = state();
    prompter.expectTell(
        QStringLiteral("这是一个包含多日的营养计算文件，不能在营养标签功能下打开。"));
    EXPECT_FALSE(docs().load(file, LoadMode::Open, prompter).done);
    EXPECT_EQ(state(), before);

    // A product is saved as .Ybq and read back.
    setSettings();
    addDish(record::kWholeDay, QStringLiteral("饼干"));
    addFood(QStringLiteral("小麦粉（标准粉）"), QStringLiteral("100"));
    // A name typed without extension gets .Ybq added.
    prompter.expectFile(userFile(QStringLiteral("饼干")));
    const record::DocumentOutcome saved = docs().saveCurrent(prompter);
    ASSERT_TRUE(saved.done);
    EXPECT_EQ(saved.path, userFile(QStringLiteral("饼干.Ybq")));
    // Label documents use yybq member names under the temp_ prefix.
    EXPECT_EQ(memberNames(saved.path),
              (QStringList{"temp_\\yybq_m.dat", "temp_\\yybq_s.dat", "temp_\\yybq.ini"}));
    EXPECT_EQ(names(ws().allFoodRows()), QStringList{"小麦粉（标准粉）"});
}

// ---- menu, new, folder ------------------------------------------------------------------------

TEST_F(DocumentsTest, FileMenuCaptionsFollowSaveModeTabAndMeal) {
    startWith();
    // Captions at start: day save mode, with breakfast as the selected meal.
    record::FileMenuState s = docs().fileMenuState();
    EXPECT_EQ(s.save, QStringLiteral("保存(当日)"));
    EXPECT_EQ(s.saveOther, QStringLiteral("保存一周数据"));
    EXPECT_EQ(s.saveAs, QStringLiteral("当日数据另存为..."));
    EXPECT_EQ(s.saveMeal, QStringLiteral("保存早餐数据"));
    // Nothing is enabled while the day has no dish.
    EXPECT_FALSE(s.saveEnabled);  // no dish yet
    EXPECT_FALSE(s.saveMealEnabled);

    setSettings();
    addDish(record::kLunch, QStringLiteral("面"));
    // With the whole day selected there is no single meal to save, so the meal save is disabled.
    ws().selectMeal(record::kWholeDay);
    s = docs().fileMenuState();
    EXPECT_TRUE(s.saveEnabled);
    EXPECT_FALSE(s.saveMealEnabled);
    EXPECT_EQ(s.saveMeal, QStringLiteral("保存三餐记录"));
    // The ingredient list counts foods: a dish without foods is nothing to save.
    ws().setWorkingMode(record::WorkingMode::IngredientList);
    EXPECT_FALSE(docs().fileMenuState().saveEnabled);
    ws().setWorkingMode(record::WorkingMode::Dish);

    // Week save mode swaps the main save and the other save.
    options().setSaveMode(settings::SaveMode::Week);
    s = docs().fileMenuState();
    EXPECT_EQ(s.save, QStringLiteral("保存(一周)"));
    EXPECT_EQ(s.saveOther, QStringLiteral("保存当日数据"));
    EXPECT_EQ(s.saveAs, QStringLiteral("一周数据另存为..."));
    // Opening workspace 7 makes the other save the summary save, which is enabled even here.
    ASSERT_TRUE(ws().openWorkspace(7, prompter));
    s = docs().fileMenuState();
    EXPECT_EQ(s.saveOther, QStringLiteral("保存汇总数据"));
    EXPECT_TRUE(s.saveEnabled);
    options().setSaveMode(settings::SaveMode::Day);
    // In day save mode, with workspace 7 current, the main save is the summary save.
    EXPECT_EQ(docs().fileMenuState().save, QStringLiteral("保存(汇总)"));
}

// "新建（清空）" with changed days offers to save each; a save cancelled keeps everything.
TEST_F(DocumentsTest, NewAsksToSaveChangedDays) {
    startWith();
    fillDay();
    // Filling the day marked it changed, so the clear asks about saving it.
    ASSERT_EQ(options().changeFlag(0), 1);
    const State before = state();
    // Yes leads to the save dialog; std::nullopt answers it as cancelled, which cancels the whole
    // clear.
    prompter.expectAsk(QStringLiteral("数据已更改，是否保存？"), base::Prompter::Yes)
        .expectFile(std::nullopt);
    EXPECT_TRUE(docs().newRecord(prompter).cancelled);
    EXPECT_EQ(state(), before);
    // The first message shown carries this title.
    EXPECT_EQ(prompter.shown().at(0).title, QStringLiteral("操作提示"));

    // No skips the save and clears every workspace.
    prompter.expectAsk(QStringLiteral("数据已更改，是否保存？"), base::Prompter::No);
    const record::DocumentOutcome r = docs().newRecord(prompter);
    ASSERT_TRUE(r.cleared);
    EXPECT_EQ(r.showWorkspace, 0);
    // Only workspace 0's tables remain, emptied; the settings files and the other workspaces'
    // files are gone.
    EXPECT_EQ(QDir(program.path("Working")).entryList(QDir::Files),
              (QStringList{"Nuca0_M.dat", "Nuca0_s.dat"}));
    // Days, summary and week all end with change flag 0 and ask flag 1.
    for (int n : {0, 3, 7, Options::kWeek}) {
        EXPECT_EQ(options().changeFlag(n), 0);
        EXPECT_EQ(options().askFlag(n), 1);
    }
}

// Label mode saves its product as a day whatever the save mode chosen: a change marks the
// product changed, and "新建（清空）" asks about it.
TEST_F(DocumentsTest, LabelModeSavesTheDayInWeekSaveMode) {
    // SaveDefault=1 stores week save mode, yet label mode works in day save mode.
    startWith(QStringLiteral("[参考摄入量方式]\r\nInt=3\r\n[Option]\r\nSaveDefault=1\r\n"));
    ASSERT_TRUE(session->labelMode());
    EXPECT_EQ(options().saveMode(), settings::SaveMode::Day);
    EXPECT_EQ(options().storedSaveMode(), settings::SaveMode::Week);
    setSettings();
    addDish(record::kWholeDay, QStringLiteral("饼干"));
    addFood(QStringLiteral("小麦粉（标准粉）"), QStringLiteral("100"));
    EXPECT_EQ(options().changeFlag(0), 1);
    // The product change marks only the day; the week's changed mark is not set to 1.
    EXPECT_NE(options().changeFlag(Options::kWeek), 1);
    EXPECT_EQ(docs().fileMenuState().save, QStringLiteral("保存(当日)"));

    // The clear asks about the changed product, as it does for a day.
    prompter.expectAsk(QStringLiteral("数据已更改，是否保存？"), base::Prompter::No);
    EXPECT_TRUE(docs().newRecord(prompter).cleared);
}

TEST_F(DocumentsTest, ResetFolderAsksTwice) {
    startWith();
    // A custom folder set first, so the reset can be seen.
    options().setDocumentFolder(program.path("made"));
    const QString first = QStringLiteral(
        "此操作将还原文件路径为初始状态，这使得在打开或保存\n文件时，其路径会默认指向系统文件夹："
        "“\\UserFile”。\n\n点击[Yes]按钮继续，点击[No]放弃。");
    const QString second = QStringLiteral(
        "路径已还原，需重新运行软件才生效。\n\n立即重新运行软件吗？\n"
        "（点击[Yes]按钮立即重启软件，点击[No]不重启。）");
    // No at the first question cancels, and the folder is kept.
    prompter.expectAsk(first, base::Prompter::No);
    EXPECT_TRUE(docs().resetFolder(prompter).cancelled);
    EXPECT_EQ(options().documentFolder(), program.path("made"));

    // Yes then No: the folder goes back to UserFile and no restart is requested.
    prompter.expectAsk(first, base::Prompter::Yes).expectAsk(second, base::Prompter::No);
    record::DocumentOutcome r = docs().resetFolder(prompter);
    EXPECT_FALSE(r.restart);
    EXPECT_EQ(options().documentFolder(), program.path("UserFile"));
    EXPECT_FALSE(options().restartPending());

    // Yes twice: the outcome asks for a restart, and requestRestart then accepts it.
    prompter.expectAsk(first, base::Prompter::Yes).expectAsk(second, base::Prompter::Yes);
    r = docs().resetFolder(prompter);
    EXPECT_TRUE(r.restart);
    ASSERT_TRUE(docs().requestRestart());
    EXPECT_EQ(options().reset(), QStringLiteral("88"));
}

// Each filter keeps its label and gets a second pattern list in which every letter becomes a class
// of both cases; filters joined by ;; are handled one by one, so 全部 (*) gets (*) added as it has
// no letters.
TEST(DocumentFilters, MatchAnyCaseAndKeepTheirLabel) {
    EXPECT_EQ(base::caseInsensitiveFilter(QStringLiteral("数据文件(*.Uca)")),
              QStringLiteral("数据文件(*.Uca) (*.[Uu][Cc][Aa])"));
    EXPECT_EQ(base::caseInsensitiveFilter(QStringLiteral("表(*.dat *.Db);;全部 (*)")),
              QStringLiteral("表(*.dat *.Db) (*.[Dd][Aa][Tt] *.[Dd][Bb]);;全部 (*) (*)"));
}

}  // namespace
