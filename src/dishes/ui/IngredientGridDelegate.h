#pragma once

#include <QList>
#include <QStyledItemDelegate>

class QLineEdit;

namespace dishes {

// The cells of the dish editor's ingredient grid: the name and amount columns carry a button on
// the current cell and at the end of their editor, as the record's food grid does; a click on it,
// or Ctrl+Enter in the editor, reports buttonClicked(). Editing is otherwise the grid's own.
class IngredientGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    IngredientGridDelegate(QList<int> buttonColumns, QObject* parent = nullptr);

    bool hasButton(const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  Q_SIGNALS:
    void buttonClicked(const QModelIndex& index);

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    // The button of the open editor `edit` was pressed.
    void pressButton(QLineEdit* edit);

    QList<int> columns_;
};

}  // namespace dishes
