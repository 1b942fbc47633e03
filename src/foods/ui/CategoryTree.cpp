/*
 * Fills a tree widget with the main categories, each holding its sub-categories, and reads back
 * what a chosen item stands for. fillCategoryTree stores each item's category text and a
 * main-category mark in item data roles. categoryNode reads those roles back and takes a
 * sub-item's main category from its parent.
 */
#include "foods/ui/CategoryTree.h"

#include "foods/Categories.h"

#include <QTreeWidget>

namespace foods {

namespace {

// Tree items carry what they list.
constexpr int kCategoryRole = Qt::UserRole;
// Read back by categoryNode as isMain.
constexpr int kIsMainRole = Qt::UserRole + 1;

}  // namespace

void fillCategoryTree(QTreeWidget* tree) {
    for (const MainCategory* c : treeOrder()) {
        auto* main = new QTreeWidgetItem(tree, {c->name});
        main->setData(0, kCategoryRole, c->name);
        main->setData(0, kIsMainRole, true);
        for (const QString& sub : c->subs) {
            auto* item = new QTreeWidgetItem(main, {sub});
            item->setData(0, kCategoryRole, sub);
            item->setData(0, kIsMainRole, false);
        }
    }
    // An empty category order leaves no item current.
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

// A null item gives an empty node with isMain false.
CategoryNode categoryNode(const QTreeWidgetItem* item) {
    if (!item)
        return {};
    CategoryNode node;
    node.category = item->data(0, kCategoryRole).toString();
    node.isMain = item->data(0, kIsMainRole).toBool();
    node.main = node.isMain || !item->parent() ? node.category
                                               : item->parent()->data(0, kCategoryRole).toString();
    return node;
}

}  // namespace foods
