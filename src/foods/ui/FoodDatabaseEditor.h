#pragma once

#include "base/Prompter.h"
#include "base/ValueFlags.h"
#include "foods/FoodEditing.h"
#include "foods/FoodTable.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace foods {

class FoodGridModel;

// The food database editor "Form_SWBase" (食物成分库管理): the whole working food table by
// category in a grid, the user's own foods added, changed and deleted in the edit panel, user
// food files opened, merged and saved. It works on the working table itself, so every window
// that reads it sees the changes. The operations are FoodEditing's; this class binds them.
//
// Object names: the tree "TreeView1" with "RadioButton_Expand"/"RadioButton_Collapse", the
// search "Edit_Search"/"Button_Search"/"ProgressBar_Search", the grid "DBGrid1" (and
// "DBGrid_Fix" for the fixed name column), the navigator "Nav_First", "Nav_Prior", "Nav_Next",
// "Nav_Last", the edit panel "Panel_Edit" with the pages "TabSheet1" (常规营养素) and
// "TabSheet2", the boxes "ComboBox_Lb1"/"ComboBox_Lb2"/"ComboBox_Lb3", "Edit_Name",
// "Edit_SBS", "Edit_Y29" ... "Edit_Y56", the column check boxes "CheckBox1" ... "CheckBox29",
// the buttons "Button_Add", "Button_Post", "Button_Delete", "Button_Cancel", "Button_Close",
// the status line "StatusBar1".
class FoodDatabaseEditor : public QDialog {
    Q_OBJECT
  public:
    FoodDatabaseEditor(FoodTable& table, QByteArray standardArchive, base::Prompter& prompter,
                       QWidget* parent = nullptr);
    ~FoodDatabaseEditor() override;

    // The opening: the table rebuilt (see FoodEditing::start), the first main category shown,
    // the columns as Options.ini keeps them. False when the foods cannot be opened.
    bool start();

    FoodEditing& editing() { return editing_; }

    // ---- the commands, as the menus and buttons run them --------------------------------------
    QAction* openAction = nullptr;        // 打开
    QAction* appendOpenAction = nullptr;  // 追加打开
    QAction* saveAction = nullptr;        // 保存 (文件)
    QAction* saveAsAction = nullptr;      // 另存为
    QAction* closeAction = nullptr;       // 关闭
    QAction* addAction = nullptr;         // 添加
    QAction* copyAddAction = nullptr;     // 拷贝添加
    QAction* editAction = nullptr;        // 修改
    QAction* editSaveAction = nullptr;    // 保存 (编辑, grid menu)
    QAction* deleteAction = nullptr;      // 删除 (编辑: asks)
    QAction* gridDeleteAction = nullptr;  // 删除 (grid menu: does not ask)
    QAction* clearAction = nullptr;       // 清除用户食物
    QAction* panelAction = nullptr;       // 展开编辑框 / 收回编辑框
    QAction* gridFixAction = nullptr;     // 固定食物名称列

    QMenu* gridMenu() const { return gridMenu_; }
    // The value-flag menu of nutrient k (1 ... 28).
    QMenu* flagMenu(int k) const { return flagMenus_.at(static_cast<size_t>(k - 1)); }

    // Shows the foods of a tree node, as a click does.
    void showNode(QTreeWidgetItem* item);
    // The table position of the current food; -1 without one.
    int currentPosition() const;
    // Makes the food at a table position current (listing every food when it is not shown).
    void selectPosition(int position);
    // "添加食物" (append) and "添加" (reuse a last food without a name).
    void addFood(bool reuseEmptyLast = false);
    void copyAdd();
    // "修改": the panel opens with the cursor in 食物名称.
    void beginEdit();
    // "保存数据": stores the pending addition or edit. False when it was refused (and cancelled).
    // `reselect`: the stored food becomes the current one.
    bool post(bool reselect = true);
    // "撤销当前操作".
    void cancelEdit();
    bool pending() const { return pending_ != Pending::None; }
    // Sets nutrient k of the current food to a flag and posts.
    void setFlag(int k, base::ValueFlag flag);
    // "查找": marks and shows the foods whose names contain the search box's text.
    bool search();
    void setPanelExpanded(bool expanded);
    bool panelExpanded() const;
    // Check box k (1 ... 29) and grid column k, stored in Options.ini.
    void setColumnVisible(int k, bool visible);
    void setGridFix(bool on);
    // The current user food file as the status bar shows it.
    QString statusText() const;

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Pending { None, Edit, Insert };

    void buildMenus();
    QWidget* buildEditPanel();
    QWidget* buildLegend();
    void connectEdits();
    void showRows(QList<int> positions, int keepPosition = -1);
    void reapplyFilter(int keepPosition = -1);
    void currentChanged();
    void loadEdits(const Food& food);
    std::optional<Food> readEdits(const Food& base);
    void setEditable(bool editable);
    void setPendingButtons();
    void startPending(Pending kind);
    void fillSubCategories(const QString& main);
    void mainCategoryChosen();
    void updateStatus();
    void applyColumnSettings();
    void moveBy(int rows, bool absolute);
    void focusNextEdit(QWidget* from);
    bool mayClose();

    FoodTable& table_;
    base::Prompter& prompter_;
    FoodEditing editing_;
    FoodGridModel* model_ = nullptr;

    // What the grid shows: a main category, a sub-category, the search marks.
    enum class Filter { Main, Sub, Marks };
    Filter filter_ = Filter::Main;
    QString filterText_;
    QString lastMain_;
    Pending pending_ = Pending::None;
    Food inserted_;
    // The food a pending edit is for.
    int editedPosition_ = -1;
    // Loading the edits from a food is no edit of them.
    bool loading_ = false;

    QTreeWidget* tree_ = nullptr;
    QRadioButton* expandButton_ = nullptr;
    QRadioButton* collapseButton_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTableView* grid_ = nullptr;
    QTableView* fixedGrid_ = nullptr;
    QWidget* panel_ = nullptr;
    QWidget* panelBody_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QComboBox* main_ = nullptr;
    QComboBox* sub_ = nullptr;
    QComboBox* group_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* share_ = nullptr;
    std::array<QLineEdit*, Food::kNutrientCount> nutrients_{};
    std::array<QCheckBox*, 29> columnBoxes_{};
    std::array<QLineEdit*, Food::kFurtherCount> further_{};
    QList<QLineEdit*> texts_;  // 性味, 归经, 补益与功效, 宜, 忌, 产地
    QPushButton* addButton_ = nullptr;
    QPushButton* postButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* gridMenu_ = nullptr;
    std::array<QMenu*, Food::kNutrientCount> flagMenus_{};
    // The Enter order of the edit panel.
    QList<QWidget*> enterOrder_;
};

}  // namespace foods
