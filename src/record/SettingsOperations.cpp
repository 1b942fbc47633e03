#include "record/SettingsOperations.h"

#include "base/ReportFailure.h"
#include "nutrition/Messages.h"
#include "record/Session.h"
#include "settings/WorkspaceTexts.h"

#include <QFile>

namespace record {

namespace {

using nutrition::ReferenceSource;

// The day workspaces a setting goes to: the current one, or every day in the week save mode
// (the label mode has only workspace 0).
QList<int> targetWorkspaces(const Session& session, settings::SaveMode mode) {
    const Workspaces& ws = session.workspaces();
    if (mode == settings::SaveMode::Week) {
        QList<int> days;
        const int count = session.labelMode() ? 1 : Workspaces::kDayCount;
        for (int n = 0; n < count; ++n) days << n;
        return days;
    }
    return {ws.current() < 0 ? 0 : ws.current()};
}

// The days among `targets`, other than the current one, whose rows need computing again.
QList<int> otherDaysWithDishes(const Session& session, const QList<int>& targets) {
    const Workspaces& ws = session.workspaces();
    QList<int> days;
    for (int n : targets) {
        if (n != ws.current() && ws.rowsPresent(n))
            days << n;
    }
    return days;
}

bool tableLoaded(const Session& session) {
    return session.referenceTable().size() > 0;
}

// Writes one key into the settings of the target workspaces; a day without settings gets all of
// them from Options.ini (which holds the new value already).
template <typename Write>
void writeToWorkspaces(Session& session, const Write& write) {
    Workspaces& ws = session.workspaces();
    settings::Options& options = session.options();
    for (int n : targetWorkspaces(session, options.saveMode())) {
        settings::WorkspaceSettingsFile file = ws.settings(n);
        if (file.exists())
            write(file);
        else
            settings::initialiseWorkspace(options, file, n);
    }
}

}  // namespace

nutrition::ReferenceInputs referenceInputs(const Session& session) {
    return {&session.referenceTable(), &session.standardWeights()};
}

namespace {

// The settings a workspace was set up with: the keys of `keysFrom` (a workspace's settings file,
// or Options.ini) and the person of `personFrom` (a workspace's settings file) over the stored
// person, which supplies what an older file lacks. Missing files keep the defaults.
nutrition::SettingsDialogModel settingsOf(const std::optional<settings::Profile>& keysFrom,
                                          const std::optional<settings::Profile>& personFrom,
                                          const std::optional<nutrition::StoredProfile>& stored,
                                          bool* personFromFile = nullptr) {
    nutrition::SettingsDialogModel s;
    if (keysFrom)
        s.readWorkspaceKeys(*keysFrom);
    if (stored)
        s.loadProfile(*stored);
    const bool own = personFrom && s.loadWorkspacePerson(*personFrom);
    if (personFromFile)
        *personFromFile = own;
    return s;
}

}  // namespace

nutrition::SettingsDialogModel readCalculationSettings(const Session& session) {
    const Workspaces& ws = session.workspaces();
    const int n = ws.current();
    const store::Result<nutrition::StoredProfile> stored =
        nutrition::readProfile(session.folders().profile());
    // A day with food shows the person and units it was computed for, so that confirming the
    // dialog after changing one thing writes back the rest unchanged.
    const bool fromFile = n >= 0 && ws.rowsPresent(n);
    const std::optional<settings::Profile> own =
        fromFile ? ws.settings(n).readExisting() : std::nullopt;
    const std::optional<settings::Profile> keysFrom =
        fromFile ? own : session.options().defaults().readExisting();
    nutrition::SettingsDialogModel s =
        settingsOf(keysFrom, own, stored ? std::optional(*stored) : std::nullopt);
    s.readProgramOptions(session.options());
    if (s.autoReference) {
        if (tableLoaded(session))
            s.recomputeBoxes(referenceInputs(session));
    } else if (stored) {
        s.loadReferenceValues(*stored);
    }
    return s;
}

SettingsConfirmation confirmCalculationSettings(Session& session, nutrition::SettingsDialogModel s,
                                                base::Prompter& prompter) {
    SettingsConfirmation result;
    Workspaces& ws = session.workspaces();
    if (ws.onSummary()) {
        refuseSettingsOnSummary(prompter);
        return result;
    }
    if (const QString refused = s.invalidBoxMessage(); !refused.isEmpty()) {
        prompter.warn(refused);
        return result;
    }
    settings::Options& options = session.options();
    // Standard weight, BMI and assessment follow from the person; they are written as shown.
    if (s.source == ReferenceSource::HeightWeight && tableLoaded(session))
        s.refreshBodyFigures(referenceInputs(session));

    // 1. The label source is a mode of its own, with its own workspace files.
    const base::names::Mode wanted = s.source == ReferenceSource::Label
                                         ? base::names::Mode::Label
                                         : base::names::Mode::Calculation;
    if (wanted != session.mode()) {
        session.setMode(wanted);
        (void)ws.openWorkspace(0, prompter);
        result.modeChanged = true;
    }

    // 2. Days without dishes take the new settings when they are next used.
    const int days = session.labelMode() ? 1 : Workspaces::kDayCount;
    for (int n = 0; n < days; ++n) {
        if (!ws.rowsPresent(n))
            QFile::remove(ws.settings(n).path());
    }

    // 3. The settings keys, into the workspaces and into Options.ini as the template of new ones.
    const int current = ws.current() < 0 ? 0 : ws.current();
    const QList<int> targets = targetWorkspaces(session, s.program.saveMode);
    for (int n : targets) {
        settings::WorkspaceSettingsFile file = ws.settings(n);
        file.ini().edit([&](settings::IniDocument& d) {
            s.writeWorkspaceKeys(d, n);
            return true;
        });
    }
    options.ini().edit([&](settings::IniDocument& d) {
        s.writeWorkspaceKeys(d, current);
        return true;
    });

    // 4. 自动计算: the boxes from the choices made.
    if (s.autoReference) {
        if (tableLoaded(session))
            s.recomputeBoxes(referenceInputs(session));
        else
            prompter.inform(nutrition::messages::kReferenceTableMissing);
    }

    // 5. The person and the reference set, energy in kcal: computed in kcal when automatic, so
    // that no rounding in another unit is kept.
    nutrition::ProfileUpdate update = s.profileUpdate();
    if (s.autoReference && tableLoaded(session)) {
        nutrition::SettingsDialogModel kcal = s;
        kcal.energyUnit = nutrition::EnergyUnit::Kcal;
        update.boxes.at(0) = kcal.automaticBoxes(referenceInputs(session)).text(1);
        update.energyUnit = nutrition::EnergyUnit::Kcal;
    }
    base::reportFailure(nutrition::saveProfile(session.folders().profile(), update), prompter);
    session.reloadProfile();

    // 6. Program options.
    s.writeProgramOptions(options);

    result.ok = true;
    result.recompute = ws.isOpen() && ws.rowsPresent(ws.current());
    result.otherDays = otherDaysWithDishes(session, targets);
    return result;
}

SmallSettingResult setDiners(Session& session, int diners) {
    SmallSettingResult result;
    if (diners < 1)
        return result;
    settings::Options& options = session.options();
    options.defaults().setDiners(diners);
    writeToWorkspaces(session,
                      [diners](settings::WorkspaceSettingsFile& file) { file.setDiners(diners); });
    if (const store::Status s = nutrition::saveDiners(session.folders().profile(), diners); s)
        session.reloadProfile();
    result.written = true;
    result.statusText = settings::dinersStatus(diners);
    const Workspaces& ws = session.workspaces();
    result.recompute = ws.isOpen() && ws.rowsPresent(ws.current());
    result.otherDays = otherDaysWithDishes(session, targetWorkspaces(session, options.saveMode()));
    return result;
}

SmallSettingResult setWeightAttribute(Session& session, const QString& attribute) {
    SmallSettingResult result;
    if (attribute != nutrition::kNetWeight && attribute != nutrition::kGrossWeight)
        return result;
    const QString before = currentWeightAttribute(session);
    settings::Options& options = session.options();
    options.defaults().setWeightAttribute(attribute);
    writeToWorkspaces(session, [&attribute](settings::WorkspaceSettingsFile& file) {
        file.setWeightAttribute(attribute);
    });
    result.written = true;
    result.statusText = settings::weightAttributeStatus(attribute);
    result.otherDays = otherDaysWithDishes(session, targetWorkspaces(session, options.saveMode()));
    const Workspaces& ws = session.workspaces();
    result.recompute = attribute != before && ws.isOpen() && ws.rowsPresent(ws.current());
    return result;
}

DayReference dayReference(const Session& session, int workspace) {
    DayReference result;
    const std::optional<nutrition::StoredProfile>& stored = session.profile();
    const Workspaces& ws = session.workspaces();
    const int n = workspace < 0 ? 0 : workspace;
    const std::optional<settings::Profile> own = ws.settings(n).readExisting();
    const int method = own ? own->referenceMethod : 0;

    bool ownPerson = false;
    const nutrition::SettingsDialogModel s = settingsOf(own, own, stored, &ownPerson);
    // The label source has no person; the other two need the person of the day.
    const bool computable = s.autoReference && tableLoaded(session) &&
                            (method == static_cast<int>(ReferenceSource::Label) ||
                             ((method == static_cast<int>(ReferenceSource::Table) ||
                               method == static_cast<int>(ReferenceSource::HeightWeight)) &&
                              ownPerson));
    if (computable) {
        const nutrition::ReferenceBoxes boxes = s.automaticBoxes(referenceInputs(session));
        for (int r = 1; r <= nutrition::kReferencePositions; ++r)
            result.values.at(static_cast<size_t>(r - 1)) =
                nutrition::boxValue(boxes.text(r)).value_or(0);
        // Energy in kcal, as the stored row keeps it.
        result.values.at(0) = nutrition::energyToKcal(result.values.at(0), s.energyUnit);
        result.upperLevelRecord = boxes.record;
        result.person = s.personText();
        result.computed = true;
        return result;
    }
    if (stored) {
        result.values = stored->reference;
        nutrition::SettingsDialogModel own;
        own.loadProfile(*stored);
        own.source = method >= 1 && method <= 3 ? static_cast<ReferenceSource>(method)
                                                : ReferenceSource::Table;
        result.person = s.autoReference ? own.personText() : kHandSetReference;
    }
    result.upperLevelRecord = session.upperLevelRecord();
    return result;
}

int currentDiners(const Session& session) {
    const settings::WorkspaceSettingsFile file = session.workspaces().settings();
    const int n = file.exists() ? file.diners() : session.options().defaults().diners();
    return n > 0 ? n : 1;
}

QString currentWeightAttribute(const Session& session) {
    const settings::WorkspaceSettingsFile file = session.workspaces().settings();
    const QString a =
        file.exists() ? file.weightAttribute() : session.options().defaults().weightAttribute();
    return a == nutrition::kGrossWeight ? nutrition::kGrossWeight : nutrition::kNetWeight;
}

}  // namespace record
