/*
 * Checks the standard foods table after the general checks of importTable. Each row is wrapped as
 * a store::Row over one shared copy of the food layout and passed to foodProblem, and the first
 * problem, repeated code or repeated name ends the import with a fault naming the file and line.
 * codes and names map each value seen to its line, so a repeat can name where it was first used.
 */
#include "FoodImport.h"

#include "base/Numbers.h"
#include "foods/Categories.h"
#include "store/Layouts.h"
#include "store/Row.h"

#include <QRegularExpression>

#include <cmath>

namespace datatool {

namespace {

QString quotedText(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The problem of one food, or an empty text.
QString foodProblem(const store::Row& food) {
    const QString code = food.text(QStringLiteral("编号"));
    const QString name = food.text(QStringLiteral("食物名称"));
    const QString main = food.text(QStringLiteral("类别1"));
    const QString sub = food.text(QStringLiteral("类别2"));
    const QString group = food.text(QStringLiteral("类别3"));
    const QString sbs = food.text(QStringLiteral("SBS"));

    if (code.isEmpty())
        return QStringLiteral("编号 is empty");
    // Built once; "01-2-003" matches, "1-2-003" and "01-12-003" do not.
    static const QRegularExpression kCode(QStringLiteral("^([0-9]{2})-([0-9])-([0-9]{3})$"));
    const QRegularExpressionMatch m = kCode.match(code);
    if (!m.hasMatch())
        return QStringLiteral("编号 %1 is not of the form MM-S-NNN").arg(quotedText(code));
    if (name.isEmpty())
        return QStringLiteral("食物名称 is empty");

    const foods::MainCategory* category = foods::findMainCategory(main);
    if (!category)
        return QStringLiteral("类别1 %1 is not a main category").arg(quotedText(main));
    // Sub-categories are checked as a pair with their main category, so a sub name valid elsewhere
    // is refused here.
    if (!foods::isKnownPair(main, sub)) {
        return QStringLiteral("类别2 %1 is not a sub-category of %2")
            .arg(quotedText(sub), quotedText(main));
    }
    if (!foods::pagodaGroups().contains(group))
        return QStringLiteral("类别3 %1 is not a pagoda group").arg(quotedText(group));

    // The main category's number padded to two digits and the sub-category's position counted from
    // 1: number 3 with the sub at index 0 gives "03-1-".
    const QString prefix = QStringLiteral("%1-%2-")
                               .arg(category->number, 2, 10, QLatin1Char('0'))
                               .arg(category->subs.indexOf(sub) + 1);
    if (!code.startsWith(prefix)) {
        return QStringLiteral("编号 %1 does not fit %2/%3, whose codes start %4")
            .arg(quotedText(code), main, sub, prefix);
    }

    bool ok = false;
    const double share = base::parseNumber(sbs, &ok);
    // A whole number from 1 to 100: "50" passes, "50.5", "0" and "101" do not, nor does text that
    // is no number.
    if (!ok || share != std::floor(share) || share < 1 || share > 100)
        return QStringLiteral("SBS %1 is not a whole percent from 1 to 100").arg(quotedText(sbs));
    return QString();
}

}  // namespace

store::Result<ImportedTable> importFoods(const QString& path) {
    const store::Layout& layout = store::layouts::foodRecord();
    // The name column gets width kFoodNameWidth instead of the layout's own.
    auto table = importTable(path, layout, {{QStringLiteral("食物名称"), kFoodNameWidth}});
    if (!table)
        return table;

    // One shared copy of the layout serves every row's store::Row.
    auto shared = std::make_shared<const store::Layout>(layout);
    QHash<QString, int> codes;  // code -> line
    QHash<QString, int> names;  // name -> line
    for (const ImportedRow& row : table->rows) {
        const store::Row food(shared, row.line, row.values);
        const QString problem = foodProblem(food);
        // The import stops at the first faulty row.
        if (!problem.isEmpty())
            return lineFault(path, row.line, problem);

        const QString code = food.text(QStringLiteral("编号"));
        const QString name = food.text(QStringLiteral("食物名称"));
        if (codes.contains(code)) {
            return lineFault(path, row.line,
                             QStringLiteral("编号 %1 is already used on line %2")
                                 .arg(quotedText(code))
                                 .arg(codes.value(code)));
        }
        if (names.contains(name)) {
            return lineFault(path, row.line,
                             QStringLiteral("食物名称 %1 is already used on line %2")
                                 .arg(quotedText(name))
                                 .arg(names.value(name)));
        }
        // Recorded only after both checks, so the first use of a value is the line reported.
        codes.insert(code, row.line);
        names.insert(name, row.line);
    }
    return table;
}

}  // namespace datatool
