/*
 * Builds and drives the meal-plan export window. runExport checks the chosen mode and folders,
 * makes sure the target holds the tables (creating them on a yes), optionally clears them, then
 * reads the documents in a private session and hands each to MealPlanExport while two progress
 * bars follow its callbacks; finish reports the outcome and closes the window. toggleBrowser reads
 * the target's day table once into a read-only grid below the controls, and closeBrowser shrinks
 * the window back to compactSize_. running_ blocks a second run while processEvents keeps the
 * window painted.
 */
#include "exchange/ui/MealPlanExportDialog.h"

#include "base/FileNames.h"
#include "base/Numbers.h"
#include "base/Prompter.h"
#include "exchange/MealPlanExport.h"
#include "exchange/MealPlanTables.h"
#include "exchange/Messages.h"
#include "foods/StandardData.h"
#include "record/Documents.h"
#include "record/PrivateSession.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "settings/Options.h"
#include "store/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace exchange {

namespace {

namespace msg = messages;

// The end message shows at most this many lines of the error list; the file has them all.
constexpr int kShownProblems = 30;
// The browser's extra height and the window's width while it is shown.
constexpr int kBrowserHeight = 360;
constexpr int kBrowserWidth = 860;

// Text for one browser cell: null shows empty, doubles go through base::numberText, any other type
// uses QVariant's own text.
QString cellText(const QVariant& v) {
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return base::numberText(v.toDouble());
    return v.toString();
}

}  // namespace

