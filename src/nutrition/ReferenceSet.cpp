/*
 * Builds the reference box texts for a person from the reference intake table, the standard weight
 * table or the label values, and reads box texts back as numbers. computeReferenceSet starts every
 * source from fromTable, which picks a record by row age and pregnancy and fills each position;
 * the height-weight source then overwrites energy and the three macronutrients from the standard
 * weight, and the label source overwrites positions 1 to 29.
 */
#include "nutrition/ReferenceSet.h"

#include "base/Numbers.h"
#include "nutrition/LabelRules.h"

namespace nutrition {

void ReferenceRecord::set(const QString& field, const QVariant& value) {
    // Field names are lowered on both set and lookup, so "Age0" and "age0" name the same value.
    values_.insert(field.toLower(), value);
}

QVariant ReferenceRecord::value(const QString& field) const {
    return values_.value(field.toLower());
}

// A missing, null or unreadable value reads as 0, so number() cannot tell an absent cell from a
// zero one; cellText checks the raw value for that.
double ReferenceRecord::number(const QString& field) const {
    const QVariant v = value(field);
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = base::parseNumber(v.toString(), &ok);
        return ok ? d : 0;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

QString ReferenceRecord::text(const QString& field) const {
    const QVariant v = value(field);
    return v.isValid() ? v.toString() : QString();
}

const ReferenceRecord& ReferenceTable::record(int n) const {
    static const ReferenceRecord kEmpty;
    // Records count from 1; 0, a negative number or one beyond the table gives a shared empty
    // record whose fields read as 0 or empty.
    if (n < 1 || n > records_.size())
        return kEmpty;
    return records_.at(n - 1);
}

namespace {

QString num(double v) {
    return base::numberText(v);
}

// Fields taken from the column of the person's sex.
struct SexColumn {
    int r;
    const char* stem;
};
constexpr SexColumn kSexColumns[] = {{7, "维生素A"}, {11, "维生素B1"}, {12, "维生素B2"},
                                     {18, "烟酸"},   {25, "铁"},       {27, "锌"},
                                     {35, "胆碱"}};

struct PlainColumn {
    int r;
    const char* field;
};
constexpr PlainColumn kPlainColumns[] = {
    {8, "维生素D"},  {9, "维生素E"}, {10, "维生素K"}, {13, "维生素B6"}, {14, "维生素B12"},
    {15, "维生素C"}, {16, "泛酸"},   {17, "叶酸"},    {19, "钙"},       {20, "磷"},
    {21, "钾"},      {22, "钠"},     {23, "镁"},      {24, "氯"},       {26, "碘"},
    {28, "硒"},      {29, "铜"},     {30, "氟"},      {31, "铬"},       {32, "锰"},
    {33, "钼"},
};

QString sexField(const char* stem, bool male) {
    return QString::fromUtf8(stem) + (male ? QStringLiteral("(男)") : QStringLiteral("(女)"));
}

// Energy column of a labour level: "轻", "中", "重"; empty for any other level.
QString labourColumnKey(const QString& labour) {
    if (labour == QStringLiteral("轻体力"))
        return QStringLiteral("轻");
    if (labour == QStringLiteral("中体力"))
        return QStringLiteral("中");
    if (labour == QStringLiteral("重体力"))
        return QStringLiteral("重");
    return QString();
}

void set(ReferenceBoxes& b, int r, const QString& text) {
    b.texts.at(static_cast<size_t>(r - 1)) = text;
}

// A table cell as a box text: a cell the table leaves empty (nicotinamide outside "18～", say)
// has no value, which is " －", not "0".
QString cellText(const ReferenceRecord& rec, const QString& field) {
    const QVariant v = rec.value(field);
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
        return kNoValue;
    return num(rec.number(field));
}

// The table values for row age a (steps 1 to 10).
ReferenceBoxes fromTable(double a, bool male, const QString& labour, const Pregnancy& pregnancy,
                         std::optional<double> infantWeight, EnergyUnit unit,
                         const ReferenceTable& table) {
    ReferenceBoxes b;
    b.record = recordForRowAge(a, pregnancy);
    const ReferenceRecord& rec = table.record(b.record);
    const QString sex = male ? QStringLiteral("男") : QStringLiteral("女");

    // 1. Energy.
    double kcal = 0;
    // From row age 6 the labour level picks the column and an unknown level gives energy 0;
    // younger rows take the moderate column, so a 4-year-old girl reads "能量(女中)".
    if (a >= 6) {
        const QString key = labourColumnKey(labour);
        kcal =
            key.isEmpty() ? 0 : rec.number(QStringLiteral("能量(") + sex + key + QLatin1Char(')'));
    } else {
        kcal = rec.number(QStringLiteral("能量(") + sex + QStringLiteral("中)"));
    }
    // Pregnant or lactating girls aged 14 to under 18 get 150 kcal more under heavy labour,
    // otherwise 200.
    if (!male && pregnancy.state != Pregnancy::State::None && a >= 14 && a < 18) {
        kcal += labour == QStringLiteral("重体力") ? 150 : 200;
    }
    double energy = energyFromKcal(kcal, unit);
    // Under 1 year the table's energy is per kg, so the label changes and a known infant weight
    // makes it daily: 90 per kg × 7 kg gives 630.
    if (a < 1) {
        b.energyLabel = QStringLiteral("kcal/(kg·d)");
        if (infantWeight)
            energy *= *infantWeight;
    }
    set(b, 1, num(energy));

    // 2. Energy back in kcal.
    const double e = energyToKcal(energy, unit);

    // 3. Protein.
    set(b, 2, cellText(rec, sexField("蛋白质", male)));

    // 4. Fat.
    if (a > 3) {
        // Fat is a quarter of the energy at 9 kcal per g: 2000 kcal gives 2000 × 0.25 / 9 ≈ 55.6
        // g, and energy 0 leaves the box empty. Age 3 and under take 48 at 0, 40 at 0.5, else 35.
        const double fat = base::roundHalfEven(e * 0.25 / 9, 1);
        set(b, 3, fat > 0 ? num(fat) : QString());
        b.fatLabel = QStringLiteral("20～30(%E)");
    } else {
        set(b, 3, num(a == 0 ? 48 : a == 0.5 ? 40 : 35));
    }

    // 5. Carbohydrate.
    if (a >= 1) {
        set(b, 4, num(base::roundHalfEven(e * 0.58 / 4, 1)));
        // Carbohydrate is 58 % of energy at 4 kcal per g, so 2000 kcal gives 290 g; under 1 year
        // it is kNoValue.
        b.carbohydrateLabel = QStringLiteral("50～65(%E)");
    } else {
        set(b, 4, kNoValue);
    }

    // 6. Fibre, biotin, soy isoflavones from age 1 on.
    for (const auto& [r, field] : {std::pair{5, "膳食纤维"}, {36, "生物素"}, {37, "大豆异黄酮"}}) {
        set(b, r, a > 1 ? cellText(rec, QString::fromUtf8(field)) : QString());
    }

    // 7. Cholesterol has no reference.
    set(b, 6, kNoValue);

    // 8, 9. Columns by sex and without sex.
    for (const SexColumn& c : kSexColumns) set(b, c.r, cellText(rec, sexField(c.stem, male)));
    // Empty cells become kNoValue through cellText, never 0. Fibre, biotin and isoflavones above
    // are left as empty text, not kNoValue, at age 1 and below, since the test is a > 1.
    for (const PlainColumn& c : kPlainColumns)
        set(b, c.r, cellText(rec, QString::fromUtf8(c.field)));

    // 10. Nicotinamide.
    set(b, 34, a >= 1 ? cellText(rec, QStringLiteral("烟酰胺")) : kNoValue);
    return b;
}

// Energy factor (kcal per kg standard weight): base by labour plus the addition by sex and age.
double energyFactor(const QString& labour, bool male, double a) {
    // An unknown labour level gives base 0, leaving only the age and sex addition; a 30-year-old
    // woman in light labour gets 30 + 5 = 35 kcal per kg.
    double f = 0;
    if (labour == QStringLiteral("极轻体力"))
        f = 25;
    else if (labour == QStringLiteral("轻体力"))
        f = 30;
    else if (labour == QStringLiteral("中体力"))
        f = 35;
    else if (labour == QStringLiteral("重体力"))
        f = 40;
    if (a < 12)
        f += male ? 9 : 3;
    else if (a < 14)
        f += male ? 15 : 19;
    else if (a < 18)
        f += male ? 3 : 14;
    else if (a < 50)
        f += male ? 7 : (a < 29 ? 3 : 5);
    else if (a < 65)
        f += male ? 5 : 3;
    else
        f += male ? 4 : 1;
    return f;
}

const StandardWeight* standardWeightRow(const QList<StandardWeight>& rows, double a, bool male) {
    for (const StandardWeight& s : rows) {
        // Ages must match exactly, so an age with no row gives nullptr and the caller uses a
        // standard weight of 0.
        if (s.male == male && s.age == a)
            return &s;
    }
    return nullptr;
}

void applyHeightWeight(ReferenceBoxes& b, const ReferencePerson& p, EnergyUnit unit,
                       const QList<StandardWeight>& weights) {
    const double a = p.age;
    const double h = p.height.value_or(10);
    const double w = p.weight.value_or(1);
    const StandardWeight* row = a < 18 ? standardWeightRow(weights, a, p.male) : nullptr;

    // 1. Standard weight.
    double ws = 0;
    if (a < 18) {
        ws = row ? base::roundHalfEven(row->weight, 1) : 0;
    } else {
        // Adult standard weight is height minus 105 for men or 103.5 for women: 170 cm gives 65 or
        // 66.5 kg.
        ws = p.male ? h - 105 : h - 103.5;
    }
    b.standardWeight = ws;

    // 2. BMI and assessment.
    if (h > 0) {
        // BMI is weight over height in metres squared: 60 kg at 170 cm gives 60 / 2.89 ≈ 20.8,
        // normal weight.
        const double bmi = base::roundHalfEven(w / ((h / 100) * (h / 100)), 1);
        b.bmi = num(bmi);
        b.assessment = QStringLiteral("体重正常");
        if (bmi <= 18.5)
            b.assessment = QStringLiteral("消瘦");
        else if (bmi > 24.9 && bmi < 30)
            b.assessment = QStringLiteral("超重");
        else if (bmi >= 30)
            b.assessment = QStringLiteral("肥胖");
    }
    // Age 18 itself is cleared here although its standard weight came from the adult formula.
    if (a <= 18) {
        b.bmi.clear();
        b.assessment = QStringLiteral("-");
    }

    // 3, 4. Energy from the factor, adjusted by age.
    double e0 = energyFactor(p.labour, p.male, a) * ws;
    // Teenagers' energy is raised more the younger they are: a 15-year-old boy gets × (1 + 3 ×
    // 0.16) = 1.48. From 29 it falls 0.3 % per year over 28, 50 or 60, depending on the band.
    if (a >= 12 && a < 14) {
        e0 *= p.male ? 1 + (14 - a) * 0.14 : 1 + (14 - a) * 0.01;
    } else if (a >= 14 && a < 18) {
        e0 *= p.male ? 1 + (18 - a) * 0.16 : 1 + (18 - a) * 0.026;
    } else if (a >= 29 && a < 50) {
        e0 = e0 * (100 - (a - 28) * 0.3) / 100;
    } else if (a >= 50 && a < 60) {
        e0 = e0 * (100 - (a - 50) * 0.3) / 100;
    } else if (a >= 60) {
        e0 = e0 * (100 - (a - 60) * 0.3) / 100;
    }

    // 5. Ages 1 to 11 take the standard weight table's energy.
    if (a >= 1 && a <= 11) {
        // Ages 1 to 11 replace the factor energy with the row's NL_SD, or 0 without one. Above 11
        // the energy is scaled by standard over actual weight, and energy is shown rounded to the
        // nearest 10 kcal, so 2134 gives 2130.
        e0 = (row && row->energy) ? *row->energy : 0;
        b.noteHidden = true;
    }

    // 6. Above 11 years, scale by standard over actual weight.
    const double e = a > 11 ? e0 * ws / w : e0;

    // 7, 8.
    set(b, 1, num(energyFromKcal(base::roundHalfEven(e / 10, 0) * 10, unit)));
    set(b, 2, num(base::roundHalfEven(e * 0.15 / 4, 1)));
    set(b, 3, num(base::roundHalfEven(e * 0.25 / 9, 1)));
    set(b, 4, num(base::roundHalfEven(e * 0.58 / 4, 1)));
}

}  // namespace

ReferenceBoxes computeReferenceSet(ReferenceSource source, const ReferencePerson& p,
                                   EnergyUnit unit, const ReferenceTable& table,
                                   const QList<StandardWeight>& weights) {
    switch (source) {
        case ReferenceSource::HeightWeight: {
            // The table is read at the row age of the real age, with no pregnancy or infant
            // weight; applyHeightWeight then overwrites energy, protein, fat and carbohydrate.
            const double rowAge = rowAgeOfAge(p.age);
            ReferenceBoxes b = fromTable(rowAge, p.male, p.labour, {}, std::nullopt, unit, table);
            applyHeightWeight(b, p, unit, weights);
            return b;
        }
        case ReferenceSource::Label: {
            // An 18-year-old woman in light labour supplies the table values that positions
            // without a label value keep.
            ReferenceBoxes b =
                fromTable(18, false, QStringLiteral("轻体力"), {}, std::nullopt, unit, table);
            // 8400 kJ in the workspace's unit: 2008 kcal, 8.4 MJ.
            set(b, 1, num(energyFromKcal(*labelReferenceValue(1) / 4.184, unit)));
            // Positions 30 on keep the table's values.
            for (int r = 2; r <= 29; ++r) {
                if (const std::optional<double> v = labelReferenceValue(r))
                    set(b, r, num(*v));
            }
            b.energyLabel.clear();
            return b;
        }
        case ReferenceSource::Table:
        case ReferenceSource::SpecialGroups:
            break;
    }
    // Table and special-group sources use the band age, pregnancy and infant weight as the person
    // holds them.
    return fromTable(p.bandAge, p.male, p.labour, p.pregnancy, p.infantWeight, unit, table);
}

std::optional<double> boxValue(const QString& text, bool* isNumber) {
    if (isNumber)
        *isNumber = true;
    // Empty text gives nullopt with isNumber left true, which saveProfile treats as keeping the
    // stored value; unreadable text gives nullopt with isNumber false.
    if (text.isEmpty())
        return std::nullopt;
    // kNoValue, or a lone full-width dash with any spaces around it, reads as 0.
    if (text == kNoValue || text.trimmed() == QStringLiteral("－"))
        return 0.0;
    bool ok = false;
    const double v = base::parseNumber(text, &ok);
    if (!ok) {
        if (isNumber)
            *isNumber = false;
        return std::nullopt;
    }
    return v;
}

}  // namespace nutrition
