/*
 * Turns recipe lists typed as UTF-8 TSV files into dishes of the working library. readRecipes
 * checks each ingredient line and collects per-line problems, and readRecipeTexts then attaches
 * dish texts. readRecipeTexts only accepts dishes already in recipes.lines, so it must run after
 * readRecipes. Both share tsvLines for the header check and line numbering. buildRecipes replays
 * the checked lines through the library's own editing calls, each with a fresh non-interactive
 * prompter. The messages that prompter collected become the text of the first refused line.
 */
#include "dishes/RecipeImport.h"

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/Prompter.h"
#include "dishes/DishLibrary.h"
#include "dishes/Messages.h"
#include "dishes/RichText.h"
#include "foods/FoodTable.h"

#include <QHash>
#include <QStringList>

#include <cmath>

namespace dishes {

namespace {

// The lines of a TSV file after its header, with their numbers (the header is line 1); blank
// lines left out. A problem when the first line is not the header.
struct TsvLines {
    QList<std::pair<int, QStringList>> lines;
    std::optional<RecipeProblem> problem;
};

// The header must match cell for cell with no trimming. A trailing tab, for example, adds an empty
// sixth cell and fails the comparison. Blank lines before the header are not skipped.
TsvLines tsvLines(const QByteArray& bytes, const QStringList& header,
                  const QString& headerProblem) {
    TsvLines out;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool headerSeen = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!headerSeen) {
            if (line.isEmpty() && i + 1 == lines.size())
                break;
            if (line.split(QLatin1Char('\t')) != header) {
                out.problem = RecipeProblem{int(i) + 1, headerProblem};
                return out;
            }
            headerSeen = true;
            continue;
        }
        // Whitespace-only lines are dropped, but the index keeps counting, so problem numbers
        // still point at the line in the file.
        if (!line.trimmed().isEmpty())
            out.lines.append({int(i) + 1, line.split(QLatin1Char('\t'))});
    }
    if (!headerSeen)
        out.problem = RecipeProblem{1, messages::kEmptyFile};
    return out;
}

// A number of grams or yuan as typed: finite, not below 0, at most `most`.
std::optional<double> quantity(const QString& text, double most) {
    // The check rejects unparsable text, NaN and infinity, negatives, and anything above `most`.
    // For example, "-1" gives nullopt.
    bool ok = false;
    const double v = base::parseNumber(text, &ok);
    if (!ok || !std::isfinite(v) || v < 0 || v > most)
        return std::nullopt;
    return v;
}

// A number is tried first and kept only when it is below the category count; otherwise the text is
// looked up as a name. An empty text is never accepted, even if some category name is empty.
std::optional<int> categoryOf(const QString& text, const Categories& categories) {
    if (const std::optional<int> n = categoryNumber(text); n && *n < categories.count())
        return n;
    const int n = categories.numberOf(text);
    if (n >= 0 && !text.isEmpty())
        return n;
    return std::nullopt;
}

// Messages of the library about one line, as one line of text.
QString told(const base::NonInteractivePrompter& prompter, const QString& fallback) {
    // Each message's lines become one line, and a final "。" or "！" is dropped. Messages are joined
    // with "；", and `fallback` is used only when the library showed nothing.
    QStringList parts;
    for (const QString& t : prompter.shown()) {
        QString part = t.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        if (part.endsWith(QStringLiteral("。")) || part.endsWith(QStringLiteral("！")))
            part.chop(1);
        parts << part;
    }
    return parts.isEmpty() ? fallback : parts.join(QStringLiteral("；"));
}

}  // namespace

Recipes readRecipes(const QByteArray& bytes, const foods::FoodTable& foods,
                    const Categories& categories) {
    static const QStringList kHeader = {QStringLiteral("类别"), QStringLiteral("菜肴名称"),
                                        QStringLiteral("食物名称"), QStringLiteral("用量"),
                                        QStringLiteral("单价")};
    Recipes recipes;
    const TsvLines tsv = tsvLines(bytes, kHeader, messages::kRecipeHeader);
    if (tsv.problem) {
        recipes.problems << *tsv.problem;
        return recipes;
    }
    // Records the category of each dish name's first accepted line. A later line putting the same
    // dish in another category is refused, naming the first category.
    QHash<QString, int> categoryOfDish;
    for (const auto& [number, cells] : tsv.lines) {
        // A line with the wrong cell count gets one problem and no further checks.
        if (cells.size() != kHeader.size()) {
            recipes.problems << RecipeProblem{
                number, messages::columnCount(int(kHeader.size()), int(cells.size()))};
            continue;
        }
        QStringList why;
        RecipeLine r;
        r.line = number;
        const QString category = cells.at(0).trimmed();
        r.dish = cells.at(1).trimmed();
        r.food = cells.at(2).trimmed();
        const std::optional<int> c = categoryOf(category, categories);
        if (!c)
            why << messages::unknownCategory(category);
        else
            r.category = *c;
        // A negative byte length is refused with the same too-long message as a name over
        // kMaxDishNameBytes.
        const qsizetype nameBytes = base::gbkLength(r.dish);
        if (r.dish.isEmpty())
            why << messages::kDishNameEmpty;
        else if (nameBytes < 0 || nameBytes > kMaxDishNameBytes)
            why << messages::dishNameTooLong(r.dish, kMaxDishNameBytes);
        else if (c && categoryOfDish.contains(r.dish) && categoryOfDish.value(r.dish) != *c)
            why << messages::dishInOtherCategory(r.dish,
                                                 categories.name(categoryOfDish.value(r.dish)));
        if (r.food.isEmpty())
            why << messages::kFoodNameMissing;
        else if (!foods.find(r.food))
            why << messages::foodNotInTable(r.food);
        const QString grams = cells.at(3).trimmed();
        // Grams are capped at 1e7 and unit prices at 1e9. An empty price cell is allowed and
        // leaves unitPrice empty.
        if (const std::optional<double> g = quantity(grams, 1e7))
            r.grams = *g;
        else
            why << messages::badAmount(grams);
        const QString price = cells.at(4).trimmed();
        if (!price.isEmpty()) {
            if (const std::optional<double> p = quantity(price, 1e9))
                r.unitPrice = *p;
            else
                why << messages::badUnitPrice(price);
        }
        // All faults of a line go into one problem, and the line is neither kept nor used for the
        // dish-category check.
        if (!why.isEmpty()) {
            recipes.problems << RecipeProblem{number, why.join(QStringLiteral("；"))};
            continue;
        }
        categoryOfDish.insert(r.dish, r.category);
        recipes.lines << r;
    }
    return recipes;
}

