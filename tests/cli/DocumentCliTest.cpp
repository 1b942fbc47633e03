#include "CliRunner.h"
#include "InstalledData.h"
#include "TestFolders.h"

#include "base/Prompter.h"
#include "exchange/Messages.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"
#include "foods/StandardData.h"
#include "record/Documents.h"
#include "record/MenuImport.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "settings/WorkspaceSettingsFile.h"
#include "store/TableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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
    // The day document a menu (TSV) makes, analysed; `name` names the menu and the document.
    test::CliResult analyzeMenu(const QString& name, const QByteArray& menu) {
        const QString document = folder.path(name + QStringLiteral(".Uca"));
        const test::CliResult made = import(write(name + QStringLiteral(".tsv"), menu), document);
        EXPECT_EQ(made.exitCode, 0) << made.errText().toStdString();
        return analyze(document);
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
    EXPECT_EQ(imported.outText(), target + QStringLiteral(".Uca\n"));

    const test::CliResult rows =
        test::runCli({QStringLiteral("doc"), QStringLiteral("rows"),
                      target + QStringLiteral(".Uca"), QStringLiteral("--program"), kProgram});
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
    EXPECT_EQ(detail.at(0).section(QLatin1Char('\t'), -3),
              QStringLiteral("谷类\t早餐\t早餐早餐食谱"));
    EXPECT_EQ(detail.at(2).section(QLatin1Char('\t'), -2), QStringLiteral("午餐\t午餐米饭"));
    EXPECT_EQ(detail.at(3).section(QLatin1Char('\t'), 1, 2), QStringLiteral("大白菜（代表值）\t0"));

    // The whole day is the sum of its meals; 馒头 223 kcal, rice 346 × 2.
    const QJsonObject day =
        QJsonDocument::fromJson(analyze(target + QStringLiteral(".Uca")).out).object();
    const QJsonObject lunch =
        QJsonDocument::fromJson(analyze(target + QStringLiteral(".Uca"),
                                        {QStringLiteral("--meal"), QStringLiteral("午餐")})
                                    .out)
            .object();
    const double dayEnergy =
        day.value(QStringLiteral("totals")).toObject().value(QStringLiteral("y02")).toDouble();
    const double lunchEnergy =
        lunch.value(QStringLiteral("totals")).toObject().value(QStringLiteral("y02")).toDouble();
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
        EXPECT_EQ(meals.value(QStringLiteral("lunch"))
                      .toObject()
                      .value(QStringLiteral("energy"))
                      .toDouble(),
                  lunchEnergy);
        const QJsonArray groups = o.value(QStringLiteral("groups")).toArray();
        ASSERT_EQ(groups.size(), 10);
        EXPECT_DOUBLE_EQ(groups.at(0).toDouble(), 300);  // 馒头 100 g and rice 200 g
        EXPECT_DOUBLE_EQ(groups.at(1).toDouble(), 0);    // the cabbage was 0 g
        EXPECT_EQ(o.value(QStringLiteral("sources")).toArray().size(), 9);
        EXPECT_TRUE(o.value(QStringLiteral("energySources"))
                        .toObject()
                        .contains(QStringLiteral("carbohydrateAdjusted")));
    }
    EXPECT_EQ(day.value(QStringLiteral("shares"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("name"))
                  .toString(),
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
                               "晚餐\t米饭\t稻米（代表值）\n"
                               "晚餐\t米饭\t稻米（代表值）\t1e308\n"
                               "晚餐\t米饭\t稻米（代表值）\t1e400\n"
                               "晚餐\t米饭\t稻米（代表值）\tinf\n"
                               "晚餐\t米饭\t稻米（代表值）\t10000000\n");
    const QString target = folder.path(QStringLiteral("bad.Uca"));
    const test::CliResult r = import(menu, target);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(r.out.isEmpty());
    const QStringList lines = r.errText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected = {
        "3\t未知的餐别“夜宵”（应为早餐、午餐、晚餐或加餐）",
        "4\t食物成分表中没有“没有这种食物”",
        "5\t用量不能是负数（-5）",
        "6\t用量“一百”不是数字，请输入一个数值",
        "7\t菜肴名称“一个名字非常非常长的菜肴名称”超过 20 个字节",
        "8\t应有 4 列，实有 3 列",
        "9\t用量“1e308 g”太大：一行最多 10 吨，即 10000000 g",
        "10\t用量“1e400”不是数字，请输入一个数值",
        "11\t用量“inf”不是数字，请输入一个数值",
    };
    EXPECT_EQ(lines, expected);

    const test::CliResult header =
        import(write(QStringLiteral("h.tsv"), "meal\tdish\tfood\tamount\n"), target);
    EXPECT_EQ(header.exitCode, 1);
    EXPECT_TRUE(header.errText().startsWith(QStringLiteral("1\t")));
}

