#include "../foods/FoodFixture.h"
#include "CliRunner.h"
#include "TestFolders.h"
#include "foods/StandardData.h"
#include "settings/Options.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Every file below a folder with its size, time and content hash.
QStringList snapshot(const QString& root) {
    QStringList lines;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString line = path.mid(root.size());
        if (info.isFile()) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            line +=
                QStringLiteral(" %1 %2 %3")
                    .arg(info.size())
                    .arg(info.lastModified().toMSecsSinceEpoch())
                    .arg(QString::fromLatin1(
                        QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex()));
        }
        lines << line;
    }
    lines.sort();
    return lines;
}

// A program folder whose Options.ini names a user food file with two foods, one of them a
// duplicate of a standard food, and a standard data archive outside it.
class FoodsCli : public testing::Test {
  protected:
    void SetUp() override {
        foods::Food soy = test::userFood(QStringLiteral("自制豆浆"), {{test::kEnergy, 31}});
        soy.nature = QStringLiteral("甘");
        const QString userFile = program.path(QStringLiteral("UserFile/用户食物成分库.Cfk"));
        test::writeUserFile(userFile, {soy, test::userFood(QStringLiteral("草鱼"))});
        ASSERT_TRUE(settings::Options(program.folder()).setUserFoodFile(userFile));
        store::Table list;
        QDir().mkpath(program.path(QStringLiteral("SdbFile")));
        ASSERT_TRUE(list.create(program.path(QStringLiteral("SdbFile/ListCx.dat")),
                                store::layouts::searchList())
                        .ok());
        list.close();
        QFile file(standardPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::standardArchive());
    }

    QString standardPath() const { return work.path(QStringLiteral("standard.arc")); }

    test::CliResult run(QStringList args) {
        args << QStringLiteral("--program") << program.root() << QStringLiteral("--standard")
             << standardPath();
        const QStringList before = snapshot(program.root());
        const test::CliResult r = test::runCli(args);
        EXPECT_EQ(snapshot(program.root()), before) << "the program folder was written";
        return r;
    }

    test::TempProgramFolder program;
    test::TempProgramFolder work;
};

TEST_F(FoodsCli, SearchPrintsTheFoodsInTableOrder) {
    const test::CliResult r =
        run({QStringLiteral("foods"), QStringLiteral("search"), QStringLiteral("胡萝卜")});
    EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_EQ(r.outText(), QStringLiteral("04-1-101\t胡萝卜\t蔬菜类及其制品\t根菜类\t蔬菜类\n"
                                          "04-1-102\t炒胡萝卜\t蔬菜类及其制品\t根菜类\t蔬菜类\n"));

    // The user foods are in the table; the duplicate name was reported while loading.
    const test::CliResult user = run({QStringLiteral("foods"), QStringLiteral("search"),
                                      QStringLiteral("鱼"), QStringLiteral("--json")});
    EXPECT_EQ(user.exitCode, 0);
    EXPECT_EQ(user.errText(),
              QStringLiteral("发现在食物成分库中“草鱼”重复存在，请及时修正此食物名称。\n"));
    const QJsonArray list = QJsonDocument::fromJson(user.out).array();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).toObject(),
              QJsonObject({{QStringLiteral("code"), QStringLiteral("12-1-111")},
                           {QStringLiteral("name"), QStringLiteral("草鱼")},
                           {QStringLiteral("category1"), QStringLiteral("鱼虾蟹贝类")},
                           {QStringLiteral("category2"), QStringLiteral("鱼")},
                           {QStringLiteral("group"), QStringLiteral("鱼虾类")}}));
    EXPECT_EQ(list.at(1).toObject().value(QStringLiteral("code")), QStringLiteral("20111"));

    const test::CliResult none = run({QStringLiteral("foods"), QStringLiteral("search"),
                                      QStringLiteral("羊肉"), QStringLiteral("--json")});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(QJsonDocument::fromJson(none.out).array(), QJsonArray());
}

TEST_F(FoodsCli, SearchByInitials) {
    const test::CliResult r = run({QStringLiteral("foods"), QStringLiteral("search"),
                                   QStringLiteral("--initials"), QStringLiteral("MT")});
    EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
    QStringList names;
    for (const QString& line : r.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char('\t'), 1, 1);
    EXPECT_EQ(names, QStringList({QStringLiteral("馒头"), QStringLiteral("面条（煮）"),
                                  QStringLiteral("烤馒头")}));
}

