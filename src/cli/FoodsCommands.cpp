/*
 * Implements the food commands of nuca-cli: searching for and showing foods of the working food
 * table, and converting user food files to and from CSV. Every command works on a food table built
 * in a private temporary folder, so the program folder is only read. withFoodTable loads the
 * standard archive plus a user food file, while withStandardFoods loads the standard archive
 * alone. standardArchive picks the archive (from --standard or the built-in one) and
 * privateProgram lays out the temporary folder. Both helpers run their callback on the open table,
 * close it, and pass the callback's exit code through.
 */
#include "cli/Cli.h"

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "base/ValueFlags.h"
#include "cli/Messages.h"
#include "foods/FoodCsv.h"
#include "foods/FoodFiles.h"
#include "foods/FoodSearch.h"
#include "foods/FoodTable.h"
#include "foods/StandardData.h"
#include "record/Messages.h"
#include "settings/Options.h"
#include "store/CsvFile.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/TableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace cli {

namespace {

const QString kStandardOption = QStringLiteral("--standard");
const QString kInitialsOption = QStringLiteral("--initials");

int search(const Args& args, Output& out) {
    const QString text = args.positional.at(0);
    const bool initials = args.has(kInitialsOption);
    return withFoodTable(args, out, [&](foods::FoodTable& table) {
        const QList<int> found =
            initials ? foods::searchByTypedName(table, text) : foods::searchByFragment(table, text);
        // What the search list holds is what the program offers for choice.
        QList<store::Row> rows;
        // The returned indices only decide whether anything prints; the rows printed are all rows
        // of the search-list table, opened read-only in the private folder. No match prints
        // nothing and exits 0.
        if (!found.isEmpty()) {
            store::Table list;
            store::Status s = list.open(table.folders().searchList(), store::OpenMode::ReadOnly);
            // A failed open is carried into the Result, so the single check below reports either
            // an open failure or a read failure.
            store::Result<QList<store::Row>> read =
                s ? list.rows() : store::Result<QList<store::Row>>(s);
            if (!read)
                return ownFailure(out, read.message());
            rows = *read;
        }
        // Column names of the search list; the JSON keys below pair with them by position, so both
        // lists must keep the same order and length.
        const QStringList fields = {QStringLiteral("BH"), QStringLiteral("Name"),
                                    QStringLiteral("类别1"), QStringLiteral("类别2"),
                                    QStringLiteral("类别3")};
        // JSON output carries the same five columns, keyed by English names instead of the column
        // names.
        if (args.json()) {
            const QStringList keys = {QStringLiteral("code"), QStringLiteral("name"),
                                      QStringLiteral("category1"), QStringLiteral("category2"),
                                      QStringLiteral("group")};
            QJsonArray list;
            for (const store::Row& row : rows) {
                QJsonObject food;
                for (qsizetype i = 0; i < fields.size(); ++i)
                    food.insert(keys.at(i), row.text(fields.at(i)));
                list.append(food);
            }
            out.json(QJsonDocument(list));
            return kExitOk;
        }
        for (const store::Row& row : rows) {
            QStringList cells;
            for (const QString& f : fields) cells << oneLine(row.text(f));
            out.row(cells);
        }
        return kExitOk;
    });
}

// A JSON value as text, compact.
QByteArray jsonText(const QJsonValue& value) {
    // QJsonDocument holds only an array or an object, so the value is wrapped in a one-element
    // array and the brackets are cut off. For example, the string abc becomes ["abc"] and then
    // "abc"; the number 12.5 becomes [12.5] and then 12.5.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

int show(const Args& args, Output& out) {
    const QString name = args.positional.at(0);
    return withFoodTable(args, out, [&](foods::FoodTable& table) {
        const foods::Food* food = table.find(name);
        if (!food)
            return failure(out, record::messages::kNoSuchFood);
        const QStringList& names = foods::Food::recordFieldNames();
        if (args.json()) {
            // Written by hand to keep the fields in record order.
            QByteArray json = "{\n";
            // Each field becomes one line of the form four spaces, quoted key, colon, value, with
            // a comma after every line but the last.
            for (int i = 0; i < foods::Food::kFieldCount; ++i) {
                const QVariant v = food->value(i);
                QJsonValue value;
                // Text fields give a string, empty when unset. Number fields give null when unset,
                // the symbol text when base::valueFlag finds a flag, and the plain number
                // otherwise.
                if (!foods::Food::isNumberField(i)) {
                    value = v.isValid() ? v.toString() : QString();
                } else if (!v.isValid()) {
                    value = QJsonValue::Null;
                } else if (base::valueFlag(v.toDouble()) != base::ValueFlag::None) {
                    value = base::nutrientCellText(v.toDouble());
                } else {
                    value = v.toDouble();
                }
                json += "    " + jsonText(names.at(i)) + ": " + jsonText(value);
                json += i + 1 < foods::Food::kFieldCount ? ",\n" : "\n";
            }
            json += "}\n";
            out.raw(json);
            return kExitOk;
        }
        for (int i = 0; i < foods::Food::kFieldCount; ++i) {
            const QVariant v = food->value(i);
            // Text output sends every number cell, set or not, through nutrientCellText, so flags
            // show as symbols here too; an unset cell is passed as nullopt.
            const QString text = foods::Food::isNumberField(i)
                                     ? base::nutrientCellText(
                                           v.isValid() ? std::optional(v.toDouble()) : std::nullopt)
                                     : v.toString();
            out.row({names.at(i), oneLine(text)});
        }
        return kExitOk;
    });
}

}  // namespace

namespace {

// The standard data archive: --standard ARCHIVE, or the one built into nuca-cli. Empty after
// the message when there is none.
QByteArray standardArchive(const Args& args, Output& out) {
    QByteArray standard;
    // A relative --standard path is resolved against the current directory.
    if (args.has(kStandardOption)) {
        QFile file(QDir::current().absoluteFilePath(args.value(kStandardOption)));
        if (!file.open(QIODevice::ReadOnly)) {
            ownFailure(out, messages::standardDataNotRead(file.fileName()));
            // Returns at once with its own message, so the empty-archive message below is not
            // printed as well.
            return {};
        }
        standard = file.readAll();
    } else {
        standard = foods::standardDataArchive();
    }
    // Both sources end here. An empty file, or no built-in archive, gives kNoStandardData, and
    // callers stop on the empty result without printing anything more.
    if (standard.isEmpty())
        ownFailure(out, messages::kNoStandardData);
    return standard;
}

// A private program folder with Temp_/ and SdbFile/ (and a copy of the search list of the
// program folder), on which a food table is built.
base::ProgramFolder privateProgram(const QTemporaryDir& work, const base::ProgramFolder& program) {
    const base::ProgramFolder copy(work.path());
    QDir().mkpath(copy.path(base::names::kTemp));
    QDir().mkpath(copy.path(base::names::kSdbFile));
    const QString searchList = program.path(base::names::kSearchList);
    // The search list is copied only when the program folder holds it as a regular file; the
    // status of the copy is discarded.
    if (QFileInfo(searchList).isFile())
        (void)store::copyFile(searchList, copy.path(base::names::kSearchList));
    return copy;
}

}  // namespace

QString userFoodsOption(const Args& args) {
    // Empty when --user-foods is absent; otherwise the value is made absolute against the current
    // directory.
    if (!args.has(kUserFoodsOption))
        return QString();
    return QDir::current().absoluteFilePath(args.value(kUserFoodsOption));
}

int mergeUserFoodsOption(foods::FoodTable& table, const QString& file, Output& out,
                         base::Prompter& prompter) {
    // A missing file is reported here. For the merge itself only the exit code is returned, as the
    // existing comment says.
    if (!QFileInfo(file).isFile())
        return failure(out, messages::userFoodsMissing(file));
    const foods::MergeResult merged =
        foods::mergeUserFoodFile(table, file, foods::MergeMode::Open, prompter);
    // Its own message said why.
    return merged.outcome == foods::MergeResult::Outcome::Merged ? kExitOk : kExitFailure;
}

// Builds the working food table of the program folder the way the program does at start, but in
// a private temporary folder (Temp_/ and a copy of the search list), so that the program folder
// is only read. --user-foods FILE takes the place of the user food file of Options.ini. Runs
// `use` on it.
int withFoodTable(const Args& args, Output& out, const std::function<int(foods::FoodTable&)>& use) {
    const base::ProgramFolder program(args.programDir());
    const QByteArray standard = standardArchive(args, out);
    if (standard.isEmpty())
        return kExitFailure;
    const std::optional<QTemporaryDir> work = privateFolder(out);
    if (!work)
        return kExitFailure;
    const base::ProgramFolder copy = privateProgram(*work, program);

    const QString given = userFoodsOption(args);
    QString userFile = settings::Options(program).userFoodFile();
    // A relative user food file named in Options.ini is taken relative to the program folder, not
    // the current directory.
    if (!userFile.isEmpty() && QFileInfo(userFile).isRelative())
        userFile = program.path(userFile);

    foods::FoodTable table(copy);
    base::NonInteractivePrompter prompter(printMessage);
    // With --user-foods, the configured file is skipped at load by passing an empty name, and the
    // given file is merged afterwards in Open mode. A failed load returns kExitFailure with no
    // message added here.
    if (!foods::loadFoodTable(table, standard, given.isEmpty() ? userFile : QString(), prompter))
        return kExitFailure;
    if (!given.isEmpty()) {
        if (const int code = mergeUserFoodsOption(table, given, out, prompter); code != kExitOk)
            return code;
    }
    // The table is closed only on this path, after `use` has returned its code.
    const int code = use(table);
    table.close();
    return code;
}

namespace {

// Runs `use` on a working table of the standard foods alone, built in a private folder.
int withStandardFoods(const Args& args, Output& out,
                      const std::function<int(foods::FoodTable&, base::Prompter&)>& use) {
    const QByteArray standard = standardArchive(args, out);
    if (standard.isEmpty())
        return kExitFailure;
    const std::optional<QTemporaryDir> work = privateFolder(out);
    if (!work)
        return kExitFailure;
    // The search list still comes from the real program folder, even though no user food file is
    // loaded.
    const base::ProgramFolder copy = privateProgram(*work, base::ProgramFolder(args.programDir()));
    foods::FoodTable table(copy);
    base::NonInteractivePrompter prompter(printMessage);
    if (!table.openStandard(standard, prompter))
        return kExitFailure;
    const int code = use(table, prompter);
    table.close();
    return code;
}

// How many foods a command wrote: a number, or {"foods": n}.
int printCount(const Args& args, Output& out, int count) {
    // With --json the count is wrapped in an object; otherwise it is one bare number on a line.
    if (args.json())
        out.json(QJsonDocument(QJsonObject{{QStringLiteral("foods"), count}}));
    else
        out.line(QString::number(count));
    return kExitOk;
}

// foods import FOODS.csv OUT.Cfk
int importFoods(const Args& args, Output& out) {
    // The CSV is read before any table is built, so an unreadable file fails without building one.
    const store::Result<QList<store::CsvRecord>> records = store::readCsvFile(args.path(0));
    if (!records)
        return failure(out, records.message());
    return withStandardFoods(args, out, [&](foods::FoodTable& table, base::Prompter& prompter) {
        const foods::CsvFoods read = foods::userFoodsFromCsv(*records, table);
        // Any bad row stops the import before anything is appended or written; each problem is
        // printed as its line number, a tab and its message.
        if (!read.problems.isEmpty()) {
            for (const foods::CsvProblem& p : read.problems)
                out.error(QString::number(p.line) + QLatin1Char('\t') + p.message);
            return kExitFailure;
        }
        const foods::FoodTable::Appended added = table.appendAll(read.foods);
        if (!added.status)
            return failure(out, added.status.message());
        if (!foods::saveUserFoodFile(table, args.path(1), prompter))
            return kExitFailure;
        // The count printed is what appendAll reports as added, not the number of CSV rows.
        return printCount(args, out, added.count);
    });
}

// foods export FILE.Cfk OUT.csv
int exportFoods(const Args& args, Output& out) {
    return withStandardFoods(args, out, [&](foods::FoodTable& table, base::Prompter& prompter) {
        // The code takes the foods past this count as the ones from the file. For example, with
        // 1000 standard foods and 12 merged ones, mid(1000) yields the 12.
        const int standardCount = table.size();
        if (const int code = mergeUserFoodsOption(table, args.path(0), out, prompter);
            code != kExitOk)
            return code;
        const QList<foods::Food> userFoods = table.foods().mid(standardCount);
        // QSaveFile writes to a temporary file and replaces OUT.csv only on commit, so a failed
        // write leaves any existing file unchanged.
        QSaveFile file(args.path(1));
        if (!file.open(QIODevice::WriteOnly) || file.write(foods::userFoodsCsv(userFoods)) < 0 ||
            !file.commit()) {
            return failure(out, messages::fileNotWritten(args.path(1)));
        }
        return printCount(args, out, static_cast<int>(userFoods.size()));
    });
}

}  // namespace

QList<Command> foodsCommands() {
    // Shared by all four commands, since each builds its table from a standard archive.
    const OptionSpec standard{kStandardOption, true};
    return {
        command(QStringLiteral("foods search"), QStringLiteral("TEXT"), 1, 1, search,
                QStringLiteral(
                    "The foods whose names contain TEXT, in table order: "
                    "code<TAB>name<TAB>类别1<TAB>类别2<TAB>类别3.\n"
                    "      --initials: TEXT as typed into the diet record (pinyin initials, ? for "
                    "any).\n"
                    "      --json: [{\"code\", \"name\", \"category1\", \"category2\", \"group\"}, "
                    "...].\n"
                    "      The working food table is the built-in standard data (--standard "
                    "ARCHIVE: another\n"
                    "      one) and the user food file of the program folder's Options.ini."),
                {{kInitialsOption, false}, standard}),
        command(QStringLiteral("foods show"), QStringLiteral("NAME"), 1, 1, show,
                QStringLiteral(
                    "Every field of the food: field<TAB>value in record order, value flags as "
                    "their symbols.\n"
                    "      --json: one object keyed by field name; numbers as numbers, a flagged "
                    "cell as its\n"
                    "      symbol, an empty number cell as null. Unknown name: exit 1."),
                {standard}),
        command(QStringLiteral("foods import"), QStringLiteral("FOODS.csv OUT.Cfk"), 2, 2,
                importFoods,
                QStringLiteral(
                    "Writes the foods of a UTF-8 CSV (the header of standard_foods.csv; a byte "
                    "order mark and\n"
                    "      CR LF are fine) as a user food file; prints how many. Every food gets "
                    "code 20111. Rows\n"
                    "      are checked as the food editor checks them (names unique against the "
                    "standard foods\n"
                    "      and each other, widths, numbers not negative, 类别1/类别2/类别3 of the "
                    "classification);\n"
                    "      flags as Tr, ..., …, —, (0), (), un or 1E-10 ... 6E-10. Bad rows: "
                    "LINE<TAB>message on\n"
                    "      standard error (the header is line 1), nothing written, exit 1."),
                {standard}),
        command(QStringLiteral("foods export"), QStringLiteral("FILE.Cfk OUT.csv"), 2, 2,
                exportFoods,
                QStringLiteral("Writes the foods of a user food file as UTF-8 CSV with the header "
                               "of standard_foods.csv,\n"
                               "      flags as their stored values (1E-10 ... 6E-10); prints how "
                               "many. A bad file: exit 1."),
                {standard}),
    };
}

}  // namespace cli
