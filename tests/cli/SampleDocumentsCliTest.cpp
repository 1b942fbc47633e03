#include "CliRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// folder/name -> the day energy the menu achieves, from data/samples/energies.tsv.
QMap<QString, double> expectedEnergies() {
    QMap<QString, double> expected;
    QFile file(QStringLiteral(NUCA_SOURCE_DIR "/data/samples/energies.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return expected;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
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
    ASSERT_EQ(expected.size(), 33);
    const QString root = QStringLiteral(NUCA_PROGRAM_DIR "/UserFile/食谱范例");
    QStringList seen;
    QDirIterator it(root, {QStringLiteral("*.Uca")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString key = QDir(root).relativeFilePath(path).chopped(4);
        seen << key;
        const test::CliResult r = test::runCli({QStringLiteral("analyze"), path,
                                                QStringLiteral("--json"), QStringLiteral("--program"),
                                                QStringLiteral(NUCA_PROGRAM_DIR)});
        ASSERT_EQ(r.exitCode, 0) << key.toStdString() << ": " << r.errText().toStdString();
        const QJsonObject result = QJsonDocument::fromJson(r.out).object();
        const double energy = result.value(QStringLiteral("totals")).toObject().value(
            QStringLiteral("y02")).toDouble(-1);
        ASSERT_TRUE(expected.contains(key)) << key.toStdString();
        EXPECT_LE(std::abs(energy - expected.value(key)), 1.0)
            << key.toStdString() << ": " << energy << " kcal, expected " << expected.value(key);
        EXPECT_EQ(result.value(QStringLiteral("days")).toInt(), 1) << key.toStdString();
    }
    seen.sort();
    QStringList keys = expected.keys();
    keys.sort();
    EXPECT_EQ(seen, keys);
}

}  // namespace
