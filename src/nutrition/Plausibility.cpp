/*
 * Reads the plausible-amount rules from a TAB-separated table, picks the rule that applies to a
 * food, and words the reason a row is marked. The shipped table is parsed once on first use and
 * kept for the program's life; ruleFor scans those rules for each food, and plausibilityReason
 * formats the result.
 */
#include "nutrition/Plausibility.h"

#include "base/Numbers.h"
#include "nutrition/Messages.h"

#include <QFile>

namespace nutrition {

QList<PlausibilityRule> parsePlausibilityRules(const QByteArray& table) {
    QList<PlausibilityRule> rules;
    for (const QByteArray& raw : table.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        // A line with other than four cells, or a limit that is not a positive number, is skipped
        // rather than refused, so one bad line leaves the rest of the table in use.
        if (cells.size() != 4)
            continue;
        bool ok = false;
        const double grams = cells.at(2).trimmed().toDouble(&ok);
        if (!ok || grams <= 0)
            continue;
        rules << PlausibilityRule{cells.at(0).trimmed(), cells.at(1).trimmed(), grams,
                                  cells.at(3).trimmed()};
    }
    return rules;
}

const QList<PlausibilityRule>& plausibilityRules() {
    // Built once on the first call; if the resource cannot be opened the list stays empty for good
    // and ruleFor finds no rule for any food.
    static const QList<PlausibilityRule> rules = [] {
        QFile file(QStringLiteral(":/nuca/plausibility.tsv"));
        return file.open(QIODevice::ReadOnly) ? parsePlausibilityRules(file.readAll())
                                              : QList<PlausibilityRule>();
    }();
    return rules;
}

const PlausibilityRule* ruleFor(const QList<PlausibilityRule>& rules, const FoodKind& food) {
    const PlausibilityRule* general = nullptr;
    for (const PlausibilityRule& r : rules) {
        // Only the first "*" rule is kept, and it is returned only when no specific rule anywhere
        // in the list matches, whatever its position.
        if (r.field == QLatin1String("*")) {
            if (!general)
                general = &r;
            continue;
        }
        // An unknown field gives an empty value, which never matches, so such a rule is ignored;
        // an empty name or category of the food never matches either.
        const QString& value = r.field == QStringLiteral("食物名称") ? food.name
                               : r.field == QStringLiteral("类别1")  ? food.category1
                               : r.field == QStringLiteral("类别2")  ? food.category2
                               : r.field == QStringLiteral("类别3")  ? food.group
                                                                     : QString();
        if (!value.isEmpty() && value == r.value)
            return &r;
    }
    return general;
}

QString plausibilityReason(const PlausibilityRule& rule, double grams) {
    // The eaten amount is rounded to a whole gram before it is shown; the limit is shown as
    // stored.
    return messages::implausibleAmount(base::numberText(base::roundHalfEven(grams, 0)), rule.what,
                                       base::numberText(rule.grams));
}

}  // namespace nutrition
