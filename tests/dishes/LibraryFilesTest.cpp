#include "DishFixture.h"
#include "archive/ArchiveFormat.h"
#include "base/Gbk.h"
#include "dishes/DishValues.h"
#include "dishes/Messages.h"
#include "dishes/RichText.h"
#include "nutrition/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using dishes::Categories;
using dishes::Dish;
using dishes::FileOutcome;
using dishes::LibraryFiles;
using dishes::LibraryRows;
using dishes::TextField;
using test::DishTest;
using test::ScriptedPrompter;
namespace messages = dishes::messages;
namespace layouts = store::layouts;

// Opens a table read-only and returns its rows. If it cannot be opened, it records a non-fatal
// failure naming the path and returns an empty list, so the caller's size and content checks fail
// instead of crashing.
QList<store::Row> tableRows(const QString& path) {
    store::Table table;
    const store::Status s = table.open(path, store::OpenMode::ReadOnly);
    EXPECT_TRUE(s.ok()) << path.toStdString() << ": " << s.message().toStdString();
    if (!s)
        return {};
    return table.rows().value();
}

// Collects one text per row, in row order, from the named field.
QStringList texts(const QList<store::Row>& rows, const QString& field) {
    QStringList out;
    for (const store::Row& r : rows) out << r.text(field);
    return out;
}

