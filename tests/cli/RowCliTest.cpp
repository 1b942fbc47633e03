/*
 * Runs the row command of nuca-cli against the staged program folder and checks its JSON output
 * and its refusals. Each table case is turned into one argument list that starts with "row" and
 * ends with --program, so every run reads the same shipped foods. The first test asks for --json
 * and reads a single field of the result. The second compares only the exit code and the first
 * line of standard error, and requires standard output to stay empty.
 */
#include "CliRunner.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The row computation of the shipped foods, through nuca-cli.
TEST(RowCli, ComputesRowsOfShippedFoods) {
    // Expected values traced from the notes above: y05 is 47.0 − 1.3 = 45.7. One 两 is 50 g, so 223
    // × 0.5 = 111.5, which rounds to 112. In kJ, 223 × 4.184 = 933.03, giving 933. For 辣椒, 200 g
    // gross at an edible share of 80 is 160 g, and 160 × 0.38 = 60.8 → 61; the same 200 g taken as
    // edible gives 76. Finally, 10000 kg is 10 000 000 g, and × 2.23 gives 22 300 000.
    struct Case {
        QStringList args;
        const char* field;
        double value;
    } cases[] = {
        // 馒头（代表值）: 223 kcal, carbohydrate 47.0 with fibre 1.3, folate not measured.
        {{"馒头（代表值）", "100"}, "y02", 223},
        {{"馒头（代表值）", "100"}, "y05", 45.7},
        {{"馒头（代表值）", "100"}, "y13", 0},
        {{"馒头（代表值）", "1", "--unit", "两"}, "y02", 112},  // 111.5 halves to even
        {{"馒头（代表值）", "100", "--diners", "3"}, "y03", 2.3},
        {{"馒头（代表值）", "100", "--energy", "kJ"}, "y02", 933},
        // 辣椒（红，小）: edible share 80, 38 kcal.
        {{"辣椒（红，小）", "200", "--gross"}, "y02", 61},
        {{"辣椒（红，小）", "200"}, "y02", 76},
        {{"辣椒（红，小）", "0"}, "y02", 0},
        // 10 t, the most a row holds.
        {{"馒头（代表值）", "10000", "--unit", "kg"}, "y02", 22300000},
    };
    for (const auto& c : cases) {
        QStringList args = {QStringLiteral("row")};
        args << c.args << QStringLiteral("--json") << QStringLiteral("--program")
             << QStringLiteral(NUCA_PROGRAM_DIR);
        const test::CliResult r = test::runCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        // The object is expected to carry 28 keys in every case, whatever the amount, unit or
        // options.
        EXPECT_EQ(o.size(), 28);
        EXPECT_DOUBLE_EQ(o.value(QLatin1String(c.field)).toDouble(), c.value)
            << c.args.join(' ').toStdString();
    }
}

// Amounts are refused as record entry refuses them, with its messages; usage errors name the
// command.
TEST(RowCli, RefusesBadInput) {
    // Exit 1 covers amounts that parse but are refused, and unknown foods; their messages carry no
    // prefix. Exit 2 covers usage errors, which name the command. 1e307 is a number beyond the 10
    // t limit, but 1e400 lies outside the range of a double and is reported like text.
    struct Case {
        QStringList args;
        int exit;
        const char* message;  // the first line on standard error
    } cases[] = {
        {{"馒头（代表值）", "-1"}, 1, "用量不能是负数（-1）。"},
        {{"馒头（代表值）", "1e307"}, 1, "用量“1e307 g”太大：一行最多 10 吨，即 10000000 g。"},
        {{"馒头（代表值）", "10001", "--unit", "kg"},
         1,
         "用量“10001 kg”太大：一行最多 10 吨，即 10000 kg。"},
        {{"馒头（代表值）", "abc"}, 2, "nuca-cli row: 用量“abc”不是数字，请输入一个数值。"},
        {{"馒头（代表值）", "1e400"}, 2, "nuca-cli row: 用量“1e400”不是数字，请输入一个数值。"},
        {{"馒头（代表值）", "100", "--unit", "lb"}, 2, "nuca-cli row: --unit 应为 g、kg、两 或 斤"},
        {{"馒头（代表值）", "100", "--diners", "0"},
         2,
         "nuca-cli row: --diners 应为不小于 1 的整数"},
        {{"馒头（代表值）"}, 2, "nuca-cli row: 用法：nuca-cli row NAME AMOUNT"},
        {{"不存在的食物", "100"}, 1, "没有这个食物"},
    };
    for (const auto& c : cases) {
        QStringList args = {QStringLiteral("row")};
        args << c.args << QStringLiteral("--program") << QStringLiteral(NUCA_PROGRAM_DIR);
        const test::CliResult r = test::runCli(args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(' ').toStdString();
        // section(…, 0, 0) keeps only the first line, so further lines on standard error do not
        // affect the comparison.
        EXPECT_EQ(r.errText().section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.message));
        EXPECT_TRUE(r.out.isEmpty()) << r.outText().toStdString();
    }
}

}  // namespace
