/*
 * Runs a non-modal options dialog that picks one of five report kinds, takes a meal date, and
 * sends the built report to a PrintOutput to print or preview, or to a PDF file. kKinds,
 * kResultPages and the radio buttons share one index, so a choice maps to both a report kind and
 * the result page the host is asked to show. open() must come first: it refuses a session without
 * printable rows, sets the mode, disables the host window and shows the dialog, and showEvent then
 * resets the date and the choice. Every close, whether by button, Escape or the window frame,
 * passes through closeEvent, which re-enables the host and restores its view.
 */
#include "reports/ui/PrintDialog.h"

#include "base/FileNames.h"
#include "base/Prompter.h"
#include "record/Session.h"
#include "reports/Messages.h"
#include "reports/Renderer.h"
#include "reports/Signature.h"
#include "reports/ui/PrintOutput.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// The order here is the order of the radio buttons and of kResultPages; index i means the same
// report in all three.
constexpr std::array<ReportKind, 5> kKinds = {ReportKind::Intake, ReportKind::Shares,
                                              ReportKind::Sources, ReportKind::Groups,
                                              ReportKind::Menu};
// The result page each report prints the texts of; the menu has none.
constexpr std::array<int, 5> kResultPages = {0, 1, 4, 5, -1};

// Linear search over kKinds; a kind not in the list falls back to index 0 (Intake), so callers
// that index with the result never go out of range.
int indexOf(ReportKind kind) {
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds.at(i) == kind)
            return static_cast<int>(i);
    return 0;
}

// With autoDefault off, no push button becomes the dialog's default, so Enter typed in the date
// field does not print or close.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds a fixed-size layout of three parts: the date row, the group of radio buttons, and a
// right-aligned row of the four buttons.
PrintDialog::PrintDialog(record::Session& session, base::Prompter& prompter, PrintOutput& output,
                         PrintDialogHost host, QWidget* parent)
    : QDialog(parent),
      session_(session),
      prompter_(prompter),
      output_(output),
      host_(std::move(host)) {
    setObjectName(QStringLiteral("TForm_Print"));
    setWindowTitle(QStringLiteral("打印选项"));

    auto* dateLabel = new QLabel(QStringLiteral("用餐日期"), this);
    dateLabel->setObjectName(QStringLiteral("Label1"));
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("Edit1"));
    dateHint_ = new QLabel(QStringLiteral("（打印时可修改日期）"), this);
    dateHint_->setObjectName(QStringLiteral("Label2"));
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(date_, 1);
    dateRow->addWidget(dateHint_);

    choices_ = new QGroupBox(QStringLiteral("打印项目"), this);
    choices_->setObjectName(QStringLiteral("GroupBox1"));
    auto* choiceLayout = new QVBoxLayout(choices_);
    const std::array<QString, 5> captions = {
        QStringLiteral("营养素摄入量"), QStringLiteral("营养素摄入量占参考摄入量的百分比"),
        QStringLiteral("营养素的食物来源"), QStringLiteral("食物摄入量与膳食指南建议量的比较"),
        QStringLiteral("一周食谱")};
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions.at(i), choices_);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        choiceLayout->addWidget(radio);
        choiceButtons_.at(i) = radio;
        // clicked is emitted only by a user's click, not by setChecked(), so choose() has to call
        // prepareChoice itself.
        connect(radio, &QRadioButton::clicked, this,
                [this, kind = kKinds.at(i)] { prepareChoice(kind); });
    }

    printButton_ = button(this, "RxSpeedButton2", QStringLiteral("打印"));
    previewButton_ = button(this, "RxSpeedButton1", QStringLiteral("预览"));
    pdfButton_ = button(this, "Button_Pdf", QStringLiteral("PDF..."));
    closeButton_ = button(this, "RxSpeedButton3", QStringLiteral("退出"));
    // Print and preview both run printChoice(); open() shows only one of the two, and
    // printChoice() branches on mode_ rather than on which button was pressed.
    connect(printButton_, &QPushButton::clicked, this, [this] { printChoice(); });
    connect(previewButton_, &QPushButton::clicked, this, [this] { printChoice(); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] { savePdf(); });
    // close() rather than reject(), so closeEvent re-enables the host window.
    connect(closeButton_, &QPushButton::clicked, this, &PrintDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {printButton_, previewButton_, pdfButton_, closeButton_})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    // A small dialog of fixed size: the longest choice sets its width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(dateRow);
    layout->addWidget(choices_);
    layout->addLayout(buttons);
}

