#include "ReferenceImport.h"

#include "store/Layouts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every test takes field names, field counts and column positions from this layout, so the fixture
// and the checks follow any change to the table's fields.
const store::Layout& intakes() {
    return store::layouts::referenceIntakes();
}

// 27 records with their Age texts and a few values, as the table has them.
struct IntakeFixture {
    // A copy of the layout's field names, so a fault case can change one header entry without
    // touching the layout.
    QStringList header = intakes().fieldNames();
    QList<QStringList> rows;

    // Builds one row per entry of referenceAges, in that order, each with fieldCount empty cells
    // and the age in column 0. Then it fills four cells: the first record's "能量(男中)", and three
    // cells of index 19, the record whose Age a later test reads as "18～".
    IntakeFixture() {
        for (const QString& age : datatool::referenceAges()) {
            QStringList row(intakes().fieldCount());
            row[0] = age;
            rows << row;
        }
        set(0, "能量(男中)", "90");
        set(19, "能量(男轻)", "2250");
        set(19, "总脂肪", "20～30");
        set(19, "饱和脂肪酸", "<10");
    }

    void set(int record, const char* field, const char* value) {
        rows[record][intakes().indexOf(QString::fromUtf8(field))] = QString::fromUtf8(value);
    }

    // Cells are joined with bare commas and no quoting, so a value containing a comma would shift
    // every later column. The returned path is the prefix every expected error message starts
    // with.
    QString write(const QTemporaryDir& dir) const {
        QStringList lines = {header.join(QLatin1Char(','))};
        for (const QStringList& row : rows) lines << row.join(QLatin1Char(','));
        const QString path = dir.filePath(QStringLiteral("dris2013.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return path;
    }
};

// From the fixture: "90" reads back as the double 90.0, the empty "能量(男轻)" cell as an invalid
// QVariant, and "20～30" as the unchanged string.
TEST(ReferenceImport, ReadsTheFixtureWithNulls) {
    QTemporaryDir dir;
    auto table = datatool::importReferenceIntakes(IntakeFixture().write(dir));
    ASSERT_TRUE(table.ok()) << table.message().toStdString();
    ASSERT_EQ(table->rows.size(), 27);
    const auto& first = table->rows.at(0).values;
    EXPECT_EQ(first.at(intakes().indexOf(QStringLiteral("能量(男中)"))), QVariant(90.0));
    EXPECT_FALSE(first.at(intakes().indexOf(QStringLiteral("能量(男轻)"))).isValid());
    EXPECT_EQ(table->rows.at(19).values.at(intakes().indexOf(QStringLiteral("总脂肪"))),
              QVariant(QStringLiteral("20～30")));
}

// One fault case: a trace label, a change made to a fresh fixture, and the expected message
// without its leading path and colon.
struct IntakeFault {
    const char* what;
    std::function<void(IntakeFixture&)> change;
    const char* message;  // after "<file>:"
};

TEST(ReferenceImport, RefusesFaultyTablesNamingTheLine) {
    const IntakeFault kFaults[] = {
        {"wrong header", [](IntakeFixture& f) { f.header[1] = "能量（男轻）"; },
         "1: header column 2 is \"能量（男轻）\", the field there is \"能量(男轻)\""},
        {"wrong column count", [](IntakeFixture& f) { f.rows[4].append(""); },
         "6: 91 columns, the header has 90"},
        {"records out of order", [](IntakeFixture& f) { f.rows.swapItemsAt(23, 24); },
         "25: Age \"孕中\" where record 24 is \"孕早\""},
        {"ASCII tilde", [](IntakeFixture& f) { f.set(19, "Age", "18~"); },
         "21: Age \"18~\" where record 20 is \"18～\""},
        {"a record missing", [](IntakeFixture& f) { f.rows.removeLast(); },
         " 26 records, the table has 27"},
        {"a record too many", [](IntakeFixture& f) { f.rows.append(f.rows.last()); },
         "29: record 28, the table has 27"},
        {"text too wide", [](IntakeFixture& f) { f.set(19, "总脂肪", "20～30(%E)"); },
         "21: 总脂肪 \"20～30(%E)\" is 10 GBK bytes, at most 8 fit"},
        {"text in a number field", [](IntakeFixture& f) { f.set(19, "钙", "800mg"); },
         "21: 钙 \"800mg\" is not a number"},
    };
    // Each fault gets its own folder and fixture, so no change carries over into the next case.
    for (const IntakeFault& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        QTemporaryDir dir;
        IntakeFixture fixture;
        fault.change(fixture);
        const QString path = fixture.write(dir);
        auto table = datatool::importReferenceIntakes(path);
        ASSERT_FALSE(table.ok());
        EXPECT_EQ(table.message(), path + QLatin1Char(':') + QString::fromUtf8(fault.message));
    }
}

// Reads the shipped table from the source tree. value takes 1-based record numbers, so value(20,
// ...) reads rows.at(19).
TEST(ReferenceImport, ImportsThe2013Table) {
    auto table =
        datatool::importReferenceIntakes(QStringLiteral(NUCA_SOURCE_DIR "/data/dris/dris2013.csv"));
    ASSERT_TRUE(table.ok()) << table.message().toStdString();
    ASSERT_EQ(table->rows.size(), 27);

    const auto value = [&](int record, const char* field) {
        return table->rows.at(record - 1).values.at(intakes().indexOf(QString::fromUtf8(field)));
    };
    EXPECT_EQ(value(20, "Age").toString(), QStringLiteral("18～"));
    const char* kEnergy[] = {"能量(男轻)", "能量(男中)", "能量(男重)",
                             "能量(女轻)", "能量(女中)", "能量(女重)"};
    // Paired by index with kEnergy, so the two arrays must list the six energy columns in the same
    // order.
    const double kAdult[] = {2250, 2600, 3000, 1800, 2100, 2400};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(value(20, kEnergy[i]).toDouble(), kAdult[i]) << kEnergy[i];
    EXPECT_EQ(value(20, "蛋白质(男)").toDouble(), 65.0);
    EXPECT_EQ(value(20, "蛋白质(女)").toDouble(), 55.0);
    EXPECT_EQ(value(20, "总脂肪").toString(), QStringLiteral("20～30"));
    // Infants: kcal per kg in the moderate columns only; nothing published is null, not 0.
    EXPECT_EQ(value(1, "能量(男中)").toDouble(), 90.0);
    EXPECT_FALSE(value(1, "能量(男轻)").isValid());
    EXPECT_EQ(value(25, "Age").toString(), QStringLiteral("孕中"));
    EXPECT_EQ(value(25, "碘").toDouble(), 230.0);
    EXPECT_FALSE(value(25, "能量(男中)").isValid());
}

}  // namespace
