/*
 * Checks the sample menus staged into the program folder against a table of day energies kept in
 * the source tree. The first test walks every .Uca file below UserFile/食谱范例, runs analyze on it,
 * and compares the y02 total with the table row keyed by the file's relative path. The second test
 * rebuilds one menu from its TSV and settings in three energy units, then compares the three
 * analyses with one another. Both tests only run the CLI and read its JSON, so they depend on
 * NUCA_SOURCE_DIR and NUCA_PROGRAM_DIR from the build.
 */
#include "CliRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// folder/name -> the day energy the menu achieves, from data/samples/energies.tsv.
QMap<QString, double> expectedEnergies() {
    QMap<QString, double> expected;
    // If the file cannot be opened, the map comes back empty; the caller's count assertion then
    // fails instead of passing with nothing to check.
    QFile file(QStringLiteral(NUCA_SOURCE_DIR "/data/samples/energies.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return expected;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Starts at 1 to skip the header. A line counts only if it splits into exactly three
    // tab-separated cells, which drops the empty piece after a final newline. For example,
    // "a\tb\t1800" becomes key "a/b" with value 1800.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(QLatin1Char('\t'));
        if (cells.size() == 3)
            expected.insert(cells.at(0) + QLatin1Char('/') + cells.at(1), cells.at(2).toDouble());
    }
    return expected;
}

// Every sample document the build staged opens and evaluates to the energy its menu achieves.
TEST(SampleDocuments, EveryDocumentReachesItsDayEnergy) {
    const QMap<QString, double> expected = expectedEnergies();
    // Thirty-three rows are required before any document is run, so a missing or half-read table
    // fails here.
    ASSERT_EQ(expected.size(), 33);
    const QString root = QStringLiteral(NUCA_PROGRAM_DIR "/UserFile/食谱范例");
    QStringList seen;
    QDirIterator it(root, {QStringLiteral("*.Uca")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // relativeFilePath separates folders with '/' and chopped(4) removes ".Uca", matching the
        // table's keys; for example, root/老年食谱/x.Uca becomes "老年食谱/x".
        const QString key = QDir(root).relativeFilePath(path).chopped(4);
        seen << key;
        const test::CliResult r =
            test::runCli({QStringLiteral("analyze"), path, QStringLiteral("--json"),
                          QStringLiteral("--program"), QStringLiteral(NUCA_PROGRAM_DIR)});
        ASSERT_EQ(r.exitCode, 0) << key.toStdString() << ": " << r.errText().toStdString();
        const QJsonObject result = QJsonDocument::fromJson(r.out).object();
        const double energy = result.value(QStringLiteral("totals"))
                                  .toObject()
                                  .value(QStringLiteral("y02"))
                                  .toDouble(-1);
        // Asserting inside the loop catches a document without a table row. The list comparison
        // after the loop catches table rows that have no document.
        ASSERT_TRUE(expected.contains(key)) << key.toStdString();
        EXPECT_LE(std::abs(energy - expected.value(key)), 1.0)
            << key.toStdString() << ": " << energy << " kcal, expected " << expected.value(key);
        // Each sample document is expected to hold exactly one day.
        EXPECT_EQ(result.value(QStringLiteral("days")).toInt(), 1) << key.toStdString();
    }
    // Sorting both lists makes the comparison independent of the order in which the directory
    // iterator yields files.
    seen.sort();
    QStringList keys = expected.keys();
    keys.sort();
    EXPECT_EQ(seen, keys);
}

// A sample day made for a woman of 70 is judged against her reference (65～, 轻体力: 1700 kcal,
// 55 g protein), whoever the stored profile names, and in the day's own energy unit: the shares
// come out the same in kcal, kJ and MJ, and megajoules keep two decimals.
TEST(SampleDocuments, DayIsJudgedAgainstItsOwnPersonInItsOwnUnit) {
    // The test starts from the menu's source TSV and ini rather than the staged document, so it
    // can change the energy unit in the settings before import.
    const QString menus = QStringLiteral(NUCA_SOURCE_DIR "/data/samples/menus/老年食谱/");
    QFile iniFile(menus + QStringLiteral("老年食谱[女70岁].ini"));
    ASSERT_TRUE(iniFile.open(QIODevice::ReadOnly));
    // The ini is GBK-encoded. It is decoded so it can be edited as text, and encoded back to GBK
    // before each copy is written.
    QStringDecoder fromGbk("GBK");
    const QString ini = fromGbk(iniFile.readAll());
    // Accepts CRLF or LF line endings and checks that the kcal block (unit index 0) is present;
    // without it, the regex below would replace nothing and every run would stay in kcal.
    ASSERT_TRUE(ini.contains(QStringLiteral("[能量单位]\r\nName=Kcal\r\nInt=0")) ||
                ini.contains(QStringLiteral("[能量单位]\nName=Kcal\nInt=0")));
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());

    // Each entry pairs the name and index written into the settings with 1700 kcal expressed in
    // that unit: 1700 × 4.184 = 7112.8 → 7113 kJ, and 7.1128 → 7.11 MJ.
    struct Unit {
        const char* name;
        int index;
        double reference;  // 1700 kcal in the unit
    } units[] = {{"Kcal", 0, 1700}, {"kJ", 1, 7113}, {"Mj", 2, 7.11}};
    QList<QJsonObject> results;
    for (const Unit& u : units) {
        QString text = ini;
        // The replacement always writes LF endings, whatever the source used, and sets both Name
        // and Int for the unit.
        text.replace(
            QRegularExpression(QStringLiteral("\\[能量单位\\]\\r?\\nName=Kcal\\r?\\nInt=0")),
            QStringLiteral("[能量单位]\nName=%1\nInt=%2").arg(QLatin1String(u.name)).arg(u.index));
        const QString settings =
            scratch.filePath(QStringLiteral("%1.ini").arg(QLatin1String(u.name)));
        QFile out(settings);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QStringEncoder toGbk("GBK");
        out.write(toGbk(text));
        out.close();
        // doc import is given the path without an extension, and analyze then opens it with ".Uca"
        // appended.
        const QString document = scratch.filePath(QLatin1String(u.name));
        const test::CliResult imported = test::runCli(
            {QStringLiteral("doc"), QStringLiteral("import"),
             menus + QStringLiteral("老年食谱[女70岁].tsv"), document, QStringLiteral("--settings"),
             settings, QStringLiteral("--program"), QStringLiteral(NUCA_PROGRAM_DIR)});
        ASSERT_EQ(imported.exitCode, 0) << u.name << ": " << imported.errText().toStdString();
        const test::CliResult r = test::runCli(
            {QStringLiteral("analyze"), document + QStringLiteral(".Uca"), QStringLiteral("--json"),
             QStringLiteral("--program"), QStringLiteral(NUCA_PROGRAM_DIR)});
        ASSERT_EQ(r.exitCode, 0) << u.name << ": " << r.errText().toStdString();
        const QJsonObject result = QJsonDocument::fromJson(r.out).object();
        results << result;
        // Failures from here on are labelled with the unit; the asserts above carry the unit in
        // their own messages instead.
        SCOPED_TRACE(u.name);
        EXPECT_EQ(result.value(QStringLiteral("reference")).toString(),
                  QStringLiteral("参考：女 65～ 轻体力"));
        const QJsonObject totals = result.value(QStringLiteral("totals")).toObject();
        const QJsonArray shares = result.value(QStringLiteral("shares")).toArray();
        const double energy = totals.value(QStringLiteral("y02")).toDouble();
        // The expected percent is rounded to one decimal. For example, 1600 kcal / 1700 =
        // 0.941176, × 1000 = 941.18, which rounds to 941 and then divides to 94.1.
        EXPECT_EQ(shares.at(0).toObject().value(QStringLiteral("percent")).toDouble(),
                  std::round(energy / u.reference * 1000) / 10);
        // The second share divides y03 by the 55 g protein reference and is rounded the same way.
        EXPECT_EQ(shares.at(1).toObject().value(QStringLiteral("percent")).toDouble(),
                  std::round(totals.value(QStringLiteral("y03")).toDouble() / 55 * 1000) / 10);
    }
    ASSERT_EQ(results.size(), 3);
    // The same day in each unit: the same energy share within rounding, the same energy sources.
    const double kcal = results.at(0)
                            .value(QStringLiteral("totals"))
                            .toObject()
                            .value(QStringLiteral("y02"))
                            .toDouble();
    const double mj = results.at(2)
                          .value(QStringLiteral("totals"))
                          .toObject()
                          .value(QStringLiteral("y02"))
                          .toDouble();
    // Converts at 4.184 kJ per kcal and 1000 kJ per MJ; the 0.05 tolerance leaves room for the MJ
    // total being kept to two decimals.
    EXPECT_NEAR(mj, kcal * 4.184 / 1000, 0.05);
    EXPECT_NE(mj, std::round(mj));  // not whole megajoules
    auto share = [](const QJsonObject& o) {
        return o.value(QStringLiteral("shares"))
            .toArray()
            .at(0)
            .toObject()
            .value(QStringLiteral("percent"))
            .toDouble();
    };
    // The energy share is allowed 0.2 points of difference for the kJ run and 0.5 points for the
    // MJ run, measured against the kcal run.
    EXPECT_NEAR(share(results.at(1)), share(results.at(0)), 0.2);
    EXPECT_NEAR(share(results.at(2)), share(results.at(0)), 0.5);
    for (const char* key : {"protein", "fat", "carbohydrate"}) {
        auto source = [key](const QJsonObject& o) {
            return o.value(QStringLiteral("energySources"))
                .toObject()
                .value(QLatin1String(key))
                .toDouble(-100);
        };
        EXPECT_NEAR(source(results.at(2)), source(results.at(0)), 1) << key;
        EXPECT_NEAR(source(results.at(1)), source(results.at(0)), 1) << key;
    }
}

}  // namespace
