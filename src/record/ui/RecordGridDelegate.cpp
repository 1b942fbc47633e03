/*
 * Paints the two record grids' cells in the model's own colours in place of the style's selection,
 * frames the current cell, and draws an ellipsis button on the current cell of the chosen editable
 * columns. Each editor is a QLineEdit that carries its cell as a persistent index in a property,
 * so that the key filter, openEdit() and the button's handler can still find the cell after the
 * grid changes. Enter, Tab and Esc close the editor before they report anything, and setModelData
 * only emits committed(), so the model is never written here. editor_ follows the latest editor so
 * the entry controller can take over text that was typed but not yet entered.
 */
#include "record/ui/RecordGridDelegate.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>

namespace record {

namespace {

// The property name under which createEditor() stores an editor's cell; indexOf() reads it back.
const char* const kIndexProperty = "recordIndex";

// An editor without the property gives a default, invalid index, which every caller checks before
// it emits anything.
QPersistentModelIndex indexOf(const QWidget* editor) {
    return editor->property(kIndexProperty).value<QPersistentModelIndex>();
}

// With wholeRow only the rows are compared, otherwise the row and the column. The result is false
// when the painter's widget is not an item view or the view has no current index.
bool isCurrent(const QStyleOptionViewItem& option, const QModelIndex& index, bool wholeRow) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view)
        return false;
    const QModelIndex current = view->currentIndex();
    return current.isValid() && current.row() == index.row() &&
           (wholeRow || current.column() == index.column());
}

// The trailing icon of the editor's button: the ellipsis character centred on a transparent 16×16
// pixmap in the editor's font.
QIcon ellipsisIcon(const QFont& font) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("…"));
    return QIcon(pixmap);
}

}  // namespace

RecordGridDelegate::RecordGridDelegate(int currentRole, QObject* parent)
    : QStyledItemDelegate(parent), currentRole_(currentRole) {}

// A read-only cell never gets the button, even in an ellipsis column, and setEllipsisShown(false)
// hides it on every cell.
bool RecordGridDelegate::hasEllipsis(const QModelIndex& index) const {
    return ellipsisShown_ && ellipsisColumns_.contains(index.column()) &&
           (index.flags() & Qt::ItemIsEditable);
}

// For example, a cell spanning x 100..199 and 20 high gives a button spanning x 182..199, one
// pixel inside the top and bottom edges.
QRect RecordGridDelegate::buttonRect(const QRect& cell) {
    return QRect(cell.right() - kButtonWidth + 1, cell.top() + 1, kButtonWidth, cell.height() - 2);
}

// Always drawn raised and enabled, never pressed; clicks are found by buttonRect() in
// editorEvent(), not by the style.
void RecordGridDelegate::paintButton(QPainter* painter, const QStyleOptionViewItem& option) {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton b;
    b.rect = buttonRect(option.rect);
    b.text = QStringLiteral("…");
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    b.palette = option.palette;
    style->drawControl(QStyle::CE_PushButton, &b, painter, widget);
}

// Returns the action so the caller can connect it; the action adds nothing on its own.
QAction* RecordGridDelegate::addEditorButton(QLineEdit* edit) {
    QAction* more = edit->addAction(ellipsisIcon(edit->font()), QLineEdit::TrailingPosition);
    more->setObjectName(QStringLiteral("Action_Ellipsis"));
    more->setToolTip(QStringLiteral("…"));
    return more;
}

// Clearing the brush and the selected and focus bits leaves the style to draw only text and icon
// over the colour filled here; a role with no data fills nothing.
void RecordGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool currentRow = isCurrent(option, index, true);
    const bool currentCell = currentRow && isCurrent(option, index, false);
    // The row's colour says where the cursor is; the style's selection would hide it.
    const QVariant background = index.data(currentRow ? currentRole_ : Qt::BackgroundRole);
    if (background.isValid())
        painter->fillRect(opt.rect, background.value<QColor>());
    opt.backgroundBrush = Qt::NoBrush;
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    opt.palette.setColor(QPalette::Text, index.data(Qt::ForegroundRole).value<QColor>());
    // The item is drawn narrower by the button's width so its text never runs under the button.
    const bool button = currentCell && hasEllipsis(index);
    if (button)
        opt.rect.setRight(opt.rect.right() - kButtonWidth);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // The rectangle is shrunk by one pixel so the one-pixel pen stays inside the cell and
    // neighbouring cells do not paint over it.
    if (currentCell) {
        painter->save();
        painter->setPen(QPen(QColor(40, 60, 30), 1));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    if (button)
        paintButton(painter, option);
}

