// Writes the seed corpus of every harness into a folder (fuzz/corpus): small valid inputs of
// each kind the readers take, so that fuzzing starts from files the program writes. Table files
// are compacted to the engine's smallest page size to keep the seeds small.
//
//   fuzz_seeds <folder>

#include "FuzzSupport.h"
#include "archive/Archive.h"
#include "base/Gbk.h"
#include "base/ProgramFolder.h"
#include "dishes/DishLibrary.h"
#include "dishes/LibraryFiles.h"
#include "exchange/XlsxWriter.h"
#include "record/Documents.h"
#include "record/Meals.h"
#include "settings/IniDocument.h"
#include "settings/Keys.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Output folder taken from argv[1]. main sets it before any seed is written, and every seed lands
// in root/harness/name.
QString root;

// The harness name is the subfolder, so each harness's seeds stay separate. A write failure goes
// through fuzz::check.
void seed(const QString& harness, const QString& name, const QByteArray& bytes) {
    fuzz::check(fuzz::writeFile(root + QLatin1Char('/') + harness + QLatin1Char('/') + name, bytes),
                "cannot write a seed");
}

// QByteArray from a C string stops at the first NUL. The texts here are UTF-8 source literals
// without one.
QByteArray utf8(const char* text) {
    return QByteArray(text);
}

// A table file of the layout with the rows (values in field order), compacted.
QByteArray table(const store::Layout& layout, const QList<QVariantList>& rows) {
    // Every call reuses the one work path. The braces close the Table, after its single commit,
    // before SQLite opens the file directly.
    const QString path = fuzz::workPath(QStringLiteral("seed-table.dat"));
    {
        store::Table t;
        fuzz::check(t.create(path, layout).ok(), "cannot create a seed table");
        store::Transaction tx(t);
        for (const QVariantList& r : rows)
            fuzz::check(t.appendByPosition(r).ok(), "cannot write a seed row");
        fuzz::check(tx.commit().ok(), "cannot commit a seed table");
    }
    // In SQLite a new page_size only takes effect when VACUUM rebuilds the file, so both
    // statements run together.
    sqlite3* db = nullptr;
    fuzz::check(sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK,
                "cannot open a seed table");
    fuzz::check(
        sqlite3_exec(db, "PRAGMA page_size=512; VACUUM;", nullptr, nullptr, nullptr) == SQLITE_OK,
        "cannot compact a seed table");
    sqlite3_close(db);
    // The bytes are read first, then a read-only open confirms that the store still accepts the
    // compacted file.
    const QByteArray bytes = fuzz::readFile(path);
    store::Table check;
    fuzz::check(check.open(path, store::OpenMode::ReadOnly).ok(), "a compacted table is refused");
    return bytes;
}

// The rows of a table file.
QList<QVariantList> rowsOf(const QString& path) {
    // Returns each row's values in field order; a file that cannot be opened or read fails the
    // check.
    store::Table t;
    fuzz::check(t.open(path, store::OpenMode::ReadOnly).ok(), "cannot open a document table");
    const store::Result<QList<store::Row>> rows = t.rows();
    fuzz::check(rows.ok(), "cannot read a document table");
    QList<QVariantList> out;
    for (const store::Row& r : *rows) out << r.values();
    return out;
}

// A detail row of the oldest layout from one of the current layout.
QVariantList oldDetailRow(const QVariantList& detail) {
    // Keeps values 0 to 2, then 4 to 25 (k = 2 gives 3 + 1 = 4, k = 23 gives 25), then 31 to 33:
    // 28 values, with index 3 and indexes 26 to 30 left out.
    QVariantList row = {detail.value(0), detail.value(1), detail.value(2)};
    for (int k = 2; k <= 23; ++k) row << detail.value(3 + k - 1);
    row << detail.value(31) << detail.value(32) << detail.value(33);
    return row;
}

