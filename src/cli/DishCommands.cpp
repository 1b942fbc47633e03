/*
 * Implements the dish-library subcommands of the command-line tool: listing and showing dishes,
 * exporting them as a workbook, writing recipe sheets and labels as PDF, building a library file
 * from TSV recipes, and installing a library file into a program folder. The read-only commands
 * parse the file with readLibrary inside a temporary private folder, pick a dish by exact name
 * with findDish, and gather its ingredients and texts through its link. import builds a library in
 * the food table's private folder and saves it to the target. install writes into the folder it is
 * given and afterwards removes the working files it created there. dishCommands registers each
 * handler with its usage text and option specs.
 */
#include "cli/Cli.h"

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "cli/Messages.h"
#include "dishes/DishLibrary.h"
#include "dishes/LibraryFiles.h"
#include "dishes/LibraryReader.h"
#include "dishes/RecipeImport.h"
#include "exchange/DishSheet.h"
#include "exchange/Messages.h"
#include "exchange/XlsxWriter.h"
#include "foods/FoodTable.h"
#include "nutrition/Catalogue.h"
#include "reports/DishReports.h"
#include "reports/Renderer.h"
#include "reports/Signature.h"
#include "settings/Options.h"
#include "store/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <optional>

namespace cli {

namespace {

// Option names shared by the handlers and by the option specs in dishCommands, so renaming one
// here changes both the parsing and the registration.
const QString kCategoryOption = QStringLiteral("--category");
const QString kTextsOption = QStringLiteral("--texts");
const QString kPdfOption = QStringLiteral("--pdf");
const QString kNamesOption = QStringLiteral("--names");
const QString kSetTotalOption = QStringLiteral("--set-total");
const QString kBottomOption = QStringLiteral("--bottom");
const QString kLabelOption = QStringLiteral("--label");

// A missing value becomes JSON null rather than 0, so a consumer can tell an unknown amount from a
// zero one.
QJsonValue number(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// Only a null QString maps to null; an empty but non-null string stays "", which keeps that
// difference from the library data.
QJsonValue text(const QString& s) {
    return s.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
}

// The category is stored as text: it becomes a JSON number when categoryNumber parses it and null
// otherwise, e.g. "3" gives 3.
QJsonValue categoryValue(const QString& category) {
    const std::optional<int> n = dishes::categoryNumber(category);
    return n ? QJsonValue(*n) : QJsonValue(QJsonValue::Null);
}

// Nutrients keyed as the record columns are: "y01" ... "y27", "Y28".
QJsonObject nutrientsJson(const dishes::Nutrients& values) {
    QJsonObject o;
    // Column k is read from index k - 1 of values, so the one-based record columns 1 ...
    // kRecordColumns map onto the zero-based container.
    for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
        o.insert(QString::fromLatin1(nutrition::recordColumn(k).field),
                 number(values.at(static_cast<size_t>(k - 1))));
    }
    return o;
}

// An absent value prints as an empty cell, so text rows keep their column positions instead of
// shifting left.
QString cell(const std::optional<double>& v) {
    return v ? numberCell(*v) : QString();
}

// Reads a library file in a private temporary folder; nullopt after the messages.
std::optional<dishes::LibraryRows> readLibrary(const QString& path, Output& out) {
    // A missing path or a folder fails here with its own message, before any temporary folder is
    // made.
    if (!QFileInfo(path).isFile()) {
        ownFailure(out, messages::noFile(path));
        return std::nullopt;
    }
    // The library is read with a store::Folders rooted at this temporary folder rather than at a
    // real program folder; work stays alive for the whole read.
    const std::optional<QTemporaryDir> work = privateFolder(out);
    if (!work)
        return std::nullopt;
    base::NonInteractivePrompter prompter(printMessage);
    return dishes::readLibraryFile(path, store::Folders(base::ProgramFolder(work->path())),
                                   prompter);
}

// --category N, all categories without it; nullopt after a usage error.
std::optional<int> categoryOption(const Args& args, Output& out) {
    // Without --category the result is Categories::kAll, which list treats as no filter at all.
    int category = dishes::Categories::kAll;
    if (args.has(kCategoryOption)) {
        bool ok = false;
        category = args.value(kCategoryOption).toInt(&ok);
        // The accepted range is 0 ... kAll inclusive: --category 3 passes, while --category -1, or
        // --category x where toInt leaves ok false, is a usage error.
        if (!ok || category < 0 || category > dishes::Categories::kAll) {
            usageError(args, out, messages::kBadDishCategory);
            return std::nullopt;
        }
    }
    return category;
}

int list(const Args& args, Output& out) {
    // The option is checked before the library is read, so a bad --category exits with the usage
    // code without opening the file.
    const std::optional<int> chosen = categoryOption(args, out);
    if (!chosen)
        return kExitUsage;
    const int category = *chosen;
    const std::optional<dishes::LibraryRows> rows = readLibrary(args.path(0), out);
    if (!rows)
        return kExitFailure;
    QJsonArray array;
    for (const dishes::Dish& d : rows->dishes) {
        // The stored category text is compared with the decimal form of N, so a dish matches only
        // when its text is exactly that number, e.g. "3" for --category 3.
        if (category != dishes::Categories::kAll && d.category != QString::number(category))
            continue;
        // In JSON mode the dishes are collected into one array that is printed after the loop;
        // otherwise each dish is printed as a row at once.
        if (args.json()) {
            array << QJsonObject{{QStringLiteral("name"), d.name},
                                 {QStringLiteral("category"), categoryValue(d.category)},
                                 {QStringLiteral("total"), number(d.total)},
                                 {QStringLiteral("price"), text(d.price)}};
        } else {
            out.row({oneLine(d.name), d.category, cell(d.total), oneLine(d.price)});
        }
    }
    if (args.json())
        out.json(QJsonDocument(array));
    return kExitOk;
}

// The first dish of this name; null when there is none.
const dishes::Dish* findDish(const dishes::LibraryRows& rows, const QString& name) {
    // A linear scan in library order with exact, case-sensitive QString comparison, so when two
    // dishes share a name the first wins. The pointer points into rows.dishes and stays valid only
    // while rows does.
    for (const dishes::Dish& d : rows.dishes) {
        if (d.name == name)
            return &d;
    }
    return nullptr;
}

QList<dishes::Ingredient> ingredientsOf(const dishes::LibraryRows& rows, const dishes::Dish& dish) {
    QList<dishes::Ingredient> out;
    // Ingredients belong to a dish through an equal link value; they keep the order of
    // rows.ingredients.
    for (const dishes::Ingredient& i : rows.ingredients) {
        if (i.link == dish.link)
            out << i;
    }
    return out;
}

dishes::DishText textOf(const dishes::LibraryRows& rows, const dishes::Dish& dish) {
    // Only the first text record with the dish's link is used; a dish without one gets a
    // default-constructed DishText instead of a failure.
    for (const dishes::DishText& t : rows.texts) {
        if (t.link == dish.link)
            return t;
    }
    return dishes::DishText();
}

// The library file of the first argument and its dish named by the second.
struct NamedDish {
    // The rows are kept beside the dish so that ingredientsOf and textOf can still be run against
    // the same library after reading.
    dishes::LibraryRows rows;
    dishes::Dish dish;
};
// nullopt after the message.
std::optional<NamedDish> readNamedDish(const Args& args, Output& out) {
    // The first positional argument is the library file, the second the exact dish name; a dish
    // that is not found is reported under that name.
    std::optional<dishes::LibraryRows> rows = readLibrary(args.path(0), out);
    if (!rows)
        return std::nullopt;
    const QString name = args.positional.at(1);
    const dishes::Dish* dish = findDish(*rows, name);
    if (!dish) {
        ownFailure(out, messages::noDish(name));
        return std::nullopt;
    }
    return NamedDish{std::move(*rows), *dish};
}

int show(const Args& args, Output& out) {
    const std::optional<NamedDish> named = readNamedDish(args, out);
    if (!named)
        return kExitFailure;
    const dishes::LibraryRows* rows = &named->rows;
    const dishes::Dish* dish = &named->dish;
    const QList<dishes::Ingredient> ingredients = ingredientsOf(*rows, *dish);
    const dishes::DishText texts = textOf(*rows, *dish);
    // categoryName stays empty when the stored category text is not a number, and no lookup in
    // rows->categories is made for it.
    const std::optional<int> categoryNumber = dishes::categoryNumber(dish->category);
    const QString categoryName =
        categoryNumber ? rows->categories.name(*categoryNumber) : QString();
    // Each pair holds an output key and the text it shows. The JSON branch writes all of them, the
    // text branch only those picked out below, partly by pointer identity.
    const std::pair<const char*, const QString*> textFields[] = {
        {"辅料", &texts.seasoningsMemo},
        {"Field_辅料", &texts.seasonings},
        {"口味", &texts.taste},
        {"特点", &texts.featuresMemo},
        {"Field_特点", &texts.features},
        {"做法", &texts.method},
        {"Field_做法", &texts.methodText},
        {"性味", &texts.nature},
        {"功效", &texts.effectsMemo},
        {"Field_功效", &texts.effects},
        {"宜", &texts.suitable},
        {"忌", &texts.unsuitable},
    };

    if (!args.json()) {
        out.row({QStringLiteral("name"), oneLine(dish->name)});
        out.row({QStringLiteral("category"), dish->category, oneLine(categoryName)});
        out.row({QStringLiteral("link"), oneLine(dish->link)});
        out.row({QStringLiteral("total"), cell(dish->total)});
        // The margin is printed with QString::number, and an absent margin leaves an empty cell.
        out.row(
            {QStringLiteral("margin"), dish->margin ? QString::number(*dish->margin) : QString()});
        out.row({QStringLiteral("price"), oneLine(dish->price)});
        // One row per record column, keyed by the same field names nutrientsJson uses, with empty
        // cells for absent values.
        for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
            out.row({QString::fromLatin1(nutrition::recordColumn(k).field), cell(dish->value(k))});
        }
        for (const dishes::Ingredient& i : ingredients)
            out.row(
                {QStringLiteral("ingredient"), oneLine(i.food), cell(i.amount), cell(i.unitPrice)});
        // The texts as edited: the memo forms of older libraries and the rich text stay out.
        for (const auto& [field, value] : textFields) {
            // Taste, nature, suitable and unsuitable are recognised by address, the other printed
            // fields by the Field_ prefix of their key; empty texts are skipped, and line breaks
            // become spaces so a multi-line text stays on one row.
            if (!value->isEmpty() && (value == &texts.taste || value == &texts.nature ||
                                      value == &texts.suitable || value == &texts.unsuitable ||
                                      QString::fromUtf8(field).startsWith(QLatin1String("Field_"))))
                out.row({QString::fromUtf8(field),
                         QString(*value).replace(QLatin1Char('\n'), QLatin1Char(' '))});
        }
        return kExitOk;
    }
    // In JSON each ingredient carries its own nutrient values, while the dish's totals go under
    // "totals".
    QJsonArray ingredientArray;
    for (const dishes::Ingredient& i : ingredients) {
        ingredientArray << QJsonObject{{QStringLiteral("name"), i.food},
                                       {QStringLiteral("amount"), number(i.amount)},
                                       {QStringLiteral("unitPrice"), number(i.unitPrice)},
                                       {QStringLiteral("values"), nutrientsJson(i.values)}};
    }
    QJsonObject textObject;
    // Unlike the text output, every text field is written here, as null when its string is null.
    for (const auto& [field, value] : textFields)
        textObject.insert(QString::fromUtf8(field), text(*value));
    // The margin is widened to double for JSON, and a dish without a margin gets null.
    out.json(QJsonDocument(QJsonObject{
        {QStringLiteral("name"), dish->name},
        {QStringLiteral("category"), categoryValue(dish->category)},
        {QStringLiteral("categoryName"), categoryName},
        {QStringLiteral("link"), dish->link},
        {QStringLiteral("total"), number(dish->total)},
        {QStringLiteral("margin"),
         dish->margin ? QJsonValue(double(*dish->margin)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("price"), text(dish->price)},
        {QStringLiteral("totals"), nutrientsJson(dish->totals)},
        {QStringLiteral("ingredients"), ingredientArray},
        {QStringLiteral("texts"), textObject},
    }));
    return kExitOk;
}

bool readFile(const QString& path, QByteArray& bytes, Output& out) {
    QFile file(path);
    // The notRead message covers both a path that is not a plain file and a file that cannot be
    // opened; on success bytes holds the whole file.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        ownFailure(out, messages::notRead(path));
        return false;
    }
    bytes = file.readAll();
    return true;
}

int import(const Args& args, Output& out) {
    // The target name is derived from the second argument first, but it is only checked after the
    // input files are read, so an unreadable recipe file is the error reported first.
    const QString target = dishes::LibraryFiles::libraryFile(args.path(1));
    QByteArray recipeBytes;
    if (!readFile(args.path(0), recipeBytes, out))
        return kExitFailure;
    QByteArray textBytes;
    QString textsPath;
    // --texts is resolved against the current directory and read now, so a missing texts file
    // fails before the food table is opened; its file name is later passed to readRecipeTexts.
    if (args.has(kTextsOption)) {
        textsPath = QDir::current().absoluteFilePath(args.value(kTextsOption));
        if (!readFile(textsPath, textBytes, out))
            return kExitFailure;
    }
    const QFileInfo targetInfo(target);
    // A folder or an existing entry that is not a plain file is refused as target, while a target
    // that does not exist yet passes.
    if (targetInfo.isDir())
        return ownFailure(out, messages::targetIsFolder(target));
    if (targetInfo.exists() && !targetInfo.isFile())
        return ownFailure(out, messages::targetNotPlainFile(target));
    return withFoodTable(args, out, [&](foods::FoodTable& foods) {
        // The library is built in the private folder of the food table, as the editor would.
        const base::ProgramFolder folder = foods.folders().programFolder();
        settings::Options options(folder);
        dishes::DishLibrary library(folder, foods, options);
        base::NonInteractivePrompter prompter(printMessage);
        if (!library.open(prompter))
            return kExitFailure;
        // Recipes are read against the food table and the library's categories, and problems are
        // collected in recipes.problems rather than ending the read.
        dishes::Recipes recipes = dishes::readRecipes(recipeBytes, foods, library.categories());
        // Texts are merged only when --texts was given; textsPath stays empty otherwise.
        if (!textsPath.isEmpty())
            dishes::readRecipeTexts(textBytes, QFileInfo(textsPath).fileName(), recipes);
        // buildRecipes runs only on recipes that read without problems, and its single problem, if
        // any, joins the same list so both kinds are printed the same way.
        if (recipes.problems.isEmpty()) {
            if (const std::optional<dishes::RecipeProblem> p =
                    dishes::buildRecipes(recipes, library)) {
                recipes.problems << *p;
            }
        }
        // Any problem ends the command before saving: each is printed as LINE<TAB>message and no
        // file is written.
        if (!recipes.problems.isEmpty()) {
            for (const dishes::RecipeProblem& p : recipes.problems)
                out.error(QString::number(p.line) + QLatin1Char('\t') + p.message);
            return kExitFailure;
        }
        dishes::LibraryFiles files(library);
        // A save whose result has done false is reported as not written; the dish count is only
        // taken after a successful save.
        if (!files.saveTo(target, prompter).done)
            return ownFailure(out, messages::notWritten(target));
        // kAll counts every category, that is, every dish just built.
        const int count = library.dishCount(dishes::Categories::kAll);
        if (args.json()) {
            out.json(QJsonDocument(
                QJsonObject{{QStringLiteral("file"), target}, {QStringLiteral("dishes"), count}}));
        } else {
            out.line(target);
        }
        return kExitOk;
    });
}

int install(const Args& args, Output& out) {
    const QString path = args.path(0);
    const QString folderPath = args.path(1);
    // FOLDER must already exist as a directory; nothing here creates it.
    if (!QFileInfo(folderPath).isDir())
        return ownFailure(out, messages::noFolder(folderPath));
    const base::ProgramFolder folder(folderPath);
    // The folders of a running program that this leaves as it found them.
    const QString working = folder.path(base::names::kWorking);
    const QString temp = folder.path(base::names::kTemp);
    // These flags record whether the two folders existed before the command, so the cleanup below
    // removes only folders that were not there before.
    const bool hadWorking = QFileInfo(working).isDir();
    const bool hadTemp = QFileInfo(temp).isDir();
    base::NonInteractivePrompter prompter(printMessage);
    // Unlike readLibrary, the file is read with the Folders of the target program folder itself.
    const std::optional<dishes::LibraryRows> rows =
        dishes::readLibraryFile(path, store::Folders(folder), prompter);
    if (!rows)
        return kExitFailure;
    // The food table is not needed: the dishes come with their values.
    const foods::FoodTable noFoods(folder);
    settings::Options options(folder);
    dishes::DishLibrary library(folder, noFoods, options);
    // Opening the library and replacing every dish with the file's rows must both succeed; either
    // failure returns before writeLibrary runs.
    if (!library.open(prompter) || !library.replaceAll(*rows, prompter).ok)
        return kExitFailure;
    dishes::LibraryFiles files(library);
    // The write result is kept but checked only after close and cleanup, so the working files are
    // removed even when writing failed.
    const bool written = files.writeLibrary(prompter);
    library.close();
    // Only these four working files are removed from the working folder; everything else written
    // stays.
    for (const QString& file : {base::names::kDishesFile, base::names::kIngredientsFile,
                                base::names::kDishTextsFile, base::names::kDishCategoriesFile})
        QFile::remove(working + QLatin1Char('/') + file);
    // QDir::rmdir removes only an empty directory, so a folder that still holds other files is
    // left in place.
    if (!hadWorking)
        QDir().rmdir(working);
    if (!hadTemp)
        QDir().rmdir(temp);
    if (!written)
        return kExitFailure;
    // The dish count reported is the number of dish rows read from the file.
    if (args.json()) {
        out.json(QJsonDocument(
            QJsonObject{{QStringLiteral("folder"), folderPath},
                        {QStringLiteral("dishes"), static_cast<int>(rows->dishes.size())}}));
    } else {
        out.line(folder.path(base::names::kCYLib));
    }
    return kExitOk;
}

// Writes a report as a PDF file; prints the file written.
int writeReport(const reports::Report& report, const QString& pdf, Output& out) {
    // A false Status means the PDF was not written: its message is reported, and the file name is
    // printed only on success.
    if (const store::Status s = reports::writePdf(report, pdf); !s)
        return failure(out, s.message());
    out.line(pdf);
    return kExitOk;
}

int sheet(const Args& args, Output& out) {
    // --pdf is checked before the library is read, so a missing target is a usage error that does
    // not depend on the file.
    if (!args.has(kPdfOption))
        return usageError(args, out, messages::kPdfNeeded);
    // A relative --pdf path is made absolute against the current directory, so the name printed is
    // absolute.
    const QString pdf = QFileInfo(args.value(kPdfOption)).absoluteFilePath();
    const std::optional<NamedDish> named = readNamedDish(args, out);
    if (!named)
        return kExitFailure;
    // Signature and margins come from the options of the program folder named by
    // args.programDir(), not from the library file.
    const settings::Options options{base::ProgramFolder(args.programDir())};
    const std::optional<reports::Report> report =
        reports::recipeSheet(named->dish, ingredientsOf(named->rows, named->dish),
                             reports::signature(options), reports::recipeMargins(options));
    // When recipeSheet gives no report, the command fails with the message that the dish has no
    // ingredients.
    if (!report)
        return ownFailure(out, messages::noIngredients(named->dish.name));
    return writeReport(*report, pdf, out);
}

int labels(const Args& args, Output& out) {
    if (!args.has(kPdfOption))
        return usageError(args, out, messages::kPdfNeeded);
    const QString pdf = QFileInfo(args.value(kPdfOption)).absoluteFilePath();
    const settings::Options settings{base::ProgramFolder(args.programDir())};
    reports::LabelOptions options = reports::LabelOptions::fromSettings(settings);
    // --set-total must parse as a whole number above 0 and overrides the label settings read
    // above: 500 passes, while 0, -5, or 12.5 where toInt fails, is a usage error.
    if (args.has(kSetTotalOption)) {
        bool ok = false;
        const int grams = args.value(kSetTotalOption).toInt(&ok);
        if (!ok || grams <= 0)
            return usageError(args, out, messages::kBadSetTotal);
        options.setTotal = grams;
    }
    if (args.has(kBottomOption)) {
        // Only the two exact words are accepted; without --bottom the bottom line of the settings
        // stays.
        const QString bottom = args.value(kBottomOption);
        if (bottom == QLatin1String("characteristics"))
            options.bottom = reports::LabelBottom::Features;
        else if (bottom == QLatin1String("signature"))
            options.bottom = reports::LabelBottom::Signature;
        else
            return usageError(args, out, messages::kBadBottom);
    }
    // Every option check comes before the library is read, so usage errors do not depend on the
    // file.
    const std::optional<dishes::LibraryRows> rows = readLibrary(args.path(0), out);
    if (!rows)
        return kExitFailure;
    QList<const dishes::Dish*> chosen;
    // --names A,B: each comma-separated part is trimmed and must name a dish exactly, and the
    // first unknown name ends the command. A name given twice adds its dish twice and so gives two
    // cards.
    if (args.has(kNamesOption)) {
        for (const QString& name : args.value(kNamesOption).split(QLatin1Char(','))) {
            const dishes::Dish* dish = findDish(*rows, name.trimmed());
            if (!dish)
                return ownFailure(out, messages::noDish(name.trimmed()));
            chosen << dish;
        }
    } else {
        // Without --names only dishes whose print mark is exactly "*" are chosen, in library
        // order.
        for (const dishes::Dish& d : rows->dishes) {
            if (d.printMark == QLatin1String("*"))
                chosen << &d;
        }
    }
    QList<reports::LabelDish> cards;
    // Each card is built from its dish together with the ingredients and text that share the
    // dish's link.
    for (const dishes::Dish* d : chosen)
        cards << reports::labelDish(*d, ingredientsOf(*rows, *d), textOf(*rows, *d));
    const std::optional<reports::Report> report = reports::dishLabels(cards, options);
    if (!report)
        return ownFailure(out, messages::kNoLabelDishes);
    return writeReport(*report, pdf, out);
}

int workbook(const Args& args, Output& out) {
    // Same category rule as list; the category and the --label flag go to dishSheet, and the
    // single sheet is written to the second argument.
    const std::optional<int> category = categoryOption(args, out);
    if (!category)
        return kExitUsage;
    const std::optional<dishes::LibraryRows> rows = readLibrary(args.path(0), out);
    if (!rows)
        return kExitFailure;
    const store::Status written =
        exchange::writeXlsx({exchange::dishSheet(*rows, *category, args.has(kLabelOption))},
                            args.path(1), exchange::messages::kDishWorkbookTitle);
    if (!written)
        return ownFailure(out, written.message());
    return kExitOk;
}

}  // namespace

