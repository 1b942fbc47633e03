// doc import --library: menu lines without food enter whole dishes of a library file.

#include "CliRunner.h"
#include "TestFolders.h"
#include "settings/WorkspaceSettingsFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(NUCA_PROGRAM_DIR);
const QString kSample = QStringLiteral(NUCA_PROGRAM_DIR "/UserFile/用户菜肴库范例.Cys");

class MenuDishCli : public ::testing::Test {
  protected:
    // Creates or overwrites the named file inside this test's folder and returns its full path. A
    // failed open is only a non-fatal expectation, so the test goes on and fails later at the
    // import.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(folder.path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Every import uses the sample library and the shipped program folder. Anything in `more`,
    // such as `--settings FILE`, is appended after those options.
    test::CliResult import(const QString& menu, const QString& target,
                           const QStringList& more = {}) {
        return test::runCli(QStringList{QStringLiteral("doc"), QStringLiteral("import"), menu,
                                        target, QStringLiteral("--library"), kSample,
                                        QStringLiteral("--program"), kProgram} +
                            more);
    }
    // "meal dish food amount" of the detail rows of a document.
    QStringList detailRows(const QString& document) {
        // Reads the document back through `doc rows` rather than by parsing the file. Each detail
        // line's tab cells are reordered so that the last two cells (meal, dish) come first,
        // followed by cells 1 and 2 (food, amount).
        const test::CliResult rows =
            test::runCli({QStringLiteral("doc"), QStringLiteral("rows"), document,
                          QStringLiteral("--program"), kProgram});
        EXPECT_EQ(rows.exitCode, 0) << rows.errText().toStdString();
        const QStringList lines = rows.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const qsizetype at = lines.indexOf(QStringLiteral("[detail]"));
        QStringList out;
        // The output skips the "[detail]" marker and the line right after it, and keeps every
        // remaining non-empty line.
        for (const QString& line : lines.mid(at + 2)) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            out << cells.at(cells.size() - 2) + QLatin1Char(' ') + cells.at(cells.size() - 1) +
                       QLatin1Char(' ') + cells.at(1) + QLatin1Char(' ') + cells.at(2);
        }
        return out;
    }

    // gtest builds a new fixture for each TEST_F, so each test gets its own empty temporary
    // program folder.
    test::TempProgramFolder folder;
};

// 二米饭 of the sample library: 240 g 粳米（标一） and 60 g 小米.
TEST_F(MenuDishCli, WholeDishesEnterWithTheirRecipeOrScaledToTheAmount) {
    // A line with an empty amount takes the recipe as it is: 240 and 60. With 150 the recipe is
    // scaled to its 300 g total, so 150/300 = 0.5 gives 120 and 30. The dinner line names a food,
    // so it is an ordinary food line. In the rows, dish names come out with the meal prefixed.
    const QString menu = write(QStringLiteral("menu.tsv"),
                               "餐别\t饭菜名称\t食物名称\t用量\n"
                               "早餐\t二米饭\t\t\n"
                               "午餐\t二米饭\t\t150\n"
                               "晚餐\t米饭\t馒头（代表值）\t100\n");
    const QString target = folder.path(QStringLiteral("dishes.Uca"));
    const test::CliResult r = import(menu, target);
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_EQ(detailRows(target), (QStringList{
                                      "早餐 早餐二米饭 粳米（标一） 240",
                                      "早餐 早餐二米饭 小米 60",
                                      "午餐 午餐二米饭 粳米（标一） 120",
                                      "午餐 午餐二米饭 小米 30",
                                      "晚餐 晚餐米饭 馒头（代表值） 100",
                                  }));
}

// The library's grams become the unit of the settings: 240 g are 4.8 两, not 240 两.
TEST_F(MenuDishCli, WholeDishesAreConvertedIntoTheSettingsWeightUnit) {
    settings::WorkspaceSettingsFile liang(folder.path(QStringLiteral("liang.ini")));
    // The expected figures imply 50 g to one unit: 240/50 = 4.8 and 60/50 = 1.2.
    ASSERT_TRUE(liang.setWeightUnit(2));
    const QString menu =
        write(QStringLiteral("menu.tsv"), "餐别\t饭菜名称\t食物名称\t用量\n早餐\t二米饭\t\t\n");
    const QString target = folder.path(QStringLiteral("liang.Uca"));
    // The settings file is passed only to this run. The other tests import with the defaults.
    const test::CliResult r = import(menu, target, {QStringLiteral("--settings"), liang.path()});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_EQ(detailRows(target),
              (QStringList{"早餐 早餐二米饭 粳米（标一） 4.8", "早餐 早餐二米饭 小米 1.2"}));
}

TEST_F(MenuDishCli, UnknownDishesAreBadLinesAndNothingIsWritten) {
    const QString menu = write(QStringLiteral("bad.tsv"),
                               "餐别\t饭菜名称\t食物名称\t用量\n"
                               "早餐\t二米饭\t\t\n"
                               "午餐\t佛跳墙\t\t\n"
                               "夜宵\t二米饭\t\t\n"
                               "晚餐\t二米饭\t\t-1\n");
    const QString target = folder.path(QStringLiteral("bad.Uca"));
    const test::CliResult r = import(menu, target);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(r.errText().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{"3\t菜肴库中没有菜肴“佛跳墙”",
                           "4\t未知的餐别“夜宵”（应为早餐、午餐、晚餐或加餐）",
                           "5\t用量不能是负数（-1）"}));

    // Without a library such a line is a food missing, as before.
    const test::CliResult plain =
        test::runCli({QStringLiteral("doc"), QStringLiteral("import"), menu, target,
                      QStringLiteral("--program"), kProgram});
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_TRUE(plain.errText().startsWith(QStringLiteral("2\t"))) << plain.errText().toStdString();
}

}  // namespace