// Amounts are in the weight unit of the settings given, and so is their limit of 10 t.
TEST_F(DocumentCli, ImportChecksAmountsInTheSettingsWeightUnit) {
    settings::WorkspaceSettingsFile kg(folder.path(QStringLiteral("kg.ini")));
    ASSERT_TRUE(kg.setWeightUnit(1));
    auto importKg = [&](const QByteArray& amount) {
        const QString menu =
            write(QStringLiteral("kg.tsv"),
                  "餐别\t饭菜名称\t食物名称\t用量\n早餐\t\t馒头（代表值）\t" + amount + "\n");
        return test::runCli({QStringLiteral("doc"), QStringLiteral("import"), menu,
                             folder.path(QStringLiteral("kg.Uca")), QStringLiteral("--settings"),
                             kg.path(), QStringLiteral("--program"), kProgram});
    };
    const test::CliResult tooMuch = importKg("10001");
    EXPECT_EQ(tooMuch.exitCode, 1);
    EXPECT_EQ(tooMuch.errText(),
              QStringLiteral("2\t用量“10001 kg”太大：一行最多 10 吨，即 10000 kg\n"));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("kg.Uca"))));

    const test::CliResult most = importKg("10000");
    ASSERT_EQ(most.exitCode, 0) << most.errText().toStdString();
    const QJsonObject o =
        QJsonDocument::fromJson(analyze(folder.path(QStringLiteral("kg.Uca"))).out).object();
    EXPECT_EQ(o.value(QStringLiteral("totals")).toObject().value(QStringLiteral("y02")).toDouble(),
              22300000);
}

// The document goes into a file: a folder or a device named as target is refused (and nothing
// is written beside it); the name of the file written is printed.
TEST_F(DocumentCli, ImportRefusesTargetsThatAreNoFile) {
    const QString menu = write(QStringLiteral("menu.tsv"),
                               "餐别\t饭菜名称\t食物名称\t用量\n早餐\t\t馒头（代表值）\t100\n");
    ASSERT_TRUE(QDir().mkpath(folder.path(QStringLiteral("文件夹"))));
    ASSERT_TRUE(QDir().mkpath(folder.path(QStringLiteral("目录.Uca"))));
    // A device, named through a link in the test's folder so that nothing could be written
    // beside the device itself.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), folder.path(QStringLiteral("设备"))));
    const struct {
        QString target;
        const char* error;
    } refused[] = {
        {folder.path(QStringLiteral("文件夹")), "是文件夹"},
        {folder.path(QStringLiteral("文件夹")) + QLatin1Char('/'), "是文件夹"},
        {folder.path(QStringLiteral("目录")), "是文件夹"},  // 目录.Uca would be written
        {folder.path(QStringLiteral("设备")), "不是普通文件"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.target.toStdString());
        const test::CliResult r = import(menu, c.target);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errText().contains(QString::fromUtf8(c.error))) << r.errText().toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("文件夹.Uca"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("设备.Uca"))));
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("目录.Uca"))).isDir());

    // An existing document is replaced; its name is printed as the file has it.
    const QString existing = write(QStringLiteral("旧.uca"), "old");
    const test::CliResult r = import(menu, folder.path(QStringLiteral("旧.Uca")));
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_EQ(r.outText(), existing + QLatin1Char('\n'));
    EXPECT_GT(QFileInfo(existing).size(), 3);
}

