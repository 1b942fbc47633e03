/*
 * Builds the main-window texts for a workspace and writes a new workspace's settings file, working
 * key by key through WorkspaceSettings. initialiseWorkspace reads each default once from the
 * Options defaults, writes all of them in a single edit of the workspace file, and then derives
 * the status and column texts from those same values. loadWorkspaceTexts reads an existing file's
 * values into texts, and when the file's reference method is 0 it sets the method from Options.
 * The captions and the small text helpers in the anonymous namespace are the only place where
 * these texts are assembled.
 */
#include "settings/WorkspaceSetup.h"

#include "settings/Keys.h"

namespace settings {

namespace {

// These are the text forms of the pregnant-box and lactating flags; pregnantBox is compared with
// kTrue, and Lactating is written as either constant.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
const QString kPercent = QStringLiteral(" ％");

const QString kWeightAttributeCaption = QStringLiteral(" 重量属性:");
const QString kDinersCaption = QStringLiteral(" 就餐人数:");
const QString kSummaryPeopleCaption = QStringLiteral(" 汇总人数:");
const QString kSaveModeCaption = QStringLiteral(" 保存模式:");
const QString kFilePathCaption = QStringLiteral(" 文件路径:");

// " 就餐人数: 3"; a count of 0 or less shows the bare caption.
QString peopleText(const QString& caption, int count) {
    // A count of 0 or less gives the bare caption; a count of 3 appends a space and "3".
    return count > 0 ? caption + QLatin1Char(' ') + QString::number(count) : caption;
}

// Two unit names fill four texts; the two energy captions differ only by the space before the
// parenthesis.
void setUnitTexts(WorkspaceTexts& texts, const QString& weightUnit, const QString& energyUnit) {
    texts.amountColumnTitle = QStringLiteral("用量(") + weightUnit + QLatin1Char(')');
    texts.energyColumnTitle = QStringLiteral("能量(") + energyUnit + QLatin1Char(')');
    texts.energyCaption = QStringLiteral("能 量 (") + energyUnit + QLatin1Char(')');
    texts.energyCaptionTight = QStringLiteral("能 量(") + energyUnit + QLatin1Char(')');
}

// Each ratio text gets the suffix appended, so "30" becomes "30 ％".
MealRatios withPercent(const MealRatios& r) {
    return {r.breakfast + kPercent, r.lunch + kPercent, r.dinner + kPercent};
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

WorkspaceTexts initialiseWorkspace(const Options& options, WorkspaceSettings& workspace, int n,
                                   const std::optional<MealRatios>& shownRatios) {
    // Every default is read before the edit, so the written file and the returned texts come from
    // the same values.
    const ProfileSettings defaults = options.defaults();
    const int diners = defaults.diners();
    const double ageGroup = defaults.ageGroup();
    const QString ageLabel = defaults.ageLabel();
    const QString sex = defaults.sex();
    const QString labourLevel = defaults.labourLevel();
    const QString pregnantBox = defaults.pregnantBox();
    const bool lactating = defaults.lactating();
    const QString pregnancyStage = defaults.pregnancyStage();
    const int weightUnit = defaults.weightUnit();
    const QString weightUnitName = defaults.weightUnitName();
    const int energyUnit = defaults.energyUnit();
    const QString energyUnitName = defaults.energyUnitName();
    const QString weightAttribute = defaults.weightAttribute();
    // Ratios taken from the page replace the defaults both in the file and in the returned texts.
    const MealRatios ratios = shownRatios ? *shownRatios : defaults.mealRatios();
    const int referenceMethod = defaults.referenceMethod();

    WorkspaceTexts texts;
    // One write, so a workspace never has a settings file with only part of its keys. A key the
    // file cannot hold stays missing and reads as its default.
    texts.written = workspace.ini().edit([&](IniDocument& d) {
        // Page holds the workspace number as text. Works 10 makes the new workspace a day, because
        // isDay tests Works > 9.
        d.write(keys::kPage, QString::number(n));
        d.write(keys::kAlter, u"1");
        d.write(keys::kWorks, 10);
        d.write(keys::kDiners, diners);
        d.write(keys::kAgeGroup, ageGroup);
        d.write(keys::kAgeLabel, ageLabel);
        d.write(keys::kSex, sex);
        d.write(keys::kLabourLevel, labourLevel);
        d.write(keys::kPregnantBox, pregnantBox);
        // The pregnancy keys are written only when the box is "True": lactating writes Lactating
        // True and an empty stage, and otherwise the stored stage is written with Lactating False.
        // When the box is anything else, neither key is written.
        if (pregnantBox == kTrue) {
            if (!lactating) {
                d.write(keys::kPregnancyStage, pregnancyStage);
                d.write(keys::kLactating, kFalse);
            } else {
                d.write(keys::kLactating, kTrue);
                d.write(keys::kPregnancyStage, u"");
            }
        }
        d.write(keys::kWeightUnit, weightUnit);
        d.write(keys::kWeightUnitName, weightUnitName);
        d.write(keys::kEnergyUnit, energyUnit);
        d.write(keys::kEnergyUnitName, energyUnitName);
        d.write(keys::kWeightAttribute, weightAttribute);
        d.write(keys::kBreakfastRatio, ratios.breakfast);
        d.write(keys::kLunchRatio, ratios.lunch);
        d.write(keys::kDinnerRatio, ratios.dinner);
        d.write(keys::kReferenceMethod, referenceMethod);
        return true;
    });

    // The texts are built from the defaults rather than read back from the file, so they are
    // returned the same whether or not the edit succeeded.
    texts.peoplePanel = dinersStatus(diners);
    setUnitTexts(texts, weightUnitName, energyUnitName);
    texts.weightAttributePanel = weightAttributeStatus(weightAttribute);
    texts.mealRatioTexts = withPercent(ratios);
    return texts;
}

WorkspaceTexts loadWorkspaceTexts(const Options& options, WorkspaceSettings& workspace,
                                  bool summaryTab) {
    WorkspaceTexts texts;
    // Without a file, only the bare captions are set; the unit, column and ratio texts stay empty,
    // so the window keeps its current ones.
    if (!workspace.exists()) {
        texts.weightAttributePanel = weightAttributeStatus();
        texts.peoplePanel = dinersStatus();
        texts.saveModePanel = bareSaveModeStatus();
        texts.filePathPanel = bareFilePathStatus();
        return texts;
    }
    // The summary tab shows the summary head count, and any other tab shows the diners.
    texts.peoplePanel = summaryTab ? summaryPeopleStatus(workspace.summaryPeople())
                                   : dinersStatus(workspace.diners());
    texts.mealRatioTexts = withPercent(workspace.mealRatios());
    setUnitTexts(texts, workspace.weightUnitName(), workspace.energyUnitName());
    texts.weightAttributePanel = weightAttributeStatus(workspace.weightAttribute());
    // A reference method of 0 is taken as unset and is replaced with the Options value while the
    // texts are loaded.
    if (workspace.referenceMethod() == 0) {
        workspace.setReferenceMethod(options.referenceMethod());
    }
    return texts;
}

}  // namespace settings