QVariantList detail27Row(const QVariantList& detail) {
    // Values 0 to 29 and 31 to 33, 33 in all; only index 30 is dropped.
    QVariantList row = detail.mid(0, 30);
    row << detail.value(31) << detail.value(32) << detail.value(33);
    return row;
}

// ---- archives -----------------------------------------------------------------------------

QByteArray archiveOf(const QList<std::pair<QString, QByteArray>>& members, bool fileList) {
    // The folder is removed first so that members of an earlier call do not linger. Members are
    // stored on disk under their position, 0, 1, …, and packed under the names given.
    const QString folder = fuzz::workPath(QStringLiteral("seed-archive"));
    QDir(folder).removeRecursively();
    QList<archive::Source> sources;
    for (const auto& [name, bytes] : members) {
        const QString file = folder + QLatin1Char('/') + QString::number(sources.size());
        fuzz::check(fuzz::writeFile(file, bytes), "cannot write an archive member");
        sources.append({file, name});
    }
    archive::PackOptions options;
    options.fileList = fileList;
    options.title = QStringLiteral("Nuvora");
    // A fixed title and time are passed in place of the clock, so repeated runs pack the same
    // inputs in the same way.
    options.fixedTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 6));
    const QString target = folder + QStringLiteral(".arc");
    base::NonInteractivePrompter prompter;
    fuzz::check(archive::pack(sources, target, options, prompter), "cannot pack a seed archive");
    return fuzz::readFile(target);
}

// ---- documents ----------------------------------------------------------------------------

QByteArray documentInput(char options, const QList<std::pair<QString, QByteArray>>& members) {
    // Layout read by the document harness: one options byte, then for each member the separator, a
    // byte holding the name's index in documentMemberNames(), and the member's bytes. A name not
    // in that list fails the check.
    QByteArray input(1, options);
    for (const auto& [name, bytes] : members) {
        const int index = fuzz::documentMemberNames().indexOf(name);
        fuzz::check(index >= 0, "an unknown member name");
        input += fuzz::kMemberSeparator;
        input += char(index);
        input += bytes;
    }
    return input;
}

// A saved day split into its settings file and the rows of its master and detail tables.
struct Day {
    QByteArray settings;
    QList<QVariantList> masters;
    QList<QVariantList> details;
};

// A day saved by the program: two meals of two dishes.
Day savedDay() {
    // A separate session, "seeds", builds a breakfast dish of 馒头 100 and 牛奶 250 and a lunch dish
    // of two foods. It saves the day as the program does and then restores that archive to read
    // the members back.
    std::unique_ptr<record::Session> session = fuzz::startSession(QStringLiteral("seeds"));
    fuzz::AnsweringPrompter quiet;
    record::Workspaces& ws = session->workspaces();
    record::DietRecord& rec = session->record();
    ws.initialiseSettings();
    const auto addFood = [&](const char* name, const char* amount) {
        const foods::Food* food = session->foods().find(QString::fromUtf8(name));
        fuzz::check(food != nullptr, "no such food");
        const record::Edit e = rec.fillRow(0, record::FoodChoice::of(*food), quiet);
        fuzz::check(e.ok, "cannot add a food");
        fuzz::check(rec.setAmount(e.row, QString::fromUtf8(amount), quiet).edit.ok,
                    "cannot set an amount");
    };
    fuzz::check(ws.selectMeal(record::kBreakfast), "no breakfast");
    fuzz::check(rec.addDish(QStringLiteral("馒头早"), 0, quiet).ok, "cannot add a dish");
    addFood("馒头", "100");
    addFood("牛奶", "250");
    fuzz::check(ws.selectMeal(record::kLunch), "no lunch");
    fuzz::check(rec.addDish(QStringLiteral("O'Brien's 汤"), 0, quiet).ok, "cannot add a dish");
    addFood("O'Brien's 汤", "200");
    addFood("胡萝卜", "50");

    record::Documents documents(*session);
    const QString document = fuzz::workPath(QStringLiteral("seed-day.Uca"));
    fuzz::check(documents.writeDay(document, QStringLiteral("当日"), 0, quiet).done,
                "cannot save the day");
    const QString folder = fuzz::workPath(QStringLiteral("seed-day"));
    fuzz::check(archive::restore(document, folder, quiet), "cannot restore the day");
    Day day;
    // Member names are stored in lower case.
    day.settings = fuzz::readFile(base::resolveInFolder(folder, QStringLiteral("Nuca.ini")));
    // rowsOf re-reads the rows, so table() can rebuild them in any layout, compacted.
    day.masters = rowsOf(base::resolveInFolder(folder, QStringLiteral("Nuca_M.Dat")));
    day.details = rowsOf(base::resolveInFolder(folder, QStringLiteral("Nuca_S.Dat")));
    // The session is shut down only after every member has been read from the restored folder.
    session->shutDown();
    return day;
}

