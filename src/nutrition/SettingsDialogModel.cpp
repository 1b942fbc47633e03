/*
 * Holds the settings dialog's state (two person sub-pages, program options, units, reference
 * source and the reference box texts) and moves it between settings keys, a stored profile row and
 * the reference computation. The read and load methods fill the model and then correct the table
 * sub-page; the choose methods keep that sub-page consistent, limiting labour by band and
 * confining the pregnancy group to female persons in the 14～ or 18～ band. profile() turns the
 * sub-page selected by the source into a ReferencePerson for computeReferenceSet, and the write
 * methods store back only the keys belonging to the current source.
 */
#include "nutrition/SettingsDialogModel.h"

#include "base/Numbers.h"
#include "nutrition/AgeBands.h"
#include "nutrition/Messages.h"
#include "settings/Keys.h"

#include <algorithm>
#include <cmath>

namespace nutrition {

namespace {

namespace keys = settings::keys;

const QString kNoStage = QStringLiteral("无");
const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");
const QString kAdultBand = QStringLiteral("18～");
const QString kYouthBand = QStringLiteral("14～");

// Bands "0～" to "5～": the table has only the moderate energy column there.
bool childBand(const QString& band) {
    const std::optional<double> a = bandAge(band);
    // Band text that bandAge cannot read counts as no child band.
    return a && *a < 6;
}

bool oldBand(const QString& band) {
    return band == QStringLiteral("65～") || band == QStringLiteral("80～");
}

bool knownLabour(const QString& labour) {
    return labour == kVeryLightLabour || labour == kLightLabour || labour == kModerateLabour ||
           labour == kHeavyLabour;
}

QString boxTextOf(double value) {
    // Zero shows as kNoValue, which boxValue stores back as 0, so a zero survives a round trip
    // through the boxes.
    return value == 0 ? kNoValue : base::numberText(value);
}

// Positions compared with the automatic result, and for the label source which of them carry
// the label's own values.
bool compared(ReferenceSource source, int r) {
    // Label source: positions 1 to 29 except 24; every other source: 1 to 30. Later positions are
    // never compared, so editing them never counts as a difference.
    if (source == ReferenceSource::Label)
        return r <= 29 && r != 24;
    return r <= 30;
}

}  // namespace

// ---- reading ------------------------------------------------------------------------------------

void SettingsDialogModel::readWorkspaceKeys(const settings::Profile& file) {
    // Weight units are indices 0 to 3; any other stored value reads as 0.
    weightUnit = file.weightUnit >= 0 && file.weightUnit <= 3 ? file.weightUnit : 0;
    energyUnit = energyUnitFromIndex(file.energyUnit).value_or(EnergyUnit::Kcal);
    // Any attribute other than gross weight reads as net weight.
    weightAttribute = file.weightAttribute == kGrossWeight ? kGrossWeight : kNetWeight;
    mealRatios = file.mealRatios;
    const int method = file.referenceMethod;
    // A method outside 1 to 4 reads as the table method.
    source =
        method >= 1 && method <= 4 ? static_cast<ReferenceSource>(method) : ReferenceSource::Table;
    autoReference = file.autoReference;
}

void SettingsDialogModel::readProgramOptions(const settings::Options& options) {
    program.imeName = options.imeName();
    program.imeIndex = options.imeIndex();
    program.rememberWindow = options.restoresWindow();
    program.openForNewWorkspace = options.asksSettingsForNewWorkspace();
    program.saveMode = options.storedSaveMode();
    program.checkMeals = options.checksMeals();
    program.autoUpdate = options.autoUpdate();
}

void SettingsDialogModel::loadProfile(const StoredProfile& stored) {
    // Zero or negative diners load as 1.
    const int diners = stored.diners > 0 ? stored.diners : 1;
    heightWeight.diners = diners;
    table.diners = diners;
    const bool male = stored.sex == kMale;
    heightWeight.male = male;
    table.male = male;

    bool ok = false;
    // The age is floored, so "7.5" loads as 7; a negative or non-numeric age leaves the previous
    // age in place.
    const double age = base::parseNumber(stored.age.trimmed(), &ok);
    if (ok && age >= 0)
        heightWeight.age = static_cast<int>(std::floor(age));
    // The band is taken from the same text and likewise stays as it was when the text is not a
    // usable age.
    if (const std::optional<QString> band = bandOfStoredAge(stored.age))
        table.band = *band;

    if (knownLabour(stored.labour)) {
        heightWeight.labour = stored.labour;
        // The table has no very light column, so that level becomes light there while the
        // height-weight page keeps it.
        table.labour = stored.labour == kVeryLightLabour ? kLightLabour : stored.labour;
    }
    if (stored.height && *stored.height > 0)
        heightWeight.height = static_cast<int>(std::lround(*stored.height));
    if (stored.weight && *stored.weight > 0)
        heightWeight.weight = base::roundHalfEven(*stored.weight, 1);
    heightWeight.standardWeight =
        stored.standardWeight ? base::numberText(*stored.standardWeight) : QString();
    heightWeight.bmi = stored.bmi;
    heightWeight.assessment = stored.assessment;

    table.pregnancyGroup = stored.pregnant || stored.lactating;
    table.lactating = stored.lactating;
    // When both flags are stored, lactating wins: pregnant and lactating true load as lactating
    // only.
    table.pregnant = stored.pregnant && !stored.lactating;
    if (stored.stage == kEarlyStage || stored.stage == kMiddleStage || stored.stage == kLateStage)
        table.stage = stored.stage;
    // What the stored row says is made consistent with the sub-page's rules.
    if (table.pregnancyGroup) {
        // A pregnancy group keeps the 14～ band, moves any other band to 18～ and makes the person
        // female.
        if (table.band != kYouthBand)
            table.band = kAdultBand;
        table.male = false;
    }
    // Run last so the labour fits the band as finally settled.
    chooseTableLabour(table.labour);
}

bool SettingsDialogModel::loadWorkspacePerson(const settings::Profile& file) {
    // Returns false without touching the model, so the caller can fall back to another source of
    // the person.
    if (file.sex != kMale && file.sex != kFemale)
        return false;
    // Diners below 1 load as 1.
    const int diners = std::max(file.diners, 1);
    heightWeight.diners = diners;
    table.diners = diners;
    const bool male = file.sex == kMale;
    heightWeight.male = male;
    table.male = male;

    const double age = file.ageGroup;
    // Ages at or above the key's fallback value are ignored and leave age and band unchanged.
    if (age >= 0 && age < keys::kAgeGroup.fallback) {
        heightWeight.age = static_cast<int>(std::floor(age));
        table.band = bandOfAge(age);
    }
    if (knownLabour(file.labourLevel)) {
        heightWeight.labour = file.labourLevel;
        table.labour = file.labourLevel == kVeryLightLabour ? kLightLabour : file.labourLevel;
    }
    if (file.height > 0)
        heightWeight.height = static_cast<int>(std::lround(file.height));
    if (file.bodyWeight > 0) {
        heightWeight.weight = base::roundHalfEven(file.bodyWeight, 1);
        // The body weight also becomes the infant weight that the 0～ and 0.5～ bands use.
        table.infantWeight = base::roundHalfEven(file.bodyWeight, 1);
    }
    heightWeight.assessment = file.bodyWeightEvaluation;

    table.pregnancyGroup = file.pregnantOrLactating();
    table.lactating = table.pregnancyGroup && file.lactatingMother();
    const QString& stage = file.pregnancyStage;
    const bool staged = stage == kEarlyStage || stage == kMiddleStage || stage == kLateStage;
    // Pregnant needs the group, no lactation and a known stage; the stage itself is kept even when
    // pregnant ends up false.
    table.pregnant = table.pregnancyGroup && !table.lactating && staged;
    if (staged)
        table.stage = stage;
    if (table.pregnancyGroup) {
        if (table.band != kYouthBand)
            table.band = kAdultBand;
        table.male = false;
    }
    chooseTableLabour(table.labour);
    return true;
}

void SettingsDialogModel::loadReferenceValues(const StoredProfile& stored) {
    // Every position is shown from its stored value, 0 as " －".
    for (int r = 1; r <= kReferencePositions; ++r) setBox(r, boxTextOf(stored.value(r)));
    // The row keeps energy in kcal.
    if (stored.value(1) != 0)
        setBox(1, base::numberText(energyFromKcal(stored.value(1), energyUnit)));
}

// ---- the rules of the profile sub-pages
// ----------------------------------------------------------

bool SettingsDialogModel::tableLabourAllowed(const QString& labour) const {
    // Child bands allow moderate only; 65～ and 80～ allow light and moderate; all others light,
    // moderate and heavy. Very light is never allowed here.
    if (childBand(table.band))
        return labour == kModerateLabour;
    if (oldBand(table.band))
        return labour == kLightLabour || labour == kModerateLabour;
    return labour == kLightLabour || labour == kModerateLabour || labour == kHeavyLabour;
}

void SettingsDialogModel::chooseTableLabour(const QString& labour) {
    // Order matters: child bands force moderate, old bands turn heavy into moderate, and anything
    // still not allowed (very light or unknown text) becomes light. Band 65～ with heavy gives
    // moderate; band 30～ with very light gives light.
    table.labour = labour;
    if (childBand(table.band))
        table.labour = kModerateLabour;
    else if (oldBand(table.band) && table.labour == kHeavyLabour)
        table.labour = kModerateLabour;
    else if (!tableLabourAllowed(table.labour))
        table.labour = kLightLabour;
}

void SettingsDialogModel::chooseBand(const QString& band) {
    // Unknown band text is ignored.
    if (!bandAge(band))
        return;
    table.band = band;
    // Leaving the 14～ and 18～ bands drops the pregnancy group, which also clears pregnant and
    // lactating.
    if (table.pregnancyGroup && band != kYouthBand && band != kAdultBand)
        choosePregnancyGroup(false);
    chooseTableLabour(table.labour);
}

void SettingsDialogModel::choosePregnancyGroup(bool on) {
    table.pregnancyGroup = on;
    if (on) {
        // Turning the group on moves every band other than 18～, 14～ included, to 18～, and makes
        // the person female.
        if (table.band != kAdultBand)
            table.band = kAdultBand;
        table.male = false;
        chooseTableLabour(table.labour);
    } else {
        // Turning it off clears both states; the stage is kept.
        table.pregnant = false;
        table.lactating = false;
    }
}

void SettingsDialogModel::choosePregnant(bool on) {
    // Ignored outside the group; pregnant and lactating exclude each other.
    if (!table.pregnancyGroup)
        return;
    table.pregnant = on;
    if (on)
        table.lactating = false;
}

void SettingsDialogModel::chooseLactating(bool on) {
    if (!table.pregnancyGroup)
        return;
    table.lactating = on;
    if (on)
        table.pregnant = false;
}

bool SettingsDialogModel::infantBand() const {
    const std::optional<double> a = bandAge(table.band);
    return a && *a < 1;
}

bool SettingsDialogModel::bmiShown() const {
    // BMI and assessment are shown below 12 and above 17, hidden for ages 12 to 17.
    return heightWeight.age < 12 || heightWeight.age > 17;
}

// ---- the reference set
// ---------------------------------------------------------------------------

ReferencePerson SettingsDialogModel::profile() const {
    ReferencePerson p;
    // The height-weight method fills only sex, labour, age, height and weight; every other field
    // keeps its default.
    if (source == ReferenceSource::HeightWeight) {
        p.male = heightWeight.male;
        p.labour = heightWeight.labour;
        p.age = heightWeight.age;
        p.height = heightWeight.height;
        p.weight = heightWeight.weight;
        return p;
    }
    // Members of the pregnancy group are always female.
    p.male = table.male && !table.pregnancyGroup;
    p.labour = table.labour;
    // An unreadable band counts as 18.
    p.bandAge = bandAge(table.band).value_or(18);
    if (table.pregnancyGroup) {
        // Lactating is checked before pregnant; a group with neither flag leaves the pregnancy at
        // its default.
        if (table.lactating)
            p.pregnancy = {Pregnancy::State::Lactating, QString()};
        else if (table.pregnant)
            p.pregnancy = {Pregnancy::State::Pregnant, table.stage};
    }
    if (infantBand())
        p.infantWeight = table.infantWeight;
    return p;
}

int SettingsDialogModel::diners() const {
    return source == ReferenceSource::HeightWeight ? heightWeight.diners : table.diners;
}

ReferenceBoxes SettingsDialogModel::automaticBoxes(const ReferenceInputs& inputs) const {
    // Missing inputs become an empty table and an empty list; being static, they outlive the call
    // that references them.
    static const ReferenceTable kNoTable;
    static const QList<StandardWeight> kNoWeights;
    return computeReferenceSet(source, profile(), energyUnit,
                               inputs.table ? *inputs.table : kNoTable,
                               inputs.standardWeights ? *inputs.standardWeights : kNoWeights);
}

void SettingsDialogModel::recomputeBoxes(const ReferenceInputs& inputs) {
    const ReferenceBoxes b = automaticBoxes(inputs);
    boxes = b.texts;
    energyLabel = b.energyLabel;
    fatLabel = b.fatLabel;
    carbohydrateLabel = b.carbohydrateLabel;
    // The note flag holds only under the height-weight source.
    noteHidden = source == ReferenceSource::HeightWeight && b.noteHidden;
    if (source == ReferenceSource::HeightWeight)
        refreshBodyFigures(inputs);
}

void SettingsDialogModel::refreshBodyFigures(const ReferenceInputs& inputs) {
    // Works on a copy forced to height-weight, so the body figures always come from the
    // height-weight page while this model's own source and boxes stay untouched.
    SettingsDialogModel hw = *this;
    hw.source = ReferenceSource::HeightWeight;
    const ReferenceBoxes b = hw.automaticBoxes(inputs);
    heightWeight.standardWeight = base::numberText(b.standardWeight);
    // Ages 12 to 17 get an empty BMI and assessment.
    heightWeight.bmi = bmiShown() ? b.bmi : QString();
    heightWeight.assessment = bmiShown() ? b.assessment : QString();
    noteHidden = source == ReferenceSource::HeightWeight && b.noteHidden;
}

bool SettingsDialogModel::boxesDifferFromAutomatic(const ReferenceInputs& inputs) const {
    const ReferenceBoxes automatic = automaticBoxes(inputs);
    for (int r = 1; r <= kReferencePositions; ++r) {
        if (compared(source, r) && box(r) != automatic.text(r))
            return true;
    }
    return false;
}

int SettingsDialogModel::invalidBox() const {
    for (int r = 1; r <= kReferencePositions; ++r) {
        bool isNumber = true;
        (void)boxValue(box(r), &isNumber);
        if (!isNumber)
            return r;
    }
    return 0;
}

QString SettingsDialogModel::invalidBoxMessage() const {
    const int r = invalidBox();
    if (r == 0)
        return QString();
    // The message names the field of the failing position.
    return messages::boxNotNumber(QString::fromUtf8(referencePosition(r).field));
}

// ---- writing
// --------------------------------------------------------------------------------------

ProfileUpdate SettingsDialogModel::profileUpdate() const {
    ProfileUpdate u;
    u.source = source;
    // Diners come from the sub-page of the current source.
    u.diners = diners();
    u.profile = profile();
    // Age text, standard weight, BMI and assessment are sent only for the height-weight method.
    if (source == ReferenceSource::HeightWeight) {
        u.ageText = QString::number(heightWeight.age);
        u.standardWeightText = heightWeight.standardWeight;
        u.bmi = heightWeight.bmi;
        u.assessment = heightWeight.assessment;
    }
    u.boxes = boxes;
    u.energyUnit = energyUnit;
    return u;
}

QString SettingsDialogModel::personText() const {
    switch (source) {
        case ReferenceSource::Label:
            return QStringLiteral("营养素参考值(NRV)");
        case ReferenceSource::SpecialGroups:
            return QStringLiteral("特定人群");
        case ReferenceSource::HeightWeight: {
            const HeightWeightPerson& p = heightWeight;
            // For instance, a male aged 30 gives "男 30岁 " followed by his labour level.
            return (p.male ? kMale : kFemale) + QLatin1Char(' ') + QString::number(p.age) +
                   QStringLiteral("岁 ") + p.labour;
        }
        case ReferenceSource::Table:
            break;
    }
    const TablePerson& p = table;
    // Sex, band and labour, then " 乳母" for lactating or " 孕" plus the stage for pregnant; group
    // members always read as female.
    QString text = (p.male && !p.pregnancyGroup ? kMale : kFemale) + QLatin1Char(' ') + p.band +
                   QLatin1Char(' ') + p.labour;
    if (p.pregnancyGroup && p.lactating)
        text += QStringLiteral(" 乳母");
    else if (p.pregnancyGroup && p.pregnant)
        text += QStringLiteral(" 孕") + p.stage;
    return text;
}

void SettingsDialogModel::writeWorkspaceKeys(settings::IniDocument& d, int workspace,
                                             int works) const {
    using Key = settings::Profile::Key;
    settings::Profile p;
    // These keys go in for every source; only the keys in the final mask are passed to write, so
    // the label and special-groups sources write no person keys.
    settings::Profile::Keys keys = Key::Page | Key::Alter | Key::Works | Key::WeightUnit |
                                   Key::EnergyUnit | Key::WeightAttribute | Key::ReferenceMethod |
                                   Key::MealRatios | Key::AutoReference;
    p.setWorkspace(workspace, works);
    if (source == ReferenceSource::HeightWeight) {
        const HeightWeightPerson& hw = heightWeight;
        keys |= Key::Diners | Key::Sex | Key::AgeGroup | Key::LabourLevel |
                Key::BodyWeightEvaluation | Key::Height | Key::BodyWeight;
        p.diners = hw.diners;
        p.sex = hw.male ? kMale : kFemale;
        p.ageGroup = hw.age;
        p.ageLabel = QString::number(hw.age);
        p.labourLevel = hw.labour;
        p.bodyWeightEvaluation = hw.assessment;
        p.height = hw.height;
        p.bodyWeight = hw.weight;
    } else if (source == ReferenceSource::Table) {
        const TablePerson& t = table;
        keys |= Key::Diners | Key::Sex | Key::AgeGroup | Key::LabourLevel | Key::PregnantBox;
        p.diners = t.diners;
        // A pregnancy group is stored as female.
        p.sex = t.male && !t.pregnancyGroup ? kMale : kFemale;
        // An unreadable band is stored as age 18.
        p.ageGroup = bandAge(t.band).value_or(18);
        p.ageLabel = t.band;
        p.labourLevel = t.labour;
        p.pregnantBox = t.pregnancyGroup ? settings::kTrueText : settings::kFalseText;
        if (t.pregnancyGroup) {
            keys |= Key::PregnancyStage | Key::Lactating;
            // The stage is stored only while pregnant; otherwise "无".
            p.pregnancyStage = t.pregnant ? t.stage : kNoStage;
            p.lactating = t.lactating ? settings::kTrueText : settings::kFalseText;
        }
        if (infantBand()) {
            // Body weight is written only for the bands below one year.
            keys |= Key::BodyWeight;
            p.bodyWeight = t.infantWeight;
        }
    }
    p.setWeightUnit(weightUnit);
    p.setEnergyUnit(static_cast<int>(energyUnit));
    p.weightAttribute = weightAttribute;
    p.referenceMethod = static_cast<int>(source);
    p.mealRatios = mealRatios;
    p.autoReference = autoReference;
    p.write(d, keys);
}

void SettingsDialogModel::writeProgramOptions(settings::Options& options) const {
    const ProgramOptions& p = program;
    // All seven program keys are written inside one edit call.
    options.ini().edit([&](settings::IniDocument& d) {
        d.write(keys::kImeName, p.imeName);
        d.write(keys::kImeIndex, p.imeIndex);
        d.write(keys::kWindow, p.rememberWindow ? 1 : 0);
        d.write(keys::kWindowsOnOff, p.openForNewWorkspace ? 1 : 0);
        // Only the week save mode stores 1; every other mode stores 0.
        d.write(keys::kSaveDefault, p.saveMode == settings::SaveMode::Week ? 1 : 0);
        d.write(keys::kSwcbCheck, p.checkMeals ? 1 : 0);
        d.write(keys::kUpData, p.autoUpdate);
        return true;
    });
}

// ---- free functions
// -------------------------------------------------------------------------------

std::optional<QString> bandOfStoredAge(const QString& storedAge) {
    bool ok = false;
    const double age = base::parseNumber(storedAge.trimmed(), &ok);
    // Non-numbers and negative ages give nullopt, so callers keep their current band.
    if (!ok || age < 0)
        return std::nullopt;
    return bandOfAge(age);
}

QString autoUpdateStatusText(bool on) {
    return on ? QStringLiteral(" 自动升级: 打开") : QStringLiteral(" 自动升级: 关闭");
}

}  // namespace nutrition
