/*
 * Implements two calculation commands on top of the nutrition module. row computes the diet-record
 * values for an amount of one food, and reference computes the reference boxes for a person
 * described by options. Both check every option first and answer a bad one with usageError before
 * any file work. row then looks the food up in the working food table from withFoodTable.
 * reference instead loads the reference intake table from the built-in standard archive, through
 * referenceTable, into a scratch folder. Results print as tab-separated rows or, with --json, as
 * one object.
 */
#include "cli/Cli.h"

#include "archive/Archive.h"
#include "base/FileNames.h"
#include "base/Numbers.h"
#include "base/ProgramFolder.h"
#include "cli/Messages.h"
#include "foods/FoodTable.h"
#include "foods/StandardData.h"
#include "nutrition/Messages.h"
#include "nutrition/ReferenceData.h"
#include "nutrition/ReferenceSet.h"
#include "nutrition/RowChecks.h"
#include "nutrition/RowComputation.h"
#include "record/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

namespace cli {

namespace {

std::optional<nutrition::EnergyUnit> energyOption(const Args& args) {
    // Kcal when --energy is absent; an unknown name gives nullopt, which both commands turn into
    // kBadEnergy.
    const QString text = args.value(QStringLiteral("--energy"), QStringLiteral("Kcal"));
    return nutrition::energyUnitFromName(text);
}

// A number option; nullopt when absent, *bad when present but not a number.
std::optional<double> numberOption(const Args& args, const QString& name, bool* bad) {
    if (!args.has(name))
        return std::nullopt;
    bool ok = false;
    const double v = base::parseNumber(args.value(name), &ok);
    // *bad is only ever set, never cleared, so several calls can share one flag and a single check
    // after them catches any bad number.
    if (!ok) {
        *bad = true;
        return std::nullopt;
    }
    return v;
}

// Whether a reference box holds a value: neither empty nor " －".
bool hasValue(const QString& box) {
    return !box.isEmpty() && box != nutrition::kNoValue;
}

int reference(const Args& args, Output& out) {
    bool ok = false;
    // A missing or non-integer --source fails toInt and gets kBadSource; 4 passes this range check
    // only to be refused with the nutrition module's message.
    const int sourceNumber = args.value(QStringLiteral("--source")).toInt(&ok);
    if (!ok || sourceNumber < 1 || sourceNumber > 4)
        return usageError(args, out, messages::kBadSource);
    if (sourceNumber == 4)
        return failure(out, nutrition::messages::kSpecialGroupsClosed);
    // The help text pairs --source 1 with height and weight (HeightWeight), 2 with the band table
    // (Table), and 3 with no person options (Label), as the checks below do.
    const auto source = static_cast<nutrition::ReferenceSource>(sourceNumber);

    const auto unit = energyOption(args);
    if (!unit)
        return usageError(args, out, messages::kBadEnergy);

    nutrition::ReferencePerson p;
    const QString sex = args.value(QStringLiteral("--sex"));
    const QString labour = args.value(QStringLiteral("--labour"));
    const QStringList labours = {QStringLiteral("极轻体力"), QStringLiteral("轻体力"),
                                 QStringLiteral("中体力"), QStringLiteral("重体力")};
    bool bad = false;

    // Each lambda returns the message for the first offending option in list order, or an empty
    // string when all pass.
    auto requireAll = [&](const QStringList& names) -> QString {
        for (const QString& n : names) {
            if (!args.has(n))
                return messages::sourceNeeds(sourceNumber, n);
        }
        return QString();
    };
    auto refuseAny = [&](const QStringList& names) -> QString {
        for (const QString& n : names) {
            if (args.has(n))
                return messages::sourceRefuses(sourceNumber, n);
        }
        return QString();
    };

    // Presence is checked before any value: Table needs sex, band and labour and refuses the
    // figures. HeightWeight needs sex, age, height, weight and labour and refuses band and the
    // pregnancy options. The remaining source refuses every person option.
    QString problem;
    if (source == nutrition::ReferenceSource::Table) {
        problem = requireAll(
            {QStringLiteral("--sex"), QStringLiteral("--band"), QStringLiteral("--labour")});
        if (problem.isEmpty())
            problem = refuseAny(
                {QStringLiteral("--age"), QStringLiteral("--height"), QStringLiteral("--weight")});
    } else if (source == nutrition::ReferenceSource::HeightWeight) {
        problem = requireAll({QStringLiteral("--sex"), QStringLiteral("--age"),
                              QStringLiteral("--height"), QStringLiteral("--weight"),
                              QStringLiteral("--labour")});
        if (problem.isEmpty())
            problem = refuseAny({QStringLiteral("--band"), QStringLiteral("--pregnant"),
                                 QStringLiteral("--lactating"), QStringLiteral("--infant-weight")});
    } else {
        problem =
            refuseAny({QStringLiteral("--sex"), QStringLiteral("--band"), QStringLiteral("--age"),
                       QStringLiteral("--height"), QStringLiteral("--weight"),
                       QStringLiteral("--labour"), QStringLiteral("--pregnant"),
                       QStringLiteral("--lactating"), QStringLiteral("--infant-weight")});
    }
    if (!problem.isEmpty())
        return usageError(args, out, problem);

    // Sex and labour are read only for the sources that need them; Label leaves p with its
    // defaults.
    if (source != nutrition::ReferenceSource::Label) {
        if (sex != QStringLiteral("男") && sex != QStringLiteral("女"))
            return usageError(args, out, messages::kBadSex);
        p.male = sex == QStringLiteral("男");
        if (!labours.contains(labour))
            return usageError(args, out,
                              messages::oneOf(QStringLiteral("--labour"),
                                              labours.join(messages::kChoiceSeparator)));
        p.labour = labour;
    }

    if (source == nutrition::ReferenceSource::Table) {
        const auto band = nutrition::bandAge(args.value(QStringLiteral("--band")));
        if (!band) {
            return usageError(
                args, out,
                messages::oneOf(QStringLiteral("--band"),
                                nutrition::ageBandTexts().join(messages::kChoiceSeparator)));
        }
        p.bandAge = *band;
        // 极轻体力 belongs only to the figures source, so the band table refuses it.
        if (labour == QStringLiteral("极轻体力"))
            return usageError(args, out, messages::kVeryLightOnlyFromFigures);
        // Bands below 6 allow only 中体力, and bands of 65 and above refuse 重体力; for example, --band
        // 80～ --labour 重体力 fails at the second check.
        if (p.bandAge < 6 && labour != QStringLiteral("中体力")) {
            return usageError(args, out, messages::kYoungOnlyModerate);
        }
        if (p.bandAge >= 65 && labour == QStringLiteral("重体力")) {
            return usageError(args, out, messages::kOldNoHeavy);
        }
        const bool pregnant = args.has(QStringLiteral("--pregnant"));
        const bool lactating = args.has(QStringLiteral("--lactating"));
        if (pregnant && lactating)
            return usageError(args, out, messages::kPregnantAndLactating);
        if (pregnant || lactating) {
            if (p.male)
                return usageError(args, out, messages::kMotherSex);
            if (p.bandAge != 14 && p.bandAge != 18)
                return usageError(args, out, messages::kMotherBand);
        }
        // Only the pregnancy stage is validated and stored as text; --lactating carries no value,
        // so its stage is an empty string.
        if (pregnant) {
            const QString stage = args.value(QStringLiteral("--pregnant"));
            if (stage != QStringLiteral("早期") && stage != QStringLiteral("中期") &&
                stage != QStringLiteral("晚期")) {
                return usageError(args, out, messages::kBadStage);
            }
            p.pregnancy = {nutrition::Pregnancy::State::Pregnant, stage};
        } else if (lactating) {
            p.pregnancy = {nutrition::Pregnancy::State::Lactating, QString()};
        }
        p.infantWeight = numberOption(args, QStringLiteral("--infant-weight"), &bad);
        // Zero or negative weights are refused, while an absent --infant-weight stays nullopt and
        // passes.
        if (bad || (p.infantWeight && *p.infantWeight <= 0))
            return usageError(args, out, messages::kBadInfantWeight);
        // The infant weight is accepted only for bands below 1.
        if (p.infantWeight && p.bandAge >= 1)
            return usageError(args, out, messages::kInfantWeightBand);
    } else if (source == nutrition::ReferenceSource::HeightWeight) {
        const auto age = numberOption(args, QStringLiteral("--age"), &bad);
        const auto height = numberOption(args, QStringLiteral("--height"), &bad);
        const auto weight = numberOption(args, QStringLiteral("--weight"), &bad);
        if (bad)
            return usageError(args, out, messages::kFiguresNotNumbers);
        // requireAll guaranteed all three options and bad is false, so each optional holds a
        // value. An age of 30.5 fails the floor test, and 0 or 151 fail the range.
        if (*age < 1 || *age > 150 || *age != std::floor(*age))
            return usageError(args, out, messages::kBadAge);
        if (*height <= 0 || *weight <= 0)
            return usageError(args, out, messages::kFiguresNotPositive);
        p.age = *age;
        p.height = height;
        p.weight = weight;
    }

    // Only after every check passes is a scratch folder made and the reference table loaded into
    // it.
    std::optional<QTemporaryDir> scratch = privateFolder(out);
    if (!scratch)
        return kExitFailure;
    auto table = referenceTable(*scratch);
    if (!table)
        return failure(out, table.message());
    QList<nutrition::StandardWeight> weights;
    if (source == nutrition::ReferenceSource::HeightWeight) {
        const QString path =
            base::ProgramFolder(args.programDir()).path(base::names::kStandardWeights);
        // A missing standard-weights file is not an error; weights stays empty and
        // computeReferenceSet receives an empty list.
        if (QFileInfo::exists(path)) {
            auto loaded = nutrition::loadStandardWeights(path);
            if (!loaded)
                return failure(out, loaded.message());
            weights = *loaded;
        }
    }

    const nutrition::ReferenceBoxes b =
        nutrition::computeReferenceSet(source, p, *unit, *table, weights);
    if (args.json()) {
        QJsonObject o;
        // A box without a value (" －", or left empty) is null: no value, not a text.
        for (int r = 1; r <= nutrition::kReferencePositions; ++r)
            o.insert(QString::number(r),
                     hasValue(b.text(r)) ? QJsonValue(b.text(r)) : QJsonValue());
        // record is always written; the three height-weight results are written only for
        // HeightWeight.
        o.insert(QStringLiteral("record"), b.record);
        if (source == nutrition::ReferenceSource::HeightWeight) {
            o.insert(QStringLiteral("standardWeight"), b.standardWeight);
            o.insert(QStringLiteral("bmi"), b.bmi);
            o.insert(QStringLiteral("assessment"), b.assessment);
        }
        out.json(QJsonDocument(o));
        return kExitOk;
    }
    for (const nutrition::ReferencePosition& pos : nutrition::referencePositions()) {
        QString caption = QString::fromUtf8(pos.caption);
        // The caption of box 1 is rebuilt from energyUnitInfo's name for the chosen unit, so it
        // follows --energy.
        if (pos.r == 1)
            caption = QStringLiteral("能量(") +
                      QString::fromUtf8(nutrition::energyUnitInfo(*unit).name) + QLatin1Char(')');
        // Empty boxes and " －" boxes both print as －, matching null in the JSON form.
        out.row({QString::number(pos.r), caption,
                 hasValue(b.text(pos.r)) ? b.text(pos.r) : QStringLiteral("－")});
    }
    out.row({QStringLiteral("record"), QString::number(b.record)});
    if (source == nutrition::ReferenceSource::HeightWeight) {
        out.row({QStringLiteral("standardWeight"), base::numberText(b.standardWeight)});
        out.row({QStringLiteral("bmi"), b.bmi});
        out.row({QStringLiteral("assessment"), b.assessment});
    }
    return kExitOk;
}

int row(const Args& args, Output& out) {
    const QString name = args.positional.at(0);
    // The weight unit defaults to g; --diners defaults to 1 and, when given, must parse as an
    // integer of at least 1.
    const QString unitName = args.value(QStringLiteral("--unit"), QStringLiteral("g"));
    if (!nutrition::isKnownWeightUnit(unitName))
        return usageError(args, out, messages::kBadUnit);
    const auto energy = energyOption(args);
    if (!energy)
        return usageError(args, out, messages::kBadEnergy);
    bool ok = false;
    int diners = 1;
    if (args.has(QStringLiteral("--diners"))) {
        diners = args.value(QStringLiteral("--diners")).toInt(&ok);
        if (!ok || diners < 1)
            return usageError(args, out, messages::kBadDiners);
    }
    // The amounts record entry takes, refused with its messages.
    const nutrition::AmountCheck checked = nutrition::checkAmount(args.positional.at(1), unitName);
    // A non-numeric AMOUNT is a usage error; other refusals are plain failures that carry
    // checked.problem.
    if (checked.refusal == nutrition::AmountCheck::Refusal::NotANumber)
        return usageError(args, out, checked.problem);
    if (!checked.amount)
        return failure(out, checked.problem);
    const double amount = *checked.amount;

    // These settings carry the unit's grams, the gross-weight choice, the diners and the energy
    // unit into computeRow.
    nutrition::RowSettings settings;
    settings.gramsPerUnit = nutrition::gramsPerUnit(unitName);
    settings.grossWeight = args.has(QStringLiteral("--gross"));
    settings.diners = diners;
    settings.energyUnit = *energy;

    return withFoodTable(args, out, [&](foods::FoodTable& table) {
        const foods::Food* food = table.find(name);
        if (!food)
            return failure(out, record::messages::kNoSuchFood);
        nutrition::FoodNutrients nutrients;
        // Record column k is 1-based and maps to per100g[k-1], so column 1 fills index 0.
        for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
            nutrients.per100g[static_cast<size_t>(k - 1)] = food->nutrient(k);
        }
        nutrients.edibleShare = food->edibleShare;
        const nutrition::RowValues values = nutrition::computeRow(nutrients, amount, settings);
        if (args.json()) {
            QJsonObject o;
            for (const nutrition::RecordColumn& c : nutrition::recordColumns()) {
                o.insert(QString::fromLatin1(c.field), values[static_cast<size_t>(c.k - 1)]);
            }
            out.json(QJsonDocument(o));
            return kExitOk;
        }
        for (const nutrition::RecordColumn& c : nutrition::recordColumns()) {
            QString caption = QString::fromUtf8(c.caption).trimmed();
            // The energy column's caption follows --energy through energyUnitInfo's intakeCaption;
            // the other captions are trimmed of padding.
            if (c.k == nutrition::columns::kEnergy)
                caption = QString::fromUtf8(nutrition::energyUnitInfo(*energy).intakeCaption);
            out.row({QString::fromLatin1(c.field), caption,
                     base::numberText(values[static_cast<size_t>(c.k - 1)])});
        }
        return kExitOk;
    });
}

}  // namespace