void documentSeeds() {
    namespace layouts = store::layouts;
    // From one saved day this derives the old-layout rows, the 27-field-layout rows, and summary
    // master rows that keep the first four values of each master row.
    const Day day = savedDay();
    const QByteArray masters = table(layouts::master(), day.masters);
    const QByteArray details = table(layouts::detail(), day.details);
    QList<QVariantList> old, rows27, summaryMasters;
    for (const QVariantList& d : day.details) {
        old << oldDetailRow(d);
        rows27 << detail27Row(d);
    }
    for (const QVariantList& m : day.masters) summaryMasters << m.mid(0, 4);
    settings::IniDocument summary(day.settings);
    // The summary document is the day's settings with kWorks set to 3 and a summary-master table.
    fuzz::check(summary.write(settings::keys::kWorks, 3), "cannot mark a summary");

    const QString h = QStringLiteral("document_reader");
    const QString ini = QStringLiteral("Nuca.ini");
    const QString m = QStringLiteral("Nuca_M.Dat");
    const QString s = QStringLiteral("Nuca_S.Dat");
    const QString o = QStringLiteral("Nuca.Dat");
    // The options byte follows the document harness: 0 opens, 1 appends, and 2 opens answering Yes
    // to questions.
    seed(h, QStringLiteral("day"),
         documentInput(0, {{ini, day.settings}, {m, masters}, {s, details}}));
    seed(h, QStringLiteral("day-appended"),
         documentInput(1, {{ini, day.settings}, {m, masters}, {s, details}}));
    seed(h, QStringLiteral("day-27-nutrients"),
         documentInput(
             0, {{ini, day.settings}, {m, masters}, {s, table(layouts::detail27(), rows27)}}));
    seed(h, QStringLiteral("day-oldest"),
         documentInput(0,
                       {{ini, day.settings}, {m, masters}, {o, table(layouts::oldDetail(), old)}}));
    // Option 1 appends a day that has no master table, only the oldest detail table.
    seed(h, QStringLiteral("day-oldest-without-dishes"),
         documentInput(1, {{ini, day.settings}, {o, table(layouts::oldDetail(), old)}}));
    seed(h, QStringLiteral("summary"),
         documentInput(0, {{ini, summary.bytes()},
                           {m, table(layouts::summaryMaster(), summaryMasters)},
                           {s, details}}));
    // A week document: members numbered 0 in the current layout and 2 in the oldest layout.
    seed(h, QStringLiteral("week"),
         documentInput(2, {{QStringLiteral("Nuca0.ini"), day.settings},
                           {QStringLiteral("Nuca0_M.Dat"), masters},
                           {QStringLiteral("Nuca0_S.Dat"), details},
                           {QStringLiteral("Nuca2.ini"), day.settings},
                           {QStringLiteral("Nuca2.Dat"), table(layouts::oldDetail(), old)}}));

    // The same tables on their own, for the import of untrusted tables.
    const QString t = QStringLiteral("table_import");
    // The table_import seeds are bare table files with no options byte.
    seed(t, QStringLiteral("master"), masters);
    seed(t, QStringLiteral("detail"), details);
    seed(t, QStringLiteral("detail27"), table(layouts::detail27(), rows27));
    seed(t, QStringLiteral("old-detail"), table(layouts::oldDetail(), old));
    seed(t, QStringLiteral("summary-master"), table(layouts::summaryMaster(), summaryMasters));
    // Copies the first master row, then sets index 4 to the eight PNG signature bytes (the length
    // is given explicitly), index 5 to three zero bytes, and index 6 to text on two lines.
    QVariantList master = day.masters.value(0);
    master[4] = QByteArray("\x89PNG\r\n\x1a\n", 8);
    master[5] = QByteArray(3, '\0');
    master[6] = QStringLiteral("备注\n第二行");
    seed(t, QStringLiteral("master-with-blobs"), table(layouts::master(), {master}));
    // One search-list row with its values in field order.
    seed(t, QStringLiteral("search-list"),
         table(layouts::searchList(),
               {{QStringLiteral("01-1-404"), QStringLiteral("馒头"), QStringLiteral("谷类及制品"),
                 QStringLiteral("小麦"), QStringLiteral("谷类"), 223.0, 0.0,
                 QStringLiteral("能量")}}));
    seed(t, QStringLiteral("empty-food-record"), table(layouts::foodRecord(), {}));
    // Plain CSV text, which the table reader sees as a file that is not a table.
    seed(t, QStringLiteral("not-a-table"), utf8("BH,Name\n01-1-404,馒头\n"));

    // Archives: a document as the program writes it, and others.
    const QString a = QStringLiteral("archive_reader");
    // Members named as the program names them inside documents, in lower case under temp_\, with a
    // file list.
    seed(a, QStringLiteral("document"),
         archiveOf({{QStringLiteral("temp_\\nuca_m.dat"), masters},
                    {QStringLiteral("temp_\\nuca_s.dat"), details},
                    {QStringLiteral("temp_\\nuca.ini"), day.settings}},
                   true));
    // A GBK-encoded member under a subfolder plus an empty member, packed without a file list.
    seed(a, QStringLiteral("without-file-list"),
         archiveOf(
             {{QStringLiteral("cylib\\食谱.txt"), base::toGbkLossy(QStringLiteral("米饭\r\n"))},
              {QStringLiteral("empty"), QByteArray()}},
             false));
    // A member of 40000 bytes followed by the detail table.
    seed(a, QStringLiteral("large-member"),
         archiveOf({{QStringLiteral("temp_\\big.dat"), QByteArray(40000, 'x') + details}}, true));
    // An archive with no members.
    seed(a, QStringLiteral("nothing"), archiveOf({}, true));

    // Settings files.
    const QString i = QStringLiteral("ini_reader");
    seed(i, QStringLiteral("workspace"), day.settings);
    // A GBK settings file with CR LF endings, a blank line, a comment line, a full-width value
    // ending in a space, and a second section that differs only in letter case.
    seed(i, QStringLiteral("options"),
         base::toGbkLossy(
             QStringLiteral("[Option]\r\nweek=0\r\nReset=0\r\n\r\n[就餐人数]\r\nInt=1\r\n; 注释\r\n"
                            "[NucaOption]\r\nWorks=11\r\n能量=30～35 \r\n[option]\r\nweek=1\r\n")));
    // A UTF-8 file with a BOM, mixed LF, CR and CR LF endings, text after a section bracket, a
    // value containing '=', a repeated section with spaces in its brackets, an unclosed section, a
    // line with no '=', and an empty key.
    seed(i, QStringLiteral("utf8-mixed-line-ends"),
         utf8("\xEF\xBB\xBF[A]\nk=v\r\n[B] text\rkey = value with = sign \r\n[ A ]\nk=second\n"
              "[broken\nx\n=nokey\n"));
}

