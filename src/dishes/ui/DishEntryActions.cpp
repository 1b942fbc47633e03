/*
 * Runs the commands that copy library dishes into the record or store a record dish into the
 * library. Each command first commits pending record edits and asks the record whether an entry
 * box may open. A picker reports each copied dish through entered(), which puts it on the record's
 * undo stack. The docked picker is tracked by two QPointers that go null when its box is deleted.
 * An edit request from a picker closes the picker first and opens the editor only afterwards.
 */
#include "dishes/ui/DishEntryActions.h"

#include "dishes/DishLibrary.h"
#include "dishes/Messages.h"
#include "dishes/RecordTransfer.h"
#include "dishes/ui/DishPicker.h"
#include "dishes/ui/DishPickerDialog.h"
#include "dishes/ui/SearchChoices.h"
#include "record/Meals.h"
#include "record/Messages.h"
#include "record/SearchList.h"
#include "record/ui/DialogRunner.h"
#include "record/ui/RecordEntry.h"
#include "record/ui/SearchResultDialog.h"
#include "settings/Options.h"

#include <QFileInfo>
#include <QFrame>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace dishes {

// The library is fetched through the function at each use, so every command works on whatever
// library it returns at that moment.
DishEntryActions::DishEntryActions(record::RecordEntry& entry,
                                   std::function<DishLibrary&()> library, base::Prompter& prompter,
                                   record::DialogRunner& dialogs, QObject* parent)
    : QObject(parent),
      entry_(entry),
      library_(std::move(library)),
      prompter_(prompter),
      dialogs_(dialogs) {}

// Null when the box was deleted, or when the host now shows some other entry box, so a stale
// pointer never counts as open.
DishPicker* DishEntryActions::dockedPicker() const {
    return docked_ && entry_.host().entryBox() == docked_ ? dockedPicker_.data() : nullptr;
}

QWidget* DishEntryActions::window() const {
    QTableView* grid = entry_.widgets().dishGrid;
    return grid ? grid->window() : nullptr;
}

// Pending cell edits are committed first, so the record's check sees the current food row as
// typed; false means the entry box is refused and the command stops.
bool DishEntryActions::prepare() {
    entry_.commitPendingEdits();
    return entry_.record().prepareEntryBox(entry_.currentFoodRow(), prompter_);
}

void DishEntryActions::entered(const record::Edit& edit) {
    entry_.made(edit, record::messages::kEditCopyDish, entry_.dishName(edit.row));
    entry_.viewChanged();
}

DishPicker* DishEntryActions::makePicker(int form, QWidget* parent) {
    auto* picker = new DishPicker(static_cast<DishPicker::Form>(form), library_(), entry_.record(),
                                  prompter_, parent);
    picker->setSettingsDialog(settingsDialog_);
    connect(picker, &DishPicker::entered, this, &DishEntryActions::entered);
    // Deferred by a zero-length timer: the editor opens after the signal has returned, by which
    // time the docked box's own editRequested handler has closed it.
    connect(picker, &DishPicker::editRequested, this, [this] {
        if (openEditor_)
            QTimer::singleShot(0, this, [this] { openEditor_(); });
    });
    return picker;
}

void DishEntryActions::openPicker() {
    if (!prepare())
        return;
    // The docked picker and the modal one are not open at once.
    if (dockedPicker())
        entry_.host().closeEntryBox();
    DishPickerDialog dialog(library_(), entry_.record(), prompter_, window());
    DishPicker* picker = dialog.picker();
    picker->setSettingsDialog(settingsDialog_);
    connect(picker, &DishPicker::entered, this, &DishEntryActions::entered);
    bool edit = false;
    // The flag lives on the stack and is safe to capture by reference because the modal run below
    // returns before this function does; the editor opens only after the picker dialog has closed.
    connect(picker, &DishPicker::editRequested, this, [&edit] { edit = true; });
    if (!picker->start())
        return;
    dialogs_.run(dialog);
    if (edit && openEditor_)
        openEditor_();
}