MealPlanExportDialog::MealPlanExportDialog(record::Session& session, base::Prompter& prompter,
                                           QWidget* parent)
    : QDialog(parent), session_(session), prompter_(prompter) {
    setObjectName(QStringLiteral("TForm_ExcelMove"));
    setWindowTitle(msg::kMealPlanCaption);

    auto* mode = new QGroupBox(msg::kModeGroup, this);
    mode->setObjectName(QStringLiteral("GroupBox1"));
    batch_ = new QRadioButton(msg::kBatchMode, mode);
    batch_->setObjectName(QStringLiteral("RadioButton2"));
    current_ = new QRadioButton(msg::kCurrentMode, mode);
    current_->setObjectName(QStringLiteral("RadioButton1"));
    // Batch is the starting mode; modeChanged at the end of the constructor enables the source
    // field to match.
    batch_->setChecked(true);
    auto* modeLayout = new QHBoxLayout(mode);
    modeLayout->addWidget(batch_);
    modeLayout->addSpacing(24);
    modeLayout->addWidget(current_);
    modeLayout->addStretch();

    // Both folder fields start at the program's meal-plan folder.
    const QString start = session_.folder().path(base::names::kMealPlanFolder);
    // Builds one folder row whose picker button opens chooseFolder for that same edit; the edit is
    // captured by value as e so each button stays tied to its own field.
    const auto folderField = [&](const char* name, QLineEdit*& edit, QToolButton*& button) {
        edit = new QLineEdit(QDir::toNativeSeparators(start), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(420);
        button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Button"));
        button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        button->setToolTip(msg::kChooseFolder);
        QLineEdit* e = edit;
        connect(button, &QToolButton::clicked, this, [this, e] { chooseFolder(e); });
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        return row;
    };
    auto* fields = new QVBoxLayout;
    auto* sourceLabel = new QLabel(msg::kSourceFolder, this);
    sourceLabel->setObjectName(QStringLiteral("Label_Source"));
    fields->addWidget(sourceLabel);
    fields->addLayout(folderField("DirectoryEdit1", source_, sourceButton_));
    auto* targetLabel = new QLabel(msg::kTargetFolder, this);
    targetLabel->setObjectName(QStringLiteral("Label_Target"));
    fields->addWidget(targetLabel);
    fields->addLayout(folderField("DirectoryEdit2", target_, targetButton_));

    documents_ = new QProgressBar(this);
    documents_->setObjectName(QStringLiteral("ProgressBar1"));
    dishes_ = new QProgressBar(this);
    dishes_->setObjectName(QStringLiteral("ProgressBar2"));
    // Both bars stay hidden until a batch run shows them.
    for (QProgressBar* bar : {documents_, dishes_}) {
        bar->setValue(0);
        bar->setVisible(false);
    }

    runButton_ = new QPushButton(msg::kRun, this);
    runButton_->setObjectName(QStringLiteral("fcShapeBtn1"));
    browseButton_ = new QPushButton(msg::kBrowseTarget, this);
    browseButton_->setObjectName(QStringLiteral("fcShapeBtn4"));
    auto* giveUp = new QPushButton(msg::kGiveUp, this);
    giveUp->setObjectName(QStringLiteral("fcShapeBtn2"));
    runButton_->setDefault(true);
    connect(runButton_, &QPushButton::clicked, this, &MealPlanExportDialog::runExport);
    connect(browseButton_, &QPushButton::clicked, this, &MealPlanExportDialog::toggleBrowser);
    connect(giveUp, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {runButton_, browseButton_, giveUp}) {
        b->setMinimumWidth(96);
        buttons->addWidget(b);
    }

    // The browser of the target's day table.
    browser_ = new QWidget(this);
    browser_->setObjectName(QStringLiteral("Browser"));
    auto* navigator = new QWidget(browser_);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    auto* navLayout = new QHBoxLayout(navigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(2);
    const std::pair<const char*, QStyle::StandardPixmap> moves[] = {
        {"First", QStyle::SP_MediaSkipBackward},
        {"Prior", QStyle::SP_MediaSeekBackward},
        {"Next", QStyle::SP_MediaSeekForward},
        {"Last", QStyle::SP_MediaSkipForward}};
    for (const auto& [name, icon] : moves) {
        auto* b = new QToolButton(navigator);
        b->setObjectName(QStringLiteral("DBNavigator1_") + QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        navLayout->addWidget(b);
        const QString which = QString::fromLatin1(name);
        // Each navigator button moves the grid's current row, taking row 0 when none is current.
        // Example with 5 rows at row 4: Next stays at 4, Prior gives 3, First 0, Last 4.
        connect(b, &QToolButton::clicked, this, [this, which] {
            const int count = model_->rowCount();
            if (count == 0)
                return;
            const int now = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
            int row = 0;
            if (which == QLatin1String("Prior"))
                row = std::max(0, now - 1);
            else if (which == QLatin1String("Next"))
                row = std::min(count - 1, now + 1);
            else if (which == QLatin1String("Last"))
                row = count - 1;
            grid_->setCurrentIndex(model_->index(row, 0));
        });
    }
    recordNumber_ = new QLabel(browser_);
    recordNumber_->setObjectName(QStringLiteral("Panel1"));
    recordCount_ = new QLabel(browser_);
    recordCount_->setObjectName(QStringLiteral("Panel2"));
    for (QLabel* l : {recordNumber_, recordCount_}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(120);
    }
    model_ = new QStandardItemModel(this);
    grid_ = new QTableView(browser_);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    // The record label follows the current row, with -1 when there is none.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) { showRecord(now.isValid() ? now.row() : -1); });
    auto* barLayout = new QHBoxLayout;
    barLayout->addWidget(navigator);
    barLayout->addStretch();
    barLayout->addWidget(recordNumber_);
    barLayout->addWidget(recordCount_);
    auto* browserLayout = new QVBoxLayout(browser_);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->addLayout(barLayout);
    browserLayout->addWidget(grid_, 1);
    // Hidden at start, so sizeHint below measures the compact window.
    browser_->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mode);
    layout->addLayout(fields);
    layout->addWidget(documents_);
    layout->addWidget(dishes_);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    connect(batch_, &QRadioButton::toggled, this, &MealPlanExportDialog::modeChanged);
    modeChanged();
    // Taken before the browser is ever shown; closeBrowser returns to this size.
    compactSize_ = sizeHint();
    resize(compactSize_);
}

MealPlanExportDialog::~MealPlanExportDialog() = default;

void MealPlanExportDialog::chooseFolder(QLineEdit* edit) {
    base::Prompter::FileRequest request;
    request.caption = msg::kChooseFolder;
    // The picker opens at the folder currently typed; a cancelled choice leaves the edit
    // unchanged.
    request.folder = QDir::fromNativeSeparators(edit->text().trimmed());
    if (const std::optional<QString> folder = prompter_.folderName(request))
        edit->setText(QDir::toNativeSeparators(*folder));
}

void MealPlanExportDialog::modeChanged() {
    // The target serves both modes; the source folder only the batch.
    const bool batch = batch_->isChecked();
    source_->setEnabled(batch);
    sourceButton_->setEnabled(batch);
}

// created tells the caller whether the tables were made just now; the creation question defaults
// to No.
bool MealPlanExportDialog::targetReady(const QString& target, bool* created) {
    *created = false;
    if (MealPlanTables::holdsDatabase(target))
        return true;
    if (prompter_.ask(base::Prompter::Icon::Question, msg::kNoticeTitle, msg::kCreateQuestion,
                      base::Prompter::Yes | base::Prompter::No,
                      base::Prompter::No) != base::Prompter::Yes)
        return false;
    if (const store::Status made = MealPlanTables::create(target, session_.foods()); !made) {
        prompter_.error(made.message(), msg::kNoticeTitle);
        return false;
    }
    *created = true;
    return true;
}

void MealPlanExportDialog::runExport() {
    // A call during a running export is ignored; the buttons are also disabled then.
    if (running_)
        return;
    const bool batch = batch_->isChecked();
    const QString source = QDir::fromNativeSeparators(source_->text().trimmed());
    const QString target = QDir::fromNativeSeparators(target_->text().trimmed());

    QString document;
    if (batch) {
        // A missing or non-folder source stops before any table is touched.
        if (source.isEmpty() || !QFileInfo(source).isDir()) {
            prompter_.warn(msg::kFolderMissing, msg::kNoticeTitle);
            return;
        }
    } else {
        // The day on screen is exported as saved: its document must exist and hold it all.
        const record::Workspaces& ws = session_.workspaces();
        // A negative current() means no day is shown; a day without a document name or file has
        // nothing saved to export.
        const int n = ws.current();
        const QString name = n >= 0 ? ws.documentName(n) : QString();
        document = name.isEmpty() ? QString() : record::Documents(session_).documentFile(name);
        if (document.isEmpty() || !QFileInfo(document).isFile()) {
            prompter_.inform(msg::kNoCurrentDocument, msg::kNoticeTitle);
            return;
        }
        const settings::Options& options = session_.options();
        // In week save mode any change in the week blocks the export, otherwise only a change in
        // this day.
        const bool changed = options.saveMode() == settings::SaveMode::Week ? options.weekChanged()
                                                                            : options.isChanged(n);
        if (changed) {
            prompter_.inform(msg::kSaveFirst, msg::kNoticeTitle);
            return;
        }
    }
    // An empty target is refused in both modes before anything is created.
    if (target.isEmpty()) {
        prompter_.warn(msg::kFolderMissing, msg::kNoticeTitle);
        return;
    }

    bool created = false;
    if (!targetReady(target, &created))
        return;
    // A database made just now has nothing to clear.
    const bool clear =
        !created && prompter_.ask(base::Prompter::Icon::Question, msg::kNoticeTitle,
                                  msg::kClearQuestion, base::Prompter::Yes | base::Prompter::No,
                                  base::Prompter::No) == base::Prompter::Yes;
    // The browser's rows would be out of date after the export, so it is closed first.
    closeBrowser();
    MealPlanTables tables;
    store::Status ready = tables.open(target);
    // Open, optional clear and clearMarks run in this order and stop at the first failure, which
    // is reported before any document is read.
    if (ready && clear)
        ready = tables.clear();
    if (ready)
        ready = tables.clearMarks();
    if (!ready) {
        prompter_.error(ready.message(), msg::kNoticeTitle);
        return;
    }

    // The documents are read on a copy of the program folder, never into the days on screen.
    record::PrivateSession work(session_.folder(), QStringLiteral("nuca-export"));
    // prepare must succeed before start; a false from start returns without another message here.
    if (const store::Status made = work.prepare(); !made) {
        prompter_.error(msg::exportNotStarted(made.message()), msg::kNoticeTitle);
        return;
    }
    if (!work.start(foods::standardDataArchive(), prompter_))
        return;
    // The private session must be in calculation mode before MealPlanExport reads documents into
    // it.
    if (!useCalculationMode(work.session())) {
        prompter_.error(msg::exportNotStarted(msg::kPrivateDayNotOpened), msg::kNoticeTitle);
        return;
    }

    MealPlanExport run(work.session(), tables);
    const QString errorFile = session_.folder().path(base::names::kMealPlanErrorFile);
    bool written = true;
    // writeErrorList is called before the && so every list is still written after an earlier
    // failure; written turns false at the first failed write and stays false for finish.
    run.onProblem = [&](const QStringList& list) {
        written = writeErrorList(errorFile, list) && written;
    };
    // The maximum is kept at least 1, since a maximum of 0 turns a QProgressBar into a busy
    // indicator; processEvents without user input repaints the bars mid-run.
    run.onDish = [this](int done, int total) {
        dishes_->setMaximum(std::max(1, total));
        dishes_->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Batch lists the source folder's files with the private session's document extension; the
    // other mode exports only the current document.
    const QStringList documents =
        batch ? mealPlanDocuments(source, record::Documents(work.session()).extension())
              : QStringList{document};
    running_ = true;
    // These controls are never re-enabled, because finish closes the window.
    for (QWidget* w : std::initializer_list<QWidget*>{runButton_, browseButton_, batch_, current_})
        w->setEnabled(false);
    documents_->setVisible(batch);
    dishes_->setVisible(batch);
    exportDocuments(run, documents);
    // The tables are closed before the report, whatever the run's outcome.
    tables.close();
    running_ = false;
    finish(run, written);
}

void MealPlanExportDialog::exportDocuments(MealPlanExport& run, const QStringList& documents) {
    // At least 1 for the same busy-indicator reason; an empty list still finishes with the done
    // message.
    documents_->setMaximum(std::max<int>(1, static_cast<int>(documents.size())));
    documents_->setValue(0);
    int done = 0;
    for (const QString& path : documents) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        (void)run.exportDocument(path);
        documents_->setValue(++done);
    }
}

void MealPlanExportDialog::finish(const MealPlanExport& run, bool errorFileWritten) {
    documents_->setValue(0);
    dishes_->setValue(0);
    const QString errorFile =
        QDir::toNativeSeparators(session_.folder().path(base::names::kMealPlanErrorFile));
    if (run.problems().isEmpty()) {
        prompter_.inform(msg::kExportDone, msg::kNoticeTitle);
    } else {
        QStringList lines = run.errorList();
        // With kShownProblems at 30, a list of 40 lines is cut to its first 32 and an ellipsis
        // line added; 32 lines or fewer are shown whole.
        if (lines.size() > kShownProblems + 2) {
            lines = lines.mid(0, kShownProblems + 2);
            lines.append(QStringLiteral("……"));
        }
        prompter_.inform(msg::exportDoneWithProblems(errorFile, lines), msg::kNoticeTitle);
        // A failed error-file write is reported only when there were problems to show.
        if (!errorFileWritten)
            prompter_.warn(msg::errorListNotWritten(errorFile), msg::kNoticeTitle);
    }
    // The window closes after every run that reached this point, with or without problems.
    accept();
}

void MealPlanExportDialog::toggleBrowser() {
    if (browser_->isVisible()) {
        closeBrowser();
        return;
    }
    // The browser needs the tables already in the target; nothing is created from here.
    const QString target = QDir::fromNativeSeparators(target_->text().trimmed());
    if (!MealPlanTables::holdsDatabase(target)) {
        prompter_.warn(msg::noMealPlanTables(QDir::toNativeSeparators(target)), msg::kNoticeTitle);
        return;
    }
    // The rows are read once and the table closed again: the browser holds no table open.
    store::Table days;
    store::Status opened = days.open(MealPlanTables::fileIn(target, base::names::kMealDaysFile),
                                     store::OpenMode::ReadOnly);
    // A failed open is carried into rows so one check below covers both failures; field names are
    // read only from an open table.
    const store::Result<QList<store::Row>> rows =
        opened ? days.rows() : store::Result<QList<store::Row>>(opened);
    const QStringList fields = opened ? days.layout().fieldNames() : QStringList();
    days.close();
    if (!rows) {
        prompter_.error(
            msg::mealTableNotOpened(QFileInfo(base::names::kMealDaysFile).completeBaseName()),
            msg::kNoticeTitle);
        return;
    }
    // Earlier rows and headers are dropped before refilling.
    model_->clear();
    model_->setHorizontalHeaderLabels(fields);
    for (const store::Row& r : *rows) {
        QList<QStandardItem*> cells;
        for (const QVariant& v : r.values()) cells.append(new QStandardItem(cellText(v)));
        model_->appendRow(cells);
    }
    recordCount_->setText(msg::recordCount(model_->rowCount()));
    browser_->setVisible(true);
    browseButton_->setText(msg::kBrowseBack);
    // The window grows to at least kBrowserWidth wide and kBrowserHeight taller: a 500×300 compact
    // window becomes 860×660.
    resize(std::max(kBrowserWidth, compactSize_.width()), compactSize_.height() + kBrowserHeight);
    // Selecting the first row fires currentRowChanged, which sets the record label; an empty table
    // sets it directly.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    else
        showRecord(-1);
}

void MealPlanExportDialog::showRecord(int row) {
    // The label is 1-based, so row 0 shows 1 and -1 shows 0.
    recordNumber_->setText(msg::currentRecord(row + 1));
}

void MealPlanExportDialog::closeBrowser() {
    if (!browser_->isVisible())
        return;
    browser_->setVisible(false);
    model_->clear();
    browseButton_->setText(msg::kBrowseTarget);
    // activate makes the layout drop the hidden browser's space before the window shrinks back.
    layout()->activate();
    resize(compactSize_);
}

}  // namespace exchange
