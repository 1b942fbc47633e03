/*
 * Builds the main-window texts for a workspace and writes a new workspace's settings file, working
 * on a whole Profile instead of single keys. initialiseWorkspace reads the Options defaults as one
 * Profile, adjusts it for workspace n, chooses the set of keys to copy, and writes them with one
 * Profile::write inside a single edit. loadWorkspaceTexts reads the file once through
 * readExisting, and an empty result stands for a workspace without settings. The status captions
 * and their helpers are local to this file.
 */
#include "settings/WorkspaceTexts.h"

namespace settings {

namespace {

const QString kWeightAttributeCaption = QStringLiteral(" 重量属性:");
const QString kDinersCaption = QStringLiteral(" 就餐人数:");
const QString kSummaryPeopleCaption = QStringLiteral(" 汇总人数:");
const QString kSaveModeCaption = QStringLiteral(" 保存模式:");
const QString kFilePathCaption = QStringLiteral(" 文件路径:");

// " 就餐人数: 3"; a count of 0 or less shows the bare caption.
QString peopleText(const QString& caption, int count) {
    // A count of 0 or less gives the bare caption, and a count of 3 gives the caption followed by
    // " 3".
    return count > 0 ? caption + QLatin1Char(' ') + QString::number(count) : caption;
}

void setUnitTexts(WorkspaceTexts& texts, const QString& weightUnit, const QString& energyUnit) {
    texts.amountColumnTitle = QStringLiteral("用量(") + weightUnit + QLatin1Char(')');
    texts.energyColumnTitle = QStringLiteral("能量(") + energyUnit + QLatin1Char(')');
    texts.energyCaption = QStringLiteral("能 量 (") + energyUnit + QLatin1Char(')');
    texts.energyCaptionTight = QStringLiteral("能 量(") + energyUnit + QLatin1Char(')');
}

}  // namespace

QString weightAttributeStatus(const QString& attribute) {
    return attribute.isEmpty() ? kWeightAttributeCaption
                               : kWeightAttributeCaption + QLatin1Char(' ') + attribute;
}

QString dinersStatus(int diners) {
    return peopleText(kDinersCaption, diners);
}

QString summaryPeopleStatus(int people) {
    return peopleText(kSummaryPeopleCaption, people);
}

QString bareSaveModeStatus() {
    return kSaveModeCaption;
}

QString bareFilePathStatus() {
    return kFilePathCaption;
}

WorkspaceTexts initialiseWorkspace(const Options& options, WorkspaceSettingsFile& workspace, int n,
                                   const std::optional<MealRatios>& shownRatios) {
    using Key = Profile::Key;
    Profile profile = options.defaults().read();
    profile.setWorkspace(n, 10);
    profile.settlePregnancy();
    if (shownRatios)
        profile.mealRatios = *shownRatios;
    // Profile::Keys is a flag set built with |; write stores only the keys named in it.
    Profile::Keys copied = Key::Page | Key::Alter | Key::Works | Key::Diners | Key::AgeGroup |
                           Key::Sex | Key::LabourLevel | Key::PregnantBox | Key::WeightUnit |
                           Key::EnergyUnit | Key::WeightAttribute | Key::MealRatios |
                           Key::ReferenceMethod;
    // The stage and lactating keys are added only for a pregnant or lactating profile; otherwise
    // they stay missing from the new file.
    if (profile.pregnantOrLactating())
        copied |= Key::PregnancyStage | Key::Lactating;

    WorkspaceTexts texts;
    // One write, so a workspace never has a settings file with only part of its keys. A key the
    // file cannot hold stays missing and reads as its default.
    texts.written = workspace.ini().edit([&](IniDocument& d) {
        profile.write(d, copied);
        return true;
    });

    // The texts come from the in-memory profile, so they are the same whether or not the edit
    // succeeded.
    texts.peoplePanel = dinersStatus(profile.diners);
    setUnitTexts(texts, profile.weightUnitName, profile.energyUnitName);
    texts.weightAttributePanel = weightAttributeStatus(profile.weightAttribute);
    texts.mealRatioTexts = profile.mealRatios.shown();
    return texts;
}

WorkspaceTexts loadWorkspaceTexts(const Options& options, WorkspaceSettingsFile& workspace,
                                  bool summaryTab) {
    WorkspaceTexts texts;
    // The file is read once, so every text below comes from the same snapshot of it.
    const std::optional<Profile> profile = workspace.readExisting();
    // An empty result leaves the unit, column and ratio texts empty, so the window keeps its own.
    if (!profile) {
        texts.weightAttributePanel = weightAttributeStatus();
        texts.peoplePanel = dinersStatus();
        texts.saveModePanel = bareSaveModeStatus();
        texts.filePathPanel = bareFilePathStatus();
        return texts;
    }
    texts.peoplePanel =
        summaryTab ? summaryPeopleStatus(profile->summaryPeople) : dinersStatus(profile->diners);
    texts.mealRatioTexts = profile->mealRatios.shown();
    setUnitTexts(texts, profile->weightUnitName, profile->energyUnitName);
    texts.weightAttributePanel = weightAttributeStatus(profile->weightAttribute);
    // A reference method of 0 is taken as unset and is filled from Options on load.
    if (profile->referenceMethod == 0) {
        workspace.setReferenceMethod(options.referenceMethod());
    }
    return texts;
}

}  // namespace settings
