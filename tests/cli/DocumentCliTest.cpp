#include "CliRunner.h"
#include "TestFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(NUCA_PROGRAM_DIR);

class DocumentCli : public ::testing::Test {
  protected:
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(folder.path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    test::CliResult import(const QString& menu, const QString& target) {
        return test::runCli({QStringLiteral("doc"), QStringLiteral("import"), menu, target,
                             QStringLiteral("--program"), kProgram});
    }
    test::CliResult analyze(const QString& document, const QStringList& more = {}) {
        QStringList args{QStringLiteral("analyze"), document, QStringLiteral("--json"),
                         QStringLiteral("--program"), kProgram};
        return test::runCli(args + more);
    }

    test::TempProgramFolder folder;
};

// A menu with a byte-order mark and CR LF lines; a food without dish joins the meal's default dish.
TEST_F(DocumentCli, ImportEntersTheMenuAsRecordEntryDoes) {
    const QString menu = write(QStringLiteral("menu.tsv"),
                               "\xEF\xBB\xBF餐别\t饭菜名称\t食物名称\t用量\r\n"
                               "早餐\t\t馒头（代表值）\t100\r\n"
                               "午餐\t米饭\t稻米（代表值）\t150\r\n"
                               "\r\n"
                               "午餐\t米饭\t稻米（代表值）\t50\r\n"
                               "晚餐\t素炒白菜\t大白菜（代表值）\t0\r\n");
    const QString target = folder.path(QStringLiteral("菜单"));
    const test::CliResult imported = import(menu, target);
    ASSERT_EQ(imported.exitCode, 0) << imported.errText().toStdString();
    ASSERT_TRUE(QFileInfo::exists(target + QStringLiteral(".Uca")));

    const test::CliResult rows = test::runCli({QStringLiteral("doc"), QStringLiteral("rows"),
                                               target + QStringLiteral(".Uca"),
                                               QStringLiteral("--program"), kProgram});
    ASSERT_EQ(rows.exitCode, 0) << rows.errText().toStdString();
    const QStringList lines = rows.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines.at(0), QStringLiteral("[master]"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("饭菜名称\t餐别")));
    EXPECT_EQ(lines.at(2).section(QLatin1Char('\t'), 0, 1), QStringLiteral("早餐食谱\t早餐"));
    EXPECT_EQ(lines.at(3).section(QLatin1Char('\t'), 0, 1), QStringLiteral("米饭\t午餐"));
    EXPECT_EQ(lines.at(4).section(QLatin1Char('\t'), 0, 1), QStringLiteral("素炒白菜\t晚餐"));
    EXPECT_EQ(lines.at(5), QStringLiteral("[detail]"));
    EXPECT_TRUE(lines.at(6).startsWith(QStringLiteral("BH\tName\t用量\tY01")));
    const QStringList detail = lines.mid(7);
    ASSERT_EQ(detail.size(), 4);
    EXPECT_EQ(detail.at(0).section(QLatin1Char('\t'), 1, 2), QStringLiteral("馒头（代表值）\t100"));
    EXPECT_EQ(detail.at(0).section(QLatin1Char('\t'), -3), QStringLiteral("谷类\t早餐\t早餐早餐食谱"));
    EXPECT_EQ(detail.at(2).section(QLatin1Char('\t'), -2), QStringLiteral("午餐\t午餐米饭"));
    EXPECT_EQ(detail.at(3).section(QLatin1Char('\t'), 1, 2), QStringLiteral("大白菜（代表值）\t0"));

