#pragma once

#include "base/Prompter.h"
#include "nutrition/SettingsDialogModel.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QWidget;

namespace nutrition {

// The calculation settings dialog "TForm_Option": four pages (计算设置, 人员状况, 参考摄入量,
// 系统设置), the buttons 确定 and 放弃 and the check box 自动打开设置窗口. It edits a
// SettingsDialogModel value and shows it again after every choice; the rules between the
// choices are the value's. Nothing is written here: the caller confirms the settings the dialog
// accepted. Esc works as 放弃.
class OptionDialog : public QDialog {
    Q_OBJECT
  public:
    enum Page { CalculationPage = 0, PersonPage = 1, ReferencePage = 2, SystemPage = 3 };

    // `profilePath`: the profile table whose "Names" row the reference page loads with
    // 自动计算 off. `dishMode`: the working mode of the entry grids when the dialog opens;
    // `labelMode`: the program is in the label mode (which has one working mode only).
    OptionDialog(SettingsDialogModel settings, ReferenceInputs inputs, QString profilePath,
                 bool dishMode, bool labelMode, base::Prompter& prompter,
                 QWidget* parent = nullptr);
    ~OptionDialog() override;

    // The settings as the dialog shows them now.
    const SettingsDialogModel& settings() const { return settings_; }
    // Opens a page; the reference page is filled as when the user switches to it.
    void showPage(int page);
    int currentPage() const;
    bool dishModeChosen() const { return dishMode_; }
    // The program cannot update itself (it came from a system package): 自动升级 is off and
    // disabled, with `reason` as its tooltip.
    void lockAutoUpdate(const QString& reason);
    // The boxes are open for editing ("修 改" pressed).
    bool editingReference() const { return editing_; }

  Q_SIGNALS:
    // The working mode radios apply at once.
    void workingModeChosen(bool dishMode);

  public Q_SLOTS:
    // 确定: refused with a message while a reference box is not a number.
    void accept() override;

  private:
    void build();
    QWidget* buildCalculationPage();
    QWidget* buildPersonPage();
    QWidget* buildHeightWeightPage();
    QWidget* buildTablePage();
    QWidget* buildReferencePage();
    QWidget* buildSystemPage();
    // Shows the settings in every control.
    void refresh();
    void refreshReference();

    void chooseSource(int source);
    void pageChanged(int page);
    void enterReferencePage();
    void heightWeightChanged();
    void autoReferenceClicked(bool on);
    void modifyClicked();
    void refetchClicked();
    void kindClicked(int r);
    void recompute();
    void setEditing(bool on);
    bool tableMissing();

    SettingsDialogModel settings_;
    ReferenceInputs inputs_;
    QString profilePath_;
    base::Prompter& prompter_;
    bool dishMode_ = true;
    bool labelMode_ = false;
    bool editing_ = false;
    // A box was set by hand in this dialog: entering the reference page keeps it.
    bool handSet_ = false;
    bool updating_ = false;

    QTabWidget* tabs_ = nullptr;
    QWidget* personPage_ = nullptr;
    // 计算设置
    QButtonGroup* sourceGroup_ = nullptr;
    QLabel* sourceNote_ = nullptr;
    QButtonGroup* energyGroup_ = nullptr;
    QButtonGroup* weightGroup_ = nullptr;
    QButtonGroup* attributeGroup_ = nullptr;
    QButtonGroup* workModeGroup_ = nullptr;
    QLineEdit* breakfast_ = nullptr;
    QLineEdit* lunch_ = nullptr;
    QLineEdit* dinner_ = nullptr;
    // 人员状况
    QStackedWidget* personStack_ = nullptr;
    QSpinBox* hwDiners_ = nullptr;
    QSpinBox* hwAge_ = nullptr;
    QButtonGroup* hwSexGroup_ = nullptr;
    QSpinBox* hwHeight_ = nullptr;
    QDoubleSpinBox* hwWeight_ = nullptr;
    QLineEdit* hwStandard_ = nullptr;
    QLineEdit* hwAssessment_ = nullptr;
    QLineEdit* hwBmi_ = nullptr;
    QButtonGroup* hwLabourGroup_ = nullptr;
    QSpinBox* tableDiners_ = nullptr;
    QButtonGroup* bandGroup_ = nullptr;
    QButtonGroup* tableLabourGroup_ = nullptr;
    QGroupBox* pregnancyGroup_ = nullptr;
    QButtonGroup* stageGroup_ = nullptr;
    QCheckBox* pregnant_ = nullptr;
    QCheckBox* lactating_ = nullptr;
    QWidget* sexPanel_ = nullptr;
    QButtonGroup* tableSexGroup_ = nullptr;
    QWidget* infantPanel_ = nullptr;
    QDoubleSpinBox* infantWeight_ = nullptr;
    // 参考摄入量
    std::array<QLabel*, kReferencePositions> boxCaptions_{};
    std::array<QLineEdit*, kReferencePositions> boxes_{};
    QLabel* energyLabel_ = nullptr;
    QLabel* fatLabel_ = nullptr;
    QLabel* carbohydrateLabel_ = nullptr;
    QCheckBox* autoReference_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* refetch_ = nullptr;
    QLabel* referenceNote_ = nullptr;
    // 系统设置
    QComboBox* ime_ = nullptr;
    QCheckBox* rememberWindow_ = nullptr;
    QButtonGroup* autoOpenGroup_ = nullptr;
    QButtonGroup* saveModeGroup_ = nullptr;
    QLabel* saveNote_ = nullptr;
    QCheckBox* checkMeals_ = nullptr;
    QCheckBox* autoUpdate_ = nullptr;
    // Beside the buttons.
    QCheckBox* autoOpen_ = nullptr;
};

}  // namespace nutrition
