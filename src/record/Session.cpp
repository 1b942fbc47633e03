/*
 * Carries a run's data from start-up to shut-down. The constructor builds the workspaces from the
 * folder, options_ and mode_, and the DietRecord from the workspaces and the food table; options_
 * and mode_ are declared before workspaces_, so they hold values when it is built. start()
 * prepares the run-time folders and builds the foods either at once or later. It then reads the
 * reference data, profile and dish names and opens workspace 0.
 */
#include "record/Session.h"

#include "archive/Archive.h"
#include "foods/FoodFiles.h"
#include "foods/Messages.h"
#include "nutrition/BaseData.h"
#include "record/Messages.h"
#include "store/Table.h"

#include <QDir>
#include <QFileInfo>

namespace record {

Session::Session(const base::ProgramFolder& folder)
    : folder_(folder),
      folders_(folder),
      options_(folder),
      foods_(std::make_unique<foods::FoodTable>(folder)),
      workspaces_(std::make_unique<Workspaces>(folder, options_, mode_)),
      record_(std::make_unique<DietRecord>(*workspaces_, *foods_)) {}

Session::~Session() = default;

bool Session::start(const QByteArray& standardArchive, base::Prompter& prompter, Foods foods) {
    // The mode is set first so the workspaces have it before workspace 0 opens below.
    setMode(options_.mode());
    // A failure to empty a folder is not fatal; a missing Temp_ is.
    (void)folders_.prepareAtStart();
    if (!QFileInfo(folders_.path(base::names::kTemp)).isDir()) {
        prompter.error(messages::kNoTempFolder);
        return false;
    }

    standardArchive_ = standardArchive;
    if (foods == Foods::AtStart) {
        if (!loadFoodsNow(prompter))
            return false;
    } else {
        // The reference data come with the standard data; the foods follow when first used.
        foodsPending_ = true;
        // The prompter is kept for loadPendingFoods(), so it must outlive the first foods() call.
        startPrompter_ = &prompter;
        base::NonInteractivePrompter quiet;
        // The archive is restored without prompting so the reference data reach Temp_; a failure
        // is reported with the food-table message.
        if (!archive::restore(standardArchive, folders_.path(base::names::kTemp), quiet)) {
            prompter.error(foods::messages::kFoodTableNotOpened);
            return false;
        }
    }

    // The reference intake table came with the standard data into Temp_/.
    const QString rni = folders_.referenceIntakesWorking();
    if (auto table = nutrition::loadReferenceTable(rni)) {
        referenceTable_ = *table;
    } else {
        // Not fatal; with an empty table upperLevelRecord() returns 0.
        prompter.inform(messages::kReferenceIntakesMissing);
    }
    if (auto weights = nutrition::loadStandardWeights(folders_.standardWeights())) {
        standardWeights_ = *weights;
    }

    baseDataCurrent_ = nutrition::baseDataCurrent(folders_.profile());
    // The profile is read only when the base data are current; otherwise profile_ stays empty
    // until upgradeBaseData().
    if (baseDataCurrent_)
        reloadProfile();

    reloadDishNames();
    (void)workspaces_->openWorkspace(0, prompter);
    return true;
}

bool Session::loadFoods(base::Prompter& prompter) {
    // True when the foods were already built or the deferred build succeeds.
    return !foodsPending_ || loadFoodsNow(prompter);
}

bool Session::loadFoodsNow(base::Prompter& prompter) const {
    // Cleared before the build, so the build runs at most once whatever its outcome; the flag is
    // mutable so the const foods() can run it.
    foodsPending_ = false;
    return foods::loadFoodTable(*foods_, standardArchive_, options_.userFoodFile(), prompter);
}

bool Session::upgradeBaseData(const QByteArray& standardArchive, base::Prompter& prompter) {
    if (const store::Status s = nutrition::upgradeBaseData(standardArchive, folders_); !s) {
        prompter.error(messages::upgradeFailed(s.message()));
        return false;
    }
    baseDataCurrent_ = nutrition::baseDataCurrent(folders_.profile());
    if (!baseDataCurrent_) {
        // The upgrade itself succeeded, but the profile still lacks the current structure.
        prompter.error(messages::kUpgradeFailed);
        return false;
    }
    if (auto weights = nutrition::loadStandardWeights(folders_.standardWeights()))
        standardWeights_ = *weights;
    reloadProfile();
    return true;
}

void Session::setMode(base::names::Mode mode) {
    mode_ = mode;
    // The workspaces keep their own copy of the mode, so both must change together.
    workspaces_->setMode(mode);
}

void Session::reloadDishNames() {
    dishNames_.clear();
    const QString path =
        folders_.dishTable(store::Folders::DishTable::Dishes, store::Folders::DishPlace::Library);
    if (!QFileInfo::exists(path))
        return;
    store::Table table;
    // A table without a Name field leaves the list empty.
    if (!table.open(path, store::OpenMode::ReadOnly) || !table.hasField(QStringLiteral("Name")))
        return;
    const store::Result<QList<store::Row>> rows = table.rows();
    if (!rows)
        return;
    for (const store::Row& row : *rows) dishNames_ << row.text(QStringLiteral("Name"));
}

void Session::shutDown() {
    // The mode is stored before the workspaces close, then the tables close before the folders are
    // emptied.
    workspaces_->storeWorkingMode();
    workspaces_->close();
    foods_->close();
    (void)folders_.cleanUpAtExit();
}

bool Session::reloadProfile() {
    auto p = nutrition::readProfile(folders_.profile());
    if (!p) {
        profile_.reset();
        return false;
    }
    profile_ = *p;
    return true;
}

int Session::upperLevelRecord() const {
    if (referenceTable_.size() == 0)
        return 0;
    // A label has no person: its upper levels are those of row age 18.
    if (labelMode())
        return nutrition::recordForRowAge(18);
    // Without a stored profile the row age 18 record is used, as for a label.
    return profile_ ? profile_->upperLevelRecord() : nutrition::recordForRowAge(18);
}

}  // namespace record
