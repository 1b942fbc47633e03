#include "CliRunner.h"

#include <gtest/gtest.h>

namespace {

// Usage errors say what was wrong, in the program's language, naming the command that was run
// and where its usage is described.
TEST(CliUsage, UnknownCommandsAndOptionsAreUsageErrors) {
    struct Case {
        QStringList args;
        int exit;
        const char* error;  // standard error; empty: none
    } cases[] = {
        {{}, 2, ""},
        {{"--help"}, 0, ""},
        {{"frobnicate"},
         2,
         "nuca-cli: 没有命令“frobnicate”\n运行“nuca-cli --help”查看全部命令。\n"},
        {{"row", "馒头", "100", "--frob"},
         2,
         "nuca-cli row: 没有选项“--frob”\n运行“nuca-cli row --help”查看用法。\n"},
        {{"doc", "rows", "a.Uca", "--day"},
         2,
         "nuca-cli doc rows: 选项 --day 需要一个值\n运行“nuca-cli doc rows --help”查看用法。\n"},
        {{"doc", "import", "a.tsv", "--json=1"},
         2,
         "nuca-cli doc import: 选项 --json 不带值\n运行“nuca-cli doc import --help”查看用法。\n"},
        {{"doc", "import", "a.tsv"},
         2,
         "nuca-cli doc import: 用法：nuca-cli doc import MENU.tsv|MENU.xlsx OUT.Uca|OUT.Ybq\n"
         "运行“nuca-cli doc import --help”查看用法。\n"},
    };
    for (const auto& c : cases) {
        const test::CliResult r = test::runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.errText(), QString::fromUtf8(c.error));
    }
}

}  // namespace
