/*
 * Implements the three query subcommands: ranking foods by one nutrient, finding foods close to a
 * named food, and showing reference intakes for a chosen person. queryCommands registers all
 * three. Each handler checks its arguments first and returns a usage error before any data is
 * loaded. rank and similar then work inside withFoodTable, while dri reads the reference table
 * from a private scratch folder. Results go out either as one JSON document under --json or as
 * rows through Output. The option-name constants are used both to read Args and to declare options
 * in queryCommands, so a renamed spelling changes parsing and registration together.
 */
#include "cli/Cli.h"

#include "base/Numbers.h"
#include "base/ValueFlags.h"
#include "cli/Messages.h"
#include "foods/Categories.h"
#include "foods/FoodTable.h"
#include "nutrition/AgeBands.h"
#include "nutrition/ReferenceSet.h"
#include "query/Messages.h"
#include "query/Ranking.h"
#include "query/ReferenceIntakes.h"
#include "query/SimilarFoods.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace cli {

namespace {

// Each spelling is kept once here because the handlers read it from Args and queryCommands
// declares it as an accepted option.
const QString kCategoryOption = QStringLiteral("--category");
const QString kTopOption = QStringLiteral("--top");
const QString kBottomOption = QStringLiteral("--bottom");
const QString kNutrientsOption = QStringLiteral("--nutrients");
const QString kSimilarityOption = QStringLiteral("--similarity");
const QString kStandardOption = QStringLiteral("--standard");

// A count option: a positive whole number, `fallback` when absent; nullopt when bad.
std::optional<int> countOption(const Args& args, const QString& name, int fallback) {
    if (!args.has(name))
        return fallback;
    bool ok = false;
    // toInt fails on text that is not a whole number. Zero and negatives parse but are refused
    // below, so "--top 5" gives 5, while "--top 0" and "--top abc" both give nullopt.
    const int n = args.value(name).toInt(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

// Keeps the order of the given list and yields one {name, value} object per food; an empty list
// gives an empty array.
QJsonArray rankedJson(const QList<query::RankedFood>& foods) {
    QJsonArray list;
    for (const query::RankedFood& f : foods)
        list.append(
            QJsonObject{{QStringLiteral("name"), f.name}, {QStringLiteral("value"), f.value}});
    return list;
}

int rank(const Args& args, Output& out) {
    // The command is registered with exactly one positional argument, so at(0) is the NUTRIENT
    // text.
    const query::RankNutrient* nutrient = query::findRankNutrient(args.positional.at(0));
    if (!nutrient)
        return usageError(args, out, messages::noNutrient(args.positional.at(0)));
    // Without --category the value is the all-foods text, which skips the main-category lookup;
    // any other text must name a main category.
    const QString category = args.value(kCategoryOption, query::messages::kAllFoods);
    if (category != query::messages::kAllFoods && !foods::findMainCategory(category))
        return usageError(args, out, messages::noFoodCategory(category));
    // Both lengths default to 20. They are checked before the food table is opened, so a bad count
    // fails without loading any data.
    const std::optional<int> top = countOption(args, kTopOption, 20);
    if (!top)
        return usageError(args, out, messages::badCount(kTopOption));
    const std::optional<int> bottom = countOption(args, kBottomOption, 20);
    if (!bottom)
        return usageError(args, out, messages::badCount(kBottomOption));

    return withFoodTable(args, out, [&](foods::FoodTable& table) {
        const query::Ranking ranking =
            query::rankFoods(table, {nutrient->column, category, *top, *bottom});
        // A failure to write the candidate list ends the command before anything is printed for
        // the ranking.
        if (const store::Status s = query::writeRankingList(table, ranking.candidates); !s)
            return failure(out, s.message());
        if (args.json()) {
            // Besides both lists, the JSON carries the nutrient caption, the category as given or
            // defaulted, and the value header rankValueHeader derives from the column.
            out.json(QJsonDocument(
                QJsonObject{{QStringLiteral("nutrient"), nutrient->caption},
                            {QStringLiteral("category"), category},
                            {QStringLiteral("header"), query::rankValueHeader(nutrient->column)},
                            {QStringLiteral("top"), rankedJson(ranking.richest)},
                            {QStringLiteral("bottom"), rankedJson(ranking.poorest)}}));
            return kExitOk;
        }
        // Each plain line starts with top or bottom, so both lists share one stream, with the
        // richest foods printed first.
        for (const query::RankedFood& f : ranking.richest)
            out.row({QStringLiteral("top"), f.name, numberCell(f.value)});
        for (const query::RankedFood& f : ranking.poorest)
            out.row({QStringLiteral("bottom"), f.name, numberCell(f.value)});
        return kExitOk;
    });
}

int similar(const Args& args, Output& out) {
    const QString name = args.positional.at(0);
    // columns and captions are parallel lists, with captions.at(i) naming columns.at(i); the JSON
    // output below indexes both with the same i.
    QList<int> columns;
    QStringList captions;
    if (args.has(kNutrientsOption)) {
        const QString list = args.value(kNutrientsOption);
        for (const QString& part :
             list.split(QRegularExpression(QStringLiteral("[,，、]")), Qt::SkipEmptyParts)) {
            const query::SimilarNutrient* n = query::findSimilarNutrient(part.trimmed());
            if (!n)
                return usageError(args, out, messages::noNutrient(part.trimmed()));
            columns.append(n->column);
            captions.append(n->caption);
        }
    } else {
        // Each default column's caption is found by scanning similarNutrients. The lists stay
        // parallel only if each default column matches exactly one entry.
        columns = query::defaultSimilarColumns();
        for (int k : columns) {
            for (const query::SimilarNutrient& n : query::similarNutrients()) {
                if (n.column == k)
                    captions.append(n.caption);
            }
        }
    }
    // A given --similarity must be a whole number from 1 to 100: 80 is accepted, while 0, 101 and
    // "high" are usage errors.
    int similarity = query::kDefaultSimilarity;
    if (args.has(kSimilarityOption)) {
        bool ok = false;
        similarity = args.value(kSimilarityOption).toInt(&ok);
        if (!ok || similarity < 1 || similarity > 100)
            return usageError(args, out, messages::kBadSimilarity);
    }

    return withFoodTable(args, out, [&](foods::FoodTable& table) {
        // An empty result means NAME was not found. This is reported as a plain failure, not a
        // usage error.
        const auto result = query::findSimilarFoods(table, name, columns, similarity);
        if (!result)
            return failure(out, query::messages::noSuchFood(name));
        if (args.json()) {
            QJsonObject reference;
            // result->values holds one value per chosen column, in the same order as columns.
            for (qsizetype i = 0; i < columns.size(); ++i)
                reference.insert(captions.at(i), result->values.at(i));
            QJsonArray found;
            // result->similar holds row positions in the table, which table.at turns back into
            // foods.
            for (int position : result->similar) {
                const foods::Food& food = table.at(position);
                QJsonObject values;
                for (qsizetype i = 0; i < columns.size(); ++i) {
                    // JSON values go through nutrientForCalculation, while plain rows use
                    // nutrientCellText, so the same cell can read differently in the two outputs.
                    values.insert(captions.at(i),
                                  base::nutrientForCalculation(food.nutrient(columns.at(i))));
                }
                found.append(QJsonObject{{QStringLiteral("name"), food.name},
                                         {QStringLiteral("values"), values}});
            }
            out.json(QJsonDocument(QJsonObject{{QStringLiteral("name"), name},
                                               {QStringLiteral("category"), result->category},
                                               {QStringLiteral("similarity"), similarity},
                                               {QStringLiteral("reference"), reference},
                                               {QStringLiteral("similar"), found}}));
            return kExitOk;
        }
        // Plain output is a header row of captions, then the reference row with NAME's values,
        // then one row per similar food in result order.
        out.row(QStringList{QStringLiteral("nutrient")} + captions);
        QStringList referenceRow = {QStringLiteral("reference"), name};
        for (double v : result->values) referenceRow << numberCell(v);
        out.row(referenceRow);
        for (int position : result->similar) {
            const foods::Food& food = table.at(position);
            QStringList row = {QStringLiteral("similar"), food.name};
            for (int k : columns) row << base::nutrientCellText(food.nutrient(k));
            out.row(row);
        }
        return kExitOk;
    });
}

// The choices as the page takes them, one after the other; a choice the page would not allow
// is a usage error.
std::optional<QString> applyChoices(const Args& args, query::IntakeChoice& choice) {
    const QString sex = args.value(QStringLiteral("--sex"));
    // "18~" is taken for "18～", as by the reference command.
    const std::optional<double> bandAge = nutrition::bandAge(args.value(QStringLiteral("--band")));
    const bool pregnant = args.has(QStringLiteral("--pregnant"));
    const bool lactating = args.has(QStringLiteral("--lactating"));
    // Sex must be exactly one of the two fixed texts, and --band must parse to a band age;
    // otherwise the listed band texts are shown.
    if (sex != query::kMale && sex != query::kFemale)
        return messages::kBadSex;
    if (!bandAge)
        return messages::oneOf(QStringLiteral("--band"),
                               nutrition::ageBandTexts().join(messages::kChoiceSeparator));
    if (pregnant && lactating)
        return messages::kPregnantAndLactating;
    // Mother mode is set before sex and band, so setSex and setBand judge their values against it,
    // and a refusal there gets the mother-specific message.
    if (pregnant || lactating)
        choice.setMothers(true);
    if (!choice.setSex(sex))
        return messages::kMotherSex;
    if (!choice.setBand(nutrition::bandText(*bandAge)))
        return messages::kMotherBand;
    if (args.has(QStringLiteral("--labour"))) {
        const QString labour = args.value(QStringLiteral("--labour"));
        if (!query::labourLevels().contains(labour))
            return messages::oneOf(QStringLiteral("--labour"),
                                   query::labourLevels().join(messages::kChoiceSeparator));
        // Which refusal message is shown depends on the band age: a band starting at 4 gets the
        // young-only-moderate message, and one starting at 18 gets the no-heavy message.
        if (!choice.setLabour(labour))
            return choice.bandAge() < 6 ? messages::kYoungOnlyModerate : messages::kOldNoHeavy;
    }
    // Lactation and the pregnancy stage are set last, after sex, band and labour are in place; the
    // stage is the text given with --pregnant.
    if (lactating)
        choice.setLactating(true);
    if (pregnant && !choice.setStage(args.value(QStringLiteral("--pregnant"))))
        return messages::kBadStage;
    return std::nullopt;
}

int dri(const Args& args, Output& out) {
    query::IntakeChoice choice;
    if (const std::optional<QString> problem = applyChoices(args, choice))
        return usageError(args, out, *problem);

    // The scratch folder lives until dri returns. If it cannot be made, dri exits with
    // kExitFailure and adds no message of its own.
    std::optional<QTemporaryDir> scratch = privateFolder(out);
    if (!scratch)
        return kExitFailure;
    const auto table = referenceTable(*scratch);
    if (!table)
        return failure(out, table.message());
    const query::IntakeCells cells = query::intakeCells(choice, *table);
    if (args.json()) {
        QJsonObject values;
        QJsonObject ranges;
        // The common cells come before the other cells. Because the JSON objects are keyed by cell
        // name, a name present in both lists keeps the value from the other list.
        for (const QList<query::IntakeCell>* tab : {&cells.common, &cells.other}) {
            for (const query::IntakeCell& cell : *tab) {
                values.insert(cell.name, cell.value);
                ranges.insert(cell.name, cell.range);
            }
        }
        out.json(QJsonDocument(QJsonObject{{QStringLiteral("record"), cells.record},
                                           {QStringLiteral("labour"), choice.labour()},
                                           {QStringLiteral("cells"), values},
                                           {QStringLiteral("ranges"), ranges}}));
        return kExitOk;
    }
    for (const QList<query::IntakeCell>* tab : {&cells.common, &cells.other}) {
        for (const query::IntakeCell& cell : *tab)
            out.row({cell.name, cell.value, cell.range, cell.kind});
    }
    // Plain output ends with the record line after all the nutrient rows.
    out.row({QStringLiteral("record"), QString::number(cells.record)});
    return kExitOk;
}

}  // namespace

QList<Command> queryCommands() {
    // The --standard option is declared for rank and similar but not for dri.
    const OptionSpec standard{kStandardOption, true};
    return {
        command(QStringLiteral("query rank"), QStringLiteral("NUTRIENT"), 1, 1, rank,
                QStringLiteral(
                    "The foods richest and poorest in NUTRIENT (a caption such as 维生素C), per "
                    "100 g:\n"
                    "      top<TAB>name<TAB>value, then bottom<TAB>name<TAB>value. --category: one "
                    "类别1 (default 全部);\n"
                    "      --top N, --bottom M: list lengths (default 20). Flags and zero are "
                    "never listed; the\n"
                    "      poorest list is filled only when the richest one is full.\n"
                    "      --json: {\"nutrient\", \"category\", \"header\", \"top\": [{\"name\", "
                    "\"value\"}], \"bottom\": [...]}."),
                {{kCategoryOption, true}, {kTopOption, true}, {kBottomOption, true}, standard}),
        command(QStringLiteral("query similar"), QStringLiteral("NAME"), 1, 1, similar,
                QStringLiteral(
                    "The foods of NAME's main category whose values of every chosen nutrient lie "
                    "strictly within\n"
                    "      S % of NAME's: --nutrients 蛋白质,脂肪,... (default "
                    "能量,蛋白质,脂肪,碳水化合物), --similarity S\n"
                    "      (1-100, default 80). Lines: nutrient<TAB>captions, "
                    "reference<TAB>NAME<TAB>values,\n"
                    "      similar<TAB>name<TAB>values. --json: {\"name\", \"category\", "
                    "\"similarity\", \"reference\":\n"
                    "      {caption: value}, \"similar\": [{\"name\", \"values\"}]}. Unknown "
                    "NAME: exit 1."),
                {{kNutrientsOption, true}, {kSimilarityOption, true}, standard}),
        command(QStringLiteral("query dri"), QStringLiteral("--sex 男|女 --band 18～"), 0, 0, dri,
                QStringLiteral(
                    "The reference intakes as the query window shows them: "
                    "name<TAB>value<TAB>unit and UL<TAB>kind\n"
                    "      for the 52 nutrients, then record<TAB>N. [--labour "
                    "轻体力|中体力|重体力] [--pregnant 早期|中期|晚期 |\n"
                    "      --lactating]; choices the window does not allow are refused. --json: "
                    "{\"record\", \"labour\",\n"
                    "      \"cells\": {name: value}, \"ranges\": {name: unit}}."),
                {{QStringLiteral("--sex"), true},
                 {QStringLiteral("--band"), true},
                 {QStringLiteral("--labour"), true},
                 {QStringLiteral("--pregnant"), true},
                 {QStringLiteral("--lactating"), false}}),
    };
}

}  // namespace cli
