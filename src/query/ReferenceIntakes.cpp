/*
 * Keeps the choices of the reference intake page and turns them into table cells. IntakeChoice
 * holds sex, age band, labour level and the mothers' group. Each of its setters checks the
 * matching enabled test first, and setBand and setMothers also move dependent choices. record()
 * maps the band's age and the pregnancy state to a record of the reference table. intakeCells
 * reads that record and fills the common tab from the catalogue's reference positions and the
 * other tab from a fixed list. Every cell is a leading space plus its text, or the no-value mark.
 */
#include "query/ReferenceIntakes.h"

#include "base/Numbers.h"
#include "nutrition/AgeBands.h"
#include "nutrition/Catalogue.h"
#include "nutrition/ReferenceSet.h"
#include "query/Messages.h"

namespace query {

const QStringList& labourLevels() {
    static const QStringList kLevels = {kLight, kModerate, kHeavy};
    return kLevels;
}

const QStringList& pregnancyStages() {
    static const QStringList kStages = {kEarly, kMiddle, kLate};
    return kStages;
}

namespace {

const QString kMothersBand = QStringLiteral("18～");

// A band whose age nutrition::bandAge cannot give counts as age 18.
double ageOf(const QString& band) {
    return nutrition::bandAge(band).value_or(18);
}

bool youngBand(const QString& band) {
    return ageOf(band) < 6;
}

bool oldBand(const QString& band) {
    return ageOf(band) >= 65;
}

}  // namespace

// Male is refused while the mothers' group is ticked. Female always passes, and any other text is
// refused.
bool IntakeChoice::sexEnabled(const QString& sex) const {
    if (sex == kMale)
        return !mothers_;
    return sex == kFemale;
}

// Below age 6 only moderate passes; at 65 and over heavy is refused. Text outside the three levels
// is refused first.
bool IntakeChoice::labourEnabled(const QString& labour) const {
    if (!labourLevels().contains(labour))
        return false;
    if (youngBand(band_))
        return labour == kModerate;
    return !(oldBand(band_) && labour == kHeavy);
}

bool IntakeChoice::bandEnabled(const QString& band) const {
    if (!nutrition::ageBandTexts().contains(band))
        return false;
    if (mothers_)
        return band == QStringLiteral("14～") || band == kMothersBand;
    return true;
}

bool IntakeChoice::setSex(const QString& sex) {
    if (!sexEnabled(sex))
        return false;
    sex_ = sex;
    return true;
}

// After the band changes, a labour level the new band forbids moves to moderate, which
// labourEnabled accepts for every band. For example, heavy at 18～ followed by 65～ leaves moderate.
bool IntakeChoice::setBand(const QString& band) {
    if (!bandEnabled(band))
        return false;
    band_ = band;
    if (!labourEnabled(labour_))
        labour_ = kModerate;
    return true;
}

bool IntakeChoice::setLabour(const QString& labour) {
    if (!labourEnabled(labour))
        return false;
    labour_ = labour;
    return true;
}

// Ticking forces female and tries 18～ through setBand, which also corrects the labour level.
// Unticking leaves sex, band, lactating and stage unchanged.
void IntakeChoice::setMothers(bool ticked) {
    mothers_ = ticked;
    if (ticked) {
        sex_ = kFemale;
        setBand(kMothersBand);
    }
}

bool IntakeChoice::setLactating(bool lactating) {
    if (!mothers_)
        return false;
    lactating_ = lactating;
    return true;
}

bool IntakeChoice::setStage(const QString& stage) {
    if (!stageEnabled() || !pregnancyStages().contains(stage))
        return false;
    stage_ = stage;
    return true;
}

double IntakeChoice::bandAge() const {
    return ageOf(band_);
}

// Without the group, pregnancy stays default-constructed. A lactating mother passes no stage; only
// a pregnant one passes stage_.
int IntakeChoice::record() const {
    nutrition::Pregnancy pregnancy;
    if (mothers_) {
        pregnancy.state = lactating_ ? nutrition::Pregnancy::State::Lactating
                                     : nutrition::Pregnancy::State::Pregnant;
        pregnancy.stage = lactating_ ? QString() : stage_;
    }
    return nutrition::recordForRowAge(bandAge(), pregnancy);
}

const IntakeCell* IntakeCells::find(const QString& name) const {
    for (const QList<IntakeCell>* tab : {&common, &other}) {
        for (const IntakeCell& cell : *tab) {
            if (cell.name == name)
                return &cell;
        }
    }
    return nullptr;
}

namespace {

QString numberCell(double value) {
    return QLatin1Char(' ') + base::numberText(value);
}

// A number cell of the table; " －" where the table has no value (or 0 where `zeroIsNone`).
QString tableCell(const nutrition::ReferenceRecord& rec, const QString& field,
                  bool zeroIsNone = false) {
    // A missing, null or blank field gives the no-value mark before the number is read. With
    // zeroIsNone, a 0 gives it too.
    const QVariant v = rec.value(field);
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
        return messages::kNoValue;
    const double number = rec.number(field);
    if (zeroIsNone && number == 0)
        return messages::kNoValue;
    return numberCell(number);
}

// A text cell of the table (fat shares, "<10", "250～2000").
QString textCell(const nutrition::ReferenceRecord& rec, const QString& field) {
    const QString text = rec.text(field).trimmed();
    // A text of "0" counts as no value, like an empty one.
    if (text.isEmpty() || text == QStringLiteral("0"))
        return messages::kNoValue;
    return QLatin1Char(' ') + text;
}

// The unit and, where the table has one, the upper level.
QString rangeText(const nutrition::ReferenceRecord& rec, const QString& unit,
                  const QString& ulField) {
    // Returns only the unit unless the UL field holds a non-zero number. For example, unit "mg"
    // with UL 2000 gives "mg，UL " followed by numberText(2000).
    const QVariant ul = rec.value(ulField);
    if (!ul.isValid() || ul.isNull() || ul.toString().trimmed().isEmpty() ||
        rec.number(ulField) == 0)
        return unit;
    return unit + QStringLiteral("，UL ") + base::numberText(rec.number(ulField));
}

// "维生素A(μgRAE)" -> "μgRAE".
QString unitOfCaption(const char* caption) {
    const QString text = QString::fromUtf8(caption);
    const qsizetype open = text.indexOf(QLatin1Char('('));
    // Returns an empty unit when there is no '('. Otherwise the last character is dropped, so a
    // caption is taken to end with ')'.
    return open < 0 ? QString() : text.mid(open + 1, text.size() - open - 2);
}

// Positions whose value is taken from the column of the person's sex.
bool bySex(int r) {
    return r == 2 || r == 7 || r == 11 || r == 12 || r == 18 || r == 25 || r == 27 || r == 35;
}

// name is the text shown in the row; field is the table column read, with "(UL)" appended for the
// upper level. text chooses textCell and no UL range; otherwise tableCell treats 0 as no value.
struct OtherRow {
    const char* name;
    const char* field;
    const char* unit;
    const char* kind;
    bool text;
};
// Row order here is the row order of the other tab.
constexpr OtherRow kOtherRows[] = {
    {"植物甾醇", "植物甾醇", "g", "SPL", false},
    {"植物甾醇酯", "植物甾醇脂", "g", "SPL", false},
    {"番茄红素", "番茄红素", "mg", "SPL", false},
    {"叶黄素", "叶黄素", "mg", "SPL", false},
    {"原花青素", "原花青素", "mg", "UL", false},
    {"大豆异黄酮", "大豆异黄酮", "mg", "SPL", false},
    {"花色苷", "花色苷", "mg", "SPL", false},
    {"氨基葡萄糖", "氨基葡萄糖", "mg", "SPL", false},
    {"硫酸氨基葡萄糖", "硫酸氨基葡萄糖", "mg", "SPL", false},
    {"姜黄素", "姜黄素", "mg", "UL", false},
    {"饱和脂肪酸", "饱和脂肪酸", "%E", "U-AMDR", true},
    {"亚油酸", "亚油酸", "%E", "AI", false},
    {"α-亚麻酸", "α-亚麻酸", "%E", "AI", false},
    {"EPA+DHA", "EPA+DHA", "mg", "AMDR", true},
    {"n-6多不饱和脂肪酸", "n-6多不饱和脂肪酸", "%E", "AMDR", true},
    {"n-3多不饱和脂肪酸", "n-3多不饱和脂肪酸", "%E", "AMDR", true},
};

}  // namespace

IntakeCells intakeCells(const IntakeChoice& choice, const nutrition::ReferenceTable& table) {
    IntakeCells cells;
    cells.record = choice.record();
    const nutrition::ReferenceRecord& rec = table.record(cells.record);
    // a, the band's age, decides the infant and elderly cases below.
    const double a = choice.bandAge();
    const QString sex = choice.sex() == kMale ? QStringLiteral("男") : QStringLiteral("女");
    const QString sexSuffix = QLatin1Char('(') + sex + QLatin1Char(')');

    // Energy: the labour column of the sex; the moderate column below 6 (infants: per kg).
    QString energyField;
    // Below 6 the field is the moderate column, for example "能量(男中)". Otherwise it is the sex plus
    // the labour's first character, so male heavy gives "能量(男重)". Age 65 and over with heavy
    // leaves the field empty, so kcal is 0 and the energy cell shows no value.
    if (a < 6)
        energyField = QStringLiteral("能量(") + sex + QStringLiteral("中)");
    else if (!(a >= 65 && choice.labour() == kHeavy))
        energyField = QStringLiteral("能量(") + sex + choice.labour().left(1) + QLatin1Char(')');
    const double kcal = energyField.isEmpty() ? 0 : rec.number(energyField);

    for (const nutrition::ReferencePosition& pos : nutrition::referencePositions()) {
        if (pos.r == 37)
            continue;  // soy isoflavones are one of the other nutrients
        const QString field = QString::fromUtf8(pos.field);
        IntakeCell cell{field, QString(), unitOfCaption(pos.caption), QString::fromUtf8(pos.kind)};
        // For these positions the column name carries "(男)" or "(女)" after the field.
        const QString column = bySex(pos.r) ? field + sexSuffix : field;
        switch (pos.r) {
            case 1:
                cell.value = kcal > 0 ? numberCell(kcal) : messages::kNoValue;
                // Under age 1 the unit is per kilogram of body weight.
                cell.range = a < 1 ? QStringLiteral("kcal/(kg·d)") : QStringLiteral("kcal/d");
                break;
            case 3:
                cell.value = textCell(rec, QStringLiteral("总脂肪"));
                cell.range = QStringLiteral("20～30(%E)");
                break;
            case 4: {
                // Infants' energy is per kg body weight: no daily amount follows from it.
                const double carbohydrate = base::roundHalfEven(kcal * 0.58 / 4, 1);
                cell.value =
                    a >= 1 && carbohydrate > 0 ? numberCell(carbohydrate) : messages::kNoValue;
                cell.range = QStringLiteral("50～65(%E)");
                break;
            }
            case 5:
                // Below age 1 this row shows no value whatever the table holds. Row 36 below needs
                // an age above 1.
                cell.value = a >= 1 ? tableCell(rec, column) : messages::kNoValue;
                break;
            case 6:
                // The cholesterol row shows the fixed " <300" cell, with no table lookup.
                cell.value = messages::kCholesterolCell;
                break;
            case 34:
                cell.value = a >= 1 ? tableCell(rec, column) : messages::kNoValue;
                cell.range = rangeText(rec, cell.range, field + QStringLiteral("(UL)"));
                break;
            case 36:
                cell.value = a > 1 ? tableCell(rec, column) : messages::kNoValue;
                break;
            default:
                cell.value = tableCell(rec, column);
                cell.range = rangeText(rec, cell.range, field + QStringLiteral("(UL)"));
                break;
        }
        cells.common.append(cell);
    }

    for (const OtherRow& row : kOtherRows) {
        const QString field = QString::fromUtf8(row.field);
        IntakeCell cell{QString::fromUtf8(row.name), QString(), QString::fromUtf8(row.unit),
                        QString::fromUtf8(row.kind)};
        // Text rows keep an empty range; number rows get the unit plus any upper level.
        cell.value = row.text ? textCell(rec, field) : tableCell(rec, field, true);
        if (!row.text)
            cell.range = rangeText(rec, cell.range, field + QStringLiteral("(UL)"));
        cells.other.append(cell);
    }
    return cells;
}

}  // namespace query
