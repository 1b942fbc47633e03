#pragma once

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "foods/FoodTable.h"
#include "nutrition/ReferenceData.h"
#include "nutrition/ReferenceSet.h"
#include "record/DietRecord.h"
#include "record/Workspaces.h"
#include "settings/Options.h"
#include "store/Folders.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace record {

// What a running program holds outside its windows: the program folder, the working mode, the
// working food table, the reference data, the workspaces of the diet record with the record-entry
// operations, and the dish names of the dish library. The main window owns one; tests and
// nuca-cli build one on a program folder of their own.
class Session {
  public:
    explicit Session(const base::ProgramFolder& folder);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // When start() builds the working food table: at once, or when it is first used (the
    // window shows itself first; see loadFoods()).
    enum class Foods { AtStart, WhenUsed };

    // Start-up of the data: empties Temp_/ and the update folders, makes the run-time folders,
    // reads the mode, builds the working food table (standard data + the user food file) and opens
    // the reference data for the stored profile, reads the dish names of the dish library and
    // opens workspace 0 (creating its tables). False when the program cannot go on (its message
    // was shown): Temp_ cannot be made, or the standard food data cannot be opened. A workspace
    // that cannot be opened has shown its message and is not fatal; a missing CYLib/ leaves the
    // dish names empty.
    bool start(const QByteArray& standardArchive, base::Prompter& prompter,
               Foods foods = Foods::AtStart);
    // Builds the working food table that start() left for later, once; true when it is there.
    // False when the standard food data cannot be opened (the message was shown; the program
    // cannot go on). foods() does the same on its first use, with the prompter of start(); the
    // record's operations read the table the session holds, so a caller that starts with
    // Foods::WhenUsed loads the foods before the first of them (the window: after its first
    // frame, or before the first key or click reaches it).
    bool loadFoods(base::Prompter& prompter);
    bool foodsLoaded() const { return !foodsPending_; }

    // The end of a run: stores the working mode, closes the tables and empties Working/ and
    // Temp_/.
    void shutDown();

    const base::ProgramFolder& folder() const { return folder_; }
    const store::Folders& folders() const { return folders_; }
    settings::Options& options() { return options_; }
    const settings::Options& options() const { return options_; }

    base::names::Mode mode() const { return mode_; }
    bool labelMode() const { return mode_ == base::names::Mode::Label; }
    // Switching mode closes the workspaces; the caller opens workspace 0 again.
    void setMode(base::names::Mode mode);

    foods::FoodTable& foods() {
        loadPendingFoods();
        return *foods_;
    }
    const foods::FoodTable& foods() const {
        loadPendingFoods();
        return *foods_;
    }

    // The eight workspaces of the diet record, and the operations that edit them.
    Workspaces& workspaces() { return *workspaces_; }
    const Workspaces& workspaces() const { return *workspaces_; }
    DietRecord& record() { return *record_; }

    // Every dish name of the dish library (CYLib/CYBaseM.dat) in table order, as read at start.
    const QStringList& dishNames() const { return dishNames_; }
    // Reads them again (after the dish library changed).
    void reloadDishNames();

    // True when the profile table exists and has the current structure (a field "钼"); otherwise
    // the base data need an upgrade.
    bool baseDataCurrent() const { return baseDataCurrent_; }
    // The base-data upgrade (nutrition::upgradeBaseData) from the standard data archive, then the
    // standard weights and the profile read again. False after its message when it fails.
    bool upgradeBaseData(const QByteArray& standardArchive, base::Prompter& prompter);

    // The reference intake table, the standard weights and the stored profile ("Names" row).
    const nutrition::ReferenceTable& referenceTable() const { return referenceTable_; }
    const QList<nutrition::StandardWeight>& standardWeights() const { return standardWeights_; }
    const std::optional<nutrition::StoredProfile>& profile() const { return profile_; }
    // Reads the stored profile again (after the settings dialog saved it).
    bool reloadProfile();
    // The record of the reference intake table whose upper levels apply now (in label mode that
    // of row age 18); 0 without data.
    int upperLevelRecord() const;

  private:
    bool loadFoodsNow(base::Prompter& prompter) const;
    void loadPendingFoods() const {
        if (foodsPending_ && startPrompter_)
            (void)loadFoodsNow(*startPrompter_);
    }

    base::ProgramFolder folder_;
    store::Folders folders_;
    settings::Options options_;
    base::names::Mode mode_ = base::names::Mode::Calculation;
    std::unique_ptr<foods::FoodTable> foods_;
    std::unique_ptr<Workspaces> workspaces_;
    std::unique_ptr<DietRecord> record_;
    QStringList dishNames_;
    bool baseDataCurrent_ = false;
    nutrition::ReferenceTable referenceTable_;
    QList<nutrition::StandardWeight> standardWeights_;
    std::optional<nutrition::StoredProfile> profile_;
    // The working food table left for later: the data it is built from and who hears of a
    // failure.
    mutable bool foodsPending_ = false;
    QByteArray standardArchive_;
    base::Prompter* startPrompter_ = nullptr;
};

}  // namespace record
