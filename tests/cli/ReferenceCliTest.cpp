/*
 * Runs `nuca-cli reference --json` on the shipped data for each source and checks the text of
 * numbered boxes, the chosen record, and the standard weight and assessment fields. Bad option
 * sets must be refused as usage errors, and source 4 must be refused with its own message.
 * `referenceJson` adds the subcommand, `--json` and the program folder. The tests compare each
 * box's string, where JSON null means the box is empty.
 */
#include "CliRunner.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QJsonObject referenceJson(QStringList args) {
    args.prepend(QStringLiteral("reference"));
    args << QStringLiteral("--json") << QStringLiteral("--program")
         << QStringLiteral(NUCA_PROGRAM_DIR);
    const test::CliResult r = test::runCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
    return QJsonDocument::fromJson(r.out).object();
}

TEST(ReferenceCli, TableHeightWeightAndLabelSources) {
    struct Case {
        QStringList args;
        // Box keys are JSON member names, given as decimal strings.
        QList<QPair<QString, const char*>> boxes;  // nullptr: no value (JSON null)
        int record;
    } cases[] = {
        {{"--source", "2", "--sex", "女", "--band", "18～", "--labour", "轻体力"},
         {{"1", "1800"},
          {"2", "55"},
          {"3", "50"},
          {"4", "261"},
          {"5", "25"},
          {"6", nullptr},
          {"7", "700"},
          {"25", "20"},
          {"34", "310"}},
         20},
        {{"--source", "2", "--sex", "女", "--band", "18~", "--labour", "轻体力", "--energy", "Mj"},
         {{"1", "7.53"}, {"3", "50"}},
         20},
        {{"--source", "2", "--sex", "男", "--band", "0～", "--labour", "中体力", "--infant-weight",
          "5"},
         {{"1", "450"},
          {"3", "48"},
          {"4", nullptr},
          {"5", nullptr},
          {"36", nullptr},
          {"37", nullptr}},
         1},
        {{"--source", "2", "--sex", "女", "--band", "14～", "--labour", "中体力", "--pregnant",
          "中期"},
         {{"1", "2600"}, {"2", "70"}, {"25", "24"}},
         25},
        {{"--source", "1", "--sex", "男", "--age", "18", "--height", "169", "--weight", "70.8",
          "--labour", "轻体力", "--energy", "kJ"},
         {{"1", "8954"}, {"2", "80.3"}, {"3", "59.5"}, {"4", "310.4"}},
         20},
        {{"--source", "3", "--energy", "Kcal"},
         {{"1", "2008"}, {"3", "60"}, {"6", "300"}, {"35", "400"}},
         20},
        // The table sets no nicotinamide outside "18～": not set, never 0.
        {{"--source", "2", "--sex", "男", "--band", "50～", "--labour", "轻体力"},
         {{"34", nullptr}, {"1", "2100"}},
         21},
    };
    // The second case writes the band with an ASCII "~" and must still reach record 20. With
    // `--energy Mj`, box 1 is 1800 kcal × 4.184 = 7531 kJ, shown as 7.53.
    for (const auto& c : cases) {
        const QJsonObject o = referenceJson(c.args);
        for (const auto& [key, text] : c.boxes) {
            // A null pointer must be tested before `fromUtf8`. An empty box must come out as JSON
            // null, not as an empty string or "0".
            if (text == nullptr)
                EXPECT_TRUE(o.value(key).isNull())
                    << c.args.join(' ').toStdString() << " box " << key.toStdString();
            else
                EXPECT_EQ(o.value(key).toString(), QString::fromUtf8(text))
                    << c.args.join(' ').toStdString() << " box " << key.toStdString();
        }
        EXPECT_EQ(o.value(QStringLiteral("record")).toInt(), c.record)
            << c.args.join(' ').toStdString();
    }
    // These are the source 1 arguments of the earlier case, without `--energy`. The expected 64
    // equals 169 − 105. The check expects an empty BMI and "-" as the assessment even though a
    // weight is given.
    const QJsonObject hw = referenceJson({"--source", "1", "--sex", "男", "--age", "18", "--height",
                                          "169", "--weight", "70.8", "--labour", "轻体力"});
    EXPECT_EQ(hw.value(QStringLiteral("standardWeight")).toDouble(), 64);
    EXPECT_EQ(hw.value(QStringLiteral("bmi")).toString(), QString());
    EXPECT_EQ(hw.value(QStringLiteral("assessment")).toString(), QStringLiteral("-"));
}

TEST(ReferenceCli, MissingOrContradictoryOptionsAreUsageErrors) {
    const QStringList bad[] = {
        {"--source", "2", "--sex", "女", "--labour", "轻体力"},
        {"--source", "2", "--sex", "女", "--band", "12～", "--labour", "轻体力"},
        {"--source", "2", "--sex", "男", "--band", "18～", "--labour", "轻体力", "--pregnant",
         "早期"},
        {"--source", "2", "--sex", "女", "--band", "18～", "--labour", "轻体力", "--pregnant",
         "早期", "--lactating"},
        {"--source", "1", "--sex", "男", "--age", "18", "--height", "169", "--labour", "轻体力"},
        {"--source", "1", "--sex", "男", "--age", "x", "--height", "169", "--weight", "70",
         "--labour", "轻体力"},
        {"--source", "3", "--sex", "男"},
        {"--source", "9"},
        {"--source", "2", "--sex", "女", "--band", "18～", "--labour", "轻体力", "--energy", "cal"},
    };
    // These runs pass no `--program`, and each must still end with exit code 2 and some text on
    // the standard error.
    for (const QStringList& args : bad) {
        QStringList full = args;
        full.prepend(QStringLiteral("reference"));
        const test::CliResult r = test::runCli(full);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    // Source 4 passes option checking but is refused at run time: exit 1 with its own message, not
    // the usage code 2.
    const test::CliResult special = test::runCli({"reference", "--source", "4"});
    EXPECT_EQ(special.exitCode, 1);
    EXPECT_TRUE(special.errText().contains(QStringLiteral("特定人群参考摄入量，暂未开通。")));
}

}  // namespace