// Each entry pairs a command name and argument pattern with its handler, help text and option
// specs. The options marked true are the ones the handlers read with value(), while --label,
// marked false, is only tested with has().
QList<Command> dishCommands() {
    return {
        command(QStringLiteral("dishes list"), QStringLiteral("LIBRARY.Cys"), 1, 1, list,
                QStringLiteral(
                    "The dishes of a dish library file, one line each: name, category number, "
                    "total in\n"
                    "      grams, selling price as stored. --category N: only category N (0 ... "
                    "15; 16 all).\n"
                    "      --json: an array of {\"name\", \"category\", \"total\", \"price\"}."),
                {{kCategoryOption, true}}),
        command(QStringLiteral("xlsx dishes"), QStringLiteral("LIBRARY.Cys OUT.xlsx"), 2, 2,
                workbook,
                QStringLiteral(
                    "The dishes of a dish library file as an Excel workbook, as the dish library "
                    "exports\n"
                    "      them: per dish its ingredients with amount and 26 nutrients, then a "
                    "total row.\n"
                    "      --category N: only category N (0 ... 15; 16 all, the default); "
                    "--label: a row of\n"
                    "      the values per 100 g after each total (label mode)."),
                {{kCategoryOption, true}, {kLabelOption, false}}),
        command(QStringLiteral("dishes show"), QStringLiteral("LIBRARY.Cys NAME"), 2, 2, show,
                QStringLiteral(
                    "One dish of a dish library file: its fields, nutrient totals, ingredients "
                    "and texts.\n"
                    "      --json: {\"name\", \"category\", \"categoryName\", \"link\", "
                    "\"total\", \"margin\",\n"
                    "      \"price\", \"totals\" (y01 ... y27, Y28), \"ingredients\" "
                    "({\"name\", \"amount\",\n"
                    "      \"unitPrice\", \"values\"}), \"texts\" (by the text table's field "
                    "names)}.")),
        command(
            QStringLiteral("dishes import"), QStringLiteral("RECIPES.tsv OUT.Cys"), 2, 2, import,
            QStringLiteral(
                "Builds a dish library file from recipes saved as UTF-8 TSV with the header\n"
                "      类别<TAB>菜肴名称<TAB>食物名称<TAB>用量<TAB>单价 (category number or name "
                "of "
                "the\n"
                "      delivered list, grams, yuan per kg or empty), computing values, totals and "
                "prices\n"
                "      as the dish library does. --texts FILE.tsv: the dishes' texts, header\n"
                "      "
                "菜肴名称<TAB>辅料<TAB>口味<TAB>特点<TAB>做法<TAB>性味<TAB>功效<TAB>宜<TAB>忌.\n"
                "      Lines that cannot be taken are listed on standard error as LINE<TAB>message "
                "(the\n"
                "      header is line 1); then nothing is written and the exit is 1. Prints the "
                "file\n"
                "      written (.Cys added when missing; --json: {\"file\", \"dishes\"})."),
            {{kTextsOption, true}}),
        command(QStringLiteral("dishes install"), QStringLiteral("LIBRARY.Cys FOLDER"), 2, 2,
                install,
                QStringLiteral(
                    "Makes a dish library file the dish library of the program folder FOLDER: "
                    "writes its\n"
                    "      CYLib/ and SdbFile/UserCYName.dat as opening the file and saving in the "
                    "dish\n"
                    "      library would, and nothing else (the one command that writes into a "
                    "program\n"
                    "      folder; the build stages the delivered library with it). Not while nuca "
                    "runs\n"
                    "      there. Prints FOLDER/CYLib (--json: {\"folder\", \"dishes\"}).")),
        command(
            QStringLiteral("dishes sheet"), QStringLiteral("LIBRARY.Cys NAME"), 2, 2, sheet,
            QStringLiteral("The recipe sheet of a dish as a PDF file (--pdf OUT.pdf): its "
                           "ingredients with\n"
                           "      amount and unit price, total, selling price, gross margin and "
                           "thirteen main\n"
                           "      nutrients, the signature of the program folder's settings at the "
                           "foot. Prints\n"
                           "      the file written."),
            {{kPdfOption, true}}),
        command(
            QStringLiteral("dishes labels"), QStringLiteral("LIBRARY.Cys"), 1, 1, labels,
            QStringLiteral(
                "The food labels of dishes as a PDF file (--pdf OUT.pdf), two cards side by side "
                "on\n"
                "      landscape A4: of the dishes named by --names A,B,... (else of those marked "
                "for\n"
                "      labels in the file). The label settings of the program folder apply; "
                "--set-total G\n"
                "      gives the values for G grams of each dish, --bottom "
                "characteristics|signature\n"
                "      chooses the bottom line. Prints the file written."),
            {{kPdfOption, true},
             {kNamesOption, true},
             {kSetTotalOption, true},
             {kBottomOption, true}}),
    };
}

}  // namespace cli
