#include "dishes/ui/IngredientGridDelegate.h"

#include "record/ui/RecordGridDelegate.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPersistentModelIndex>

namespace dishes {

namespace {

using record::RecordGridDelegate;

bool isCurrentCell(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return view && view->currentIndex() == index;
}

}  // namespace

IngredientGridDelegate::IngredientGridDelegate(QList<int> buttonColumns, QObject* parent)
    : QStyledItemDelegate(parent), columns_(std::move(buttonColumns)) {}

bool IngredientGridDelegate::hasButton(const QModelIndex& index) const {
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
    text.rect.setRight(text.rect.right() - RecordGridDelegate::kButtonWidth);
    QStyledItemDelegate::paint(painter, text, index);
    RecordGridDelegate::paintButton(painter, option);
}

QWidget* IngredientGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !hasButton(index))
        return editor;
    QAction* more = RecordGridDelegate::addEditorButton(edit);
    const QPersistentModelIndex at(index);
    // The editor is made in a const function; its button still speaks for this delegate.
    auto* self = const_cast<IngredientGridDelegate*>(this);
    connect(more, &QAction::triggered, self, [self, edit, at] {
        // What was typed is left: the button's window decides what the cell gets.
        Q_EMIT self->closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
        if (at.isValid())
            Q_EMIT self->buttonClicked(at);
    });
    return editor;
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
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace dishes
