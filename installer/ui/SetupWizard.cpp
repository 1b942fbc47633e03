/*
 * Runs the installer's page sequence in one dialog. A stacked widget holds the welcome, licence,
 * folder, confirm, empty installing and finish pages in Page enum order, and next() and back()
 * move its index while the left image and top panel swap between the welcome page and the rest.
 * The folder lives in folder_, which the path field, the browse dialog and double-clicks in the
 * disk grid all keep up to date. Reaching the installing page hides the wizard and hands folder_
 * and the desktop-link choice to a ProgressWindow; success shows the finish page and failure
 * rejects. installing_ tells closeEvent that no exit question is needed.
 */
#include "installer/ui/SetupWizard.h"

#include "installer/FolderChoice.h"
#include "installer/Messages.h"
#include "installer/ui/ProgressWindow.h"

#include "base/Prompter.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace installer {

namespace msg = messages;

namespace {

// Converts a message constant held as a string view into the QString that the widgets take.
QString t(QStringView v) {
    return v.toString();
}

// Makes a word-wrapped label with an object name. For bold it copies the label's own font, sets
// bold and applies it back, so the other font properties stay as they were.
QLabel* label(const QString& name, const QString& text, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace

SetupWizard::SetupWizard(InstallEngine& engine, base::Prompter& prompter, platform::Shell& shell,
                         QWidget* parent)
    : QDialog(parent), engine_(engine), prompter_(prompter), shell_(shell) {
    setObjectName(QStringLiteral("TFormSchedule"));
    // The settings are read here for the title, the page captions and the proposed folder; the
    // other methods read them from the engine again when they need them.
    const SetupSettings& s = engine_.settings();
    setWindowTitle(s.caption);

    // A fixed-width gradient panel that is shown only on the welcome page; showPage() toggles it
    // against the top panel.
    leftImage_ = new QLabel(this);
    leftImage_->setObjectName(QStringLiteral("ImagLeft"));
    leftImage_->setFixedWidth(156);
    leftImage_->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 #3060c0, stop:1 #102040);"));
    topPanel_ = new QWidget(this);
    topPanel_->setObjectName(QStringLiteral("Panel_Top"));
    // The heading and subheading are shared by every page after the welcome page; next(), back()
    // and install() rewrite their text for each page.
    heading_ = label(QStringLiteral("Label4"), QString(), topPanel_, true);
    subheading_ = label(QStringLiteral("Label5"), QString(), topPanel_);
    auto* topLayout = new QVBoxLayout(topPanel_);
    topLayout->addWidget(heading_);
    topLayout->addWidget(subheading_);

    book_ = new QStackedWidget(this);
    book_->setObjectName(QStringLiteral("ScheBook"));

    auto* welcome = new QWidget;
    auto* wl = new QVBoxLayout(welcome);
    wl->addWidget(label(QStringLiteral("Label6"), t(msg::kWelcome) + s.caption, welcome, true));
    wl->addWidget(
        label(QStringLiteral("Label7"), msg::kWelcomeText.toString().arg(s.caption), welcome));
    wl->addStretch();

    auto* licence = new QWidget;
    auto* ll = new QVBoxLayout(licence);
    licence_ = new QPlainTextEdit(licence);
    licence_->setObjectName(QStringLiteral("Memo1"));
    licence_->setReadOnly(true);
    agree_ = new QRadioButton(t(msg::kAgree), licence);
    agree_->setObjectName(QStringLiteral("RadioButton1"));
    disagree_ = new QRadioButton(t(msg::kDisagree), licence);
    disagree_->setObjectName(QStringLiteral("RadioButton2"));
    ll->addWidget(licence_);
    ll->addWidget(agree_);
    ll->addWidget(disagree_);

    auto* folder = new QWidget;
    auto* fl = new QVBoxLayout(folder);
    fl->addWidget(label(QStringLiteral("Label3"), t(msg::kChooseFolder), folder));
    auto* pathRow = new QHBoxLayout;
    path_ = new QLineEdit(folder);
    path_->setObjectName(QStringLiteral("Edit_Path"));
    auto* browse = new QPushButton(t(msg::kBrowse), folder);
    browse->setObjectName(QStringLiteral("Button1"));
    pathRow->addWidget(path_);
    pathRow->addWidget(browse);
    fl->addLayout(pathRow);
    fl->addWidget(label(QStringLiteral("Label1"), t(msg::kDiskSpace), folder));
    // Five read-only columns that fillDiskGrid() fills row by row; at most one whole row is
    // selected, the row that fillDiskGrid() is given.
    disks_ = new QTableWidget(0, 5, folder);
    disks_->setObjectName(QStringLiteral("DiskGrid"));
    disks_->setToolTip(t(msg::kDiskHint));
    disks_->setHorizontalHeaderLabels({QStringLiteral("卷标"), QStringLiteral("磁盘大小"),
                                       QStringLiteral("可用空间"), QStringLiteral("使用"),
                                       QStringLiteral(" 剩余空间")});
    disks_->verticalHeader()->hide();
    disks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    disks_->setSelectionBehavior(QAbstractItemView::SelectRows);
    disks_->setSelectionMode(QAbstractItemView::SingleSelection);
    disks_->setColumnWidth(1, 80);
    disks_->setColumnWidth(2, 80);
    fl->addWidget(disks_);
    desktopLink_ = new QCheckBox(t(msg::kCreateLink), folder);
    desktopLink_->setObjectName(QStringLiteral("chbdesktop"));
    // Checked by default; install() passes its state on as the desktop-link choice.
    desktopLink_->setChecked(true);
    fl->addWidget(desktopLink_);

    auto* confirm = new QWidget;
    auto* cl = new QVBoxLayout(confirm);
    cl->addWidget(label(QStringLiteral("Label2"), t(msg::kReady) + s.caption, confirm));
    cl->addStretch();

    auto* finish = new QWidget;
    auto* ful = new QVBoxLayout(finish);
    finishLabel_ = label(QStringLiteral("Label8"), QString(), finish, true);
    ful->addWidget(finishLabel_);
    ful->addWidget(label(QStringLiteral("Label9"), t(msg::kFinishText), finish));
    run_ = new QCheckBox(t(msg::kRun), finish);
    run_->setObjectName(QStringLiteral("chbrun"));
    // Checked by default; finish() starts the program only when this is still checked and the
    // installation succeeded.
    run_->setChecked(true);
    ful->addWidget(run_);
    ful->addStretch();

    // The order must match the Page enum, because page() returns the stack index and next() adds
    // one to it. The bare widget is the Installing page, which stays empty because install() hides
    // the wizard while it runs.
    for (QWidget* p : {welcome, licence, folder, confirm, new QWidget, finish}) book_->addWidget(p);

    back_ = new QPushButton(t(msg::kBack), this);
    back_->setObjectName(QStringLiteral("btnpri"));
    next_ = new QPushButton(t(msg::kNext), this);
    next_->setObjectName(QStringLiteral("BtnNext"));
    exit_ = new QPushButton(t(msg::kExit), this);
    exit_->setObjectName(QStringLiteral("btnexit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addWidget(exit_);

    auto* right = new QVBoxLayout;
    right->addWidget(topPanel_);
    right->addWidget(book_, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(leftImage_);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addLayout(buttons);
    resize(620, 420);

    connect(next_, &QPushButton::clicked, this, &SetupWizard::next);
    connect(back_, &QPushButton::clicked, this, &SetupWizard::back);
    connect(exit_, &QPushButton::clicked, this, &SetupWizard::exitClicked);
    connect(browse, &QPushButton::clicked, this, &SetupWizard::browse);
    // Choosing the disagree button unchecks agree_, which disables Next; checking agree again
    // enables it, so the licence page can only be left forward with agreement.
    connect(agree_, &QRadioButton::toggled, next_, &QPushButton::setEnabled);
    // Typed text becomes folder_ as it is, with no trailing-slash check. The setText calls in this
    // file also pass through here and write the same value back.
    connect(path_, &QLineEdit::textChanged, this, [this](const QString& text) { folder_ = text; });
    // Column 0 holds the mount point. folderForChoice() builds the folder from it and the
    // settings' dirName, and the grid is refilled so that its selection follows the new folder.
    connect(disks_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        folder_ = folderForChoice(disks_->item(row, 0)->text(), engine_.settings().dirName);
        path_->setText(folder_);
        fillDiskGrid();
    });

    // The proposed folder gets a trailing slash before it fills the path field; for example
    // "/opt/app" becomes "/opt/app/".
    folder_ = s.proposedFolder();
    if (!folder_.endsWith(QLatin1Char('/')))
        folder_ += QLatin1Char('/');
    path_->setText(folder_);
    showPage(Welcome);
    // Back starts disabled because back() has no page below the welcome page.
    back_->setEnabled(false);
}

int SetupWizard::page() const {
    return book_->currentIndex();
}

// Asks by the engine's comparison of the installed build with this one. The same build gets the
// reinstall question and a newer installed build gets the older-version question, both with No as
// the default. An older build or none goes ahead without a question.
bool SetupWizard::askAboutInstalled() {
    const QString caption = engine_.settings().caption;
    switch (engine_.installedBuild()) {
        case InstalledBuild::Same:
            return prompter_.ask(base::Prompter::Icon::Question, caption,
                                 msg::kReinstallQuestion.toString().arg(caption),
                                 base::Prompter::Yes | base::Prompter::No,
                                 base::Prompter::No) == base::Prompter::Yes;
        case InstalledBuild::Newer:
            return prompter_.ask(base::Prompter::Icon::Question, caption,
                                 t(msg::kOlderVersionQuestion),
                                 base::Prompter::Yes | base::Prompter::No,
                                 base::Prompter::No) == base::Prompter::Yes;
        case InstalledBuild::Older:
        case InstalledBuild::None:
            return true;
    }
    // Reached only for a value outside the four listed, which then goes ahead.
    return true;
}

void SetupWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event comes each time the dialog appears, including when install() shows it again, so
    // firstShow_ limits the question to the first one.
    if (!firstShow_)
        return;
    firstShow_ = false;
    // Declining ends the wizard before any page is used.
    if (!askAboutInstalled()) {
        installing_ = true;  // leaving needs no question now
        reject();
    }
}

// The welcome page shows the tall left image; every other page shows the heading panel instead.
void SetupWizard::showPage(int index) {
    book_->setCurrentIndex(index);
    leftImage_->setVisible(index == Welcome);
    topPanel_->setVisible(index != Welcome);
}

void SetupWizard::next() {
    // On the finish page, Next carries the finish caption that install() set, and it ends the
    // wizard instead of stepping.
    if (page() == Finish) {
        finish();
        return;
    }
    // Pages are entered one step at a time. For example, from Confirm (3) the index becomes
    // Installing (4), and install() runs straight away.
    const int index = page() + 1;
    showPage(index);
    back_->setEnabled(true);
    const QString caption = engine_.settings().caption;
    switch (index) {
        case Licence:
            // The licence text is reloaded each time the page is entered, and agreement is
            // preselected, so Next starts enabled.
            licence_->setPlainText(engine_.licenceText());
            agree_->setChecked(true);
            next_->setEnabled(true);
            heading_->setText(engine_.settings().licenceTitle);
            subheading_->setText(t(msg::kLicenceSubheading));
            subheading_->show();
            break;
        case Folder:
            heading_->setText(t(msg::kFolderHeading));
            // The folder page shows only a heading. The grid is refilled on each entry so that the
            // volume figures and the selection match folder_.
            subheading_->hide();
            fillDiskGrid();
            break;
        case Confirm:
            heading_->setText(t(msg::kConfirmHeading));
            subheading_->setText(t(msg::kConfirmSubheading) + caption);
            subheading_->show();
            break;
        case Installing:
            install();
            break;
        default:
            break;
    }
}

void SetupWizard::back() {
    // Stepping back never leaves the range: from Welcome (0) the index would be -1, and nothing
    // happens.
    const int index = page() - 1;
    if (index < Welcome)
        return;
    showPage(index);
    // Each branch restores the button states its page expects.
    if (index == Welcome) {
        next_->setEnabled(true);
        back_->setEnabled(false);
    } else if (index == Folder) {
        exit_->setText(t(msg::kExit));
        next_->setEnabled(true);
    } else if (index == Confirm) {
        next_->setText(t(msg::kNextPlain));
        exit_->setEnabled(true);
    }
}

void SetupWizard::exitClicked() {
    // A Yes/No question with No as the default; any answer other than Yes keeps the wizard open.
    if (prompter_.ask(base::Prompter::Icon::Question, engine_.settings().caption,
                      t(msg::kExitQuestion), base::Prompter::Yes | base::Prompter::No,
                      base::Prompter::No) != base::Prompter::Yes)
        return;
    installing_ = true;  // answered already
    reject();
}

void SetupWizard::closeEvent(QCloseEvent* event) {
    // If an installation has started, or the exit question was already answered, the window closes
    // silently. Otherwise an Ok/Cancel question is asked with Cancel as the default, and Ok sets
    // installing_ so that a later close event does not ask again.
    if (installing_ ||
        prompter_.ask(base::Prompter::Icon::Question, t(msg::kExitTitle), t(msg::kExitQuestion),
                      base::Prompter::Ok | base::Prompter::Cancel,
                      base::Prompter::Cancel) == base::Prompter::Ok) {
        installing_ = true;
        event->accept();
        return;
    }
    event->ignore();
}

void SetupWizard::browse() {
    base::Prompter::FileRequest request;
    request.caption = t(msg::kBrowseTitle);
    request.folder = folder_;
    // The prompter returns nothing when the folder dialog is cancelled, which leaves folder_
    // unchanged.
    const std::optional<QString> picked = prompter_.folderName(request);
    if (!picked)
        return;
    // The picked folder goes through folderForChoice() with the settings' dirName, the same rule
    // that the grid's double-click uses.
    folder_ = folderForChoice(*picked, engine_.settings().dirName);
    path_->setText(folder_);
    fillDiskGrid();
}

void SetupWizard::fillDiskGrid() {
    // Stays -1 unless diskRows() sets it, and in that case no row is selected.
    int selected = -1;
    const QList<DiskRow> rows =
        diskRows(writableVolumes(), folder_, engine_.settings().programSize, &selected);
    // The old selection is cleared first, so a folder on an unlisted volume leaves no stale
    // highlight. setRowCount() trims or adds rows, and setItem() replaces each cell's item.
    disks_->clearSelection();
    disks_->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const DiskRow& row = rows.at(r);
        const QStringList cells = {row.mountPoint, row.size, row.free, row.use, row.left};
        for (int c = 0; c < cells.size(); ++c)
            disks_->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    if (selected >= 0)
        disks_->selectRow(selected);
}

void SetupWizard::install() {
    // Set before the progress window runs, so any later close of the wizard asks no exit question.
    installing_ = true;
    // The wizard stays hidden while the progress window, which has the wizard's own parent, shows
    // the work; run() returns whether the installation succeeded.
    hide();
    ProgressWindow progress(engine_, prompter_, parentWidget());
    InstallChoices choices;
    // folder_ is handed over as typed or chosen, with whatever trailing slash it has.
    choices.programFolder = folder_;
    choices.desktopLink = desktopLink_->isChecked();
    installed_ = progress.run(choices);
    if (!installed_) {
        // The engine told what went wrong and undid its work; the installer ends.
        reject();
        return;
    }
    const QString caption = engine_.settings().caption;
    // On the finish page, Next, renamed to finish, is the only enabled button; back and exit stay
    // disabled.
    showPage(Finish);
    heading_->hide();
    subheading_->setText(caption + t(msg::kInstalledIn));
    subheading_->setContentsMargins(16, 0, 0, 0);
    subheading_->show();
    finishLabel_->setText(caption + t(msg::kInstalled));
    next_->setText(t(msg::kFinish));
    back_->setEnabled(false);
    exit_->setEnabled(false);
    show();
}

void SetupWizard::finish() {
    // installed_ keeps the program from starting when no installation succeeded. The first-start
    // mark is written before the program is started from folder_ joined with the settings'
    // programFile.
    if (run_->isChecked() && installed_) {
        InstallEngine::markFirstStart(folder_);
        shell_.startProgram(QDir(folder_).filePath(engine_.settings().programFile), {});
    }
    // Accepts whether or not the program was started.
    accept();
}

}  // namespace installer