// Documents made by the program itself: a week with two days, and a label-mode product.
class MadeDocuments : public DocumentCli {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::copyInstalledData(kProgram, folder));
        session = std::make_unique<record::Session>(folder.folder());
        ASSERT_TRUE(session->start(foods::standardDataArchive(), quiet));
        ASSERT_TRUE(session->options().setAsksSettingsForNewWorkspace(false));
    }
    void TearDown() override { session->shutDown(); }

    void enterDay(int day, const QByteArray& menu) {
        ASSERT_TRUE(session->workspaces().switchTo(day, quiet).opened);
        session->workspaces().initialiseSettings();
        const record::Menu m = record::readMenu("餐别\t饭菜名称\t食物名称\t用量\n" + menu,
                                                session->foods(), QStringLiteral("g"));
        ASSERT_TRUE(m.problems.isEmpty());
        ASSERT_FALSE(record::enterMenu(m.lines, session->record(), session->foods(), quiet));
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
        return QJsonDocument::fromJson(r.out)
            .object()
            .value(QStringLiteral("totals"))
            .toObject()
            .value(QStringLiteral("y02"))
            .toDouble(-1);
    };
    EXPECT_EQ(energy({}), 223);  // day 0 unless another is named
    EXPECT_EQ(energy({QStringLiteral("--day"), QStringLiteral("2")}), 2 * 346);
    EXPECT_EQ(energy({QStringLiteral("--day"), QStringLiteral("2"), QStringLiteral("--meal"),
                      QStringLiteral("晚餐")}),
              173);
    EXPECT_EQ(analyze(week, {QStringLiteral("--day"), QStringLiteral("9")}).exitCode, 2);

    const test::CliResult rows =
        test::runCli({QStringLiteral("doc"), QStringLiteral("rows"), week, QStringLiteral("--day"),
                      QStringLiteral("2"), QStringLiteral("--program"), kProgram});
    ASSERT_EQ(rows.exitCode, 0) << rows.errText().toStdString();
    const QString text = rows.outText();
    EXPECT_EQ(text.count(QStringLiteral("稻米（代表值）")), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("馒头")));
}

// --day names a workspace the document holds: any day of a week document it brought, the one
// day of a one-day document.
TEST_F(MadeDocuments, DaysTheDocumentDoesNotHoldAreRefused) {
    enterDay(0, "早餐\t馒头\t馒头（代表值）\t100\n");
    enterDay(2, "午餐\t米饭\t稻米（代表值）\t150\n");
    const QString week = folder.path(QStringLiteral("一周.Uca"));
    record::Documents documents(*session);
    ASSERT_TRUE(documents.packWeek(week, quiet));
    const QString day = folder.path(QStringLiteral("一天.Uca"));
    ASSERT_TRUE(documents.writeDay(day, QStringLiteral("当日"), 2, quiet).done);

    const struct {
        QString document;
        const char* day;
        const char* missing;  // nullptr: the day is there
    } cases[] = {
        {week, "0", nullptr},
        {week, "2", nullptr},
        {week, "1", "nuca-cli: 文件“一周.Uca”中没有周一工作区的数据（--day 1）\n"},
        {week, "7", "nuca-cli: 文件“一周.Uca”中没有汇总工作区的数据（--day 7）\n"},
        {day, "0", nullptr},
        {day, "3", "nuca-cli: 文件“一天.Uca”中没有周三工作区的数据（--day 3）\n"},
    };
    for (const auto& c : cases) {
        for (const QString& command : {QStringLiteral("rows"), QStringLiteral("analyze")}) {
            SCOPED_TRACE(
                (command + QLatin1Char(' ') + c.document + QStringLiteral(" --day ") + c.day)
                    .toStdString());
            QStringList args{QStringLiteral("doc"), QStringLiteral("rows")};
            if (command == QStringLiteral("analyze"))
                args = {QStringLiteral("analyze")};
            args << c.document << QStringLiteral("--day") << QString::fromLatin1(c.day)
                 << QStringLiteral("--program") << kProgram;
            const test::CliResult r = test::runCli(args);
            if (!c.missing) {
                EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
                continue;
            }
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.errText(), QString::fromUtf8(c.missing));
            EXPECT_TRUE(r.out.isEmpty()) << r.outText().toStdString();
        }
    }
}

