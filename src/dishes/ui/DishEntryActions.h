#pragma once

#include "base/Prompter.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace record {
class DialogRunner;
class RecordEntry;
struct Edit;
}  // namespace record

namespace dishes {

class DishLibrary;
class DishPicker;
struct Edit;

// The main window's commands that move dishes between the dish library and the record: the
// modal dish picker ("添加整套菜肴", the dish grid's button), the docked one (the dish entry
// button), "当前菜肴存入菜肴库" and the dish-name lookup of the dish grid in search entry mode.
// All of them use the run's one library (MainWindow::dishLibrary()).
class DishEntryActions : public QObject {
    Q_OBJECT
  public:
    DishEntryActions(record::RecordEntry& entry, std::function<DishLibrary&()> library,
                     base::Prompter& prompter, record::DialogRunner& dialogs,
                     QObject* parent = nullptr);

    // TForm_CYName, modal; refused like every entry box (summary, category page, 全日).
    void openPicker();
    // TForm_YYCyName in the entry panel; its button again closes it.
    void toggleDockedPicker();
    // The docked picker shown; nullptr when it is not open.
    DishPicker* dockedPicker() const;
    // Stores the current record dish into category 0 ... 15 of the library.
    void storeCurrentDish(int category);
    // A dish name typed into the dish grid (`dish`: the row named, 0 a new one): looks it up in
    // the library and, when the user says "录入", copies the dish found in its place. True when
    // a library dish was entered.
    bool lookUp(qint64 dish, const QString& name);

    // The calculation-settings dialog (see DishPicker::setSettingsDialog).
    void setSettingsDialog(std::function<bool()> open) { settingsDialog_ = std::move(open); }
    // Hears each dish stored into the library with its name (the editor's undo steps).
    void setStoreSteps(std::function<void(const Edit& edit, const QString& dish)> steps) {
        storeSteps_ = std::move(steps);
    }
    // Opens the dish library editor ("编辑" in a picker).
    void setEditorOpener(std::function<void()> open) { openEditor_ = std::move(open); }

  private:
    DishPicker* makePicker(int form, QWidget* parent);
    bool prepare();
    // The main window, parent of the modal picker.
    QWidget* window() const;
    // A library dish was copied into the record: onto the record's undo stack, and shown.
    void entered(const record::Edit& edit);

    record::RecordEntry& entry_;
    std::function<DishLibrary&()> library_;
    std::function<void(const Edit&, const QString&)> storeSteps_;
    base::Prompter& prompter_;
    record::DialogRunner& dialogs_;
    std::function<bool()> settingsDialog_;
    std::function<void()> openEditor_;
    QPointer<QWidget> docked_;
    QPointer<DishPicker> dockedPicker_;
};

}  // namespace dishes
