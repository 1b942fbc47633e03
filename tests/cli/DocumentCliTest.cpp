#include "CliRunner.h"
#include "TestFolders.h"

#include "base/Prompter.h"
#include "foods/StandardData.h"
#include "record/Documents.h"
#include "record/MenuImport.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "store/TableFiles.h"

#include <QDir>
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

// Documents made by the program itself: a week with two days, and a label-mode product.
class MadeDocuments : public DocumentCli {
  protected:
    void SetUp() override {
        // The installed data, without the programs.
        for (const QString& name : {QStringLiteral("Options.ini"), QStringLiteral("SdbFile/RyRNI.dat"),
                                    QStringLiteral("SdbFile/RyNT18.dat"),
                                    QStringLiteral("SdbFile/SWLBLast.dat"),
                                    QStringLiteral("SdbFile/ListCx.dat"),
                                    QStringLiteral("SdbFile/Foodrank.dat")}) {
            QDir().mkpath(QFileInfo(folder.path(name)).absolutePath());
            ASSERT_TRUE(store::copyFile(kProgram + QLatin1Char('/') + name, folder.path(name)))
                << name.toStdString();
        }
        session = std::make_unique<record::Session>(folder.folder());
        ASSERT_TRUE(session->start(foods::standardDataArchive(), quiet));
        ASSERT_TRUE(session->options().setAsksSettingsForNewWorkspace(false));
    }
    void TearDown() override { session->shutDown(); }

    void enterDay(int day, const QByteArray& menu) {
        ASSERT_TRUE(session->workspaces().switchTo(day, quiet).opened);
        session->workspaces().initialiseSettings();
        const record::Menu m = record::readMenu("餐别\t饭菜名称\t食物名称\t用量\n" + menu,
                                                session->foods());
        ASSERT_TRUE(m.problems.isEmpty());
        ASSERT_TRUE(record::enterMenu(m.lines, session->record(), session->foods(), quiet));
    }

    base::NonInteractivePrompter quiet;
    std::unique_ptr<record::Session> session;
};

TEST_F(MadeDocuments, WeekDocumentsAreReadDayByDay) {
    enterDay(0, "早餐\t馒头\t馒头（代表值）\t100\n");
    enterDay(2, "午餐\t米饭\t稻米（代表值）\t150\n晚餐\t米饭\t稻米（代表值）\t50\n");
    const QString week = folder.path(QStringLiteral("一周.Uca"));
    record::Documents documents(*session);
    ASSERT_TRUE(documents.packWeek(week, quiet));

    auto energy = [&](const QStringList& more) {
        const test::CliResult r = analyze(week, more);
        EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
        return QJsonDocument::fromJson(r.out).object().value(QStringLiteral("totals")).toObject()
            .value(QStringLiteral("y02")).toDouble(-1);
    };
    EXPECT_EQ(energy({}), 223);  // day 0 unless another is named
    EXPECT_EQ(energy({QStringLiteral("--day"), QStringLiteral("2")}), 2 * 346);
    EXPECT_EQ(energy({QStringLiteral("--day"), QStringLiteral("2"), QStringLiteral("--meal"),
                      QStringLiteral("晚餐")}), 173);
    EXPECT_EQ(analyze(week, {QStringLiteral("--day"), QStringLiteral("9")}).exitCode, 2);

    const test::CliResult rows = test::runCli({QStringLiteral("doc"), QStringLiteral("rows"), week,
                                               QStringLiteral("--day"), QStringLiteral("2"),
                                               QStringLiteral("--program"), kProgram});
    ASSERT_EQ(rows.exitCode, 0) << rows.errText().toStdString();
    const QString text = rows.outText();
    EXPECT_EQ(text.count(QStringLiteral("稻米（代表值）")), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("馒头")));
}

// A product of label mode has the intake and the shares of the label reference set; the day's
// pages do not exist there.
TEST_F(MadeDocuments, LabelDocumentsHaveNoDayPages) {
    session->setMode(base::names::Mode::Label);
    record::Workspaces& ws = session->workspaces();
    ASSERT_TRUE(ws.openWorkspace(0, quiet));
    ws.initialiseSettings();
    ASSERT_TRUE(ws.selectMeal(QStringLiteral("全日")));
    const record::Edit dish = session->record().addDish(QStringLiteral("饼干"), 0, quiet);
    ASSERT_TRUE(dish.ok);
    const record::Edit row = session->record().fillRow(
        0, record::FoodChoice::of(*session->foods().find(QStringLiteral("馒头（代表值）"))), quiet);
    ASSERT_TRUE(row.ok);
    ASSERT_TRUE(session->record().setAmount(row.row, QStringLiteral("100"), quiet).edit.ok);
    const QString product = folder.path(QStringLiteral("饼干.Ybq"));
    record::Documents documents(*session);
    ASSERT_TRUE(documents.writeDay(product, QStringLiteral("当日"), 0, quiet).done);

    const test::CliResult r = analyze(product);
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o.value(QStringLiteral("totals")).toObject().value(QStringLiteral("y02")).toDouble(), 223);
    EXPECT_EQ(o.value(QStringLiteral("shares")).toArray().size(), 24);
    for (const char* key : {"mealEnergy", "energySources", "groups", "sources"})
        EXPECT_TRUE(o.value(QLatin1String(key)).isNull()) << key;
}

TEST_F(DocumentCli, RefusesWhatIsNoDocument) {
    const QString junk = write(QStringLiteral("junk.Uca"), "not an archive");
    EXPECT_EQ(analyze(junk).exitCode, 1);
    EXPECT_EQ(analyze(folder.path(QStringLiteral("missing.Uca"))).exitCode, 1);
    EXPECT_EQ(analyze(junk, {QStringLiteral("--meal"), QStringLiteral("夜宵")}).exitCode, 2);
}

}  // namespace
