#pragma once

#include "base/Prompter.h"
#include "foods/Food.h"
#include "foods/FoodTable.h"
#include "foods/RecentFoods.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace foods {

// Where a picker sits; the forms differ in a few captions, messages and buttons.
enum class PickerForm {
    Dialog,      // "Form_SWIn": a window of its own (quick-entry lists)
    Docked,      // "Form_YYSWIn": the main window's entry panel (diet record)
    DishDocked,  // "Form_CYswIn": the dish editor's entry panel, without border
};

// What a pick is for; the action given with it does the work.
enum class PickerMode {
    DietRecord = 0,      // a row of the current meal of the diet record
    QuickList = 1,       // the food's quick-entry list
    DishIngredient = 2,  // an ingredient of the dish being edited
};

// Does with a picked food what the mode says. False when it was refused or failed; the action
// has shown its message then.
using PickAction = std::function<bool(const Food& food)>;

// The food picker every form shares: the category tree of the food table, a name search and a
// one-column list of food names with the recently picked foods on top. A pick moves the food to
// the top of the recent foods, hands it to the action of the picker mode and rewrites
// Foodrank.dat.
//
// Object names: "TreeView1", "RadioButton_Expand", "RadioButton_Collapse", "Edit_Search",
// "Button_Search", "Grid_Foods", "Button_Pick", "Button_Edit", "Button_Close".
class FoodPicker : public QWidget {
    Q_OBJECT
  public:
    FoodPicker(PickerForm form, const FoodTable& table, base::Prompter& prompter,
               QWidget* parent = nullptr);

    PickerForm form() const { return form_; }

    // The mode and its action; without an action a pick only updates the recent foods.
    void setMode(PickerMode mode, PickAction action);
    PickerMode mode() const { return mode_; }

    // What "编辑" opens after the form's question; unset, the food editor host among the
    // picker's parents (the main window) opens it, and without one the picker says that the
    // food editor is not available.
    void setFoodEditorOpener(std::function<void()> open) { openEditor_ = std::move(open); }

    // Reads Foodrank.dat again; done whenever the picker is shown, so that every form lists the
    // picks of the others.
    void reloadRecentFoods();
    const RecentFoods& recentFoods() const { return recent_; }

    // ---- what the controls do ---------------------------------------------------------------
    // The foods of a main category (类别1) or of a sub-category (类别2), recent ones first.
    void showMainCategory(const QString& category1);
    void showSubCategory(const QString& category2);
    // Shows the list of a tree node, as a click on it does.
    void showNode(QTreeWidgetItem* item);
    // The search box's text: the foods whose names contain it. Empty text warns, no match shows
    // "没有此食物" and clears the list. False in both cases.
    bool search();
    // Picks the food of the list's current row. False when the list is empty or the action
    // refused the food.
    bool pickCurrent();
    // "全部打开" / "全部折叠".
    void setTreeExpanded(bool expanded);
    // "编辑": asks the form's question, then opens the food editor.
    void editFoods();

    // Lists the foods of the tree's current node again (after the food table changed); an
    // empty list stays empty.
    void refreshList();

    // The names listed, in list order.
    QStringList listedNames() const;

    QTreeWidget* tree() const { return tree_; }
    QLineEdit* searchBox() const { return searchBox_; }
    QTableWidget* grid() const { return grid_; }
    QPushButton* pickButton() const { return pickButton_; }
    // The button column at the right, where a form adds its own controls.
    QVBoxLayout* buttonColumn() const { return buttons_; }

  Q_SIGNALS:
    // A food was picked; `entered` is false when the action refused it.
    void picked(const foods::Food& food, bool entered);
    // "关闭", or the editor was opened and the picker must go, so that the next one reads the
    // changed food table.
    void closeRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Before the form's own show event: a form that lists foods when shown sees the recents.
    void showEvent(QShowEvent* event) override;

  private:
    void buildTree();
    void showPositions(const QList<int>& positions);

    PickerForm form_;
    const FoodTable& table_;
    base::Prompter& prompter_;
    RecentFoods recent_;
    PickerMode mode_ = PickerMode::DietRecord;
    PickAction action_;
    std::function<void()> openEditor_;

    QTreeWidget* tree_ = nullptr;
    QRadioButton* expandButton_ = nullptr;
    QRadioButton* collapseButton_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* pickButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QVBoxLayout* buttons_ = nullptr;
};

// A one-column list of food names as the pickers and the choice list show it: whole rows
// chosen one at a time, nothing edited in place, alternating rows.
void setUpNameList(QTableWidget* grid);

// The caption of the forms, and the title of their questions.
inline const QString kPickerCaption = QStringLiteral("食物选定录入");

}  // namespace foods
