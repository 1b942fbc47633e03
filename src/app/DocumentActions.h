#pragma once

#include "base/Prompter.h"
#include "record/Documents.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace platform {
class Registry;
}  // namespace platform

namespace app {

class MainWindow;

// The File menu in the main window: new, open, open with append, the recent documents, the save
// items (also in the grids' pop-up menus), save as, and the reset of the document folder; the
// saves of the exit questions, the document of the command line or of a second start, and the
// restart. The work is record::Documents; this shows its outcome: the workspace, the tab
// "汇总", the title and the captions of the menu, which it sets each time the menu opens.
class DocumentActions : public QObject {
    Q_OBJECT
  public:
    DocumentActions(MainWindow& window, base::Prompter& prompter, platform::Registry* registry);

    record::Documents& documents() { return documents_; }

    // The menu items; each returns whether the document was written or read.
    bool newRecord();
    bool open(bool append);
    bool openPath(const QString& path, record::LoadMode mode);
    bool save();
    bool saveOther();
    bool saveMeal();
    bool saveAs();
    bool saveDay(int n);
    bool saveWeek();
    // "还原初始默认路径"; true when the window closes to start the program again.
    bool resetPath();

    // Captions, states and the recent documents, as the menu shows them when it opens.
    void refreshMenu();

  private:
    // Redraws what the operation changed.
    void show(const record::DocumentOutcome& outcome);
    void showWorkspace(int n);
    void rebuildRecent();
    // Enters what is still typed into a grid before the record is read or replaced.
    void commitEdits();
    // A document read or "新建" leaves the undo steps of the workspaces it replaced behind.
    void forgetSteps(const record::DocumentOutcome& outcome);

    MainWindow& window_;
    base::Prompter& prompter_;
    record::Documents documents_;
    QMenu* recentMenu_ = nullptr;
};

}  // namespace app
