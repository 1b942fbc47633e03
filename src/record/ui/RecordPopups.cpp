/*
 * Builds the right-click menus of the food grid and the dish grid anew each time they are asked
 * for, from the workspace state, the current row and the commands the entry controller holds. Each
 * item is enabled only when its command applies to what is shown, and is connected to a
 * RecordEntry method or to a lambda that calls one. The menus are parented to the caller's widget
 * and are not deleted when closed; the controller deletes the previous menu when it asks for the
 * next. Each item gets a fixed object name.
 */
#include "record/ui/RecordPopups.h"

#include "record/Meals.h"
#include "record/ui/DishRowsModel.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTableView>

namespace record {

namespace {

// Adds a captioned item with an object name and an enabled state, and returns it so the caller can
// connect triggered.
QAction* item(QMenu* menu, const char* name, const QString& caption, bool enabled = true) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
}

QMenu* newMenu(QWidget* parent, const char* name) {
    auto* m = new QMenu(parent);
    m->setObjectName(QString::fromLatin1(name));
    // No delete-on-close: an item's action may run a modal dialog from inside the menu's own
    // mouse handler, and a deferred delete processed there would pull the menu from under it.
    // The entry controller deletes the previous menu when it makes the next one.
    return m;
}

// "删除“周三”全部食物"-like captions: the day of the workspace, or the label mode's list.
QString clearCaption(const Workspaces& ws, const QString& before, const QString& after) {
    // In label mode the whole caption is replaced; otherwise the day character of the current
    // workspace is quoted between `before` and `after`.
    if (ws.labelMode())
        return QStringLiteral("清空产品名称列表");
    return before + QStringLiteral("“周") + dayCharacter(ws.current()) + QStringLiteral("”") +
           after;
}

// The window's own save action and submenu are added, so choosing them runs the window's handlers
// and keeps the window's enabled state. Either one is left out when it was not supplied.
void addSaveItems(QMenu* menu, const EntryWidgets& widgets) {
    if (widgets.save)
        menu->addAction(widgets.save);
    if (widgets.saveOther)
        menu->addMenu(widgets.saveOther);
}

}  // namespace

// `day` requires an open workspace that is not the summary page; `row` can be null when there is
// no detail row at the cursor, and the name is then empty.
QMenu* RecordPopups::foodMenu(QWidget* parent) {
    const Workspaces& ws = entry_.workspaces();
    const EntryWidgets& widgets = entry_.widgets();
    const bool dish = ws.workingMode() == WorkingMode::Dish;
    const bool day = ws.isOpen() && !ws.onSummary();
    const QModelIndex current = widgets.foodGrid->currentIndex();
    const DetailRow* row = entry_.foodModel()->rowAt(current.row());
    const QString name = row ? row->name : QString();

    QMenu* m = newMenu(parent, "PopupMenu_Food");
    QObject::connect(item(m, "N1_EnterFood",
                          dish ? QStringLiteral("录入配料（从食物成分库录入）")
                               : QStringLiteral("录入食物（从食物成分库录入）")),
                     &QAction::triggered, &entry_, &RecordEntry::toggleFoodPicker);
    QObject::connect(item(m, "N1_QuickFood",
                          dish ? QStringLiteral("速录配料（从快速录入窗口录入）")
                               : QStringLiteral("速录食物（从快速录入窗口录入）")),
                     &QAction::triggered, &entry_, &RecordEntry::toggleQuickList);
    // Enabled only while the host reports an entry box open.
    QObject::connect(
        item(m, "N1_CloseBox", QStringLiteral("关闭录入框"), entry_.host().entryBoxOpen()),
        &QAction::triggered, &entry_, [this] { entry_.host().closeEntryBox(); });
    m->addSeparator();
    // Requires a day and a named row, and is hidden in label mode, where there is nothing to move
    // between.
    QAction* move =
        item(m, "N1_MoveFood",
             QStringLiteral("“") + name +
                 (dish ? QStringLiteral("” 移到其它菜肴中") : QStringLiteral("” 移到其它餐别中")),
             day && row && row->hasName());
    move->setVisible(!ws.labelMode());
    QObject::connect(move, &QAction::triggered, &entry_, &RecordEntry::moveCurrentFood);
    // An invalid current index has no item flags, so with no current cell "修改" is disabled.
    QObject::connect(
        item(m, "N1_Edit", QStringLiteral("修改"), day && (current.flags() & Qt::ItemIsEditable)),
        &QAction::triggered, &entry_, &RecordEntry::editCurrentFoodCell);
    m->addSeparator();
    addSaveItems(m, widgets);
    m->addSeparator();
    // Names the food in the caption when the row has one. It passes false for `ask`.
    QObject::connect(
        item(m, "N1_Delete",
             row && row->hasName() ? QStringLiteral("删除 \"") + name + QStringLiteral("\"")
                                   : QStringLiteral("删除当前一条记录"),
             day && row),
        &QAction::triggered, &entry_, [this] { entry_.deleteCurrentFood(false); });
    // Enabled only when the current workspace has rows.
    QObject::connect(
        item(m, "N1_Clear", clearCaption(ws, QStringLiteral("删除"), QStringLiteral("全部食物")),
             day && ws.rowsPresent(ws.current())),
        &QAction::triggered, &entry_, &RecordEntry::clearWorkspace);
    m->addSeparator();
    // Not connected: choosing it only closes the menu.
    item(m, "N1_Return", QStringLiteral("返回"));
    return m;
}

