/*
 * Draws and handles an in-cell button for the grid columns given to the constructor. A cell gets
 * the button only when it is the view's current cell, lies in one of those columns and is
 * editable. paint narrows the text to leave room for the button, and editorEvent turns a left
 * click on the button into buttonClicked. For an open editor, createEditor adds the button action
 * to the line edit and stores the cell's index on it as a property, which pressButton and the
 * Ctrl+Enter check in eventFilter read back. Button size and drawing come from RecordGridDelegate.
 */
#include "dishes/ui/IngredientGridDelegate.h"

#include "record/ui/RecordGridDelegate.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPersistentModelIndex>

namespace dishes {

namespace {

using record::RecordGridDelegate;

// Names the dynamic property on a line editor that holds its cell's QPersistentModelIndex. Its
// presence also marks the editors that carry a button.
const char* const kIndexProperty = "ingredientIndex";

bool isCurrentCell(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The button is drawn, and answers clicks, on the view's current cell only, not on every cell
    // of the column.
    return view && view->currentIndex() == index;
}

}  // namespace

IngredientGridDelegate::IngredientGridDelegate(QList<int> buttonColumns, QObject* parent)
    : QStyledItemDelegate(parent), columns_(std::move(buttonColumns)) {}

bool IngredientGridDelegate::hasButton(const QModelIndex& index) const {
    // Read-only cells in a button column get no button.
    return index.isValid() && columns_.contains(index.column()) &&
           (index.flags() & Qt::ItemIsEditable);
}

void IngredientGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    if (!isCurrentCell(option, index) || !hasButton(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem text = option;
    // The text is cut kButtonWidth short of the right edge so it does not run under the button,
    // which is painted over the full cell rect.
    text.rect.setRight(text.rect.right() - RecordGridDelegate::kButtonWidth);
    QStyledItemDelegate::paint(painter, text, index);
    RecordGridDelegate::paintButton(painter, option);
}

QWidget* IngredientGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // Editors that are not line edits, and cells without a button, get the default editor
    // unchanged.
    if (!edit || !hasButton(index))
        return editor;
    QAction* more = RecordGridDelegate::addEditorButton(edit);
    // A persistent index follows row inserts and removals while the editor is open, and it becomes
    // invalid if its row goes away.
    const QPersistentModelIndex at(index);
    edit->setProperty(kIndexProperty, QVariant::fromValue(at));
    // The editor is made in a const function; its button still speaks for this delegate.
    auto* self = const_cast<IngredientGridDelegate*>(this);
    connect(more, &QAction::triggered, self, [self, edit] { self->pressButton(edit); });
    return editor;
}

void IngredientGridDelegate::pressButton(QLineEdit* edit) {
    const QPersistentModelIndex at = edit->property(kIndexProperty).value<QPersistentModelIndex>();
    // What was typed is left: the button's window decides what the cell gets.
    Q_EMIT closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
    // If the row went away in the meantime, the editor still closes but no click is reported.
    if (at.isValid())
        Q_EMIT buttonClicked(at);
}

bool IngredientGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (edit && event->type() == QEvent::KeyPress && edit->property(kIndexProperty).isValid()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ControlModifier)) {
            pressButton(edit);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool IngredientGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonPress && isCurrentCell(option, index) &&
        hasButton(index)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            RecordGridDelegate::buttonRect(option.rect).contains(mouse->position().toPoint())) {
            Q_EMIT buttonClicked(index);
            // Returning true tells the view that the delegate handled the press.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace dishes
