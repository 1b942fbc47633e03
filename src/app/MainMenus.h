#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace app {

// The main window's toolbar: its buttons with their drop-down menus. Every item carries its
// caption from the start; items whose function comes with a later part of the program are
// disabled until that part enables them. Items are found by objectName ("N_Open", "N_Pring1").
class MainMenus {
  public:
    // Builds the toolbar "ToolBar1" into `window`. `dishCategories`: captions of the
    // "当前菜肴存入菜肴库" items (at most 16 are used).
    MainMenus(QWidget* window, const QStringList& dishCategories);

    QToolBar* toolBar() const { return toolBar_; }
    // The buttons in order: 文件, 操作, 食品库, 查询, 设置, 打印, 帮助, 升级, 退出.
    const QList<QToolButton*>& buttons() const { return buttons_; }

    // 文件
    QMenu* fileMenu = nullptr;
    QAction* save = nullptr;
    QMenu* saveOtherMenu = nullptr;
    QAction* saveOther = nullptr;  // "保存一周数据" / "保存当日数据"
    QAction* saveMeal = nullptr;   // "保存三餐记录"
    QAction* saveAs = nullptr;
    QAction* taloma = nullptr;    // "数据导入[Taloma]数据库"
    QAction* excelOut = nullptr;  // "数据导出至 Excel "
    QAction* excelIn = nullptr;   // "从 Excel 中返回数据"
    QAction* exit = nullptr;
    // 操作
    QAction* undo = nullptr;        // "撤销 录入 馒头" (Ctrl+Z)
    QAction* redo = nullptr;        // "重做 录入 馒头" (Ctrl+Y)
    QAction* addDishSet = nullptr;  // "添加整套菜肴（从菜肴库添加菜肴）"
    QAction* addDish = nullptr;     // "添加菜肴名称"
    QAction* enterFood = nullptr;   // "录入食物（从食物成分库录入食物）"
    QAction* quickFood = nullptr;   // "速录食物（从快速录入窗口录入食物）"
    QAction* clearDay = nullptr;    // "删除当日全部食物"
    QMenu* moveDishMenu = nullptr;  // "当前菜肴移动到其它餐别..."
    QList<QAction*> moveDish;       // 早餐, 午餐, 晚餐, 加餐
    QList<QAction*> storeDish;      // "当前菜肴存入菜肴库": the dish categories
    QAction* resort = nullptr;      // "按餐别重新排序"
    // 食品库
    QAction* foodDatabase = nullptr;
    // 设置
    QMenu* workModeMenu = nullptr;
    QAction* dishMode = nullptr;  // "带量食谱"
    QAction* listMode = nullptr;  // "食材列表"
    QMenu* entryMethodMenu = nullptr;
    QAction* searchEntry = nullptr;
    QAction* immediateEntry = nullptr;
    // 帮助
    QAction* nutritionPanel = nullptr;  // "营养成分表..." (label mode only)
    QAction* guide = nullptr;           // "操作指南"
    QAction* quickStart = nullptr;
    QAction* calculator = nullptr;  // "数值计算器"
    QAction* about = nullptr;
    QAction* dataVersion = nullptr;
    // The 升级 button (online update).
    QToolButton* updateButton = nullptr;
    // The 退出 button.
    QAction* exitButton = nullptr;

    // Every menu item, for tests and for the parts that enable their own.
    QList<QAction*> items() const;

  private:
    QToolButton* addButton(const QString& name, const QString& caption, const QString& hint,
                           int icon, QMenu* menu);

    QWidget* window_;
    QToolBar* toolBar_;
    QList<QToolButton*> buttons_;
};

}  // namespace app
