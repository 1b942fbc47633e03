#pragma once

#include "installer/InstallEngine.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;
class QWidget;

namespace base {
class Prompter;
}
namespace platform {
class Shell;
}

namespace installer {

// The installer's wizard: welcome, licence, folder with the disk grid, confirmation, the
// installation (in its progress window) and the finish page that may start the program. The
// engine does the work; every question goes through the prompter.
class SetupWizard : public QDialog {
    Q_OBJECT
  public:
    enum Page { Welcome, Licence, Folder, Confirm, Installing, Finish };

    SetupWizard(InstallEngine& engine, base::Prompter& prompter, platform::Shell& shell,
                QWidget* parent = nullptr);

    // The questions about an installation already there; false when the user declined
    // (the wizard then ends). Called on the first show.
    bool askAboutInstalled();

    int page() const;
    QString programFolder() const { return folder_; }
    bool installed() const { return installed_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void next();
    void back();
    void exitClicked();
    void browse();
    void fillDiskGrid();
    void install();
    void showPage(int index);
    void finish();

    InstallEngine& engine_;
    base::Prompter& prompter_;
    platform::Shell& shell_;
    QString folder_;
    bool firstShow_ = true;
    bool installing_ = false;
    bool installed_ = false;

    QStackedWidget* book_;
    QLabel* leftImage_;
    QWidget* topPanel_;
    QLabel* heading_;
    QLabel* subheading_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* exit_;
    QPlainTextEdit* licence_;
    QRadioButton* agree_;
    QRadioButton* disagree_;
    QLineEdit* path_;
    QTableWidget* disks_;
    QCheckBox* desktopLink_;
    QCheckBox* run_;
    QLabel* finishLabel_;
};

}  // namespace installer