// Entering stops at the first line record entry refuses, and names it with what it was told.
TEST_F(MadeDocuments, EnteringAMenuNamesTheLineRefused) {
    ASSERT_TRUE(session->workspaces().switchTo(1, quiet).opened);
    session->workspaces().initialiseSettings();
    record::MenuLine bread{4,   QStringLiteral("早餐"), QString(), QStringLiteral("馒头（代表值）"),
                           100, QStringLiteral("100")};
    record::MenuLine huge = bread;
    huge.line = 7;
    huge.amountText = QStringLiteral("1e308");
    const std::optional<record::MenuProblem> p =
        record::enterMenu({bread, huge, bread}, session->record(), session->foods(), quiet);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->line, 7);
    EXPECT_EQ(p->message, QStringLiteral("用量“1e308 g”太大：一行最多 10 吨，即 10000000 g"));
    EXPECT_TRUE(quiet.shown().isEmpty()) << quiet.shown().join('|').toStdString();
    // The first line went in; the refused one keeps its row without amount.
    const QList<record::DetailRow> rows = session->workspaces().allFoodRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).amount, 100.0);
    EXPECT_FALSE(rows.at(1).amount.has_value());
}

// A menu entered into a day that has dishes already joins the dish of its meal and name, and
// adds one where the meal has none of that name.
TEST_F(MadeDocuments, EnteringAMenuJoinsTheDishesOfTheDay) {
    enterDay(1, "午餐\t米饭\t稻米（代表值）\t150\n晚餐\t米饭\t稻米（代表值）\t50\n");
    enterDay(1,
             "晚餐\t米饭\t馒头（代表值）\t100\n"
             "早餐\t米饭\t馒头（代表值）\t100\n"
             "午餐\t\t馒头（代表值）\t100\n"
             "午餐\t米饭\t馒头（代表值）\t50\n");
    record::Workspaces& ws = session->workspaces();
    QStringList dishes;
    for (const record::MasterRow& m : ws.allDishRows()) dishes << m.meal + '|' + m.dishName;
    EXPECT_EQ(dishes.join(' ').toStdString(), "午餐|米饭 晚餐|米饭 早餐|米饭 午餐|午餐食谱");
    QStringList links;
    for (const record::DetailRow& d : ws.allFoodRows()) links << d.link;
    EXPECT_EQ(links.join(' ').toStdString(),
              "午餐米饭 晚餐米饭 晚餐米饭 早餐米饭 午餐午餐食谱 午餐米饭");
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
    EXPECT_EQ(o.value(QStringLiteral("totals")).toObject().value(QStringLiteral("y02")).toDouble(),
              223);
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

namespace {

// A week as a workbook: a sheet per day with dishes and the sheet of averages; its first sheet
// reads back into a document with the same menu.
TEST_F(MadeDocuments, WeekGoesToAWorkbookAndADayReadsBack) {
    enterDay(0, "早餐\t馒头\t馒头（代表值）\t100\n");
    enterDay(2, "午餐\t米饭\t稻米（代表值）\t150\n晚餐\t米饭\t稻米（代表值）\t50\n");
    const QString week = folder.path(QStringLiteral("一周.Uca"));
    record::Documents documents(*session);
    ASSERT_TRUE(documents.packWeek(week, quiet));

    const QString book = folder.path(QStringLiteral("一周.xlsx"));
    const test::CliResult r = test::runCli({QStringLiteral("xlsx"), QStringLiteral("day"), week,
                                            book, QStringLiteral("--program"), kProgram});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const store::Result<QList<exchange::Sheet>> sheets = exchange::readXlsx(book);
    ASSERT_TRUE(sheets.ok()) << sheets.message().toStdString();
    QStringList names;
    for (const exchange::Sheet& s : *sheets) names << s.name;
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names.last(), QStringLiteral("平均"));

    const exchange::Sheet& day2 = sheets->at(1);
    const QStringList header = {day2.textAt(0, 0), day2.textAt(0, 1), day2.textAt(0, 2),
                                day2.textAt(0, 3)};
    EXPECT_EQ(header, (QStringList{"餐别", "饭菜名称", "食物名称", "用量"}));
    EXPECT_TRUE(day2.textAt(0, 5).startsWith(QStringLiteral("能")));  // E water, F energy
    EXPECT_EQ(day2.textAt(1, 0) + day2.textAt(1, 1) + day2.textAt(1, 2) + day2.textAt(1, 3),
              QStringLiteral("午餐米饭稻米（代表值）150"));
    EXPECT_EQ(day2.textAt(2, 0), QStringLiteral("晚餐"));
    EXPECT_EQ(day2.textAt(3, 0), QString());  // the empty row before the evaluation
    EXPECT_EQ(day2.textAt(4, 0), QStringLiteral("每人每日摄入量"));
    EXPECT_EQ(*day2.at(4, 5)->number, 2 * 346);
    // The averages of the two days' energy: 223 and 692.
    const exchange::Sheet& average = sheets->last();
    EXPECT_EQ(*average.at(1, 5)->number, 223);
    EXPECT_EQ(*average.at(2, 5)->number, 692);
    EXPECT_EQ(average.textAt(3, 0), QStringLiteral("平均每日摄入量"));
    EXPECT_EQ(*average.at(3, 5)->number, (223 + 692) / 2.0);

    // The first sheet back as a menu: the evaluation rows below the foods are not menu lines.
    const QString back = folder.path(QStringLiteral("回读.Uca"));
    const test::CliResult imported = import(book, back);
    ASSERT_EQ(imported.exitCode, 0) << imported.errText().toStdString();
    const test::CliResult a = analyze(back);
    ASSERT_EQ(a.exitCode, 0) << a.errText().toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(a.out)
                  .object()
                  .value(QStringLiteral("totals"))
                  .toObject()
                  .value(QStringLiteral("y02"))
                  .toDouble(-1),
              223);
}

