#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The classification of the food composition table: 21 main categories (类别1) with their
// sub-categories (类别2), and the 15 groups of the dietary pagoda (类别3).
namespace foods {

struct MainCategory {
    int number;           // 1 ... 21, the MM of a standard food code
    QString name;         // 类别1
    QStringList subs;     // 类别2 in order; position + 1 is the S of a code
    QString presetSub;    // preset 类别2 of a new food
    QString presetGroup;  // preset 类别3 of a new food
};

// The main categories in numbered order.
const std::vector<MainCategory>& mainCategories();

// The main categories in the order of the category trees (糖、蜜饯类 before the two drink
// categories).
std::vector<const MainCategory*> treeOrder();

// The category of a 类别1 text; nullptr when there is none.
const MainCategory* findMainCategory(const QString& name);

// The 15 pagoda groups in order.
const QStringList& pagodaGroups();

// True when the pair is one of the classification (the sub-category belongs to the main one).
bool isKnownPair(const QString& main, const QString& sub);

}  // namespace foods
