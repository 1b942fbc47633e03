#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace base {
class Prompter;
}

namespace installer {

class InstallEngine;
struct InstallChoices;

// The small window the installation runs in: the file being written, the progress and a
// cancel button that asks first.
class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    ProgressWindow(InstallEngine& engine, base::Prompter& prompter, QWidget* parent = nullptr);

    // Shows the window, runs the installation and hides the window again.
    bool run(const InstallChoices& choices);

  private:
    void cancelClicked();

    InstallEngine& engine_;
    base::Prompter& prompter_;
    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};

}  // namespace installer
