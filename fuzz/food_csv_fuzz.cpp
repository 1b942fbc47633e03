// User foods typed elsewhere (UTF-8 CSV, as `nuca-cli foods import` reads them), checked against
// the working food table. Whatever the text, every food taken must be a user food the editor
// would accept, under a name of its own; and foods taken from a file without problems must come
// back the same through their own CSV text.
//
// Input: the CSV file.

#include "FuzzSupport.h"
#include "foods/FoodCsv.h"
#include "foods/FoodEditing.h"
#include "record/Session.h"

#include <QSet>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

foods::CsvFoods read(const QString& text, const foods::FoodTable& table) {
    const store::Result<QList<store::CsvRecord>> records =
        store::parseCsv(text, QStringLiteral("fuzz.csv"));
    if (!records)
        return {};
    return foods::userFoodsFromCsv(*records, table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<record::Session> session = fuzz::startSession(QStringLiteral("program"));
    const foods::FoodTable& table = session->foods();
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const foods::CsvFoods found = read(text, table);

    // Lines end with LF, CR LF or a lone CR, as the reader counts them.
    QString breaks = text;
    breaks.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int lastLine = int(breaks.count(QLatin1Char('\n'))) + 1;
    int line = 0;
    for (const foods::CsvProblem& p : found.problems) {
        fuzz::check(p.line >= line && p.line >= 1 && p.line <= lastLine,
                    "problems out of order or out of range");
        fuzz::check(!p.message.isEmpty() && !p.message.contains(QLatin1Char('\n')),
                    "a problem is not one line of text");
        line = p.line;
    }
    QSet<QString> names;
    for (const foods::Food& food : found.foods) {
        fuzz::check(food.code == foods::Food::kUserCode, "a food taken without the user code");
        fuzz::check(foods::userFoodProblem(food).isEmpty(), "a food the editor would refuse");
        fuzz::check(!food.name.isEmpty() && !names.contains(food.name), "a name taken twice");
        fuzz::check(table.find(food.name) == nullptr, "a name of the food table taken");
        names.insert(food.name);
        for (const foods::Food::Cell& cell : food.nutrients)
            fuzz::check(!cell || (std::isfinite(*cell) && *cell >= 0), "an impossible value");
    }
    if (found.problems.isEmpty() && !found.foods.isEmpty()) {
        const foods::CsvFoods again =
            read(QString::fromUtf8(foods::userFoodsCsv(found.foods)), table);
        fuzz::check(again.problems.isEmpty(), "the foods' own CSV has problems");
        fuzz::check(again.foods == found.foods, "the foods do not come back the same");
    }
    return 0;
}