// Uses only the built-in archive, never one given by --standard. It restores the archive into
// Temp_ under the scratch folder, then loads the working reference intakes from that scratch
// program folder.
store::Result<nutrition::ReferenceTable> referenceTable(QTemporaryDir& scratch) {
    base::NonInteractivePrompter quiet;
    const QByteArray data = foods::standardDataArchive();
    const QString temp = scratch.path() + QLatin1Char('/') + base::names::kTemp;
    // An empty built-in archive and a failed restore both give NotFound with
    // kReferenceTableMissing.
    if (data.isEmpty() || !archive::restore(data, temp, quiet)) {
        return store::Status::failure(store::ErrorCode::NotFound,
                                      nutrition::messages::kReferenceTableMissing);
    }
    return nutrition::loadReferenceTable(
        base::ProgramFolder(scratch.path()).path(base::names::kReferenceIntakesWorking));
}

// row lists --standard because its food table comes through withFoodTable; reference does not,
// since referenceTable reads only the built-in archive.
QList<Command> nutritionCommands() {
    return {
        command(QStringLiteral("row"), QStringLiteral("NAME AMOUNT"), 2, 2, row,
                QStringLiteral("the 28 values of AMOUNT of a food as a diet-record row holds them "
                               "[--unit g|kg|两|斤] [--energy Kcal|kJ|Mj] [--gross] [--diners N]. "
                               "--json: keys y01 ... y27, Y28"),
                {{QStringLiteral("--unit"), true},
                 {QStringLiteral("--energy"), true},
                 {QStringLiteral("--gross"), false},
                 {QStringLiteral("--diners"), true},
                 {QStringLiteral("--standard"), true}}),
        command(
            QStringLiteral("reference"), QStringLiteral("--source 1|2|3"), 0, 0, reference,
            QStringLiteral(
                "the 37 reference boxes: --source 2 --sex 男|女 --band 18～ --labour 轻体力 "
                "[--pregnant 早期|中期|晚期 | --lactating] [--infant-weight KG]; --source 1 --sex "
                "--age --height --weight --labour; --source 3; [--energy Kcal|kJ|Mj]. --json: keys "
                "\"1\"...\"37\", record (and standardWeight, bmi, assessment for --source 1)"),
            {{QStringLiteral("--source"), true},
             {QStringLiteral("--sex"), true},
             {QStringLiteral("--band"), true},
             {QStringLiteral("--age"), true},
             {QStringLiteral("--height"), true},
             {QStringLiteral("--weight"), true},
             {QStringLiteral("--labour"), true},
             {QStringLiteral("--pregnant"), true},
             {QStringLiteral("--lactating"), false},
             {QStringLiteral("--infant-weight"), true},
             {QStringLiteral("--energy"), true}}),
    };
}

}  // namespace cli
