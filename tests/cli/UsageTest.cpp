#include "CliRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(CliUsage, UnknownCommandsAndOptionsAreUsageErrors) {
    struct Case {
        QStringList args;
        int exit;
    } cases[] = {
        {{}, 2},
        {{QStringLiteral("frobnicate")}, 2},
        {{QStringLiteral("--help")}, 0},
    };
    for (const auto& c : cases) {
        const test::CliResult r = test::runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_TRUE(test::runCli({QStringLiteral("frobnicate")}).errText().contains(QStringLiteral("unknown command")));
}

}  // namespace