void readRecipeTexts(const QByteArray& bytes, const QString& fileName, Recipes& recipes) {
    static const QStringList kHeader = {
        QStringLiteral("菜肴名称"), QStringLiteral("辅料"), QStringLiteral("口味"),
        QStringLiteral("特点"),     QStringLiteral("做法"), QStringLiteral("性味"),
        QStringLiteral("功效"),     QStringLiteral("宜"),   QStringLiteral("忌")};
    // The file name is stored even when the header fails, so later problems can name the file.
    recipes.textsFile = fileName;
    const auto problem = [&](int line, const QString& message) {
        recipes.problems << RecipeProblem{line, messages::inFile(fileName, message)};
    };
    const TsvLines tsv = tsvLines(bytes, kHeader, messages::kRecipeTextsHeader);
    if (tsv.problem) {
        problem(tsv.problem->line, tsv.problem->message);
        return;
    }
    QHash<QString, int> dishes;  // dish -> line of its texts
    for (const RecipeLine& r : recipes.lines) dishes.insert(r.dish, 0);
    for (const auto& [number, cells] : tsv.lines) {
        if (cells.size() != kHeader.size()) {
            problem(number, messages::columnCount(int(kHeader.size()), int(cells.size())));
            continue;
        }
        RecipeTexts t;
        t.line = number;
        t.dish = cells.at(0).trimmed();
        const auto seen = dishes.find(t.dish);
        if (seen == dishes.end()) {
            problem(number, messages::dishNotInRecipes(t.dish));
            continue;
        }
        if (*seen > 0) {
            problem(number, messages::textsTwice(t.dish, *seen));
            continue;
        }
        *seen = number;
        // Unlike the dish name, these cells are kept untrimmed.
        t.seasonings = cells.at(1);
        t.taste = cells.at(2);
        t.features = cells.at(3);
        t.method = cells.at(4);
        t.nature = cells.at(5);
        t.effects = cells.at(6);
        t.suitable = cells.at(7);
        t.unsuitable = cells.at(8);
        recipes.texts << t;
    }
}

std::optional<RecipeProblem> buildRecipes(const Recipes& recipes, DishLibrary& library) {
    // value() gives 0 for a name not yet present, which is read as "dish not added yet".
    QHash<QString, qint64> built;  // dish name -> rowid
    for (const RecipeLine& r : recipes.lines) {
        // A prompter per line keeps told() to this line's messages only.
        base::NonInteractivePrompter prompter;
        const auto refused = [&](const QString& fallback) {
            return RecipeProblem{r.line, told(prompter, fallback)};
        };
        qint64 dish = built.value(r.dish);
        if (!dish) {
            const Edit added = library.addDish(r.category, r.dish, prompter);
            if (!added.ok)
                return refused(r.dish);
            dish = added.row;
            built.insert(r.dish, dish);
        }
        // Every line adds its own ingredient row to the dish, then sets its amount and, when
        // given, its unit price.
        const Edit ingredient = library.addIngredient(dish, r.food, prompter);
        if (!ingredient.ok)
            return refused(messages::foodNotInTable(r.food));
        if (!library.setAmount(ingredient.row, r.grams, prompter).ok)
            return refused(messages::badAmount(base::numberText(r.grams)));
        if (r.unitPrice && !library.setUnitPrice(ingredient.row, r.unitPrice, prompter).ok)
            return refused(messages::badUnitPrice(base::numberText(*r.unitPrice)));
    }
    for (const RecipeTexts& t : recipes.texts) {
        base::NonInteractivePrompter prompter;
        const qint64 dish = built.value(t.dish);
        // The method is left out here because it is stored as rich text through setMethod below.
        const std::pair<TextField, const QString*> fields[] = {
            {TextField::Seasonings, &t.seasonings}, {TextField::Taste, &t.taste},
            {TextField::Features, &t.features},     {TextField::Nature, &t.nature},
            {TextField::Effects, &t.effects},       {TextField::Suitable, &t.suitable},
            {TextField::Unsuitable, &t.unsuitable},
        };
        const auto refused = [&] {
            return RecipeProblem{t.line,
                                 messages::inFile(recipes.textsFile, told(prompter, t.dish))};
        };
        // Empty cells are skipped, so they write nothing to the dish.
        for (const auto& [field, text] : fields) {
            if (!text->isEmpty() && !library.setText(dish, field, *text, prompter).ok)
                return refused();
        }
        if (!t.method.isEmpty() && !library.setMethod(dish, richTextOf(t.method), prompter).ok)
            return refused();
    }
    // Reaching here means every line and every text was accepted by the library.
    return std::nullopt;
}

}  // namespace dishes
