/*
 * Shows the quick-entry lists as the columns of one table, under a row of heading panels, and
 * carries the commands on them. load() reads every list through lists_ and fills the columns.
 * enterCurrent() looks up the current cell's text in the food table and passes the food to the
 * enter action. deleteCurrent() removes the name through lists_ and reads that column again, and
 * addThroughPicker() runs the food picker with the addToQuickList action and then reloads. A
 * double-click or Enter in the table emits activated(), which the hosting window connects to
 * entering.
 */
#include "foods/ui/QuickListGrid.h"

#include "base/ui/Keys.h"
#include "foods/Messages.h"
#include "foods/ui/FoodPickerDialog.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace foods {

namespace {

// A name cell; long names are cut in their column, the tip shows them whole.
QTableWidgetItem* nameItem(const QString& name) {
    auto* item = new QTableWidgetItem(name);
    item->setToolTip(name);
    return item;
}

}  // namespace

QuickListGrid::QuickListGrid(const FoodTable& table, base::Prompter& prompter, QWidget* parent)
    : QWidget(parent), table_(table), prompter_(prompter), lists_(table.folders().programFolder()) {
    // The headings: one panel per column, two lines for the vegetable lists.
    auto* headings = new QWidget(this);
    headings->setObjectName(QStringLiteral("Panel_Headings"));
    auto* headingRow = new QHBoxLayout(headings);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(0);
    for (const QuickLists::List& l : QuickLists::lists()) {
        QString text = l.heading;
        if (!l.subHeading.isEmpty())
            text += QLatin1Char('\n') + l.subHeading;
        auto* panel = new QLabel(text, headings);
        panel->setObjectName(QStringLiteral("Panel_Heading%1").arg(l.number));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // Each panel has the fixed column width so the headings line up over the table's
        // fixed-width columns; the stretch after them keeps the panels from spreading when the
        // widget is wider.
        panel->setFixedWidth(kColumnWidth);
        panel->setMinimumHeight(34);
        headingRow->addWidget(panel);
    }
    headingRow->addStretch(1);

    grid_ = new QTableWidget(kMinimumRows, QuickLists::kCount, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setMinimumSectionSize(kColumnWidth);
    grid_->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees Enter before the table handles it; see eventFilter.
    grid_->installEventFilter(this);
    // Wide enough to show all columns without horizontal scrolling: kCount columns of
    // kColumnWidth, plus the always-shown vertical scroll bar and both sides of the frame.
    grid_->setMinimumWidth(kColumnWidth * QuickLists::kCount +
                           grid_->verticalScrollBar()->sizeHint().width() +
                           2 * grid_->frameWidth());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headings);
    layout->addWidget(grid_, 1);

    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Q_EMIT activated(); });
}

void QuickListGrid::load() {
    const int row = grid_->currentRow();
    const int col = grid_->currentColumn();
    // Every list is read before the table is touched, so the row count is known first: lists of 5,
    // 31 and 12 names give rows = max(20, 31) = 31.
    std::array<std::optional<QStringList>, QuickLists::kCount> names;
    int rows = kMinimumRows;
    for (int n = 1; n <= QuickLists::kCount; ++n) {
        names.at(static_cast<size_t>(n - 1)) = lists_.read(n);
        if (const auto& l = names.at(static_cast<size_t>(n - 1)))
            rows = std::max(rows, static_cast<int>(l->size()));
    }
    // clearContents keeps the row count, and setRowCount then grows or shrinks it, so rows left
    // over from a longer earlier load go away.
    grid_->clearContents();
    grid_->setRowCount(rows);
    for (int n = 1; n <= QuickLists::kCount; ++n) {
        const std::optional<QStringList>& l = names.at(static_cast<size_t>(n - 1));
        // A list that cannot be read keeps its column empty and tells its own missing message; the
        // other columns still fill.
        if (!l) {
            prompter_.tell(base::Prompter::Icon::None, QString(),
                           QuickLists::list(n).missingMessage);
            continue;
        }
        for (int r = 0; r < l->size(); ++r)
            grid_->setItem(r, n - 1, new QTableWidgetItem(l->at(r)));
    }
    // The current cell is put back only if its row still exists after the reload; row 25 survives
    // only when some list has at least 26 names.
    if (row >= 0 && row < rows && col >= 0)
        grid_->setCurrentCell(row, col);
}