// A menu sheet as people lay them out: a meal merged over its rows, a heading row, numbers as
// amounts; its problems name the rows as the spreadsheet counts them.
TEST_F(DocumentCli, ImportReadsAMenuSheet) {
    exchange::Sheet s;
    const QStringList header = {"餐别", "饭菜名称", "食物名称", "用量"};
    for (int c = 0; c < 4; ++c) s.set(0, c, exchange::Cell::ofText(header.at(c)));
    s.set(1, 0, exchange::Cell::ofText(QStringLiteral("早餐")));  // a heading: B to D empty
    s.set(2, 0, exchange::Cell::ofText(QStringLiteral("午餐")));
    s.set(2, 1, exchange::Cell::ofText(QStringLiteral("米饭")));
    s.set(2, 2, exchange::Cell::ofText(QStringLiteral("稻米（代表值）")));
    s.set(2, 3, exchange::Cell::ofNumber(150));
    s.set(3, 1, exchange::Cell::ofText(QStringLiteral("米饭")));
    s.set(3, 2, exchange::Cell::ofText(QStringLiteral("稻米（代表值）")));
    s.set(3, 3, exchange::Cell::ofNumber(50.5));
    s.merges.append({2, 0, 3, 0});
    s.set(3, 7, exchange::Cell::ofText(QStringLiteral("备注")));  // beyond D: not read
    const QString book = folder.path(QStringLiteral("menu.xlsx"));
    ASSERT_TRUE(exchange::writeXlsx({s}, book).ok());
    const QString target = folder.path(QStringLiteral("表格.Uca"));
    const test::CliResult ok = import(book, target);
    ASSERT_EQ(ok.exitCode, 0) << ok.errText().toStdString();
    const test::CliResult a = analyze(target);
    EXPECT_EQ(QJsonDocument::fromJson(a.out)
                  .object()
                  .value(QStringLiteral("totals"))
                  .toObject()
                  .value(QStringLiteral("y02"))
                  .toDouble(-1),
              519 + 175);  // 150 g and 50.5 g of 346 kcal per 100 g, each row's energy rounded

    // Text in the amount column and an unknown meal: both rows named, nothing written.
    s.set(3, 3, exchange::Cell::ofText(QStringLiteral("半碗")));
    s.set(4, 0, exchange::Cell::ofText(QStringLiteral("夜宵")));
    s.set(4, 2, exchange::Cell::ofText(QStringLiteral("稻米（代表值）")));
    s.set(4, 3, exchange::Cell::ofNumber(10));
    ASSERT_TRUE(exchange::writeXlsx({s}, book).ok());
    const QString refused = folder.path(QStringLiteral("不写.Uca"));
    const test::CliResult bad = import(book, refused);
    EXPECT_EQ(bad.exitCode, 1);
    const QStringList lines = bad.errText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << bad.errText().toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("4\t")));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("5\t")));
    EXPECT_FALSE(QFileInfo::exists(refused));

    // A damaged workbook is one problem on line 1.
    const QString damaged =
        write(QStringLiteral("damaged.xlsx"), QByteArray("PK\x03\x04garbage", 11));
    const test::CliResult broken = import(damaged, refused);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.errText().trimmed(),
              QStringLiteral("1\t") + exchange::messages::notAWorkbook(damaged));
}

}  // namespace