// Runs SQL directly through sqlite3 on a staged table file, outside store::Table, so a test can
// add objects such as a trigger or a view to an otherwise valid table.
void rawSql(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // sqlite3_free accepts a null pointer, so it is called whether or not the exec set an error
    // text.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The tables of a library file to fabricate: layouts and rows (values by field name), the
// category file, and changes to the staged files before they are packed.
struct FileTables {
    // The defaults are the current layouts, no rows, and a two-line GBK category file with CRLF
    // line ends; each test overrides only what it varies.
    store::Layout dishLayout = layouts::dishes();
    QList<store::Values> dishes;
    store::Layout ingredientLayout = layouts::ingredients();
    QList<store::Values> ingredients;
    store::Layout textLayout = layouts::dishTexts();
    QList<store::Values> texts;
    // Calling reset() leaves the category file out of the packed file altogether.
    std::optional<QByteArray> categories = base::toGbkLossy(QStringLiteral("主食\r\n热菜\r\n"));
    // Called with the staging folder after every staged file is written and before packing, so it
    // can overwrite or alter a table that is then packed as changed.
    std::function<void(const QString& folder)> touch;
};

QString makeLibraryFile(const QString& target, const FileTables& t) {
    // The staging folder is removed when the function returns, so packing has to happen before
    // then.
    QTemporaryDir staging;
    const auto at = [&](const char* file) { return staging.filePath(QString::fromUtf8(file)); };
    test::writeRows(at("CYBaseM.dat"), t.dishLayout, t.dishes);
    test::writeRows(at("CYBaseS.dat"), t.ingredientLayout, t.ingredients);
    test::writeRows(at("CYBaseT.dat"), t.textLayout, t.texts);
    // Member names use a backslash and the Working folder. When the program saves a file, the
    // listing shows its members in lower case.
    QList<test::Member> members = {{QStringLiteral("Working\\CYBaseM.dat"), at("CYBaseM.dat")},
                                   {QStringLiteral("Working\\CYBaseS.dat"), at("CYBaseS.dat")},
                                   {QStringLiteral("Working\\CYBaseT.dat"), at("CYBaseT.dat")}};
    // The category file becomes a fourth member only when one is given.
    if (t.categories) {
        QFile f(at("CyLBID.lbs"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*t.categories);
        f.close();
        members.append({QStringLiteral("Working\\CyLBID.lbs"), at("CyLBID.lbs")});
    }
    if (t.touch)
        t.touch(staging.path());
    // The target path is returned so a test can write the file and take its name in one step.
    test::packLibrary(members, target);
    return target;
}

// The link is the category text followed by the name: category "0" and name 米饭 give "0米饭". Each
// dish gets 120 in Y02, total 100 unless given, margin 45 and the price "3.5" as text.
store::Values dishRow(const QString& name, const QString& category, double total = 100) {
    return {{QStringLiteral("Name"), name},
            {QStringLiteral("类别"), category},
            {QStringLiteral("关联"), category + name},
            {QStringLiteral("Y02"), 120.0},
            {QStringLiteral("总量"), total},
            {QStringLiteral("毛利率"), 45},
            {QStringLiteral("售价"), QStringLiteral("3.5")}};
}

// A file of one dish, with the default category file of FileTables.
FileTables oneDish(const QString& name, const QString& category) {
    FileTables t;
    t.dishes = {dishRow(name, category)};
    return t;
}

// An ingredient belongs to the dish whose link matches the link given here, with a fixed amount of
// 100.
store::Values ingredientRow(const QString& food, const QString& link, const QString& category) {
    return {{QStringLiteral("原料名称"), food},
            {QStringLiteral("用量"), 100.0},
            {QStringLiteral("Y02"), 120.0},
            {QStringLiteral("关联"), link},
            {QStringLiteral("类别"), category}};
}

// LibraryFiles is constructed over a library that is already open, so each test starts with an
// empty open working library.
class LibraryFilesTest : public DishTest {
  protected:
    void SetUp() override {
        DishTest::SetUp();
        open();
        files = std::make_unique<LibraryFiles>(*library);
    }

    // Two dishes with ingredients, texts and a picture.
    void makeLibrary() {
        // Dish a in category 1 has two priced ingredients totalling 250. Dish b in category 2 has
        // two unpriced ones totalling 300.
        const qint64 a = addDish(1, QStringLiteral("青椒肉丝"));
        addIngredient(a, QStringLiteral("猪肉（瘦）"), 150, 20);
        addIngredient(a, QStringLiteral("青椒"), 100, 10);
        const qint64 b = addDish(2, QStringLiteral("番茄炒蛋"));
        addIngredient(b, QStringLiteral("番茄"), 200);
        addIngredient(b, QStringLiteral("鸡蛋"), 100);
        ScriptedPrompter p;
        // a's taste and b's method and picture are texts of two different dishes, which gives the
        // two text rows the save test counts.
        ASSERT_TRUE(library->setText(a, TextField::Taste, QStringLiteral("咸鲜"), p).ok);
        ASSERT_TRUE(library->setMethod(b, dishes::richTextOf(QStringLiteral("炒")), p).ok);
        // The explicit size of 8 keeps every byte of the literal in the picture.
        ASSERT_TRUE(library->setPicture(b, QByteArray("\xFF\xD8\xFF\xE0jpeg", 8), p).ok);
    }

    // Saves with a fresh prompter that has no scripted answers.
    FileOutcome saveTo(const QString& target) {
        ScriptedPrompter p;
        return files->saveTo(target, p);
    }

    // Calls value() directly, assuming the library's rows can always be read here.
    LibraryRows rows() const { return library->rows().value(); }

    // The target file lies in UserFile/ under the program folder.
    QString target() const { return program.path(QStringLiteral("UserFile/家常菜.Cys")); }

    std::unique_ptr<LibraryFiles> files;
};

TEST_F(LibraryFilesTest, SavingWritesTheLibraryAtRestAndTheFile) {
    makeLibrary();
    // Nothing in CYLib/ yet: the dish table is created there too.
    ASSERT_FALSE(QFileInfo::exists(program.path(QStringLiteral("CYLib/CYBaseM.dat"))));
    ASSERT_TRUE(library->isChanged());
    const FileOutcome saved = saveTo(target());
    ASSERT_TRUE(saved.done);

    // The dish table at rest keeps insertion order.
    const QList<store::Row> dishes = tableRows(program.path(QStringLiteral("CYLib/CYBaseM.dat")));
    EXPECT_EQ(texts(dishes, QStringLiteral("Name")),
              (QStringList{QStringLiteral("青椒肉丝"), QStringLiteral("番茄炒蛋")}));
    // 2 + 2 ingredient rows. Dish a's taste and dish b's method and picture make two text rows,
    // one per dish.
    EXPECT_EQ(tableRows(program.path(QStringLiteral("CYLib/CYBaseS.dat"))).size(), 4);
    EXPECT_EQ(tableRows(program.path(QStringLiteral("CYLib/CYBaseT.dat"))).size(), 2);
    // The library never had categories set, yet a category file is still written, equal to the
    // delivered list.
    EXPECT_EQ(Categories::read(program.path(QStringLiteral("CYLib/CyLBID.lbs"))),
              Categories::delivered());
    // The name table in SdbFile/ mirrors the dishes, with category and total stored as text.
    const QList<store::Row> names =
        tableRows(program.path(QStringLiteral("SdbFile/UserCYName.dat")));
    EXPECT_EQ(texts(names, QStringLiteral("Name")), texts(dishes, QStringLiteral("Name")));
    EXPECT_EQ(texts(names, QStringLiteral("类别")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // 150 + 100 = 250 for 青椒肉丝 and 200 + 100 = 300 for 番茄炒蛋.
    EXPECT_EQ(texts(names, QStringLiteral("总量")),
              (QStringList{QStringLiteral("250"), QStringLiteral("300")}));

    base::NonInteractivePrompter quiet;
    const std::optional<archive::Listing> listing = archive::list(target(), quiet);
    ASSERT_TRUE(listing.has_value());
    EXPECT_EQ(listing->title, QStringLiteral("Nuvora 菜肴库文件"));
    QStringList members;
    for (const archive::ListEntry& e : listing->entries) members << e.name;
    // Four members, in the order of the three tables followed by the category file.
    EXPECT_EQ(members,
              (QStringList{
                  QStringLiteral("working\\cybasem.dat"), QStringLiteral("working\\cybases.dat"),
                  QStringLiteral("working\\cybaset.dat"), QStringLiteral("working\\cylbid.lbs")}));
    // Only a completed save records the file as both the options' library name and the library's
    // own file name, and clears the changed flag.
    EXPECT_EQ(options.dishLibraryName(), target());
    EXPECT_EQ(library->fileName(), target());
    EXPECT_FALSE(library->isChanged());

    // The file brings back the same library.
    const LibraryRows before = rows();
    // Clearing asks first; answering Yes empties the library so the reopen below has something to
    // restore.
    ScriptedPrompter p;
    ASSERT_TRUE(
        files
            ->clear(p.expectAsk(messages::clearQuestion(messages::kClearText), base::Prompter::Yes))
            .done);
    ASSERT_TRUE(rows().dishes.isEmpty());
    ScriptedPrompter q;
    // Opening the just-saved file must reproduce every dish, ingredient and text row exactly.
    ASSERT_TRUE(files->openFile(target(), q).done);
    EXPECT_EQ(rows(), before);
}

TEST_F(LibraryFilesTest, OnlyDishesWithNameAndLinkAreSaved) {
    makeLibrary();
    // replaceAll swaps in the whole row set, here including a dish with a name but no link or
    // category.
    LibraryRows withLoose = rows();
    Dish noLink;
    noLink.name = QStringLiteral("没有关联");
    withLoose.dishes.append(noLink);
    ScriptedPrompter p;
    ASSERT_TRUE(library->replaceAll(withLoose, p).ok);
    ASSERT_TRUE(saveTo(target()).done);
    // Both the dish table and the name table skip the loose dish: 2 rows each, not 3.
    EXPECT_EQ(tableRows(program.path(QStringLiteral("CYLib/CYBaseM.dat"))).size(), 2);
    EXPECT_EQ(tableRows(program.path(QStringLiteral("SdbFile/UserCYName.dat"))).size(), 2);
}

// A save that cannot write CYLib/ leaves the library there as it was, whichever file fails.
TEST_F(LibraryFilesTest, AFailedSaveLeavesTheOldLibraryWhole) {
    makeLibrary();
    ASSERT_TRUE(saveTo(target()).done);
    // Byte copies of the files at rest, compared after each failed save.
    const QByteArray oldDishes = program.readFile(QStringLiteral("CYLib/CYBaseM.dat"));
    const QByteArray oldTexts = program.readFile(QStringLiteral("CYLib/CYBaseT.dat"));
    const QByteArray oldNames = program.readFile(QStringLiteral("SdbFile/UserCYName.dat"));
    ScriptedPrompter p;
    // Deleting a dish gives the library a change, so a successful save would alter the dish table.
    ASSERT_TRUE(library
                    ->deleteDish(library->findDish(QStringLiteral("青椒肉丝"))->rowid,
                                 dishes::Confirm::DoNotAsk, p)
                    .ok);
    struct Case {
        const char* blocked;  // a folder in the way of a file the save writes
        const char* file;     // the file named in the message
    } cases[] = {
        {"CYLib/CYBaseT.dat.new/x", "CYBaseT.dat"},          // while copying beside
        {"SdbFile/UserCYName.dat.old/x", "UserCYName.dat"},  // while putting in place
    };
    for (const Case& c : cases) {
        // Writing x inside a folder named after the file the save needs (for example
        // CYBaseT.dat.new) means no file of that name can be created there.
        program.writeFile(QString::fromUtf8(c.blocked), "in the way");
        // The message names only the file name, without its folder.
        const QString file = QFileInfo(program.path(QString::fromUtf8(c.file))).fileName();
        ScriptedPrompter failed;
        failed.expectTell(messages::libraryNotSaved(messages::cannotWrite(file)));
        EXPECT_FALSE(files->saveTo(target(), failed).done) << c.blocked;
        // Each of the three files at rest must be byte-for-byte as before, whichever step failed.
        EXPECT_EQ(program.readFile(QStringLiteral("CYLib/CYBaseM.dat")), oldDishes) << c.blocked;
        EXPECT_EQ(program.readFile(QStringLiteral("CYLib/CYBaseT.dat")), oldTexts) << c.blocked;
        EXPECT_EQ(program.readFile(QStringLiteral("SdbFile/UserCYName.dat")), oldNames)
            << c.blocked;
        // No staged copy of the dish table is left behind after the failure.
        EXPECT_FALSE(QFileInfo::exists(program.path(QStringLiteral("CYLib/CYBaseM.dat.new"))));
        // A failed save keeps the library marked as changed, so the change is not lost.
        EXPECT_TRUE(library->isChanged());
        // Removes the blocking folder (the parent of the x file), so the next case and the final
        // save are unobstructed.
        QDir(program.path(QFileInfo(QString::fromUtf8(c.blocked)).path())).removeRecursively();
    }
    EXPECT_TRUE(saveTo(target()).done);
    // Once nothing blocks it, the save goes through and the deletion shows: one dish remains.
    EXPECT_EQ(tableRows(program.path(QStringLiteral("CYLib/CYBaseM.dat"))).size(), 1);
}

TEST_F(LibraryFilesTest, AFileThatCannotBeWrittenIsADiskError) {
    makeLibrary();
    // A plain file stands where the target's folder would be, so the archive cannot be created
    // inside it.
    program.writeFile(QStringLiteral("UserFile/不是文件夹"), "a file");
    ScriptedPrompter p;
    // Three messages are expected in this order: the archive error, the disk error, then the save
    // failure.
    p.expectTell(archive::errorText(archive::Error::WriteArchive));
    p.expectTell(QStringLiteral("磁盘错误！"));
    p.expectTell(QStringLiteral("保存失败 Erroe: 1013"));
    EXPECT_FALSE(files->saveTo(program.path(QStringLiteral("UserFile/不是文件夹/菜.Cys")), p).done);
    // The library at rest is saved by then; the file and the settings are not.
    EXPECT_EQ(tableRows(program.path(QStringLiteral("CYLib/CYBaseM.dat"))).size(), 2);
    // The options keep their empty library name and the library stays changed, unlike the
    // successful save above.
    EXPECT_EQ(options.dishLibraryName(), QString());
    EXPECT_TRUE(library->isChanged());
}

TEST_F(LibraryFilesTest, NewLibrary) {
    {
        // An empty library is replaced without a question.
        ScriptedPrompter p;
        // With no dishes in the library, newLibrary goes ahead without asking anything.
        const FileOutcome made = files->newLibrary(p);
        EXPECT_TRUE(made.done);
    }
    makeLibrary();
    ScriptedPrompter no;
    no.expectAsk(QStringLiteral("  在新建菜肴库前，先要删除现有的全部食物，继续吗？\n"),
                 base::Prompter::No);
    // Answering No cancels the operation and keeps both dishes.
    EXPECT_TRUE(files->newLibrary(no).cancelled);
    EXPECT_EQ(rows().dishes.size(), 2);

    // A library name is set in the options so the test can see that newLibrary clears it.
    ASSERT_TRUE(options.setDishLibraryName(target()));
    ScriptedPrompter yes;
    yes.expectAsk(messages::clearQuestion(messages::kNewText), base::Prompter::Yes);
    const FileOutcome made = files->newLibrary(yes);
    ASSERT_TRUE(made.done);
    EXPECT_TRUE(rows().dishes.isEmpty());
    EXPECT_TRUE(rows().ingredients.isEmpty());
    // All three tables are emptied, and the categories go back to the defaults.
    EXPECT_TRUE(rows().texts.isEmpty());  // the text table too
    EXPECT_EQ(library->categories(), Categories::defaults());
    // The new library is named 新建菜肴库.Cys in UserFile/ and flagged as new and changed, so the first
    // save must ask for a name.
    EXPECT_EQ(library->fileName(), program.path(QStringLiteral("UserFile/新建菜肴库.Cys")));
    EXPECT_EQ(options.dishLibraryName(), QString());
    EXPECT_TRUE(library->isNew());
    EXPECT_TRUE(library->isChanged());

    // "保存" right after asks for a name; cancelling writes nothing.
    ScriptedPrompter cancel;
    // A null answer stands for a cancelled file dialog.
    cancel.expectFile(std::nullopt);
    EXPECT_TRUE(files->save(cancel).cancelled);
    // Exactly one file request was made; its caption, folder, default suffix and suggested name
    // are checked below.
    ASSERT_EQ(cancel.fileRequests().size(), 1);
    EXPECT_EQ(cancel.fileRequests().at(0).caption, QStringLiteral("保存菜肴文件"));
    EXPECT_EQ(cancel.fileRequests().at(0).folder, program.path(QStringLiteral("UserFile")));
    EXPECT_EQ(cancel.fileRequests().at(0).defaultSuffix, QStringLiteral("Cys"));
    EXPECT_EQ(cancel.fileRequests().at(0).fileName, QStringLiteral("新建菜肴库.Cys"));

    addDish(0, QStringLiteral("米饭"));
    ScriptedPrompter named;
    // The answer has no suffix, and the saved path gets .Cys appended.
    named.expectFile(program.path(QStringLiteral("UserFile/我的菜")));
    const FileOutcome saved = files->save(named);
    ASSERT_TRUE(saved.done);
    EXPECT_EQ(saved.path, program.path(QStringLiteral("UserFile/我的菜.Cys")));
    EXPECT_TRUE(QFileInfo(saved.path).isFile());
    // After a named save the library is no longer new, so the next save needs no file answer.
    EXPECT_FALSE(library->isNew());
    // The next save goes to that file without asking.
    ScriptedPrompter again;
    EXPECT_TRUE(files->save(again).done);
}

TEST_F(LibraryFilesTest, ClearingKeepsTheCategories) {
    makeLibrary();
    ScriptedPrompter p;
    // Custom categories are set so the test can show that clear keeps them, where newLibrary
    // resets them.
    ASSERT_TRUE(library->setCategories({QStringLiteral("甲"), QStringLiteral("乙")}, p).ok);
    ScriptedPrompter yes;
    yes.expectAsk(QStringLiteral("  将要删除全部食物，清空菜肴库，继续吗？\n"),
                  base::Prompter::Yes);
    const FileOutcome cleared = files->clear(yes);
    ASSERT_TRUE(cleared.done);
    EXPECT_EQ(rows().dishes.size(), 0);
    EXPECT_EQ(rows().ingredients.size(), 0);
    EXPECT_EQ(rows().texts.size(), 0);
    EXPECT_EQ(library->categories().lines(),
              (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    // Unlike newLibrary, clearing does not make the library new.
    EXPECT_FALSE(library->isNew());
    // One change takes it all back.
    ASSERT_TRUE(library->apply(cleared.change.inverse()).ok());
    EXPECT_EQ(rows().dishes.size(), 2);
    EXPECT_EQ(rows().texts.size(), 2);
}

TEST_F(LibraryFilesTest, OpenAsksForTheFile) {
    const QString file =
        makeLibraryFile(target(), oneDish(QStringLiteral("米饭"), QStringLiteral("0")));
    // The stored library name points into a folder that does not exist.
    ASSERT_TRUE(options.setDishLibraryName(program.path(QStringLiteral("elsewhere/x.Cys"))));
    ScriptedPrompter p;
    p.expectFile(file);
    // open asks for the file with a dialog and then loads the chosen file.
    const FileOutcome opened = files->open(p);
    ASSERT_TRUE(opened.done);
    ASSERT_EQ(p.fileRequests().size(), 1);
    EXPECT_EQ(p.fileRequests().at(0).caption, QStringLiteral("打开菜肴库文件"));
    // The folder of CyDBName does not exist: UserFile/.
    EXPECT_EQ(p.fileRequests().at(0).folder, program.path(QStringLiteral("UserFile")));
    EXPECT_EQ(dishNames(), QStringList{QStringLiteral("米饭")});
    // The categories come from the file's category file, not from the working library.
    EXPECT_EQ(library->categories().lines(),
              (QStringList{QStringLiteral("主食"), QStringLiteral("热菜")}));
    EXPECT_EQ(library->fileName(), file);
    EXPECT_EQ(options.dishLibraryName(), file);
    // An opened library counts as changed, and the returned change carries a rewrite.
    EXPECT_TRUE(library->isChanged());
    EXPECT_TRUE(opened.change.rewrite.has_value());

    ScriptedPrompter merge;
    // The merge dialog is cancelled; it uses its own caption and the same fallback folder.
    merge.expectFile(std::nullopt);
    EXPECT_TRUE(files->mergeOpen(merge).cancelled);
    EXPECT_EQ(merge.fileRequests().at(0).caption, QStringLiteral("追加打开菜肴库文件"));
    EXPECT_EQ(merge.fileRequests().at(0).folder, program.path(QStringLiteral("UserFile")));
}

TEST_F(LibraryFilesTest, OlderFilesAreConverted) {
    // Dish and ingredient tables without Y28, a text table with only the memo forms, and no
    // category file: the dishes carry category names.
    FileTables old;
    // Older 27-field layouts, and a text table that has only the memo forms.
    old.dishLayout = layouts::dishes27();
    old.ingredientLayout = layouts::ingredients27();
    old.textLayout = layouts::dishTextsMemo();
    old.categories.reset();
    // The first dish has a full row of values and a print mark. The second has total 0. The third
    // has no name.
    old.dishes = {
        {{QStringLiteral("Name"), QStringLiteral("鱼头汤")},
         {QStringLiteral("类别"), QStringLiteral("汤煲类")},
         {QStringLiteral("关联"), QStringLiteral("汤煲类鱼头汤")},
         {QStringLiteral("Y02"), 320.0},
         {QStringLiteral("总量"), 500.0},
         {QStringLiteral("毛利率"), 50},
         {QStringLiteral("售价"), QStringLiteral("18.5")},
         {QStringLiteral("PrintBJ"), QStringLiteral("*")}},
        {{QStringLiteral("Name"), QStringLiteral("拍黄瓜")},
         {QStringLiteral("类别"), QStringLiteral("凉拌类")},
         {QStringLiteral("关联"), QStringLiteral("凉拌类拍黄瓜")},
         {QStringLiteral("总量"), 0.0}},
        {{QStringLiteral("Name"), QString()}, {QStringLiteral("类别"), QStringLiteral("素菜类")}},
    };
    old.ingredients = {ingredientRow(QStringLiteral("鱼头"), QStringLiteral("汤煲类鱼头汤"),
                                     QStringLiteral("汤煲类")),
                       ingredientRow(QStringLiteral("黄瓜"), QStringLiteral("凉拌类拍黄瓜"),
                                     QStringLiteral("凉拌类"))};
    // The method is stored as rich text, and the test expects its plain lines back after
    // conversion.
    const QString method = dishes::richTextOf(QStringLiteral("煎香\n加水炖"));
    old.texts = {{{QStringLiteral("关联"), QStringLiteral("汤煲类鱼头汤")},
                  {QStringLiteral("辅料"), QStringLiteral("<p>姜、葱</p>")},
                  {QStringLiteral("特点"), QStringLiteral("汤白味鲜")},
                  {QStringLiteral("做法"), method},
                  {QStringLiteral("功效"), QStringLiteral("补&lt;益&gt;")},
                  {QStringLiteral("口味"), QStringLiteral("鲜")}}};
    const QString file = makeLibraryFile(target(), old);
    ScriptedPrompter p;
    // Each row of the three old tables is converted in turn (the dish without a name too).
    QList<std::pair<int, int>> heard;
    // The counts cover 3 dish rows, 2 ingredient rows and 1 text row, 6 in all, reported from 0 to
    // 6: seven calls.
    files->setConversionProgress([&](int done, int total) { heard.append({done, total}); });
    ASSERT_TRUE(files->openFile(file, p).done);
    EXPECT_EQ(heard,
              (QList<std::pair<int, int>>{{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));

    // The default list; a name it lacks gets a line of its own.
    QStringList expected = Categories::defaults().lines();
    // 凉拌类 is missing from the default list, so it is appended as a new line.
    expected << QStringLiteral("凉拌类");
    EXPECT_EQ(library->categories().lines(), expected);
    const LibraryRows r = rows();
    ASSERT_EQ(r.dishes.size(), 2);  // the dish without a name is left out
    const Dish soup = r.dishes.at(0);
    // A category number is its line's position: 汤煲类 becomes 5, and the appended 凉拌类 becomes 8, as
    // the links 5鱼头汤 and 8拍黄瓜 show.
    EXPECT_EQ(soup.category, QStringLiteral("5"));
    EXPECT_EQ(soup.link, QStringLiteral("5鱼头汤"));
    EXPECT_EQ(soup.value(2), 320);
    // The 27-field layout has no Y28, so that value stays empty.
    EXPECT_EQ(soup.value(28), std::nullopt);
    EXPECT_EQ(soup.margin, 50);
    EXPECT_EQ(soup.price, QStringLiteral("18.5"));
    EXPECT_EQ(soup.printMark, QStringLiteral("*"));
    EXPECT_EQ(r.dishes.at(1).link, QStringLiteral("8拍黄瓜"));
    ASSERT_EQ(r.ingredients.size(), 2);
    // Ingredient links and categories are rewritten to the numbered form, the same way as the
    // dishes.
    EXPECT_EQ(r.ingredients.at(0).link, QStringLiteral("5鱼头汤"));
    EXPECT_EQ(r.ingredients.at(0).category, QStringLiteral("5"));
    EXPECT_EQ(r.ingredients.at(1).link, QStringLiteral("8拍黄瓜"));
    ASSERT_EQ(r.texts.size(), 1);
    const dishes::DishText t = r.texts.at(0);
    EXPECT_EQ(t.link, QStringLiteral("5鱼头汤"));
    // The plain seasonings are taken from the memo with its paragraph markup stripped, and the
    // memo itself is kept as written.
    EXPECT_EQ(t.seasonings, QStringLiteral("姜、葱"));
    EXPECT_EQ(t.seasoningsMemo, QStringLiteral("<p>姜、葱</p>"));
    EXPECT_EQ(t.features, QStringLiteral("汤白味鲜"));
    EXPECT_EQ(t.effects, QStringLiteral("补&lt;益&gt;"));  // plain text stays as written
    // The rich-text method comes back as plain text with its line break.
    EXPECT_EQ(t.methodText, QStringLiteral("煎香\n加水炖"));
    EXPECT_EQ(t.taste, QStringLiteral("鲜"));
    // A dish of total 0 is listed and not scaled.
    EXPECT_EQ(dishes::scaledValue(r.dishes.at(1), 2, 100), std::nullopt);
    EXPECT_EQ(dishNames(5), QStringList{QStringLiteral("鱼头汤")});
}

TEST_F(LibraryFilesTest, ACategoryFileOfTwentyLinesOrInUtf8) {
    QByteArray twenty;
    for (int i = 0; i < 20; ++i) twenty += QStringLiteral("类%1\r\n").arg(i).toUtf8();
    FileTables t = oneDish(QStringLiteral("米饭"), QStringLiteral("15"));
    t.categories = twenty;
    const QString file = makeLibraryFile(target(), t);
    ScriptedPrompter p;
    // Tables of the current layouts need no converting.
    bool heard = false;
    files->setConversionProgress([&](int, int) { heard = true; });
    ASSERT_TRUE(files->openFile(file, p).done);
    // The tables use current layouts, so no conversion progress is reported.
    EXPECT_FALSE(heard);
    EXPECT_EQ(library->categories().lines().size(), 20);
    // All twenty lines are kept, while count() reports 16.
    EXPECT_EQ(library->categories().count(), 16);
    EXPECT_EQ(library->categoryName(15), QStringLiteral("类15"));
    EXPECT_EQ(dishNames(15), QStringList{QStringLiteral("米饭")});
    // Saved as the program writes it: GBK.
    ASSERT_TRUE(saveTo(target()).done);
    // Saving writes the category file back in GBK, whatever encoding it was read in.
    EXPECT_EQ(program.readFile(QStringLiteral("CYLib/CyLBID.lbs")),
              base::toGbkLossy(QString::fromUtf8(twenty)));
}

// A file that cannot be read changes nothing and says why.
TEST_F(LibraryFilesTest, BadFilesAreRefused) {
    makeLibrary();
    const LibraryRows before = rows();
    const QString shown = QStringLiteral("坏.Cys");
    const QString bad = program.path(QStringLiteral("UserFile/") + shown);
    // Overwrites the bad file with raw bytes.
    const auto writeBytes = [&](const QByteArray& bytes) {
        program.writeFile(QStringLiteral("UserFile/") + shown, bytes);
    };
    // Builds a valid one-dish file, lets the case change it, and removes the previous case's file
    // before packing.
    const auto table = [&](const std::function<void(FileTables&)>& change) {
        FileTables t;
        t.dishes = {dishRow(QStringLiteral("米饭"), QStringLiteral("0"))};
        change(t);
        QFile::remove(bad);
        makeLibraryFile(bad, t);
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        QStringList messages;
    } cases[] = {
        {"not an archive",
         [&] { writeBytes("这不是菜肴库文件，只是一些文字。"); },
         {archive::errorText(archive::Error::InvalidArchive), messages::notALibraryFile(shown)}},
        {"truncated",
         [&] {
             QFile::remove(bad);
             // Packs a file with the default FileTables, then keeps only its first 120 bytes, so
             // the archive cannot be read.
             makeLibraryFile(bad, {});
             writeBytes(program.readFile(QStringLiteral("UserFile/") + shown).left(120));
         },
         {archive::errorText(archive::Error::ReadArchive), messages::notALibraryFile(shown)}},
        {"a user food file renamed",
         [&] {
             QFile::remove(bad);
             // A user food file saved under the .Cys name is a readable archive, but it holds no
             // library tables.
             test::writeUserFile(bad, {test::userFood(QStringLiteral("豆浆"))});
         },
         {messages::dishesNotRead(messages::noLibraryTables(shown))}},
        {"a table of another engine",
         [&] {
             table([](FileTables& t) {
                 t.touch = [](const QString& folder) {
                     // Replaces the staged ingredient table with 4096 identical bytes, which the
                     // store rejects as another engine's file.
                     QFile f(folder + QStringLiteral("/CYBaseS.dat"));
                     ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                     f.write(QByteArray(4096, '\x03'));
                 };
             });
         },
         {messages::ingredientsNotRead(messages::otherEngine(shown))}},
        {"a dish table with fields missing",
         [&] {
             table([](FileTables& t) {
                 // A dish table in the name-table layout lacks the fields a dish table needs.
                 t.dishLayout = layouts::dishNames();
                 t.dishes = {{{QStringLiteral("Name"), QStringLiteral("米饭")}}};
             });
         },
         {messages::dishesNotRead(messages::wrongTable(shown))}},
        {"a trigger",
         [&] {
             table([](FileTables& t) {
                 t.touch = [](const QString& folder) {
                     // A trigger makes the dish table unacceptable even though its rows are valid.
                     rawSql(folder + QStringLiteral("/CYBaseM.dat"),
                            QStringLiteral("CREATE TRIGGER t AFTER INSERT ON CYBaseM BEGIN "
                                           "DELETE FROM CYBaseM; END;"));
                 };
             });
         },
         {messages::dishesNotRead(messages::wrongTable(shown))}},
        {"a view",
         [&] {
             table([](FileTables& t) {
                 t.touch = [](const QString& folder) {
                     // A view in the text table is refused the same way, but with the texts
                     // message.
                     rawSql(folder + QStringLiteral("/CYBaseT.dat"),
                            QStringLiteral("CREATE VIEW v AS SELECT * FROM CYBaseT;"));
                 };
             });
         },
         {messages::textsNotRead(messages::wrongTable(shown))}},
        {"a dish name of 22 bytes",
         [&] {
             // Eleven characters, which is 22 bytes in GBK at two bytes each, over the limit of 20
             // named in the message.
             table([](FileTables& t) {
                 t.dishes = {
                     dishRow(QStringLiteral("一二三四五六七八九十一"), QStringLiteral("0"))};
             });
         },
         {messages::dishesNotRead(
             messages::dishNameTooLongIn(shown, QStringLiteral("一二三四五六七八九十一"), 20))}},
        {"more than 16 category names",
         [&] {
             // An old layout with no category file. Each of nine dishes brings its own new
             // category name, which together with the default list gives more than 16.
             table([](FileTables& t) {
                 t.dishLayout = layouts::dishes27();
                 t.categories.reset();
                 t.dishes.clear();
                 for (int i = 0; i < 9; ++i) {
                     t.dishes << store::Values{
                         {QStringLiteral("Name"), QStringLiteral("菜%1").arg(i)},
                         {QStringLiteral("类别"), QStringLiteral("新类%1").arg(i)}};
                 }
             });
         },
         {messages::dishesNotRead(messages::tooManyCategoryNames(shown))}},
    };
    // Each case is tried twice, with a plain open and then a merge open. Both must fail with the
    // case's messages followed by kOpenFailed.
    for (const Case& c : cases) {
        c.make();
        ScriptedPrompter p;
        for (const QString& m : c.messages) p.expectTell(m);
        p.expectTell(messages::kOpenFailed);
        EXPECT_FALSE(files->openFile(bad, p).done) << c.what;
        EXPECT_TRUE(p.done()) << c.what;
        // A refused open leaves every row of the working library as it was.
        EXPECT_EQ(rows(), before) << c.what;

        ScriptedPrompter q;
        for (const QString& m : c.messages) q.expectTell(m);
        q.expectTell(messages::kOpenFailed);
        EXPECT_FALSE(files->mergeOpenFile(bad, q).done) << c.what;
        // A refused merge leaves no second library open.
        EXPECT_FALSE(files->second().isOpen()) << c.what;
    }
}

class MergeTest : public LibraryFilesTest {
  protected:
    // The current library: category 1 has 红烧鱼; the second library's category 0 has 红烧鱼,
    // 糖醋鱼 and 清蒸鱼 with one ingredient each and a text row for 糖醋鱼.
    void SetUp() override {
        LibraryFilesTest::SetUp();
        // 红烧鱼 is in category 1 of the working library, so copying category 0 of the second library
        // into category 1 meets it as a duplicate.
        addDish(1, QStringLiteral("红烧鱼"));
        FileTables second;
        // 米饭 is in category 1 of the second library and must never be copied from category 0.
        second.dishes = {dishRow(QStringLiteral("红烧鱼"), QStringLiteral("0")),
                         dishRow(QStringLiteral("糖醋鱼"), QStringLiteral("0")),
                         dishRow(QStringLiteral("清蒸鱼"), QStringLiteral("0")),
                         dishRow(QStringLiteral("米饭"), QStringLiteral("1"))};
        // 糖醋鱼 has a second ingredient row without a food, which is expected to stay behind on
        // copying.
        second.ingredients = {
            ingredientRow(QStringLiteral("草鱼"), QStringLiteral("0红烧鱼"), QStringLiteral("0")),
            ingredientRow(QStringLiteral("鲤鱼"), QStringLiteral("0糖醋鱼"), QStringLiteral("0")),
            ingredientRow(QString(), QStringLiteral("0糖醋鱼"), QStringLiteral("0")),
            ingredientRow(QStringLiteral("鲈鱼"), QStringLiteral("0清蒸鱼"), QStringLiteral("0"))};
        second.texts = {{{QStringLiteral("关联"), QStringLiteral("0糖醋鱼")},
                         {QStringLiteral("口味"), QStringLiteral("酸甜")}}};
        makeLibraryFile(target(), second);
        ScriptedPrompter p;
        ASSERT_TRUE(files->mergeOpenFile(target(), p).done);
    }

    // Names of every dish in the second library, across all categories.
    QStringList secondNames() const {
        QStringList out;
        for (const dishes::DishEntry& e : files->second().dishList(Categories::kAll)) out << e.name;
        return out;
    }
};

TEST_F(MergeTest, TheSecondLibraryStandsBeside) {
    EXPECT_EQ(secondNames().size(), 4);
    EXPECT_EQ(files->second().categories().lines(),
              (QStringList{QStringLiteral("主食"), QStringLiteral("热菜")}));
    // The merged library is kept as Temp copies of all four files in Working/.
    for (const char* file : {"Working/TempCYBaseM.dat", "Working/TempCYBaseS.dat",
                             "Working/TempCYBaseT.dat", "Working/TempCyLBID.lbs"}) {
        EXPECT_TRUE(QFileInfo(program.path(QString::fromUtf8(file))).isFile()) << file;
    }
    // The working library is untouched.
    EXPECT_EQ(dishNames(), QStringList{QStringLiteral("红烧鱼")});
    files->closeSecond();
    EXPECT_FALSE(QFileInfo::exists(program.path(QStringLiteral("Working/TempCYBaseM.dat"))));
    ScriptedPrompter p;
    // With the Temp files gone, copying reports the missing ingredient file and does not complete.
    p.expectTell(QStringLiteral("辅库文件 TempCYBaseS 丢失"));
    EXPECT_FALSE(files->copyFromSecond(0, 1, p).done);
}

TEST_F(MergeTest, CopyingACategory) {
    struct Case {
        const char* what;
        // Prompt choices: 0 skips this dish, 1 skips every duplicate, 2 cancels, -1 is the box
        // closed.
        int choice;  // for 红烧鱼, which category 1 has
        QStringList copied;
    } cases[] = {
        {"不追加", 0, {QStringLiteral("糖醋鱼"), QStringLiteral("清蒸鱼")}},
        {"全不追加", 1, {QStringLiteral("糖醋鱼"), QStringLiteral("清蒸鱼")}},
        {"取消", 2, {}},
        {"box closed", -1, {}},
    };
    for (const Case& c : cases) {
        const LibraryRows start = rows();
        ScriptedPrompter p;
        p.expectChoose(QStringLiteral("  菜肴“红烧鱼”已存在，点击下面按钮选择操作"), c.choice);
        if (!c.copied.isEmpty())
            p.expectTell(QStringLiteral("追加完毕\n(%1个菜肴已追加)").arg(c.copied.size()));
        const FileOutcome copied = files->copyFromSecond(0, 1, p);
        // Even a cancel or a closed box counts as done; it just copies nothing.
        ASSERT_TRUE(copied.done) << c.what;
        EXPECT_EQ(dishNames(1), QStringList{QStringLiteral("红烧鱼")} + c.copied) << c.what;
        if (!c.copied.isEmpty()) {
            const Dish sweet = library->findDish(QStringLiteral("糖醋鱼")).value();
            // Copied dishes move to the target category: the link becomes 1糖醋鱼 and the category
            // becomes 1, while the price stays as it was.
            EXPECT_EQ(sweet.link, QStringLiteral("1糖醋鱼"));
            EXPECT_EQ(sweet.category, QStringLiteral("1"));
            EXPECT_EQ(sweet.price, QStringLiteral("3.5"));
            const QList<dishes::Ingredient> ingredients = library->ingredients(sweet);
            ASSERT_EQ(ingredients.size(), 1) << "rows without a food stay behind";
            EXPECT_EQ(ingredients.at(0).food, QStringLiteral("鲤鱼"));
            EXPECT_EQ(ingredients.at(0).category, QStringLiteral("1"));
            EXPECT_EQ(library->text(sweet).taste, QStringLiteral("酸甜"));
        }
        // Undoing the returned change restores the starting rows, so every case starts from the
        // same library.
        ASSERT_TRUE(library->apply(copied.change.inverse()).ok());
        EXPECT_EQ(rows(), start) << c.what;
    }
}

TEST_F(MergeTest, OnlyDuplicatesCopyNothingAndSayNothing) {
    ScriptedPrompter p;
    // The first copy skips 红烧鱼 and copies the other two dishes.
    p.expectChoose(messages::dishExists(QStringLiteral("红烧鱼")), 0);
    p.expectTell(messages::dishesMerged(2));
    ASSERT_TRUE(files->copyFromSecond(0, 1, p).done);
    ScriptedPrompter again;
    // Now all three dishes are duplicates. Choosing 1 at the first question skips the rest without
    // asking again, so only one question is scripted.
    again.expectChoose(messages::dishExists(QStringLiteral("红烧鱼")), 1);
    const FileOutcome second = files->copyFromSecond(0, 1, again);
    ASSERT_TRUE(second.done);
    // Nothing copied means an empty change and no count message.
    EXPECT_TRUE(second.change.isEmpty());
    EXPECT_EQ(dishNames(1).size(), 3);
}

}  // namespace