void menuSeeds() {
    // Each menu input starts with one byte, from 0 to 3 here, followed by tab-separated text under
    // a header.
    const QString h = QStringLiteral("menu_reader");
    const QByteArray header = utf8("餐别\t饭菜名称\t食物名称\t用量");
    seed(h, QStringLiteral("grams"),
         '\0' + header +
             utf8("\n早餐\t\t馒头\t100\n早餐\t\t牛奶\t250\n午餐\t米饭\t米饭（蒸）\t150\n"
                  "晚餐\t汤\tO'Brien's 汤\t200\n加餐\t\t鸡蛋\t50\n"));
    seed(h, QStringLiteral("kilograms-bom-crlf"),
         '\1' + utf8("\xEF\xBB\xBF") + header +
             utf8("\r\n午餐\t炒菠菜\t菠菜\t0.2\r\n午餐\t炒菠菜\t花生油\t0.01\r\n\r\n"));
    seed(h, QStringLiteral("liang"),
         '\2' + header + utf8("\n晚餐\t红烧肉\t猪肉（瘦）\t1.5\n晚餐\t红烧肉\t胡萝卜\t1\n"));
    // Rows built to fail: an unknown meal, a very long dish name, an unknown food, a negative
    // amount, a non-number, too few columns, and 1e400, which no double can hold.
    seed(h, QStringLiteral("problems"),
         '\3' + header +
             utf8("\n夜宵\t\t馒头\t1\n早餐\t一个非常非常长的菜肴名称\t馒头\t1\n早餐\t\t没有的食物\t"
                  "1\n"
                  "早餐\t\t馒头\t-1\n早餐\t\t馒头\tabc\n早餐\t馒头\n早餐\t\t\t1e400\n"));
    seed(h, QStringLiteral("no-header"), '\0' + utf8("早餐\t\t馒头\t100\n"));
}