QString QuickListGrid::currentName() const {
    const QTableWidgetItem* item = grid_->currentItem();
    return item ? item->text() : QString();
}

int QuickListGrid::currentList() const {
    // currentColumn is -1 with no current cell, which gives 0.
    return grid_->currentColumn() + 1;
}

void QuickListGrid::choose(int row, int list) {
    // Callers count from 1, so choose(1, 1) selects the top-left cell.
    grid_->setCurrentCell(row - 1, list - 1);
}

QStringList QuickListGrid::column(int list) const {
    QStringList out;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const QTableWidgetItem* item = grid_->item(r, list - 1);
        // Reading stops at the first missing or empty cell, so the blank rows padding a short
        // column are not returned.
        if (!item || item->text().isEmpty())
            break;
        out << item->text();
    }
    return out;
}

bool QuickListGrid::enterCurrent() {
    const QString name = currentName();
    bool ok = false;
    if (!name.isEmpty()) {
        if (const Food* food = table_.find(name)) {
            // An unset enter action counts as nothing entered.
            ok = enter_ && enter_(*food);
        } else {
            prompter_.warn(messages::kQuickListFoodMissing);
        }
    }
    // entered is emitted on every call, also for an empty cell or a failed entry, so the window
    // can react either way.
    Q_EMIT entered(name, ok);
    return ok;
}

bool QuickListGrid::deleteCurrent(bool ask) {
    const QString name = currentName();
    // The question comes before the empty-cell check; any answer other than Yes leaves the list as
    // it is.
    if (ask && prompter_.ask(base::Prompter::Icon::Question, QString(),
                             messages::deleteQuickListNameQuestion(name),
                             base::Prompter::Yes | base::Prompter::No,
                             base::Prompter::No) != base::Prompter::Yes) {
        return false;
    }
    if (name.isEmpty()) {
        prompter_.warn(messages::kNoQuickListName);
        return false;
    }
    // The row is the table's 0-based row. Its result is what the method returns, and the column is
    // read again either way.
    const bool removed = lists_.remove(currentList(), grid_->currentRow());
    // The column shows its file again, the names below moved up; the rows stay.
    const int rows = grid_->rowCount();
    const int list = currentList();
    const std::optional<QStringList> names = lists_.read(list);
    for (int r = 0; r < rows; ++r) {
        // Rows past the list that was read again get no item, which clears the slot left by the
        // names that moved up: deleting the third of ten names refills rows 0 to 8 and empties row
        // 9.
        const QString text = names && r < names->size() ? names->at(r) : QString();
        grid_->setItem(r, list - 1, text.isEmpty() ? nullptr : nameItem(text));
    }
    return removed;
}

void QuickListGrid::addThroughPicker() {
    FoodPickerDialog dialog(table_, prompter_, window());
    dialog.picker()->setMode(PickerMode::QuickList, addToQuickList(lists_, prompter_));
    // run_ lets a test answer the dialog instead of the modal exec().
    if (run_)
        run_(dialog);
    else
        dialog.exec();
    load();
}

bool QuickListGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && base::isEnterPress(event)) {
        Q_EMIT activated();
        // Returning true consumes the key, so the table does not also act on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

PickAction addToQuickList(const QuickLists& lists, base::Prompter& prompter) {
    // The action keeps references to lists and prompter, so both must outlive every call of it.
    return [&lists, &prompter](const Food& food) {
        switch (lists.add(food, true, prompter)) {
            case QuickLists::AddOutcome::Added:
                return true;
            case QuickLists::AddOutcome::NoList:
                prompter.inform(messages::inNoListMessage(food.name));
                return false;
            case QuickLists::AddOutcome::Failed:
                prompter.warn(messages::listNotWrittenWarning(food.name));
                return false;
            case QuickLists::AddOutcome::AlreadyThere:
            case QuickLists::AddOutcome::FileMissing:
                break;  // the list has said so
        }
        return false;
    };
}

QAction* addQuickListItem(QMenu* menu, const char* objectName, const QString& text,
                          std::function<void()> slot) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(objectName));
    // The menu is the context object, so the connection ends when the menu is deleted.
    QObject::connect(a, &QAction::triggered, menu, std::move(slot));
    return a;
}

}  // namespace foods
