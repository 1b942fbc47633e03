/*
 * Builds the main window's toolbar: one button per top-level menu, plus the 升级 and 退出 buttons,
 * which have no menu. Each menu is filled with actions whose objectNames other code looks up. item
 * and submenu create entries that are disabled unless asked otherwise, so the constructor leaves
 * most entries inert and keeps pointers to the ones the window connects later. addButton makes
 * each button and records it in buttons_, and items walks those buttons' menus to list every
 * entry.
 */
#include "app/MainMenus.h"

#include "record/Meals.h"
#include "record/Messages.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace app {

namespace {

// Adds an action with its caption and objectName. enabled defaults to false, so an item stays
// disabled until whoever takes it over enables it.
QAction* item(QMenu* menu, const char* name, const QString& caption, bool enabled = false) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
}

// The QMenu gets the name plus "_Menu", while the action that opens it gets the bare name. A
// lookup of the bare name finds the opening action, and a lookup of name_Menu finds the menu
// itself, as MainWindow does for N_StoreDish_Menu.
QMenu* submenu(QMenu* menu, const char* name, const QString& caption, bool enabled = false) {
    QMenu* m = menu->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Menu"));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setEnabled(enabled);
    return m;
}

// A top-level menu owned by the window. The user reaches it only through the toolbar button that
// addButton attaches it to.
QMenu* newMenu(QWidget* parent, const char* name) {
    auto* m = new QMenu(parent);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

}  // namespace

