/*
 * Loads the shipped reference intake and standard weight tables read-only, reads the profile row
 * "Names" and writes it back. Loading turns each stored row into a ReferenceRecord keyed by field
 * name or into a StandardWeight; readProfile copies the row's columns into a StoredProfile, taking
 * reference values by position through referencePositions(). saveProfile gathers the columns the
 * chosen source owns plus the reference boxes, and opens the table only after every box has been
 * checked, so a refused box leaves the row untouched.
 */
#include "nutrition/ReferenceData.h"

#include "base/Numbers.h"
#include "nutrition/Messages.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

namespace nutrition {

namespace {

// Every row of a shipped table, which is only read.
store::Result<QList<store::Row>> readRows(const QString& path) {
    store::Table table;
    if (store::Status s = table.open(path, store::OpenMode::ReadOnly); !s)
        return s;
    return table.rows();
}

}  // namespace

store::Result<ReferenceTable> loadReferenceTable(const QString& path) {
    const auto rows = readRows(path);
    if (!rows)
        return rows.status();
    QList<ReferenceRecord> records;
    for (const store::Row& row : *rows) {
        ReferenceRecord r;
        const auto& fields = row.layout().fields();
        // Every column of the row is copied under its layout's field name, so a record holds
        // whatever columns the file has.
        for (int i = 0; i < fields.size(); ++i) r.set(fields.at(i).name, row.value(i));
        records << r;
    }
    return ReferenceTable(records);
}

store::Result<QList<StandardWeight>> loadStandardWeights(const QString& path) {
    const auto rows = readRows(path);
    if (!rows)
        return rows.status();
    QList<StandardWeight> out;
    for (const store::Row& row : *rows) {
        StandardWeight w;
        // A row is male only when Age0 is zero and Age1 is not; both set or both zero reads as
        // female with age Age0. For example Age0 = 0, Age1 = 7 gives a 7-year-old male row.
        const int female = static_cast<int>(row.number(QStringLiteral("Age0")));
        const int male = static_cast<int>(row.number(QStringLiteral("Age1")));
        w.male = female == 0 && male != 0;
        w.age = w.male ? male : female;
        w.height = row.number(QStringLiteral("SG_SD"));
        w.weight = row.number(QStringLiteral("TZ_SD"));
        // NL_SD may be absent, so energy stays optional; applyHeightWeight uses it only for ages 1
        // to 11.
        w.energy = row.optionalNumber(QStringLiteral("NL_SD"));
        out << w;
    }
    return out;
}

Pregnancy StoredProfile::pregnancy() const {
    // Lactation is checked first, so a row ticked both pregnant and lactating reads as lactating
    // and its stage is dropped.
    if (lactating)
        return {Pregnancy::State::Lactating, QString()};
    if (pregnant)
        return {Pregnancy::State::Pregnant, stage};
    return {};
}

store::Result<StoredProfile> readProfile(const QString& path) {
    store::Table table;
    if (store::Status s = table.open(path, store::OpenMode::ReadOnly); !s)
        return s;
    // A failing search passes its own status on, while a search that succeeds without a row gives
    // NotFound with kProfileMissing.
    auto found = table.findFirst(QStringLiteral("Name"), kProfileRowName);
    if (!found)
        return found.status();
    if (!found->has_value()) {
        return store::Status::failure(store::ErrorCode::NotFound, messages::kProfileMissing);
    }
    const store::Row& row = **found;
    StoredProfile p;
    p.diners = static_cast<int>(row.number(QStringLiteral("人数")));
    p.sex = row.text(QStringLiteral("性别"));
    p.age = row.text(QStringLiteral("年龄"));
    p.ageBand = row.text(QStringLiteral("年龄段"));
    p.labour = row.text(QStringLiteral("劳动强度"));
    // Each tick is true only when the cell holds exactly kTick; any other text, empty included, is
    // false.
    p.pregnant = row.text(QStringLiteral("孕妇")) == kTick;
    p.stage = row.text(QStringLiteral("孕期"));
    p.lactating = row.text(QStringLiteral("乳母")) == kTick;
    p.height = row.optionalNumber(QStringLiteral("身高"));
    p.weight = row.optionalNumber(QStringLiteral("体重"));
    p.standardWeight = row.optionalNumber(QStringLiteral("BZTZ"));
    p.bmi = row.text(QStringLiteral("BMI"));
    p.assessment = row.text(QStringLiteral("健康评价"));
    for (const ReferencePosition& pos : referencePositions()) {
        // Position r, counted from 1, is kept at index r - 1, which StoredProfile::value(r) relies
        // on.
        p.reference.at(static_cast<size_t>(pos.r - 1)) = row.number(QString::fromUtf8(pos.field));
    }
    return p;
}

namespace {

// The Names row's rowid, appending the row when it is missing.
store::Result<qint64> namesRow(store::Table& table) {
    auto found = table.findFirst(QStringLiteral("Name"), kProfileRowName);
    if (!found)
        return found.status();
    if (found->has_value())
        return (**found).rowid();
    return table.append({{QStringLiteral("Name"), kProfileRowName}});
}

// Writes values into the profile row "Names" (made when missing), in one transaction.
store::Status updateNamesRow(const QString& path, const store::Values& values) {
    store::Table table;
    if (store::Status s = table.open(path); !s)
        return s;
    // The transaction begins before the row is looked up or appended, so a new row and its values
    // are committed together by tx.commit(); each early return leaves without committing.
    store::Transaction tx(table);
    auto rowid = namesRow(table);
    if (!rowid)
        return rowid.status();
    if (store::Status s = table.update(*rowid, values); !s)
        return s;
    return tx.commit();
}

}  // namespace

store::Status saveProfile(const QString& path, const ProfileUpdate& u) {
    store::Values values;
    const ReferencePerson& p = u.profile;
    const QString sex = p.male ? QStringLiteral("男") : QStringLiteral("女");
    const QString empty = QStringLiteral("");
    switch (u.source) {
        case ReferenceSource::HeightWeight: {
            // The height-weight source owns the measured fields and clears all three pregnancy
            // columns; height is stored rounded to a whole number, and a missing height or weight
            // is written as a null value.
            values << qMakePair(QStringLiteral("人数"), QVariant(u.diners))
                   << qMakePair(QStringLiteral("性别"), QVariant(sex))
                   << qMakePair(QStringLiteral("年龄"), QVariant(u.ageText))
                   << qMakePair(QStringLiteral("劳动强度"), QVariant(p.labour))
                   << qMakePair(QStringLiteral("身高"),
                                p.height ? QVariant(qRound64(*p.height)) : QVariant())
                   << qMakePair(QStringLiteral("体重"),
                                p.weight ? QVariant(*p.weight) : QVariant());
            // An empty standard weight box leaves BZTZ out of the update, keeping the stored
            // value; a non-number refuses the whole save before the table is opened.
            if (!u.standardWeightText.isEmpty()) {
                bool ok = false;
                const double ws = base::parseNumber(u.standardWeightText, &ok);
                if (!ok) {
                    return store::Status::failure(
                        store::ErrorCode::InvalidValue,
                        messages::standardWeightNotNumber(u.standardWeightText));
                }
                values << qMakePair(QStringLiteral("BZTZ"), QVariant(ws));
            }
            values << qMakePair(QStringLiteral("BMI"), QVariant(u.bmi))
                   << qMakePair(QStringLiteral("健康评价"), QVariant(u.assessment))
                   << qMakePair(QStringLiteral("孕妇"), QVariant(empty))
                   << qMakePair(QStringLiteral("孕期"), QVariant(empty))
                   << qMakePair(QStringLiteral("乳母"), QVariant(empty));
            break;
        }
        case ReferenceSource::Table:
        case ReferenceSource::SpecialGroups: {
            values << qMakePair(QStringLiteral("人数"), QVariant(u.diners))
                   << qMakePair(QStringLiteral("性别"), QVariant(sex));
            const Pregnancy& preg = p.pregnancy;
            // Pregnant and lactating profiles are stored with age "18" and band "18～" whatever
            // bandAge holds; only a profile with neither takes both from bandAge.
            QString age = QStringLiteral("18");
            QString band = QStringLiteral("18～");
            QString tickPregnant = empty, stage = empty, tickLactating = empty;
            if (preg.state == Pregnancy::State::Pregnant) {
                tickPregnant = kTick;
                stage = preg.stage;
            } else if (preg.state == Pregnancy::State::Lactating) {
                tickLactating = kTick;
            } else {
                age = base::numberText(p.bandAge);
                band = bandText(p.bandAge);
            }
            values << qMakePair(QStringLiteral("年龄"), QVariant(age))
                   << qMakePair(QStringLiteral("年龄段"), QVariant(band))
                   << qMakePair(QStringLiteral("孕妇"), QVariant(tickPregnant))
                   << qMakePair(QStringLiteral("孕期"), QVariant(stage))
                   << qMakePair(QStringLiteral("乳母"), QVariant(tickLactating))
                   << qMakePair(QStringLiteral("劳动强度"), QVariant(p.labour));
            break;
        }
        // The label source writes no profile fields, only the reference values below.
        case ReferenceSource::Label:
            break;
    }
    for (const ReferencePosition& pos : referencePositions()) {
        const QString& text = u.boxes.at(static_cast<size_t>(pos.r - 1));
        bool isNumber = true;
        // Empty text gives nullopt and the position is skipped, keeping its stored value; any
        // other text that boxValue cannot read stops the save with InvalidValue naming the
        // position's caption.
        const std::optional<double> v = boxValue(text, &isNumber);
        if (!isNumber) {
            return store::Status::failure(
                store::ErrorCode::InvalidValue,
                messages::referenceNotNumber(QString::fromUtf8(pos.caption), text));
        }
        if (!v)
            continue;
        double value = *v;
        // Only position 1, energy, is converted, and only when the box unit is not kcal.
        if (pos.r == 1 && u.energyUnit != EnergyUnit::Kcal)
            value = base::roundHalfEven(energyToKcal(value, u.energyUnit), 1);
        values << qMakePair(QString::fromUtf8(pos.field), QVariant(value));
    }
    return updateNamesRow(path, values);
}

store::Status saveDiners(const QString& path, int diners) {
    // Goes through updateNamesRow, so the Names row is appended first when the table has none.
    return updateNamesRow(path, {{QStringLiteral("人数"), diners}});
}

}  // namespace nutrition