namespace {

// Splits a line of the batch table into its fields (quoted fields may hold commas and quotes).
QStringList csvFields(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted && c == QLatin1Char('"') && i + 1 < line.size() &&
            line.at(i + 1) == QLatin1Char('"')) {
            field += c;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    return fields << field;
}

// A folder of documents becomes a table of a row per document: a one-day document as the
// intake page shows it, a week document as the summary of its days, a file that is no document
// named on standard error and left out.
TEST_F(MadeDocuments, AFolderIsAnalysedADocumentARow) {
    enterDay(0, "早餐\t馒头\t馒头（代表值）\t100\n");
    enterDay(2, "午餐\t米饭\t稻米（代表值）\t150\n晚餐\t米饭\t稻米（代表值）\t50\n");
    const QString batch = folder.path(QStringLiteral("一个月"));
    ASSERT_TRUE(QDir().mkpath(batch + QStringLiteral("/第一周")));
    record::Documents documents(*session);
    const QString week = batch + QStringLiteral("/第一周/一周.Uca");
    ASSERT_TRUE(documents.packWeek(week, quiet));
    // A comma in the name: the field is quoted.
    const QString day = batch + QStringLiteral("/周日,馒头.Uca");
    ASSERT_TRUE(documents.writeDay(day, QStringLiteral("当日"), 0, quiet).done);
    write(QStringLiteral("一个月/坏.Uca"), "not a document");
    write(QStringLiteral("一个月/说明.txt"), "not read at all");

    const QString csv = folder.path(QStringLiteral("结果.csv"));
    const test::CliResult r =
        test::runCli({QStringLiteral("analyze"), batch, QStringLiteral("--csv"), csv,
                      QStringLiteral("--program"), kProgram});
    EXPECT_EQ(r.exitCode, 1) << "one file was left out";
    EXPECT_TRUE(r.errText().contains(QStringLiteral("3/3 第一周/一周.Uca")))
        << r.errText().toStdString();
    EXPECT_TRUE(r.errText().contains(QStringLiteral("“坏.Uca”未分析")));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    const QStringList header = csvFields(lines.at(0));
    ASSERT_EQ(header.mid(0, 4),
              (QStringList{QStringLiteral("文件"), QStringLiteral("天数"),
                           QStringLiteral("水分(g)"), QStringLiteral("能量(kcal)")}));
    const auto column = [&](const QString& name) { return header.indexOf(name); };
    // In the order of their paths.
    const QStringList dayRow = csvFields(lines.at(1));
    const QStringList weekRow = csvFields(lines.at(2));
    ASSERT_EQ(weekRow.size(), header.size());
    ASSERT_EQ(dayRow.size(), header.size());
    EXPECT_EQ(weekRow.at(0), QStringLiteral("第一周/一周.Uca"));
    EXPECT_EQ(dayRow.at(0), QStringLiteral("周日,馒头.Uca"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("\"周日,馒头.Uca\",")));

    // The week: two days with food rows, 223 and 692 kcal, per day 457.5, shown as 458.
    EXPECT_EQ(weekRow.at(column(QStringLiteral("天数"))), QStringLiteral("2"));
    EXPECT_EQ(weekRow.at(column(QStringLiteral("能量(kcal)"))), QStringLiteral("458"));

    // The day: every total, share, meal energy and group as analyze gives them for the document.
    const QJsonObject json = QJsonDocument::fromJson(analyze(day).out).object();
    const QJsonObject shown = json.value(QStringLiteral("shown")).toObject();
    ASSERT_EQ(shown.size(), 28);
    EXPECT_EQ(dayRow.at(column(QStringLiteral("天数"))), QStringLiteral("1"));
    // The table holds numbers: a total of foods some of which lack a value is the number the
    // page shows after its "≥".
    const QJsonObject coverage = json.value(QStringLiteral("coverage")).toObject();
    for (int k = 1; k <= 28; ++k) {
        const QString key =
            k == 28 ? QStringLiteral("Y28") : QStringLiteral("y%1").arg(k, 2, 10, QLatin1Char('0'));
        const QJsonObject counted = coverage.value(key).toObject();
        const QString lowerBound = counted.value(QStringLiteral("measured")).toInt() <
                                           counted.value(QStringLiteral("rows")).toInt()
                                       ? QStringLiteral("≥")
                                       : QString();
        EXPECT_EQ(lowerBound + dayRow.at(1 + k), shown.value(key).toString()) << "column " << k;
    }
    const QJsonObject sources = json.value(QStringLiteral("energySources")).toObject();
    EXPECT_EQ(dayRow.at(column(QStringLiteral("蛋白质供能(%)"))),
              QString::number(sources.value(QStringLiteral("protein")).toInt()));
    const QJsonObject meals = json.value(QStringLiteral("mealEnergy")).toObject();
    EXPECT_EQ(dayRow.at(column(QStringLiteral("早餐能量(kcal)"))),
              QString::number(meals.value(QStringLiteral("breakfast"))
                                  .toObject()
                                  .value(QStringLiteral("energy"))
                                  .toInt()));
    EXPECT_EQ(dayRow.at(column(QStringLiteral("午餐能量(kcal)"))), QString())
        << "no lunch that day";
    const QJsonArray groups = json.value(QStringLiteral("groups")).toArray();
    EXPECT_EQ(dayRow.at(column(QStringLiteral("谷类薯类及杂豆(g)"))),
              QString::number(qRound(groups.at(0).toDouble())));
}

TEST_F(DocumentCli, AFolderNeedsATableToWriteAndDocumentsToRead) {
    const QString empty = folder.path(QStringLiteral("空"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString csv = folder.path(QStringLiteral("out.csv"));
    const auto run = [&](const QStringList& args) {
        return test::runCli(args + QStringList{QStringLiteral("--program"), kProgram}).exitCode;
    };
    EXPECT_EQ(run({QStringLiteral("analyze"), empty}), 2) << "a folder without --csv";
    EXPECT_EQ(run({QStringLiteral("analyze"), empty, QStringLiteral("--csv"), csv}), 1)
        << "no documents";
    EXPECT_FALSE(QFileInfo::exists(csv));
    const QString junk = write(QStringLiteral("junk.Uca"), "not an archive");
    EXPECT_EQ(run({QStringLiteral("analyze"), junk, QStringLiteral("--csv"), csv}), 2)
        << "--csv names a folder's table";
}

}  // namespace

namespace {

// analyze --json names every food with an implausible amount and why; none gives [].
TEST_F(DocumentCli, AnalyzeNamesImplausibleAmounts) {
    const test::CliResult r = analyzeMenu(QStringLiteral("day"),
                                          "餐别\t饭菜名称\t食物名称\t用量\n"
                                          "早餐\t馒头\t馒头（代表值）\t100\n"
                                          "午餐\t米饭\t稻米（代表值）\t3000\n"
                                          "午餐\t汤\t精盐\t30\n");
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const QJsonArray warnings =
        QJsonDocument::fromJson(r.out).object().value(QStringLiteral("warnings")).toArray();
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings.at(0).toObject().value(QStringLiteral("food")).toString(),
              QStringLiteral("稻米（代表值）"));
    EXPECT_EQ(warnings.at(0).toObject().value(QStringLiteral("grams")).toDouble(), 3000);
    EXPECT_EQ(warnings.at(1).toObject().value(QStringLiteral("reason")).toString(),
              QStringLiteral("每人每日 30 克，食盐通常不超过 20 克"));

    const test::CliResult plain =
        analyzeMenu(QStringLiteral("plain"),
                    "餐别\t饭菜名称\t食物名称\t用量\n早餐\t馒头\t馒头（代表值）\t100\n");
    const QJsonValue none =
        QJsonDocument::fromJson(plain.out).object().value(QStringLiteral("warnings"));
    ASSERT_TRUE(none.isArray());
    EXPECT_TRUE(none.toArray().isEmpty());
}

// Peanut oil has no measured vitamin A or C, and no food of the standard table has vitamin B12:
// each nutrient says how many food rows have a value, and what cannot be judged is marked so.
TEST_F(DocumentCli, AnalyzeCountsTheFoodsWithMeasuredValues) {
    const test::CliResult r = analyzeMenu(QStringLiteral("day"),
                                          "餐别\t饭菜名称\t食物名称\t用量\n"
                                          "早餐\t馒头\t馒头（代表值）\t100\n"
                                          "午餐\t炒肉\t猪肉（瘦）\t100\n"
                                          "午餐\t炒肉\t花生油\t10\n");
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const QJsonObject analysed = QJsonDocument::fromJson(r.out).object();
    const QJsonObject coverage = analysed.value(QStringLiteral("coverage")).toObject();
    const QJsonObject shown = analysed.value(QStringLiteral("shown")).toObject();
    struct Case {
        const char* key;
        int measured;
        const char* shown;
    } cases[] = {
        {"y02", 3, "456"},  // energy: 223 + 143 + 90 kcal
        {"y08", 2, "≥44"},  // vitamin A: the oil has none measured
        {"y15", 2, "≥0"},   // vitamin C: 0 and a trace are measurements
        {"y12", 0, "≥0"},   // vitamin B12
    };
    for (const Case& c : cases) {
        const QJsonObject counted = coverage.value(QLatin1String(c.key)).toObject();
        EXPECT_EQ(counted.value(QStringLiteral("measured")).toInt(-1), c.measured) << c.key;
        EXPECT_EQ(counted.value(QStringLiteral("rows")).toInt(-1), 3) << c.key;
        EXPECT_EQ(shown.value(QLatin1String(c.key)).toString(), QString::fromUtf8(c.shown))
            << c.key;
    }
    // 10 g of 210 g without vitamin A can still be judged; B12 cannot at all.
    QHash<QString, QJsonObject> shares;
    for (const QJsonValue& s : analysed.value(QStringLiteral("shares")).toArray())
        shares.insert(s[QStringLiteral("name")].toString(), s.toObject());
    const QJsonObject vitaminA = shares.value(QStringLiteral("维生素A"));
    EXPECT_FALSE(vitaminA.value(QStringLiteral("incomplete")).toBool(true));
    EXPECT_EQ(vitaminA.value(QStringLiteral("mark")).toString(), QStringLiteral("↓"));
    const QJsonObject b12 = shares.value(QStringLiteral("维生素B12"));
    EXPECT_TRUE(b12.value(QStringLiteral("incomplete")).toBool(false));
    EXPECT_EQ(b12.value(QStringLiteral("mark")).toString(), QString());
}

}  // namespace