// Adding, renaming and moving a dish need only an open workspace; adding a set, storing, deleting
// and clearing also need a day rather than the summary page.
QMenu* RecordPopups::dishMenu(QWidget* parent) {
    const Workspaces& ws = entry_.workspaces();
    const EntryWidgets& widgets = entry_.widgets();
    const bool open = ws.isOpen();
    const bool day = open && !ws.onSummary();
    const std::optional<MasterRow> dish = ws.currentDishRow();
    const QString name = dish ? dish->dishName : QString();

    QMenu* m = newMenu(parent, "PopupMenu_Dish");
    // The lambda copies the std::function, so this menu keeps the command that was set when it was
    // built. The item stays disabled while no command is set.
    const std::function<void()>& addDishSet = entry_.addDishSetCommand();
    QObject::connect(item(m, "N2_AddDishSet", QStringLiteral("添加整套菜肴（从菜肴库添加菜肴）"),
                          day && addDishSet != nullptr),
                     &QAction::triggered, &entry_, [addDishSet] { addDishSet(); });
    QObject::connect(item(m, "N2_AddDish", QStringLiteral("添加菜肴名称"), open),
                     &QAction::triggered, &entry_, &RecordEntry::addDish);
    QObject::connect(
        item(m, "N2_CloseBox", QStringLiteral("关闭录入框"), entry_.host().entryBoxOpen()),
        &QAction::triggered, &entry_, [this] { entry_.host().closeEntryBox(); });

    QMenu* method = m->addMenu(QStringLiteral("菜肴录入方式"));
    method->menuAction()->setObjectName(QStringLiteral("N2_EntryMethod"));
    const bool immediate = entry_.session().options().immediateDishEntry();
    QAction* normal = item(method, "N2_ImmediateEntry", QStringLiteral("通常录入"));
    QAction* search = item(method, "N2_SearchEntry",
                           QStringLiteral("搜索录入（在菜肴库中若有同名菜名则优先录入）"));
    // The group is exclusive, so exactly one method is shown as checked: "通常录入" when the option
    // for immediate entry is on.
    auto* methods = new QActionGroup(method);
    for (QAction* a : {normal, search}) {
        a->setCheckable(true);
        methods->addAction(a);
    }
    normal->setChecked(immediate);
    search->setChecked(!immediate);
    QObject::connect(normal, &QAction::triggered, &entry_,
                     [this] { entry_.setImmediateDishEntry(true); });
    QObject::connect(search, &QAction::triggered, &entry_,
                     [this] { entry_.setImmediateDishEntry(false); });
    m->addSeparator();
    addSaveItems(m, widgets);
    m->addSeparator();

    // At most 16 categories get items. Each item copies storeDish and its index, so choosing the
    // i-th category calls storeDish(i). The items are built even with no command set, but the
    // disabled submenu keeps them out of reach.
    QMenu* store = m->addMenu(QStringLiteral("“") + name + QStringLiteral("” 存入菜肴库"));
    store->menuAction()->setObjectName(QStringLiteral("N2_StoreDish"));
    const std::function<void(int)>& storeDish = entry_.storeDishCommand();
    for (int i = 0; i < widgets.dishCategories.size() && i < 16; ++i) {
        QAction* a = store->addAction(widgets.dishCategories.at(i));
        a->setObjectName(QStringLiteral("N2_StoreDish%1").arg(i));
        QObject::connect(a, &QAction::triggered, &entry_, [storeDish, i] { storeDish(i); });
    }
    store->menuAction()->setEnabled(day && dish.has_value() && !name.isEmpty() &&
                                    storeDish != nullptr);
    QObject::connect(item(m, "N2_Rename", QStringLiteral("修改菜名"), open && dish.has_value()),
                     &QAction::triggered, &entry_, &RecordEntry::editCurrentDishName);

    // One item per meal, with the dish's own meal disabled; with no current dish the whole submenu
    // is disabled instead.
    QMenu* move = m->addMenu(QStringLiteral("“") + name + QStringLiteral("” 移到其它餐别中..."));
    move->setObjectName(QStringLiteral("N2_MoveDish_Menu"));
    move->menuAction()->setObjectName(QStringLiteral("N2_MoveDish"));
    move->menuAction()->setEnabled(open && dish.has_value());
    move->menuAction()->setVisible(!ws.labelMode());
    for (int i = 0; i < meals().size(); ++i) {
        const QString meal = meals().at(i);
        QAction* a = move->addAction(meal);
        a->setObjectName(QStringLiteral("N2_MoveDish%1").arg(i));
        // A dish moves to another meal, never to its own.
        a->setEnabled(!dish || dish->meal != meal);
        QObject::connect(a, &QAction::triggered, &entry_,
                         [this, meal] { entry_.moveCurrentDish(meal); });
    }
    // Unlike renaming, deleting requires a day and not only an open workspace.
    QObject::connect(item(m, "N2_Delete", QStringLiteral("删除“") + name + QStringLiteral("”"),
                          day && dish.has_value()),
                     &QAction::triggered, &entry_, &RecordEntry::deleteCurrentDish);
    QObject::connect(
        item(m, "N2_Clear",
             clearCaption(ws, QStringLiteral("清除"), QStringLiteral("工作区全部食物")),
             day && ws.rowsPresent(ws.current())),
        &QAction::triggered, &entry_, &RecordEntry::clearWorkspace);
    m->addSeparator();
    item(m, "N2_Return", QStringLiteral("返回"));
    return m;
}

}  // namespace record
