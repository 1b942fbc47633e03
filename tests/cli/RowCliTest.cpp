#include "CliRunner.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The row computation of the shipped foods, through nuca-cli.
TEST(RowCli, ComputesRowsOfShippedFoods) {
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
    };
    for (const auto& c : cases) {
        QStringList args = {QStringLiteral("row")};
        args << c.args << QStringLiteral("--json") << QStringLiteral("--program") << QStringLiteral(NUCA_PROGRAM_DIR);
        const test::CliResult r = test::runCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(o.size(), 28);
        EXPECT_DOUBLE_EQ(o.value(QLatin1String(c.field)).toDouble(), c.value) << c.args.join(' ').toStdString();
    }
}

TEST(RowCli, RefusesBadInput) {
    struct Case {
        QStringList args;
        int exit;
        const char* message;
    } cases[] = {
        {{"馒头（代表值）", "-1"}, 1, "用量不能为负数"},
        {{"馒头（代表值）", "abc"}, 2, "AMOUNT must be a number"},
        {{"馒头（代表值）", "100", "--unit", "lb"}, 2, "--unit"},
        {{"馒头（代表值）", "100", "--diners", "0"}, 2, "--diners"},
        {{"不存在的食物", "100"}, 1, "没有这个食物"},
    };
    for (const auto& c : cases) {
        QStringList args = {QStringLiteral("row")};
        args << c.args << QStringLiteral("--program") << QStringLiteral(NUCA_PROGRAM_DIR);
        const test::CliResult r = test::runCli(args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.errText().contains(QString::fromUtf8(c.message))) << r.errText().toStdString();
    }
}

}  // namespace
