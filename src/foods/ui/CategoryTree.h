#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace foods {

// The category tree of the food windows: the 21 main categories in tree order, each with its
// sub-categories; the first main category is current.
void fillCategoryTree(QTreeWidget* tree);

// What a node of that tree stands for.
struct CategoryNode {
    QString category;     // the 类别1 or 类别2 text
    bool isMain = false;  // a main category
    QString main;         // the main category itself, or the parent of a sub-category
};
CategoryNode categoryNode(const QTreeWidgetItem* item);

}  // namespace foods
