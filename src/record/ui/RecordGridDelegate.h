#pragma once

#include <QLineEdit>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

namespace record {

// Paints and edits the cells of the two record grids. Rows are painted in their model's colours
// (Qt::BackgroundRole; the current row in the model's "current" role) instead of the style's
// selection, the current cell gets a frame, and the columns with an ellipsis button show it on
// the current cell.
//
// Editing is the record's: the editors write nothing into the model. Enter (and Tab) closes the
// editor and reports the typed text with entered(); Ctrl+Enter or a click on the button reports
// ellipsisClicked(); Esc closes the editor and reports escaped(); when the editor loses the focus
// otherwise, committed() reports its text.
class RecordGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kButtonWidth = 18;

    // An editor that is open, with its cell and the text typed so far.
    struct OpenEdit {
        QPersistentModelIndex index;
        QString text;
    };

    // `currentRole`: the model's role for the colour of the current row.
    RecordGridDelegate(int currentRole, QObject* parent = nullptr);

    void setEllipsisColumns(const QList<int>& columns) { ellipsisColumns_ = columns; }
    // The buttons hide while an entry box is open.
    void setEllipsisShown(bool shown) { ellipsisShown_ = shown; }
    bool ellipsisShown() const { return ellipsisShown_; }
    bool hasEllipsis(const QModelIndex& index) const;
    // The text the next editor opens with instead of the cell's (a name that found nothing
    // comes back for correcting).
    void setNextEditorText(const QString& text) { nextText_ = text; }
    // Where the button of a cell sits, in the cell's rectangle.
    static QRect buttonRect(const QRect& cell);
    // Draws the button over the right end of the cell `option` paints (other grids with cell
    // buttons share it).
    static void paintButton(QPainter* painter, const QStyleOptionViewItem& option);
    // The button at the right end of a cell editor; the caller connects what it does.
    static QAction* addEditorButton(QLineEdit* edit);

    // The editor open in the grid; nullopt when there is none.
    std::optional<OpenEdit> openEdit() const;
    // Closes the open editor without reporting its text: the caller enters it.
    void closeOpenEditor();

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  Q_SIGNALS:
    void entered(const QModelIndex& index, const QString& text);
    void committed(const QModelIndex& index, const QString& text);
    void ellipsisClicked(const QModelIndex& index);
    void escaped(const QModelIndex& index);

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    int currentRole_;
    QList<int> ellipsisColumns_;
    bool ellipsisShown_ = true;
    mutable QString nextText_;
    // The editor made last, until the grid lets it go.
    mutable QPointer<QLineEdit> editor_;
};

}  // namespace record
