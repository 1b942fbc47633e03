/*
 * Imports the reference intakes table and requires its rows to follow referenceAges() one to one:
 * record n's Age field must equal the nth label, and the table must hold exactly as many records
 * as there are labels.
 */
#include "ReferenceImport.h"

#include "store/Layouts.h"

namespace datatool {

const QStringList& referenceAges() {
    // Built once: "0～" and "0.5～", the 18 whole years 1～ to 18～, three adult ages and four further
    // labels, 27 in all.
    static const QStringList kAges = [] {
        QStringList ages = {QStringLiteral("0～"), QStringLiteral("0.5～")};
        for (int age = 1; age <= 18; ++age) ages << QString::number(age) + QStringLiteral("～");
        ages << QStringLiteral("50～") << QStringLiteral("65～") << QStringLiteral("80～")
             << QStringLiteral("孕早") << QStringLiteral("孕中") << QStringLiteral("孕晚")
             << QStringLiteral("乳母");
        return ages;
    }();
    return kAges;
}

store::Result<ImportedTable> importReferenceIntakes(const QString& path) {
    auto table = importTable(path, store::layouts::referenceIntakes());
    if (!table)
        return table;

    const QStringList& ages = referenceAges();
    const int ageField = table->layout.indexOf(QStringLiteral("Age"));
    for (int n = 0; n < table->rows.size(); ++n) {
        const ImportedRow& row = table->rows.at(n);
        // A record beyond the list is reported at its own line.
        if (n >= ages.size()) {
            return lineFault(
                path, row.line,
                QStringLiteral("record %1, the table has %2").arg(n + 1).arg(ages.size()));
        }
        const QString age = row.values.at(ageField).toString();
        // Ages must match in order, not merely appear somewhere.
        if (age != ages.at(n)) {
            return lineFault(path, row.line,
                             QStringLiteral("Age \"%1\" where record %2 is \"%3\"")
                                 .arg(age)
                                 .arg(n + 1)
                                 .arg(ages.at(n)));
        }
    }
    // Too few records has no line to blame, so the fault names only the file and both counts.
    if (table->rows.size() != ages.size()) {
        return store::Status::failure(store::ErrorCode::InvalidValue,
                                      QStringLiteral("%1: %2 records, the table has %3")
                                          .arg(path)
                                          .arg(table->rows.size())
                                          .arg(ages.size()));
    }
    return table;
}

}  // namespace datatool