// The order of the addButton calls below fixes the order of buttons_, which buttons() exposes and
// items follows.
MainMenus::MainMenus(QWidget* window, const QStringList& dishCategories)
    : window_(window), toolBar_(new QToolBar(window)) {
    // The toolbar stays at the top: it can be neither moved nor floated, and its buttons show
    // their captions under 24×24 icons.
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setWindowTitle(QStringLiteral("工具栏"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setIconSize(QSize(24, 24));

    // ---- 文件: documents (and the import of the meal-planning database) come later.
    fileMenu = newMenu(window, "Menu_File");
    // No pointer is kept to these four or to 重新打开, so whatever enables them must find them by
    // objectName.
    item(fileMenu, "N_New", QStringLiteral("新建（清空）"));
    item(fileMenu, "N_Open", QStringLiteral("打开"));
    item(fileMenu, "N_OpenAppend", QStringLiteral("打开（数据追加）"));
    submenu(fileMenu, "N_Reopen", QStringLiteral("重新打开"));
    fileMenu->addSeparator();
    // MainWindow hands save and saveOtherMenu to the record entry; saveOther's caption is
    // rewritten by refreshSaveOtherCaption.
    save = item(fileMenu, "N_Save", QStringLiteral("保存"));
    saveOtherMenu = submenu(fileMenu, "N_SaveOthers", QStringLiteral("保存其他..."));
    saveOther = item(saveOtherMenu, "N_SaveOther", QStringLiteral("当日数据另存为..."));
    saveMeal = item(saveOtherMenu, "N_SaveMeal", QStringLiteral("保存三餐记录"));
    saveAs = item(fileMenu, "N_SaveAs", QStringLiteral("另存为..."));
    fileMenu->addSeparator();
    item(fileMenu, "N_ResetPath", QStringLiteral("还原初始默认路径"));
    taloma = item(fileMenu, "N_Taloma", QStringLiteral("数据导入[Taloma]数据库"));
    excelOut = item(fileMenu, "N_ExcelOut", QStringLiteral("数据导出至 Excel "));
    excelIn = item(fileMenu, "N_ExcelIn", QStringLiteral("从 Excel 中返回数据"));
    fileMenu->addSeparator();
    // 退出 is the only File item enabled from the start.
    exit = item(fileMenu, "N_Exit", QStringLiteral("退出"), true);
    addButton(QStringLiteral("ToolButton_File"), QStringLiteral("文件"), QStringLiteral("文件"),
              QStyle::SP_DirOpenIcon, fileMenu);

    // ---- 操作: record entry; the dish library and the summary come later.
    QMenu* operations = newMenu(window, "Menu_Operation");
    undo = item(operations, "N_Undo", record::messages::kUndo);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Redo answers to both Ctrl+Y and Ctrl+Shift+Z, and undo to Ctrl+Z.
    redo = item(operations, "N_Redo", record::messages::kRedo);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The keys work while the menu is closed.
    window->addAction(undo);
    window->addAction(redo);
    operations->addSeparator();
    addDishSet =
        item(operations, "N_AddDishSet", QStringLiteral("添加整套菜肴（从菜肴库添加菜肴）"));
    addDish = item(operations, "N_AddDish", QStringLiteral("添加菜肴名称"));
    enterFood = item(operations, "N_EnterFood", QStringLiteral("录入食物（从食物成分库录入食物）"));
    quickFood =
        item(operations, "N_QuickFood", QStringLiteral("速录食物（从快速录入窗口录入食物）"));
    operations->addSeparator();
    clearDay = item(operations, "N_ClearDay", QStringLiteral("删除当日全部食物"));
    QMenu* store = submenu(operations, "N_StoreDish", QStringLiteral("当前菜肴存入菜肴库"));
    // At most 16 category items are made. The index i becomes the name suffix (N_StoreDish0,
    // N_StoreDish1, …) and, in MainWindow, the category passed to storeCurrentDish. With an empty
    // list the submenu has no items, and MainWindow keeps its opening action disabled.
    for (int i = 0; i < dishCategories.size() && i < 16; ++i) {
        // item takes a const char*, so the name is built as a QString and narrowed to Latin-1. The
        // temporary byte array lives until item has copied the name.
        storeDish << item(store, QStringLiteral("N_StoreDish%1").arg(i).toLatin1().constData(),
                          dishCategories.at(i));
    }
    moveDishMenu = submenu(operations, "N_MoveDish", QStringLiteral("当前菜肴移动到其它餐别..."));
    // The four meals only: "早加餐" and the like would give rows a meal nothing else knows.
    const QStringList& meals = record::meals();
    // One item per entry of record::meals(), in that order. MainWindow relies on item i here
    // moving a dish to record::meals().at(i).
    for (int i = 0; i < meals.size(); ++i) {
        moveDish << item(moveDishMenu, QStringLiteral("N_MoveDish%1").arg(i).toLatin1().constData(),
                         meals.at(i));
    }
    operations->addSeparator();
    item(operations, "N_WeekSummary", QStringLiteral("一周汇总"));
    resort = item(operations, "N_Resort", QStringLiteral("按餐别重新排序"));
    addButton(QStringLiteral("ToolButton_Operation"), QStringLiteral("操作"),
              QStringLiteral("常用操作"), QStyle::SP_FileDialogDetailedView, operations);

    // ---- 食品库
    QMenu* libraries = newMenu(window, "Menu_Library");
    item(libraries, "N_DishLibrary", QStringLiteral("成品菜肴库"));
    foodDatabase = item(libraries, "N_FoodDatabase", QStringLiteral("食物成分库"), true);
    addButton(QStringLiteral("ToolButton_Library"), QStringLiteral("食品库"),
              QStringLiteral("用户成品菜肴/食品库"), QStyle::SP_DriveHDIcon, libraries);

    // ---- 查询: the pages of the nutrient query window ("营养知识" comes later).
    QMenu* query = newMenu(window, "Menu_Query");
    item(query, "N_QueryFood", QStringLiteral("食物查询"));
    item(query, "N_QueryNutrient", QStringLiteral("营养素查询"));
    item(query, "N_QueryReference", QStringLiteral("营养素参考摄入量"));
    item(query, "N_QuerySimilar", QStringLiteral("相似食物查询"));
    QMenu* guidelines = submenu(query, "N_Guidelines", QStringLiteral("膳食指南"));
    item(guidelines, "N_Guideline1", QStringLiteral("中国居民膳食指南"));
    item(guidelines, "N_Guideline2", QStringLiteral("膳食平衡宝塔"));
    item(guidelines, "N_Guideline3", QStringLiteral("宝塔说明"));
    item(guidelines, "N_Guideline4", QStringLiteral("特定人群膳食指南"));
    item(query, "N_Knowledge", QStringLiteral("营养知识"));
    addButton(QStringLiteral("ToolButton_Query"), QStringLiteral("查询"),
              QStringLiteral("食物查询、营养查询、摄入量查询等"), QStyle::SP_FileDialogContentsView,
              query);

    // ---- 设置: the settings dialog and the signature come later; the working mode and the
    // dish-entry method are set here.
    QMenu* settingsMenu = newMenu(window, "Menu_Settings");
    item(settingsMenu, "N_Settings", QStringLiteral("计算设置"));
    item(settingsMenu, "N_Person", QStringLiteral("人员状况"));
    item(settingsMenu, "N_Reference", QStringLiteral("参考摄入量"));
    item(settingsMenu, "N_System", QStringLiteral("系统设置"));
    settingsMenu->addSeparator();
    // The two submenus and their four items are enabled at once, unlike the rest of 设置; the work
    // mode and the entry method are handled by the window itself.
    workModeMenu = submenu(settingsMenu, "N_WorkMode", QStringLiteral("工作模式"), true);
    dishMode = item(workModeMenu, "N_DishMode", QStringLiteral("带量食谱"), true);
    listMode = item(workModeMenu, "N_ListMode", QStringLiteral("食材列表"), true);
    // A QActionGroup is exclusive by default, so checking one mode unchecks the other. The group
    // is owned by its submenu and lives as long as it.
    auto* modes = new QActionGroup(workModeMenu);
    for (QAction* a : {dishMode, listMode}) {
        a->setCheckable(true);
        modes->addAction(a);
    }
    entryMethodMenu = submenu(settingsMenu, "N_EntryMethod", QStringLiteral("菜肴录入方式"), true);
    searchEntry = item(entryMethodMenu, "N_SearchEntry",
                       QStringLiteral("搜索录入（在菜肴库中若有同名菜肴则优先录入）"), true);
    immediateEntry = item(entryMethodMenu, "N_ImmediateEntry",
                          QStringLiteral("即刻录入（不从菜肴库录入菜肴）"), true);
    auto* methods = new QActionGroup(entryMethodMenu);
    for (QAction* a : {searchEntry, immediateEntry}) {
        a->setCheckable(true);
        methods->addAction(a);
    }
    settingsMenu->addSeparator();
    item(settingsMenu, "N_QM", QStringLiteral("软件签名"));
    addButton(QStringLiteral("ToolButton_Settings"), QStringLiteral("设置"),
              QStringLiteral("计算设置"), QStyle::SP_FileDialogListView, settingsMenu);

    // ---- 打印: the print dialog and the printer.
    QMenu* print = newMenu(window, "Menu_Print");
    item(print, "N_Pring1", QStringLiteral("打印"));
    item(print, "N_Pring2", QStringLiteral("打印预览"));
    // 营养成分表 is built enabled but hidden; MainWindow shows it only in label mode.
    nutritionPanel = item(print, "N_NutritionPanel", QStringLiteral("营养成分表..."), true);
    nutritionPanel->setVisible(false);
    print->addSeparator();
    item(print, "N26", QStringLiteral("打印设置"));
    addButton(QStringLiteral("ToolButton_Print"), QStringLiteral("打印"), QStringLiteral("打印"),
              QStyle::SP_FileDialogNewFolder, print);

    // ---- 帮助
    QMenu* help = newMenu(window, "Menu_Help");
    guide = item(help, "N_Guide", QStringLiteral("操作指南"), true);
    quickStart = item(help, "N_QuickStart", QStringLiteral("快速入门"), true);
    help->addSeparator();
    calculator = item(help, "N_Calculator", QStringLiteral("数值计算器"));
    help->addSeparator();
    dataVersion = item(help, "N_DataVersion", QStringLiteral("数据版本"), true);
    about = item(help, "N_About", QStringLiteral("关于..."), true);
    addButton(QStringLiteral("ToolButton_Help"), QStringLiteral("帮助"), QStringLiteral("帮助"),
              QStyle::SP_DialogHelpButton, help);

    // ---- 升级 (its pictures are the online update's) and 退出.
    updateButton = addButton(QStringLiteral("ToolButton_UpData"), QStringLiteral("升级"),
                             QStringLiteral("在线升级"), QStyle::SP_BrowserReload, nullptr);
    // The 升级 and 退出 buttons get a null menu, so addButton gives them plain click actions instead
    // of popups. Naming the 升级 action lets it be found like a menu item. The update control
    // receives the button itself.
    updateButton->defaultAction()->setObjectName(QStringLiteral("N_Update"));
    QToolButton* quit = addButton(QStringLiteral("ToolButton_Exit"), QStringLiteral("退出"),
                                  QStringLiteral("退出"), QStyle::SP_DialogCloseButton, nullptr);
    // Only the 退出 button's action is kept, because MainWindow connects it to closing the window,
    // just as it connects the 退出 menu item.
    exitButton = quit->defaultAction();
    exitButton->setObjectName(QStringLiteral("N_ExitButton"));
}

QToolButton* MainMenus::addButton(const QString& name, const QString& caption, const QString& hint,
                                  int icon, QMenu* menu) {
    // Some styles have only small versions of their icons; all buttons show them alike.
    const QSize size = toolBar_->iconSize();
    // The standard icon is rendered at the toolbar's icon size. When the style hands back a pixmap
    // of another size, it is scaled with its aspect ratio kept, so a 16×16 icon becomes 24×24. A
    // null pixmap is left as it is.
    QPixmap picture =
        window_->style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)).pixmap(size);
    if (!picture.isNull() && picture.size() != size)
        picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The action is owned by the window, like the menus newMenu makes. The button only displays it
    // as its default action.
    auto* action = new QAction(QIcon(picture), caption, window_);
    action->setToolTip(hint);
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumWidth(56);
    // With a menu, InstantPopup opens the menu on any press of the button instead of triggering
    // the action; buttons without a menu keep the plain click.
    if (menu) {
        action->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
    }
    toolBar_->addWidget(button);
    // buttons_ keeps the creation order that buttons() documents.
    buttons_ << button;
    return button;
}

// Only menus reachable from a toolbar button are listed, so the 升级 and 退出 buttons add nothing.
// Separators are skipped, and an opening action comes before the entries of its submenu.
QList<QAction*> MainMenus::items() const {
    // collect is a std::function, captured by reference, so the lambda can call itself for nested
    // submenus.
    QList<QAction*> all;
    // Depth first: a submenu's items follow the item that opens it.
    std::function<void(const QMenu*)> collect = [&](const QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            all << a;
            if (a->menu())
                collect(a->menu());
        }
    };
    for (QToolButton* b : buttons_) {
        if (const QMenu* m = b->defaultAction()->menu())
            collect(m);
    }
    return all;
}

}  // namespace app
