/*
 * Builds a main window over a private, freshly installed program folder so window tests run
 * without touching the real desktop, registry or printer. The constructor copies the staged
 * program data into the folder's root and only then opens the record session over it. window()
 * builds the MainWindow lazily, once, handing it the fixture's scripted prompter and dialogs,
 * recording shell and print output, the fixed screen, and the registry and association stored
 * under the temporary user folder. enterDay writes a day straight into the session's record and
 * then refreshes the already built window.
 */
#include "FrameFixture.h"

#include "record/DietRecord.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace test {

// Saves a picture of a window when NUCA_SCREENSHOTS names a folder.
void screenshot(QWidget* window, const QString& name) {
    // An unset or empty variable turns every call into a no-op, so ordinary runs save no pictures.
    const QString folder = qEnvironmentVariable("NUCA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // The picture lands at `<folder>/<name>.png`; mkpath above creates any missing parent folders
    // first.
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void installProgramData(const QString& root) {
    const QDir staged(QStringLiteral(NUCA_PROGRAM_DIR));
    QDirIterator it(staged.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Paths relative to the staged folder decide what is skipped and where each copy lands,
        // e.g. "SdbFile/Image/Move1.BMP" goes to `<root>/SdbFile/Image/Move1.BMP`.
        const QString relative = staged.relativeFilePath(source);
        // Only data: the programs themselves and what a run leaves behind stay out.
        if (!relative.contains(QLatin1Char('/')) && QFileInfo(source).isExecutable())
            continue;
        // Files directly in the folder are skipped only when executable; anything below a
        // subfolder is copied even with the executable bit set.
        if (relative.startsWith(QLatin1String("Working/")) ||
            relative.startsWith(QLatin1String("Temp_/")) ||
            relative.startsWith(QLatin1String("UpDate/")))
            continue;
        const QString target = root + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so a file already at the target keeps its content.
        QFile::copy(source, target);
    }
}

FrameFixture::FrameFixture(QSize screenSize, bool install)
    : registry(std::make_unique<platform::IniFileRegistry>(user.path() +
                                                           QStringLiteral("/registry.ini"))),
      association(std::make_unique<platform::DesktopEntryAssociation>(
          user.path() + QStringLiteral("/share"), false)),
      screen(screenSize) {
    // The copy comes before the session is made, so the session opens over the installed files.
    if (install)
        installProgramData(folder.root());
    session = std::make_unique<record::Session>(folder.folder());
}

FrameFixture::~FrameFixture() {
    // Releases the window before the session and services it was given references to are
    // destroyed.
    window_.reset();
}

app::MainWindow& FrameFixture::window() {
    if (!window_) {
        // Services are passed by pointer, so the fixture's members must outlive the window.
        window_ = std::make_unique<app::MainWindow>(
            *session, app::Services{&prompter, registry.get(), association.get(), &shell, &screen,
                                    &dialogs, &printOutput});
    }
    return *window_;
}

app::MainWindow::StartResult FrameFixture::start() {
    return window().start();
}

void FrameFixture::enterDay(const QList<DayEntry>& day, const QString& meal) {
    // A separate prompter answers the record's questions, leaving any expectations queued on the
    // fixture's prompter untouched.
    ScriptedPrompter quiet;
    record::Workspaces& ws = session->workspaces();
    record::DietRecord& record = session->record();
    ws.initialiseSettings();
    for (const DayEntry& e : day) {
        const QString dish = QString::fromUtf8(e.dish);
        ASSERT_TRUE(ws.selectMeal(QString::fromUtf8(e.meal)));
        // An id of 0 means no dish row of that name exists in the selected meal; with several
        // matches the last one wins.
        qint64 id = 0;
        for (const record::MasterRow& m : ws.dishRows())
            if (m.dishName == dish)
                id = m.rowid;
        if (id == 0)
            id = record.addDish(dish, 0, quiet).row;
        // ASSERT_* in this void function returns from enterDay at once, so later entries are not
        // entered after a failure.
        ASSERT_TRUE(ws.setCurrentDish(id));
        const foods::Food* food = session->foods().find(QString::fromUtf8(e.food));
        ASSERT_NE(food, nullptr) << e.food;
        const record::Edit filled = record.fillRow(0, record::FoodChoice::of(*food), quiet);
        ASSERT_TRUE(filled.ok);
        ASSERT_TRUE(record.setAmount(filled.row, QString::fromUtf8(e.amount), quiet).edit.ok);
    }
    // The record was changed behind the window, so its status and shown meal are refreshed only
    // after every entry is in.
    window().refreshStatus();
    window().selectMeal(meal);
}

}  // namespace test
