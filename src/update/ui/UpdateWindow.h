#pragma once

#include <QDialog>

namespace update {

// "升级提示" (TForm_Upshow): tells that a newer build is out, with the hint to save first.
// Accepted by "升级", rejected by "放弃".
class UpdateWindow : public QDialog {
    Q_OBJECT
  public:
    explicit UpdateWindow(QWidget* parent = nullptr);
};

}  // namespace update
