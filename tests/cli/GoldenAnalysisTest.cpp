// The analysis of every sample document the build stages, compared with its golden file:
// tests/cli/golden/<folder>/<document>.json holds what `nuca-cli analyze <document> --json`
// printed for program/UserFile/食谱范例/<folder>/<document>.Uca when it was last checked.
//
// The golden files are written by the program, never by hand. After a change that is meant to
// change the analysis, write them anew and review the difference before committing:
//
//     tools/update-golden.sh [BUILD_DIR]
//     git diff tests/cli/golden

#include "CliRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kSamples = QStringLiteral(NUCA_PROGRAM_DIR "/UserFile/食谱范例");
const QString kGolden = QStringLiteral(NUCA_SOURCE_DIR "/tests/cli/golden");
constexpr int kShownDifferences = 12;

// A value as JSON text on one line, shortened when long.
QString shown(const QJsonValue& v) {
    if (v.isUndefined())
        return QStringLiteral("(none)");
    QString text = QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
    text = text.mid(1, text.size() - 2);
    return text.size() > 80 ? text.left(77) + QStringLiteral("...") : text;
}

// The places where `got` differs from `want`, as "path: golden → now", in key order.
void differences(const QJsonValue& want, const QJsonValue& got, const QString& path,
                 QStringList& out) {
    if (out.size() >= kShownDifferences || want == got)
        return;
    const QString at = path.isEmpty() ? QStringLiteral("(document)") : path;
    if (want.isObject() && got.isObject()) {
        const QJsonObject w = want.toObject();
        const QJsonObject g = got.toObject();
        QStringList keys = w.keys() + g.keys();
        keys.removeDuplicates();
        std::sort(keys.begin(), keys.end());
        for (const QString& key : keys)
            differences(w.value(key), g.value(key), path.isEmpty() ? key : path + '.' + key, out);
        return;
    }
    if (want.isArray() && got.isArray()) {
        const QJsonArray w = want.toArray();
        const QJsonArray g = got.toArray();
        for (qsizetype i = 0; i < std::max(w.size(), g.size()); ++i) {
            const QJsonValue a = i < w.size() ? w.at(i) : QJsonValue(QJsonValue::Undefined);
            const QJsonValue b = i < g.size() ? g.at(i) : QJsonValue(QJsonValue::Undefined);
            differences(a, b, path + QStringLiteral("[%1]").arg(i), out);
        }
        return;
    }
    out << at + QStringLiteral(": ") + shown(want) + QStringLiteral(" → ") + shown(got);
}

// Why `now` is not the golden text `golden`; empty when they are the same bytes.
QString mismatch(const QByteArray& golden, const QByteArray& now) {
    if (golden == now)
        return QString();
    QJsonParseError error;
    const QJsonDocument want = QJsonDocument::fromJson(golden, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("the golden file is no JSON: ") + error.errorString();
    const QJsonDocument got = QJsonDocument::fromJson(now, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("the output is no JSON: ") + error.errorString();
    QStringList found;
    differences(want.object(), got.object(), QString(), found);
    if (!found.isEmpty())
        return QStringLiteral("differs at (golden → now):\n  ") +
               found.join(QStringLiteral("\n  "));
    // The same values written otherwise: the first line that is not the same.
    const QList<QByteArray> a = golden.split('\n');
    const QList<QByteArray> b = now.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i);
        const QByteArray y = b.value(i);
        if (x != y || i >= a.size() || i >= b.size()) {
            return QStringLiteral("the same values written otherwise; line %1: \"%2\" → \"%3\"")
                .arg(i + 1)
                .arg(QString::fromUtf8(x), QString::fromUtf8(y));
        }
    }
    return QStringLiteral("differs");
}

QStringList filesUnder(const QString& root, const QString& pattern, int chop) {
    QStringList names;
    QDirIterator it(root, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) names << QDir(root).relativeFilePath(it.next()).chopped(chop);
    names.sort();
    return names;
}

TEST(GoldenAnalysis, EverySampleDocumentAnalysesAsItsGoldenFile) {
    const QStringList documents = filesUnder(kSamples, QStringLiteral("*.Uca"), 4);
    ASSERT_FALSE(documents.isEmpty()) << "no sample documents staged in " << kSamples.toStdString();
    // Every document has its golden file, and no golden file is left of a document that is gone.
    const QStringList golden = filesUnder(kGolden, QStringLiteral("*.json"), 5);
    QStringList missing;
    for (const QString& name : documents) {
        if (!golden.contains(name))
            missing << name;
    }
    QStringList left;
    for (const QString& name : golden) {
        if (!documents.contains(name))
            left << name;
    }
    EXPECT_TRUE(missing.isEmpty() && left.isEmpty())
        << "no golden file of: " << missing.join(QStringLiteral(", ")).toStdString()
        << "\ngolden files of no document: " << left.join(QStringLiteral(", ")).toStdString()
        << "\nwrite them anew with tools/update-golden.sh";

    for (const QString& name : documents) {
        SCOPED_TRACE(name.toStdString());
        const test::CliResult r =
            test::runCli({QStringLiteral("analyze"), kSamples + '/' + name + QStringLiteral(".Uca"),
                          QStringLiteral("--json"), QStringLiteral("--program"),
                          QStringLiteral(NUCA_PROGRAM_DIR)});
        ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
        QFile golden(kGolden + '/' + name + QStringLiteral(".json"));
        if (!golden.open(QIODevice::ReadOnly))
            continue;  // reported above
        const QString why = mismatch(golden.readAll(), r.out);
        EXPECT_TRUE(why.isEmpty()) << name.toStdString() << ": " << why.toStdString();
    }
}

// The report of a difference names the places that changed, in order, so a failure can be
// read without comparing two long files by eye.
TEST(GoldenAnalysis, ADifferenceIsReportedByItsPlace) {
    const QByteArray golden = R"json({
    "groups": [1, 2, 3],
    "mealEnergy": {"header": "1692(Kcal)", "total": 1692},
    "reference": "参考：女 18～ 轻体力"
}
)json";
    QByteArray indented = golden;
    indented.replace("    \"groups\"", "  \"groups\"");
    const struct {
        QByteArray now;
        const char* report;
    } cases[] = {
        {indented,
         "the same values written otherwise; line 2: \"    \"groups\": [1, 2, 3],\" → \"  "
         "\"groups\": [1, 2, 3],\""},
        {R"json({"groups": [1, 2.5], "mealEnergy": {"header": "1700(Kcal)", "total": 1700},
            "reference": "参考：女 18～ 轻体力", "days": 1})json",
         "differs at (golden → now):\n  days: (none) → 1\n  groups[1]: 2 → 2.5\n"
         "  groups[2]: 3 → (none)\n  mealEnergy.header: \"1692(Kcal)\" → \"1700(Kcal)\"\n"
         "  mealEnergy.total: 1692 → 1700"},
        {"nuca-cli: 无法读取文件", "the output is no JSON: illegal value"},
    };
    EXPECT_TRUE(mismatch(golden, golden).isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toStdString());
        EXPECT_EQ(mismatch(golden, c.now).toStdString(), c.report);
    }
}

}  // namespace
