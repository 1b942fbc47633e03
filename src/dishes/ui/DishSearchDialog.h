#pragma once

#include "base/Prompter.h"
#include "dishes/DishLibrary.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace dishes {

// "菜肴查询" ("Form_SWCX"): the dishes of the whole library whose names contain a text. "确定"
// ("Button_OK") or Enter in the box ("Edit_Name") marks them (DishLibrary::markSearch) with the
// progress bar ("ProgressBar1") running, and closes (accepted) when at least one matched: the
// dish window then shows the matches (matches(), or DishLibrary::searchMatches()), the first one
// current. Without a text, or without a match, it says so and stays open with the focus in the
// box. "放弃" ("Button_Cancel") and Esc close without searching.
class DishSearchDialog : public QDialog {
    Q_OBJECT
  public:
    DishSearchDialog(DishLibrary& library, base::Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* nameBox() const { return name_; }
    QProgressBar* progressBar() const { return bar_; }
    QPushButton* okButton() const { return ok_; }

    // Runs the search for the box's text; true when dishes matched (the dialog closed).
    bool search();
    // The dishes the search found, in table order.
    const QList<DishEntry>& matches() const { return matches_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    DishLibrary& library_;
    base::Prompter& prompter_;
    QLineEdit* name_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* ok_ = nullptr;
    QList<DishEntry> matches_;
};

}  // namespace dishes
