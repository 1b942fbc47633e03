#pragma once

#include "ScriptedDialogs.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "app/MainWindow.h"
#include "platform/DesktopEntryAssociation.h"
#include "platform/IniFileRegistry.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "record/Session.h"
#include "reports/ui/PrintOutput.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace test {

// Copies the staged program folder's data (Options.ini, SdbFile/, the help page) into `root`:
// the folder an installation starts with.
void installProgramData(const QString& root);

// Saves a picture of a window when NUCA_SCREENSHOTS names a folder.
void screenshot(QWidget* window, const QString& name);

// Records what the window asked the desktop to do instead of starting a file browser.
class RecordingShell : public platform::Shell {
  public:
    bool openFolder(const QString& folder) override {
        opened << folder;
        return folderOpens;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        started << program;
        startArguments << arguments;
        return true;
    }
    bool openFile(const QString& path) override {
        openedFiles << path;
        return filesOpen;
    }
    QStringList opened;
    QStringList started;
    QStringList openedFiles;
    QList<QStringList> startArguments;
    bool folderOpens = true;
    bool filesOpen = true;
};

// The printer and the print preview of the tests: they keep the reports handed to them.
class RecordingPrintOutput : public reports::PrintOutput {
  public:
    bool print(const reports::Report& report, QWidget*) override {
        printed << report;
        return true;
    }
    bool preview(const reports::Report& report, QWidget*) override {
        previewed << report;
        return true;
    }
    bool hasPrinter() const override { return printerInstalled; }
    bool setUpPrinter(QWidget*) override {
        ++setups;
        return printerInstalled;
    }

    QList<reports::Report> printed;
    QList<reports::Report> previewed;
    bool printerInstalled = true;
    int setups = 0;
};

// A food of a day entered by the tests: meal, dish, food of the food table, amount.
struct DayEntry {
    const char* meal;
    const char* dish;
    const char* food;
    const char* amount;
};

// A main window on a fresh installation in a private program folder, with its own registry
// file and desktop data folder, on a 1280 × 1024 screen.
class FrameFixture {
  public:
    explicit FrameFixture(QSize screen = QSize(1280, 1024), bool install = true);
    ~FrameFixture();

    // Builds the window (once); start() is the test's.
    app::MainWindow& window();
    app::MainWindow::StartResult start();
    // Enters a day into the workspace shown through the record itself (its settings given
    // first; dishes made as needed), then shows `meal`.
    void enterDay(const QList<DayEntry>& day, const QString& meal);

    TempProgramFolder folder;
    QTemporaryDir user;
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs;
    std::unique_ptr<platform::IniFileRegistry> registry;
    std::unique_ptr<platform::DesktopEntryAssociation> association;
    RecordingShell shell;
    RecordingPrintOutput printOutput;
    platform::FixedScreen screen;
    std::unique_ptr<record::Session> session;

  private:
    std::unique_ptr<app::MainWindow> window_;
};

}  // namespace test