    // The whole day is the sum of its meals; 馒头 223 kcal, rice 346 × 2.
    const QJsonObject day = QJsonDocument::fromJson(analyze(target + QStringLiteral(".Uca")).out).object();
    const QJsonObject lunch = QJsonDocument::fromJson(
        analyze(target + QStringLiteral(".Uca"), {QStringLiteral("--meal"), QStringLiteral("午餐")}).out).object();
    const double dayEnergy = day.value(QStringLiteral("totals")).toObject().value(QStringLiteral("y02")).toDouble();
    const double lunchEnergy = lunch.value(QStringLiteral("totals")).toObject().value(QStringLiteral("y02")).toDouble();
    EXPECT_GT(lunchEnergy, 0);
    EXPECT_LT(lunchEnergy, dayEnergy);
    EXPECT_EQ(day.value(QStringLiteral("shown")).toObject().value(QStringLiteral("y02")).toString(),
              QString::number(dayEnergy));
    EXPECT_EQ(day.value(QStringLiteral("shares")).toArray().size(), 24);
    // The meal energy, energy sources, groups and sources are the whole day's even for --meal.
    for (const QJsonObject& o : {day, lunch}) {
        const QJsonObject meals = o.value(QStringLiteral("mealEnergy")).toObject();
        EXPECT_EQ(meals.value(QStringLiteral("total")).toDouble(), dayEnergy);
        EXPECT_EQ(meals.value(QStringLiteral("header")).toString(),
                  QString::number(dayEnergy) + QStringLiteral("(Kcal)"));
        EXPECT_EQ(meals.value(QStringLiteral("snack")), QJsonValue(QJsonValue::Null));
        EXPECT_EQ(meals.value(QStringLiteral("lunch")).toObject().value(QStringLiteral("energy")).toDouble(),
                  lunchEnergy);
        const QJsonArray groups = o.value(QStringLiteral("groups")).toArray();
        ASSERT_EQ(groups.size(), 10);
        EXPECT_DOUBLE_EQ(groups.at(0).toDouble(), 300);  // 馒头 100 g and rice 200 g
        EXPECT_DOUBLE_EQ(groups.at(1).toDouble(), 0);    // the cabbage was 0 g
        EXPECT_EQ(o.value(QStringLiteral("sources")).toArray().size(), 9);
        EXPECT_TRUE(o.value(QStringLiteral("energySources")).toObject().contains(QStringLiteral("carbohydrateAdjusted")));
    }
    EXPECT_EQ(day.value(QStringLiteral("shares")).toArray().at(0).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("能  量"));
}

// Every line that cannot be entered is listed, and nothing is written.
TEST_F(DocumentCli, ImportListsEveryBadLineAndWritesNothing) {
    const QString menu = write(QStringLiteral("bad.tsv"),
                               "餐别\t饭菜名称\t食物名称\t用量\n"
                               "早餐\t馒头\t馒头（代表值）\t100\n"
                               "夜宵\t馒头\t馒头（代表值）\t100\n"
                               "午餐\t米饭\t没有这种食物\t100\n"
                               "午餐\t米饭\t稻米（代表值）\t-5\n"
                               "午餐\t米饭\t稻米（代表值）\t一百\n"
                               "晚餐\t一个名字非常非常长的菜肴名称\t稻米（代表值）\t100\n"
                               "晚餐\t米饭\t稻米（代表值）\n");
    const QString target = folder.path(QStringLiteral("bad.Uca"));
    const test::CliResult r = import(menu, target);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(target));
    const QStringList lines = r.errText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList numbers;
    for (const QString& l : lines) numbers << l.section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(numbers, (QStringList{"3", "4", "5", "6", "7", "8"}));
    EXPECT_TRUE(lines.value(0).contains(QStringLiteral("夜宵")));
    EXPECT_TRUE(lines.value(1).contains(QStringLiteral("没有这种食物")));
    EXPECT_TRUE(lines.value(2).contains(QStringLiteral("负数")));
    EXPECT_TRUE(lines.value(3).contains(QStringLiteral("一百")));
    EXPECT_TRUE(lines.value(4).contains(QStringLiteral("20 个字节")));

    const test::CliResult header = import(write(QStringLiteral("h.tsv"), "meal\tdish\tfood\tamount\n"), target);
    EXPECT_EQ(header.exitCode, 1);
    EXPECT_TRUE(header.errText().startsWith(QStringLiteral("1\t")));
}

TEST_F(DocumentCli, RefusesWhatIsNoDocument) {
    const QString junk = write(QStringLiteral("junk.Uca"), "not an archive");
    EXPECT_EQ(analyze(junk).exitCode, 1);
    EXPECT_EQ(analyze(folder.path(QStringLiteral("missing.Uca"))).exitCode, 1);
    EXPECT_EQ(analyze(junk, {QStringLiteral("--meal"), QStringLiteral("夜宵")}).exitCode, 2);
}

}  // namespace
