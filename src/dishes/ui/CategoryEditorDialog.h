#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QLineEdit;

namespace dishes {

// "编辑菜肴类别" ("TForm_EditCyLB"): 16 boxes "Edit_Category1" ... "Edit_Category16" in two
// columns, "恢复默认类别" ("Button_Defaults"), "确定" ("Button_OK"), "放弃" ("Button_Cancel").
// Enter in a box moves to the next one (from the last to the first); Esc closes.
class CategoryEditorDialog : public QDialog {
    Q_OBJECT
  public:
    // Asked with the names before "确定" closes the dialog; false keeps it open.
    using Confirm = std::function<bool(const QStringList& names)>;

    CategoryEditorDialog(const QStringList& names, Confirm confirm, QWidget* parent = nullptr);

    // The non-empty boxes in box order.
    QStringList names() const;
    QLineEdit* box(int i) const { return boxes_.at(i); }
    void restoreDefaults();
    void confirm();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QLineEdit*> boxes_;
    Confirm confirm_;
};

}  // namespace dishes