TEST_F(FoodsCli, ShowPrintsEveryFieldInRecordOrder) {
    const test::CliResult r =
        run({QStringLiteral("foods"), QStringLiteral("show"), QStringLiteral("胡萝卜")});
    EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const QStringList lines = r.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 69);
    EXPECT_EQ(lines.at(0), QStringLiteral("编号\t04-1-101"));
    EXPECT_EQ(lines.at(2), QStringLiteral("SBS\t100"));
    EXPECT_EQ(lines.at(3), QStringLiteral("Y01\t"));
    EXPECT_EQ(lines.at(27), QStringLiteral("Y30\t32"));
    EXPECT_EQ(lines.at(33), QStringLiteral("Y36\tTr"));
    EXPECT_EQ(lines.at(38), QStringLiteral("Y41\t—"));
    EXPECT_EQ(lines.at(66), QStringLiteral("类别3\t蔬菜类"));
    EXPECT_EQ(lines.at(68), QStringLiteral("Bji\t"));
}

TEST_F(FoodsCli, ShowAsJson) {
    const test::CliResult r = run({QStringLiteral("foods"), QStringLiteral("show"),
                                   QStringLiteral("胡萝卜"), QStringLiteral("--json")});
    EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const QJsonObject food = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(food.size(), 69);
    EXPECT_EQ(food.value(QStringLiteral("编号")), QJsonValue(QStringLiteral("04-1-101")));
    EXPECT_EQ(food.value(QStringLiteral("SBS")), QJsonValue(QStringLiteral("100")));
    EXPECT_EQ(food.value(QStringLiteral("Y30")), QJsonValue(32));
    EXPECT_EQ(food.value(QStringLiteral("Y36")), QJsonValue(QStringLiteral("Tr")));
    EXPECT_EQ(food.value(QStringLiteral("Y41")), QJsonValue(QStringLiteral("—")));
    EXPECT_EQ(food.value(QStringLiteral("Y29")), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(food.value(QStringLiteral("类别1")), QJsonValue(QStringLiteral("蔬菜类及其制品")));
    EXPECT_EQ(food.value(QStringLiteral("产地")), QJsonValue(QString()));
    // Keys in record order.
    EXPECT_LT(r.out.indexOf("\"Y23\""), r.out.indexOf("\"Y29\""));
    EXPECT_LT(r.out.indexOf("\"Y56\""), r.out.indexOf("\"维生素K\""));

    // A name with a quote in it.
    const test::CliResult quoted = run({QStringLiteral("foods"), QStringLiteral("show"),
                                        QStringLiteral("O'Brien's 汤"), QStringLiteral("--json")});
    EXPECT_EQ(quoted.exitCode, 0);
    EXPECT_EQ(QJsonDocument::fromJson(quoted.out).object().value(QStringLiteral("食物名称")),
              QJsonValue(QStringLiteral("O'Brien's 汤")));
}

TEST_F(FoodsCli, UnknownFoodAndMissingStandardData) {
    const test::CliResult unknown =
        run({QStringLiteral("foods"), QStringLiteral("show"), QStringLiteral("羊肉")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_TRUE(unknown.errText().endsWith(QStringLiteral("没有这个食物\n")));

    const test::CliResult usage = test::runCli({QStringLiteral("foods"), QStringLiteral("show")});
    EXPECT_EQ(usage.exitCode, 2);

    const test::CliResult missing =
        test::runCli({QStringLiteral("foods"), QStringLiteral("show"), QStringLiteral("草鱼"),
                      QStringLiteral("--standard"), work.path(QStringLiteral("none.arc"))});
    EXPECT_EQ(missing.exitCode, 1);
}

// The standard data built into nuca-cli, when it has them.
TEST(FoodsCliRealData, SearchAndShow) {
    if (foods::standardDataArchive().isEmpty())
        GTEST_SKIP() << "the standard data resource is not linked into this build";
    test::TempProgramFolder program;
    const test::CliResult r = test::runCli(
        {QStringLiteral("foods"), QStringLiteral("search"), QStringLiteral("馒头（代表值）"),
         QStringLiteral("--json"), QStringLiteral("--program"), program.root()});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out).array(),
              QJsonArray({QJsonObject({{QStringLiteral("code"), QStringLiteral("01-1-404")},
                                       {QStringLiteral("name"), QStringLiteral("馒头（代表值）")},
                                       {QStringLiteral("category1"), QStringLiteral("谷类及制品")},
                                       {QStringLiteral("category2"), QStringLiteral("小麦")},
                                       {QStringLiteral("group"), QStringLiteral("谷类")}})}));
    const test::CliResult shown = test::runCli({QStringLiteral("foods"), QStringLiteral("show"),
                                                QStringLiteral("馒头（代表值）"),
                                                QStringLiteral("--program"), program.root()});
    ASSERT_EQ(shown.exitCode, 0) << shown.errText().toStdString();
    EXPECT_TRUE(
        shown.outText().startsWith(QStringLiteral("编号\t01-1-404\n食物名称\t馒头（代表值）\n")));
    EXPECT_TRUE(QDir(program.root()).isEmpty());
}

}  // namespace