// Records the new editor as editor_. Columns other than the first are right-aligned.
QWidget* RecordGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setProperty(kIndexProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    editor_ = edit;
    if (index.column() != 0)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (hasEllipsis(index)) {
        QAction* more = addEditorButton(edit);
        const QPersistentModelIndex at(index);
        // The editor is made in a const function; its button still speaks for this delegate.
        auto* self = const_cast<RecordGridDelegate*>(this);
        // The editor is closed without a commit before the click is reported, so a window opened
        // by the handler does not find the editor still open. The cell is checked first, because
        // its row may have gone.
        connect(more, &QAction::triggered, self, [self, edit, at] {
            Q_EMIT self->closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
            if (at.isValid())
                Q_EMIT self->ellipsisClicked(at);
        });
    }
    return edit;
}

// The text set by setNextEditorText() is used once and then cleared; a null string means none is
// waiting. selectAll() lets the first key typed replace the text.
void RecordGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    if (!nextText_.isNull()) {
        edit->setText(nextText_);
        nextText_ = QString();
    } else {
        edit->setText(index.data(Qt::EditRole).toString());
    }
    edit->selectAll();
}

// Enter, Tab and Esc close the editor with RevertModelCache and never get here. This runs only
// when the grid commits on its own, for instance when the focus leaves the editor.
void RecordGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                      const QModelIndex& index) const {
    const auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    // Reported, not written: the caller runs the record's operation once the editor is gone.
    Q_EMIT const_cast<RecordGridDelegate*>(this)->committed(index, edit->text());
}

// editor_ is cleared only when it is the editor being destroyed, so an older editor torn down late
// cannot drop a newer one.
void RecordGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == editor_)
        editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// The index can be invalid when the editor's row was removed while it was open.
std::optional<RecordGridDelegate::OpenEdit> RecordGridDelegate::openEdit() const {
    if (!editor_)
        return std::nullopt;
    return OpenEdit{indexOf(editor_), editor_->text()};
}

// editor_ is cleared at once, not in destroyEditor(), so openEdit() reports no editor straight
// away even though the grid releases the widget later.
void RecordGridDelegate::closeOpenEditor() {
    QLineEdit* edit = editor_;
    if (!edit)
        return;
    // The grid stops watching the editor before it takes the focus back: nothing is committed.
    Q_EMIT closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
    editor_ = nullptr;
}

// A left click on the button of the current cell is consumed. Any other click, and any click on a
// cell that is not current, goes to the base class.
bool RecordGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonPress && isCurrent(option, index, false) &&
        hasEllipsis(index)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            buttonRect(option.rect).contains(mouse->position().toPoint())) {
            Q_EMIT ellipsisClicked(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Only key presses in line editors are taken here. Tab is treated as Enter, so the view never
// moves to the next cell by itself.
bool RecordGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (!edit || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QPersistentModelIndex at = indexOf(edit);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab: {
            // The text and the Ctrl check are taken before closeEditor, which lets the editor go.
            // Ctrl+Enter in a cell without a button is reported as an ordinary entered().
            const QString text = edit->text();
            const bool button =
                (key->modifiers() & Qt::ControlModifier) && at.isValid() && hasEllipsis(at);
            // The editor goes first: what the text sets off may show a message or rebuild the
            // grid.
            Q_EMIT closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
            // A key pressed in an editor whose row has vanished is swallowed: the editor closes
            // and nothing is reported.
            if (!at.isValid())
                return true;
            if (button)
                Q_EMIT ellipsisClicked(at);
            else
                Q_EMIT entered(at, text);
            return true;
        }
        case Qt::Key_Escape:
            Q_EMIT closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
            if (at.isValid())
                Q_EMIT escaped(at);
            return true;
        default:
            return QStyledItemDelegate::eventFilter(object, event);
    }
}

}  // namespace record
