#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// How much of a food people plausibly eat in a day. An amount far beyond it is most often a
// typing slip (500 for 5 g of salt, kg taken for g): the row is marked with the reason, and
// nothing is refused.
namespace nutrition {

struct PlausibilityRule {
    QString field;  // "食物名称", "类别1", "类别2", "类别3", or "*" for every other food
    QString value;  // the name or category it names; "*" with the field "*"
    double grams = 0;  // the most per person per day
    QString what;      // how the reason names the food: "食盐"
};

// The rules of a table of TAB-separated lines "field value grams what" ('#' starts a comment);
// lines that are not such a rule are left out.
QList<PlausibilityRule> parsePlausibilityRules(const QByteArray& table);
// The rules the program carries (data/plausibility.tsv).
const QList<PlausibilityRule>& plausibilityRules();

// What the rules know of a food.
struct FoodKind {
    QString name;
    QString category1;
    QString category2;
    QString group;  // 类别3, the pagoda group
};

// The rule a food falls under: the first that names its name or a category of it, else the
// general one; nullptr when there is none.
const PlausibilityRule* ruleFor(const QList<PlausibilityRule>& rules, const FoodKind& food);

// The reason a row is marked: "每人每日 25 克，食盐通常不超过 20 克".
QString plausibilityReason(const PlausibilityRule& rule, double grams);

}  // namespace nutrition
