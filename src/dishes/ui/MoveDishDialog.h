#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;

namespace dishes {

// "菜肴移动至..." ("TForm_RenCYLB"): the dish name, "移动至下面类别中：" and a two-column group
// "菜肴类别" with a button "Radio_Category<n>" per category; "确定" ("Button_OK") closes only
// with a category chosen, "放弃" ("Button_Cancel") and Esc close without one.
class MoveDishDialog : public QDialog {
    Q_OBJECT
  public:
    MoveDishDialog(const QString& dish, const QStringList& categories, QWidget* parent = nullptr);

    // The category chosen; -1 while none is.
    int chosen() const;
    void choose(int category);
    void confirm();

  private:
    QButtonGroup* group_ = nullptr;
};

}  // namespace dishes