// With no printable rows, it shows a warning whose text depends on the mode and never shows the
// dialog. Otherwise, in preview mode for example, the preview button is shown, the print button is
// hidden, the date field is locked and the hint is shown. The dialog is shown without exec(), so
// the call returns at once with true while the host stays disabled.
bool PrintDialog::open(Mode mode, const QString& tabCaption) {
    if (!hasPrintableRows(session_)) {
        prompter_.ask(base::Prompter::Icon::Warning, QString(),
                      mode == Mode::Print ? messages::kNothingToPrint : messages::kNothingToPreview,
                      base::Prompter::Yes, base::Prompter::Yes);
        return false;
    }
    mode_ = mode;
    const bool preview = mode == Mode::Preview;
    printButton_->setVisible(!preview);
    previewButton_->setVisible(preview);
    choices_->setTitle(preview ? QStringLiteral("预览选项") : QStringLiteral("打印项目"));
    setWindowTitle(preview ? QStringLiteral("打印预览")
                           : QStringLiteral("打印") + tabCaption + QStringLiteral("计算结果"));
    // The date is typed for print only; the preview shows today's.
    date_->setEnabled(!preview);
    dateHint_->setVisible(preview);
    // Each host callback is a std::function that may be empty, so it is checked before it is
    // called.
    if (host_.setWindowEnabled)
        host_.setWindowEnabled(false);
    show();
    raise();
    activateWindow();
    return true;
}

// Runs on every show, so each opening starts with today's date and the Intake report, which also
// asks the host for result page 0.
void PrintDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    date_->setText(mealDateText(QDate::currentDate()));
    // The chart of the food sources and groups is not part of a label.
    choiceButtons_.at(2)->setVisible(!session_.labelMode());
    choiceButtons_.at(3)->setVisible(!session_.labelMode());
    choiceButtons_.at(4)->setVisible(!session_.labelMode());
    choiceButtons_.at(0)->setFocus();
    choose(ReportKind::Intake);
}

// The first checked radio button gives the kind; when none is checked yet, the result is Intake.
ReportKind PrintDialog::choice() const {
    for (size_t i = 0; i < choiceButtons_.size(); ++i)
        if (choiceButtons_.at(i)->isChecked())
            return kKinds.at(i);
    return ReportKind::Intake;
}

void PrintDialog::choose(ReportKind kind) {
    choiceButtons_.at(static_cast<size_t>(indexOf(kind)))->setChecked(true);
    prepareChoice(kind);
}

// For example, Sources sits at index 2 and maps to page 4, which the host is asked to show; Menu
// maps to -1, so the host is not called.
void PrintDialog::prepareChoice(ReportKind kind) {
    const int page = kResultPages.at(static_cast<size_t>(indexOf(kind)));
    if (host_.showResultPage && page >= 0)
        host_.showResultPage(page);
}

// Builds a new report on each call from the current choice, the date text exactly as typed, and
// the signature stored in the session's options.
store::Result<Report> PrintDialog::chosenReport() {
    return buildReport(choice(), session_,
                       ReportFrame{date_->text(), signature(session_.options())});
}

// The checks run in order: a report that cannot be built shows its own message; preview mode hands
// the report to the preview; print mode first checks for a printer, with its own title, and only
// then prints. Any failure shows one warning and returns false.
bool PrintDialog::printChoice() {
    const store::Result<Report> report = chosenReport();
    if (!report) {
        prompter_.warn(report.message());
        return false;
    }
    if (mode_ == Mode::Preview) {
        if (output_.preview(*report, this))
            return true;
        prompter_.warn(messages::kNotPrinted);
        return false;
    }
    if (!output_.hasPrinter()) {
        prompter_.warn(messages::kNoPrinter, messages::kPrinterErrorTitle);
        return false;
    }
    if (output_.print(*report, this))
        return true;
    prompter_.warn(messages::kNotPrinted);
    return false;
}

// The report is built before the file dialog opens, so a report that cannot be built is reported
// without asking for a name. The dialog starts in the user-file folder and proposes the document
// title with ".pdf". A cancel returns false with no message; a failed write shows its error.
bool PrintDialog::savePdf() {
    const store::Result<Report> report = chosenReport();
    if (!report) {
        prompter_.warn(report.message());
        return false;
    }
    base::Prompter::FileRequest request;
    request.caption = messages::kSavePdfCaption;
    request.folder = session_.folder().path(base::names::kUserFile);
    request.filter = messages::kPdfFilter;
    request.fileName = documentTitleName(session_) + QStringLiteral(".pdf");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> path = prompter_.saveFileName(request);
    if (!path)
        return false;
    const store::Status written = writePdf(*report, *path);
    if (!written) {
        prompter_.error(written.message());
        return false;
    }
    return true;
}

// Escape calls reject(); routing it through close() makes it pass through closeEvent like the
// other ways of closing.
void PrintDialog::reject() {
    close();
}

// The host window is re-enabled before its result view is restored.
void PrintDialog::closeEvent(QCloseEvent* event) {
    if (host_.setWindowEnabled)
        host_.setWindowEnabled(true);
    if (host_.restoreResultView)
        host_.restoreResultView();
    // QDialog's own close would reject(), which closes again.
    QWidget::closeEvent(event);
}

}  // namespace reports
