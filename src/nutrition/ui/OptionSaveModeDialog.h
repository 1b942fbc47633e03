#pragma once

#include "nutrition/ui/OptionSlidingDialog.h"
#include "settings/Options.h"

class QRadioButton;

namespace nutrition {

// "文件保存模式" (TForm_Option_SaveMode): one day or the whole week per document.
class OptionSaveModeDialog : public OptionSlidingDialog {
    Q_OBJECT
  public:
    // `weekOffered`: false in the label mode, which has no week.
    OptionSaveModeDialog(settings::SaveMode mode, bool weekOffered, QWidget* parent = nullptr);

    settings::SaveMode saveMode() const;

  private:
    QRadioButton* day_ = nullptr;
    QRadioButton* week_ = nullptr;
};

}  // namespace nutrition
