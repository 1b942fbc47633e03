#pragma once

#include "reports/Reports.h"

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace base {
class Prompter;
}
namespace record {
class Session;
}

namespace reports {

class PrintOutput;

// What the print dialog asks of the window whose results it prints.
struct PrintDialogHost {
    // Shows the result page a report prints (0, 1, 4 or 5) in the large print view.
    std::function<void(int page)> showResultPage;
    // Puts the result view back as it was when the dialog opened.
    std::function<void()> restoreResultView;
    // Enables or disables the window while the dialog is open.
    std::function<void(bool enabled)> setWindowEnabled;
};

// "打印选项": chooses one of the four reports of the current workspace, takes the meal date the
// report prints and prints, previews or saves it as PDF. One dialog for the run, shown without
// being modal while the window behind it is disabled.
class PrintDialog : public QDialog {
  public:
    enum class Mode { Print, Preview };

    PrintDialog(record::Session& session, base::Prompter& prompter, PrintOutput& output,
                PrintDialogHost host, QWidget* parent = nullptr);

    // Opens the dialog for the current workspace, `tabCaption` being its tab's caption ("周一",
    // "汇总"). A workspace without food rows is refused with its message and the dialog stays
    // closed; false then.
    bool open(Mode mode, const QString& tabCaption);

    // The chosen report.
    ReportKind choice() const;
    void choose(ReportKind kind);

    // "打印" / "预览": the chosen report to the printer or the preview. False when it was not
    // made or not printed (its message was shown).
    bool printChoice();
    // "PDF...": the chosen report into a PDF file the user names, in UserFile/ to begin with.
    bool savePdf();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    store::Result<Report> chosenReport();
    void prepareChoice(ReportKind kind);

    record::Session& session_;
    base::Prompter& prompter_;
    PrintOutput& output_;
    PrintDialogHost host_;
    Mode mode_ = Mode::Print;

    QLineEdit* date_ = nullptr;
    QLabel* dateHint_ = nullptr;
    QGroupBox* choices_ = nullptr;
    std::array<QRadioButton*, 5> choiceButtons_{};
    QPushButton* printButton_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* pdfButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace reports