// The input of the library harness: the options byte, then the members by name.
QByteArray libraryInput(char options, const QList<std::pair<QString, QByteArray>>& members) {
    // Same layout as documentInput, but the index refers to libraryMemberNames().
    QByteArray input(1, options);
    for (const auto& [name, bytes] : members) {
        const int index = fuzz::libraryMemberNames().indexOf(name);
        fuzz::check(index >= 0, "an unknown member name");
        input += fuzz::kMemberSeparator;
        input += char(index);
        input += bytes;
    }
    return input;
}

// A library of two dishes (one with texts, a quote and a percent sign in its name) written into
// CYLib/ as the editor saves it; the members are read from there.
void librarySeeds() {
    namespace names = base::names;
    // The dish adder gives each ingredient its grams and a unit price of 12.5 and returns the
    // dish's row. Dishes go to categories 0 and 2. After writeLibrary and close, the four members
    // are read from CYLib as saved.
    std::unique_ptr<record::Session> session = fuzz::startSession(QStringLiteral("seed-library"));
    fuzz::AnsweringPrompter yes(true);
    dishes::DishLibrary library(session->folder(), session->foods(), session->options());
    dishes::LibraryFiles files(library);
    fuzz::check(library.open(yes), "cannot open the library");
    fuzz::check(files.newLibrary(yes).done, "cannot start a library");
    const auto addDish = [&](int category, const char* name,
                             const QList<std::pair<const char*, double>>& foods) {
        const dishes::Edit d = library.addDish(category, QString::fromUtf8(name), yes);
        fuzz::check(d.ok, "cannot add a dish");
        for (const auto& [food, grams] : foods) {
            const dishes::Edit i = library.addIngredient(d.row, QString::fromUtf8(food), yes);
            fuzz::check(i.ok, "cannot add an ingredient");
            fuzz::check(library.setAmount(i.row, grams, yes).ok, "cannot set an amount");
            fuzz::check(library.setUnitPrice(i.row, 12.5, yes).ok, "cannot set a price");
        }
        return d.row;
    };
    const qint64 pork = addDish(0, "红烧肉", {{"猪肉（瘦）", 150}, {"花生油", 10}});
    fuzz::check(library.setText(pork, dishes::TextField::Taste, QStringLiteral("咸鲜"), yes).ok,
                "cannot set a text");
    fuzz::check(library.setMethod(pork, QStringLiteral("<p>切块，<b>慢炖</b>。</p>"), yes).ok,
                "cannot set the method");
    addDish(2, "O'Brien's 100% 汤", {{"O'Brien's 汤", 300}});
    fuzz::check(files.writeLibrary(yes), "cannot write the library");
    library.close();

    const QString lib = session->folder().path(names::kCYLib);
    const auto member = [&](const QString& name) {
        return std::pair<QString, QByteArray>(name,
                                              fuzz::readFile(base::resolveInFolder(lib, name)));
    };
    const auto dishesTable = member(names::kDishesFile);
    const auto ingredients = member(names::kIngredientsFile);
    const auto texts = member(names::kDishTextsFile);
    const auto categories = member(names::kDishCategoriesFile);
    session->shutDown();

    const QString h = QStringLiteral("library_reader");
    seed(h, QStringLiteral("library"),
         libraryInput(0, {dishesTable, ingredients, texts, categories}));
    seed(h, QStringLiteral("library-merged"),
         libraryInput(1, {dishesTable, ingredients, texts, categories}));
    seed(h, QStringLiteral("without-texts-and-categories"),
         libraryInput(0, {dishesTable, ingredients}));
    // Option 2 opens (bit 0 clear) answering Yes, with the category file replaced by UTF-8 text
    // with CR LF endings.
    seed(h, QStringLiteral("utf8-categories"),
         libraryInput(2, {dishesTable,
                          ingredients,
                          texts,
                          {names::kDishCategoriesFile, utf8("热菜\r\n凉菜\r\n汤类\r\n")}}));
}

