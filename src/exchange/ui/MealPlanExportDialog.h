#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QWidget;

namespace base {
class Prompter;
}
namespace record {
class Session;
}

namespace exchange {

class MealPlanExport;
class MealPlanTables;

// "选择数据导出窗口": exports saved one-day documents into a meal-planning database, every
// document of a source folder ("批量导入") or the document of the day shown ("导入当前数据"). The
// documents are read into a private session on a copy of the program folder, so the workspaces
// on screen are never touched. Problems go into UserFile/FineDown/Error.txt and the batch goes
// on. "浏览目标库" shows the target's day table below the controls.
class MealPlanExportDialog : public QDialog {
    Q_OBJECT
  public:
    MealPlanExportDialog(record::Session& session, base::Prompter& prompter,
                         QWidget* parent = nullptr);
    ~MealPlanExportDialog() override;

    // "导入": runs the export of the chosen mode; the window closes when it ran.
    void runExport();
    // "浏览目标库" / "还原".
    void toggleBrowser();

  private:
    void chooseFolder(QLineEdit* edit);
    void modeChanged();
    // The target folder holds the tables, or they were made in it on the user's word; false
    // after the message.
    bool targetReady(const QString& target, bool* created);
    void exportDocuments(MealPlanExport& run, const QStringList& documents);
    void finish(const MealPlanExport& run, bool errorFileWritten);
    void showRecord(int row);
    void closeBrowser();

    record::Session& session_;
    base::Prompter& prompter_;
    QRadioButton* batch_ = nullptr;    // RadioButton2
    QRadioButton* current_ = nullptr;  // RadioButton1
    QLineEdit* source_ = nullptr;      // DirectoryEdit1
    QLineEdit* target_ = nullptr;      // DirectoryEdit2
    QToolButton* sourceButton_ = nullptr;
    QToolButton* targetButton_ = nullptr;
    QProgressBar* documents_ = nullptr;    // ProgressBar1
    QProgressBar* dishes_ = nullptr;       // ProgressBar2
    QPushButton* runButton_ = nullptr;     // fcShapeBtn1
    QPushButton* browseButton_ = nullptr;  // fcShapeBtn4
    QWidget* browser_ = nullptr;
    QTableView* grid_ = nullptr;  // DBGrid1
    QStandardItemModel* model_ = nullptr;
    QLabel* recordNumber_ = nullptr;  // Panel1
    QLabel* recordCount_ = nullptr;   // Panel2
    QSize compactSize_;
    bool running_ = false;
};

}  // namespace exchange
