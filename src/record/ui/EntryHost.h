#pragma once

class QProgressBar;
class QWidget;

namespace record {

// What record entry asks of the window that holds its grids.
class EntryHost {
  public:
    virtual ~EntryHost() = default;

    // The docked entry box (food picker, quick list, dish picker): one at a time.
    virtual void showEntryBox(QWidget* box) = 0;
    virtual void closeEntryBox() = 0;
    virtual QWidget* entryBox() const = 0;
    virtual bool entryBoxOpen() const = 0;

    // The record changed what the window shows beside the grids: the meal (a guard selected
    // 早餐, a re-sort 全日), the page, the dish-entry method.
    virtual void showRecordView() = 0;
    // The workspace's settings or document changed: the status bar again.
    virtual void refreshStatus() = 0;
    // A bar for a long loop; the caller shows and hides it.
    virtual QProgressBar* progressBar() = 0;
    // A long loop that lets window events through (to paint its progress) starts or ends: the
    // window holds back what must not run in the middle of it.
    virtual void setLongLoopRunning(bool running) = 0;
    // A workspace could not be emptied (its message was shown): the program ends.
    virtual void endProgram() = 0;
};

}  // namespace record
