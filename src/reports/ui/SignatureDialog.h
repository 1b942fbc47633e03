#pragma once

#include <QDialog>

class QLineEdit;

namespace base {
class Prompter;
}
namespace settings {
class Options;
}

namespace reports {

// " 修改软件签名": shows the signature the reports print and stores a new one.
class SignatureDialog : public QDialog {
  public:
    SignatureDialog(settings::Options& options, base::Prompter& prompter,
                    QWidget* parent = nullptr);

    // "确定": stores the new signature (asking first when it is empty) and closes; a refused
    // signature leaves the dialog open.
    void confirm();

  private:
    void checkLength();

    settings::Options& options_;
    base::Prompter& prompter_;
    QLineEdit* current_ = nullptr;
    QLineEdit* next_ = nullptr;
};

}  // namespace reports