void DishEntryActions::toggleDockedPicker() {
    record::EntryHost& host = entry_.host();
    if (dockedPicker()) {
        host.closeEntryBox();
        return;
    }
    if (!prepare())
        return;
    // The frame has no parent until the host shows it; if the picker fails to start, deleting the
    // frame also deletes the picker inside it.
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("TForm_YYCyName"));
    box->setWindowTitle(messages::kPickerCaption);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    DishPicker* picker = makePicker(static_cast<int>(DishPicker::Form::Docked), box);
    layout->addWidget(picker);
    connect(picker, &DishPicker::closeRequested, this, [this] { entry_.host().closeEntryBox(); });
    connect(picker, &DishPicker::editRequested, this, [this] { entry_.host().closeEntryBox(); });
    if (!picker->start()) {
        delete box;
        return;
    }
    // Both pointers are QPointers, so closing the entry box elsewhere makes dockedPicker() null
    // with no help from here.
    docked_ = box;
    dockedPicker_ = picker;
    host.showEntryBox(box);
    picker->setFocus();
}

void DishEntryActions::storeCurrentDish(int category) {
    entry_.commitPendingEdits();
    const std::optional<record::MasterRow> dish = entry_.workspaces().currentDishRow();
    // Nothing is stored without a named current dish, or from the summary page.
    if (!dish || dish->dishName.isEmpty() || entry_.workspaces().onSummary())
        return;
    const Edit stored =
        storeIntoLibrary(library_(), entry_.record(), dish->rowid, category, prompter_);
    if (stored.ok && storeSteps_)
        storeSteps_(stored, dish->dishName);
}

bool DishEntryActions::lookUp(qint64 dish, const QString& name) {
    record::Workspaces& ws = entry_.workspaces();
    // A new dish in 全日 is refused by the dish grid itself.
    if (ws.onSummary() || !record::isMeal(ws.meal()))
        return false;
    DishLibrary& library = library_();
    using DishTable = store::Folders::DishTable;
    // The library's dishes table must exist on disk before the library is opened; otherwise the
    // missing-library message is shown and the lookup fails.
    const QString dishes =
        library.folders().dishTable(DishTable::Dishes, store::Folders::DishPlace::Library);
    if (!QFileInfo::exists(dishes)) {
        prompter_.error(messages::kLibraryMissing);
        return false;
    }
    if (!library.isOpen() && !library.open(prompter_))
        return false;
    const QStringList found = searchDishNames(library, name);
    if (found.isEmpty())
        return false;
    // The dish chosen takes the typed dish's place, at its recipe amounts or scaled to the set
    // total as the dish-entry option says.
    const auto copy = [&](const QString& chosen) {
        const settings::Options& options = library.options();
        CopyRequest request;
        request.dish = chosen;
        // replace carries the typed row's id, 0 for a new row, so the copy either takes that row's
        // place or adds one.
        request.replace = dish;
        request.mode = totalMode(options);
        request.setTotal = options.defaultDishTotal();
        const CopyResult r =
            copyIntoRecord(library, entry_.record(), request, prompter_, settingsDialog_);
        entry_.made(r.entry.edit, record::messages::kEditCopyDish, chosen);
        return r.entry.edit.ok;
    };
    if (found.size() > 1) {
        // Several: the choice list ("查询结果", choice kind 2) on the search list.
        const QList<record::SearchListEntry> entries = record::readSearchList(library.folders());
        bool copied = false;
        // takeDish calls back with the dish picked in the list; copied stays false if the list
        // closes without a pick.
        record::SearchResultDialog choice(
            entries, record::ChoiceKind::Dish,
            takeDish(library, entries, [&](const Dish& d) { copied = copy(d.name); }), window());
        dialogs_.run(choice);
        return copied;
    }
    const QString chosen = found.first();
    // Only the first button, index 0, goes on to copy; any other answer returns false.
    if (prompter_.choose(base::Prompter::Icon::Question, QString(),
                         messages::lookupQuestion(chosen), messages::kLookupButtons) != 0)
        return false;
    return copy(chosen);
}

}  // namespace dishes