// A menu sheet as people lay them out (a meal merged over its rows, a heading, a number amount),
// and a sheet of two with text cells that are no menu.
void xlsxSeeds() {
    // The header is bold on row 0. 早餐 has no dish on row 1. The merge from row 2 to row 3 in
    // column 0 makes 午餐 cover both food rows, and row 3 has a filled number cell.
    const QString h = QStringLiteral("xlsx_reader");
    using exchange::Cell;
    exchange::Sheet menu;
    menu.name = QStringLiteral("周一");
    const QStringList header = {QStringLiteral("餐别"), QStringLiteral("饭菜名称"),
                                QStringLiteral("食物名称"), QStringLiteral("用量")};
    for (int c = 0; c < 4; ++c)
        menu.set(0, c, Cell::ofText(header.at(c), exchange::Look::ofBold()));
    menu.set(1, 0, Cell::ofText(QStringLiteral("早餐")));
    menu.set(2, 0, Cell::ofText(QStringLiteral("午餐")));
    menu.set(2, 1, Cell::ofText(QStringLiteral("米饭")));
    menu.set(2, 2, Cell::ofText(QStringLiteral("稻米（代表值）")));
    menu.set(2, 3, Cell::ofNumber(150));
    menu.set(3, 2, Cell::ofText(QStringLiteral("馒头")));
    menu.set(3, 3, Cell::ofNumber(50.5, exchange::Look::ofFill(0xFFFFFF80)));
    menu.merges.append({2, 0, 3, 0});
    menu.columnWidths.insert(1, 16);
    exchange::Sheet other;
    // The second sheet is named "16" and holds a single text cell.
    other.name = QStringLiteral("16");
    other.set(0, 0, Cell::ofText(QStringLiteral("x")));
    const QString path = fuzz::workPath(QStringLiteral("seed.xlsx"));
    fuzz::check(exchange::writeXlsx({menu, other}, path).ok(), "cannot write the seed workbook");
    seed(h, QStringLiteral("menu"), fuzz::readFile(path));
}

}  // namespace

// Any argument count other than one prints usage and exits with 2. The generators then run in
// order, each with its own session and work files.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    root = QString::fromLocal8Bit(argv[1]);
    documentSeeds();
    menuSeeds();
    librarySeeds();
    xlsxSeeds();
    return 0;
}
