// nuca-cli query: the ranking, similar foods and the reference intake table on the shipped data.

#include "CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Every call gets the "query" subcommand in front and the shipped program folder at the end.
test::CliResult query(QStringList args) {
    args.prepend(QStringLiteral("query"));
    args << QStringLiteral("--program") << QStringLiteral(NUCA_PROGRAM_DIR);
    return test::runCli(args);
}

// `--json` is appended before `query` adds `--program`. If the output is not valid JSON,
// `fromJson` gives a null document and `object()` an empty one, so the later value checks fail
// instead of crashing.
QJsonObject queryJson(QStringList args) {
    args << QStringLiteral("--json");
    const test::CliResult r = query(args);
    EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
    return QJsonDocument::fromJson(r.out).object();
}

TEST(QueryCli, RankListsTheAskedNumbersInOrder) {
    const QJsonObject o = queryJson(
        {"rank", "维生素C", "--category", "水果类及制品", "--top", "20", "--bottom", "5"});
    EXPECT_EQ(o.value("header").toString(), QStringLiteral("含量(mg)"));
    const QJsonArray top = o.value("top").toArray();
    const QJsonArray bottom = o.value("bottom").toArray();
    ASSERT_EQ(top.size(), 20);
    ASSERT_EQ(bottom.size(), 5);
    EXPECT_EQ(top.first().toObject().value("name").toString(),
              QStringLiteral("刺梨[茨梨，木梨子]"));
    EXPECT_EQ(top.first().toObject().value("value").toDouble(), 2585);
    // Taking both lists by pointer lets one loop check the top list as non-increasing and the
    // bottom list as non-decreasing. Comparing each entry with the one before it, from the second
    // on, covers every neighbouring pair. The check that values are greater than zero shows no
    // food with a zero value appears in either list.
    for (const QJsonArray* list : {&top, &bottom}) {
        for (qsizetype i = 1; i < list->size(); ++i) {
            const double before = list->at(i - 1).toObject().value("value").toDouble();
            const double now = list->at(i).toObject().value("value").toDouble();
            EXPECT_TRUE(list == &top ? before >= now : before <= now) << i;
            EXPECT_GT(now, 0);
        }
    }
    // The first bottom entry is the smallest ranked value, here 1 mg.
    EXPECT_EQ(bottom.first().toObject().value("value").toDouble(), 1);
}

TEST(QueryCli, SimilarAndDri) {
    const QJsonObject similar =
        queryJson({"similar", "猪肉（瘦）", "--nutrients", "蛋白质,脂肪", "--similarity", "70"});
    EXPECT_EQ(similar.value("category").toString(), QStringLiteral("畜肉类及制品"));
    const QJsonObject reference = similar.value("reference").toObject();
    // `QJsonObject::keys()` returns the keys sorted, so this order follows the sort and not the
    // order given to `--nutrients`.
    EXPECT_EQ(reference.keys(), (QStringList{"脂肪", "蛋白质"}));
    const double protein = reference.value("蛋白质").toDouble();
    const double fat = reference.value("脂肪").toDouble();
    EXPECT_GT(protein, 0);
    const QJsonArray found = similar.value("similar").toArray();
    ASSERT_FALSE(found.isEmpty());
    for (const QJsonValue& f : found) {
        const QJsonObject values = f.toObject().value("values").toObject();
        // With `--similarity 70`, each similar food's protein and fat must lie strictly between
        // 0.7 and 1.3 times the reference food's values.
        EXPECT_GT(values.value("蛋白质").toDouble(), 0.7 * protein);
        EXPECT_LT(values.value("蛋白质").toDouble(), 1.3 * protein);
        EXPECT_GT(values.value("脂肪").toDouble(), 0.7 * fat);
        EXPECT_LT(values.value("脂肪").toDouble(), 1.3 * fat);
    }

    const QJsonObject dri =
        queryJson({"dri", "--sex", "女", "--band", "18～", "--labour", "中体力"});
    EXPECT_EQ(dri.value("record").toInt(), 20);
    const QJsonObject cells = dri.value("cells").toObject();
    EXPECT_EQ(cells.size(), 52);
    // Cells keep the table's text exactly, including its leading space and range or bound signs,
    // so they are compared as strings, not numbers.
    EXPECT_EQ(cells.value("能量").toString(), QStringLiteral(" 2100"));
    EXPECT_EQ(cells.value("脂肪").toString(), QStringLiteral(" 20～30"));
    EXPECT_EQ(cells.value("碳水化合物").toString(), QStringLiteral(" 304.5"));
    EXPECT_EQ(cells.value("胆固醇").toString(), QStringLiteral(" <300"));

    // Without --labour the page's rules choose: moderate labour for a young band.
    const QJsonObject young = queryJson({"dri", "--sex", "男", "--band", "4～"});
    // No `--labour` is given here, so the tool fills it in and reports it in the JSON.
    EXPECT_EQ(young.value("labour").toString(), QStringLiteral("中体力"));
    const QJsonObject lactating =
        queryJson({"dri", "--sex", "女", "--band", "14～", "--lactating"});
    EXPECT_EQ(lactating.value("record").toInt(), 27);
}

// Exit code 2 marks option errors and 1 a food that is not found. The message only has to be
// contained in the standard error, so the last case checks just that "--band" is named.
TEST(QueryCli, RefusesWhatTheWindowDoesNotOffer) {
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"rank", "水分"}, 2, "没有“水分”这个营养素"},
        {{"rank", "维生素C", "--category", "水果"}, 2, "没有“水果”这个食物类别"},
        {{"rank", "维生素C", "--top", "0"}, 2, "--top 应为正整数"},
        {{"rank", "维生素C", "--bottom", "x"}, 2, "--bottom 应为正整数"},
        {{"similar", "猪肉（瘦）", "--similarity", "101"}, 2, "--similarity 应为 1～100 的整数"},
        {{"similar", "猪肉（瘦）", "--nutrients", "蛋白质,维生素K"}, 2, "没有“维生素K”这个营养素"},
        {{"similar", "没有的食物"}, 1, "没有“没有的食物”这个食物。"},
        {{"dri", "--sex", "男", "--band", "18～", "--pregnant", "早期"},
         2,
         "孕妇、乳母须为 --sex 女"},
        {{"dri", "--sex", "女", "--band", "11～", "--lactating"},
         2,
         "孕妇、乳母须为 --band 14～ 或 18～"},
        {{"dri", "--sex", "女", "--band", "4～", "--labour", "轻体力"},
         2,
         "年龄段 0～ 至 5～ 只有 中体力"},
        {{"dri", "--sex", "男", "--band", "65～", "--labour", "重体力"},
         2,
         "年龄段 65～ 和 80～ 没有 重体力"},
        {{"dri", "--sex", "女", "--band", "18～", "--pregnant", "末期"},
         2,
         "--pregnant 应为 早期、中期 或 晚期"},
        {{"dri", "--sex", "女", "--band", "18～", "--pregnant", "早期", "--lactating"},
         2,
         "--pregnant 与 --lactating 不能同时使用"},
        {{"dri", "--sex", "女", "--band", "19～"}, 2, "--band"},
    };
    for (const auto& c : cases) {
        const test::CliResult r = query(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.errText().contains(QString::fromUtf8(c.message)))
            << c.args.join(' ').toStdString() << ": " << r.errText().toStdString();
    }
}

}  // namespace
