#pragma once

#include "nutrition/Catalogue.h"
#include "nutrition/ReferenceData.h"
#include "nutrition/ReferenceSet.h"
#include "settings/IniDocument.h"
#include "settings/Options.h"
#include "settings/Profile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace nutrition {

inline const QString kVeryLightLabour = QStringLiteral("极轻体力");
inline const QString kLightLabour = QStringLiteral("轻体力");
inline const QString kModerateLabour = QStringLiteral("中体力");
inline const QString kHeavyLabour = QStringLiteral("重体力");
inline const QString kEarlyStage = QStringLiteral("早期");
inline const QString kMiddleStage = QStringLiteral("中期");
inline const QString kLateStage = QStringLiteral("晚期");

// The person of the height-weight method, as its sub-page shows them.
struct HeightWeightPerson {
    int diners = 1;
    int age = 18;
    bool male = true;
    int height = 100;    // cm
    double weight = 60;  // kg, one decimal
    QString labour = kLightLabour;
    // Shown, not entered: refilled from the computation after every change.
    QString standardWeight;
    QString bmi;
    QString assessment;
};

// The person of the table method, as its sub-page shows them.
struct TablePerson {
    int diners = 1;
    QString band = QStringLiteral("18～");
    QString labour = kLightLabour;  // 轻体力, 中体力 or 重体力
    // The check group "孕妇、乳母" and what it holds.
    bool pregnancyGroup = false;
    bool pregnant = false;
    bool lactating = false;
    QString stage = kEarlyStage;
    bool male = true;
    double infantWeight = 1;  // kg, bands "0～" and "0.5～" (shown instead of the sex)
};

// The program options of the page "系统设置" (Options.ini only).
struct ProgramOptions {
    QString imeName;
    int imeIndex = 0;
    bool rememberWindow = false;                            // Option/Window
    bool openForNewWorkspace = true;                        // Option/WindowsOnOff
    settings::SaveMode saveMode = settings::SaveMode::Day;  // Option/SaveDefault
    bool checkMeals = true;                                 // Option/SWCBCheck
    bool autoUpdate = false;                                // Option/UpData

    friend bool operator==(const ProgramOptions&, const ProgramOptions&) = default;
};

// What the reference computation needs beside the settings.
struct ReferenceInputs {
    const ReferenceTable* table = nullptr;
    const QList<StandardWeight>* standardWeights = nullptr;
};

// Everything the calculation settings dialog edits: the reference source, units, weight
// attribute and meal shares, the person of the two profile methods, the reference set as its
// 37 boxes show it, and the program options. The rules that tie the choices together (age band
// and labour level, the pregnancy group, which boxes count as hand-set) live here, so the
// dialog only shows the state and forwards the user's choices.
class SettingsDialogModel {
  public:
    // ---- page "计算设置" ----
    ReferenceSource source = ReferenceSource::Table;
    EnergyUnit energyUnit = EnergyUnit::Kcal;
    int weightUnit = 0;  // 0 g, 1 kg, 2 两, 3 斤
    QString weightAttribute = kNetWeight;
    settings::MealRatios mealRatios = settings::MealRatios::defaults();

    // ---- page "人员状况" ----
    HeightWeightPerson heightWeight;
    TablePerson table;

    // ---- page "参考摄入量" ----
    bool autoReference = true;
    std::array<QString, kReferencePositions> boxes;
    // Labels beside the energy, fat and carbohydrate boxes ("kcal/(kg·d)", "20～30(%E)", ...).
    QString energyLabel;
    QString fatLabel;
    QString carbohydrateLabel;
    // Ages 1 to 11 of the height-weight method take the energy of the standard weight table,
    // and the note under the boxes is not shown.
    bool noteHidden = false;

    // ---- page "系统设置" ----
    ProgramOptions program;

    const QString& box(int r) const { return boxes.at(static_cast<size_t>(r - 1)); }
    void setBox(int r, const QString& text) { boxes.at(static_cast<size_t>(r - 1)) = text; }

    // ---- reading ----
    // Units, weight attribute, meal shares, reference source and 自动计算 from the profile of a
    // settings file (a workspace's, or Options.ini).
    void readWorkspaceKeys(const settings::Profile& file);
    void readProgramOptions(const settings::Options& options);
    // The stored person ("Names" row) into both profile sub-pages.
    void loadProfile(const StoredProfile& stored);
    // The person a workspace settings file was set up for (diners, sex, age, labour level,
    // pregnancy, height and weight) into both profile sub-pages, over what loadProfile() gave.
    // False, changing nothing, when the file holds no person (it names no sex).
    bool loadWorkspacePerson(const settings::Profile& file);
    // The reference set of the "Names" row into the boxes (0 shows " －"); the stored energy is
    // in kcal and shown in the energy unit of these settings.
    void loadReferenceValues(const StoredProfile& stored);

    // ---- the rules of the profile sub-pages ----
    // Table method: choosing an age band. "0～" ... "5～" know only 中体力; "65～" and "80～"
    // have no 重体力; the pregnancy group stays only with "14～" and "18～".
    void chooseBand(const QString& band);
    void chooseTableLabour(const QString& labour);
    // Ticking the group selects "18～" and a woman; unticking it clears 孕妇 and 乳母.
    void choosePregnancyGroup(bool on);
    // 孕妇 and 乳母 exclude each other.
    void choosePregnant(bool on);
    void chooseLactating(bool on);
    // Whether a labour level can be chosen on the table sub-page with the current band.
    bool tableLabourAllowed(const QString& labour) const;
    // The bands "0～" and "0.5～" show the infant weight instead of the sex.
    bool infantBand() const;
    // The height-weight method shows no BMI and assessment for ages 12 to 17.
    bool bmiShown() const;

    // ---- the reference set ----
    // The profile of the current source as the computation reads it.
    ReferencePerson profile() const;
    int diners() const;
    // What the automatic computation gives for the current choices.
    ReferenceBoxes automaticBoxes(const ReferenceInputs& inputs) const;
    // The boxes (and their labels) from the automatic computation.
    void recomputeBoxes(const ReferenceInputs& inputs);
    // Standard weight, BMI and assessment of the height-weight sub-page from the computation.
    void refreshBodyFigures(const ReferenceInputs& inputs);
    // True when a box differs as text from the automatic computation: positions 1 to 30, or for
    // the label source the label values (1 to 29 without 24).
    bool boxesDifferFromAutomatic(const ReferenceInputs& inputs) const;
    // The first box whose text is not a number (empty and " －" are fine); 0 when all are.
    int invalidBox() const;
    // "“蛋白质”不是数字，不能保存。" for that box; empty when all are numbers.
    QString invalidBoxMessage() const;

    // ---- writing ----
    // The "Names" row update of these settings (the energy box in this energy unit).
    ProfileUpdate profileUpdate() const;
    // Whose reference the current choices give: "女 65～ 轻体力", "男 30岁 中体力",
    // "营养素参考值(NRV)".
    QString personText() const;
    // The settings keys of a workspace settings file (and of Options.ini): workspace number,
    // units, attribute, meal shares, source, 自动计算 and, for the height-weight and table
    // methods, the person. `works` is 10 for a day.
    void writeWorkspaceKeys(settings::IniDocument& file, int workspace, int works = 10) const;
    void writeProgramOptions(settings::Options& options) const;
};

// The band the dialog shows for a stored age, by the one rule of bandOfAge(); nullopt for text
// that is no age.
std::optional<QString> bandOfStoredAge(const QString& storedAge);

// " 自动升级: 打开" / " 自动升级: 关闭".
QString autoUpdateStatusText(bool on);

}  // namespace nutrition
