/*
 * Puts a docked-form FoodPicker in a framed panel with no margin, and relists the tree's current
 * main category each time the panel is shown.
 */
#include "foods/ui/FoodPickerPanel.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace foods {

FoodPickerPanel::FoodPickerPanel(const FoodTable& table, base::Prompter& prompter, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("Form_YYSWIn"));
    setWindowTitle(kPickerCaption);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    picker_ = new FoodPicker(PickerForm::Docked, table, prompter, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker_);
}

void FoodPickerPanel::showEvent(QShowEvent* event) {
    QTreeWidgetItem* node = picker_->tree()->currentItem();
    // Only a top-level node, a main category, is relisted; a selected sub-category keeps the list
    // it had.
    if (node && !node->parent())
        picker_->showNode(node);
    QFrame::showEvent(event);
}

}  // namespace foods
