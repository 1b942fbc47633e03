#include "FrameFixture.h"
#include "TestFolders.h"
#include "app/Translations.h"
#include "base/FileNames.h"
#include "nutrition/ReferenceData.h"
#include "store/Layouts.h"
#include "store/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTranslator>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

TEST(Start, WithoutADisplayExplainsHowToRun) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(NUCA_GUI_PATH), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("xvfb-run"))) << err.toStdString();
}

// What the start-up benchmark sets: the program writes when its first frame was painted and
// closes as a user would, its working folders emptied.
TEST(Start, FirstPaintMarkIsWrittenAndTheProgramCloses) {
    test::TempProgramFolder folder;
    test::installProgramData(folder.root());
    const QString program = folder.path(QStringLiteral("nuca"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(NUCA_GUI_PATH), program));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("NUCA_INSTANCE_NAME"),
               QStringLiteral("nuca-first-paint-%1").arg(QCoreApplication::applicationPid()));
    env.insert(QStringLiteral("NUCA_FIRST_PAINT_MARK"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
    p.start(program, {});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QList<QByteArray> mark = p.readAllStandardOutput().trimmed().split(' ');
    ASSERT_EQ(mark.size(), 4) << mark.join(' ').toStdString();
    EXPECT_EQ(mark.at(0), "first-paint");
    // The moment on the steady clock every process shares, after the start.
    EXPECT_GT(mark.at(1).toLongLong(), started);
    EXPECT_GT(mark.at(2).toInt(), 0);
    EXPECT_GT(mark.at(3).toInt(), 0);
    for (const char* working : {"Working", "Temp_"}) {
        EXPECT_TRUE(QDir(folder.path(QString::fromLatin1(working)))
                        .entryList(QDir::Files | QDir::NoDotAndDotDot)
                        .isEmpty())
            << working;
    }
}

}  // namespace

namespace {

// Qt's own buttons speak Chinese like the program's texts; a translation in the program folder
// comes before Qt's installed one.
TEST(Start, QtTextsAreChinese) {
    const QString english = QCoreApplication::translate("QPlatformTheme", "&Yes");
    test::TempProgramFolder folder;
    QTranslator* installed =
        app::installChineseQtTexts(*QCoreApplication::instance(), folder.root());
    ASSERT_NE(installed, nullptr) << "qtbase_zh_CN.qm is missing (qt6-translations-l10n)";
    const QString chinese = QCoreApplication::translate("QPlatformTheme", "&Yes");
    EXPECT_NE(chinese, english);
    EXPECT_TRUE(chinese.contains(QStringLiteral("是"))) << chinese.toStdString();
    QCoreApplication::removeTranslator(installed);
    delete installed;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), english);

    // An empty file in the program folder's place is no translation: the installed one is used.
    QDir().mkpath(folder.path(QStringLiteral("translations")));
    QFile empty(folder.path(QStringLiteral("translations/qtbase_zh_CN.qm")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    installed = app::installChineseQtTexts(*QCoreApplication::instance(), folder.root());
    ASSERT_NE(installed, nullptr);
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "&Yes"), english);
    QCoreApplication::removeTranslator(installed);
    delete installed;
}

}  // namespace

namespace {

using test::FrameFixture;
using test::TempProgramFolder;

const QString kUpgrade = QStringLiteral("基础数据升级，点击[OK]更新数据。");
const QString kUpgradeContinued = QStringLiteral("点击[OK]按钮，继续完成本次升级的剩余部分。");

// A profile table of an earlier version: no field 钼, and a wider assessment field.
void writeOldProfile(const QString& path) {
    QList<store::Field> fields;
    for (const store::Field& f : store::layouts::profile().fields()) {
        if (f.name == QStringLiteral("钼"))
            continue;
        fields << (f.name == QStringLiteral("健康评价") ? store::stringField(f.name, 40) : f);
    }
    store::Table old;
    ASSERT_TRUE(old.create(path, store::Layout(store::layouts::profile().name(), fields)));
    ASSERT_TRUE(old.append(
        {{QStringLiteral("Name"), QStringLiteral("张三")}, {QStringLiteral("人数"), 9}}));
    ASSERT_TRUE(old.append({{QStringLiteral("Name"), nutrition::kProfileRowName},
                            {QStringLiteral("人数"), 3},
                            {QStringLiteral("性别"), QStringLiteral("女")},
                            {QStringLiteral("年龄"), QStringLiteral("30")},
                            {QStringLiteral("劳动强度"), QStringLiteral("中体力")},
                            {QStringLiteral("身高"), 160},
                            {QStringLiteral("体重"), 55.0},
                            // 24 bytes: more than the field holds now.
                            {QStringLiteral("健康评价"), QStringLiteral("体重正常，请继续保持哦")},
                            {QStringLiteral("能量"), 2310.0},
                            {QStringLiteral("铁"), 20.0}}));
}

// The base data are missing, damaged or of an earlier version: the standard tables come back from
// the data the program carries, a readable profile row is kept, and the program starts.
TEST(Start, BaseDataUpgradeRestoresTheStandardTablesAndStarts) {
    struct Case {
        const char* what;
        std::function<void(const TempProgramFolder&)> damage;
        bool resetPending;
        bool keepsProfile;
    } cases[] = {
        {"profile and standard weights missing",
         [](const TempProgramFolder& folder) {
             ASSERT_TRUE(QFile::remove(folder.path(base::names::kProfile)));
             ASSERT_TRUE(QFile::remove(folder.path(base::names::kStandardWeights)));
         },
         false, false},
        {"profile missing, a restart pending",
         [](const TempProgramFolder& folder) {
             ASSERT_TRUE(QFile::remove(folder.path(base::names::kProfile)));
         },
         true, false},
        {"profile damaged",
         [](const TempProgramFolder& folder) {
             folder.writeFile(base::names::kProfile, QByteArray(4096, 'x'));
         },
         false, false},
        {"profile of an earlier version",
         [](const TempProgramFolder& folder) {
             ASSERT_TRUE(QFile::remove(folder.path(base::names::kProfile)));
             writeOldProfile(folder.path(base::names::kProfile));
         },
         false, true},
    };
    const auto shipped = nutrition::readProfile(QStringLiteral(NUCA_PROGRAM_DIR) +
                                                QLatin1Char('/') + base::names::kProfile);
    ASSERT_TRUE(shipped.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameFixture f;
        c.damage(f.folder);
        if (c.resetPending)
            f.session->options().setReset(u"88");
        f.prompter.expectTell(c.resetPending ? kUpgradeContinued : kUpgrade);
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        EXPECT_TRUE(f.session->baseDataCurrent());
        // The upgrade sets no marker of its own: nothing is left for a restart to finish.
        EXPECT_EQ(f.session->options().reset(), c.resetPending ? QStringLiteral("88") : QString());
        EXPECT_EQ(f.session->standardWeights().size(), 36);

        store::Table table;
        ASSERT_TRUE(table.open(f.folder.path(base::names::kProfile), store::OpenMode::ReadOnly));
        EXPECT_EQ(table.layout(), store::layouts::profile());
        EXPECT_EQ(*table.count(), 1);  // the shipped rows, the other rows of the old table gone
        table.close();

        const auto stored = nutrition::readProfile(f.folder.path(base::names::kProfile));
        ASSERT_TRUE(stored.ok());
        ASSERT_TRUE(f.session->profile().has_value());
        EXPECT_EQ(f.session->profile()->diners, stored->diners);
        EXPECT_EQ(f.session->profile()->reference, stored->reference);
        if (!c.keepsProfile) {
            EXPECT_EQ(stored->diners, 1);
            EXPECT_EQ(stored->sex, QStringLiteral("男"));
            EXPECT_EQ(stored->reference, shipped->reference);
            continue;
        }
        EXPECT_EQ(stored->diners, 3);
        EXPECT_EQ(stored->sex, QStringLiteral("女"));
        EXPECT_EQ(stored->age, QStringLiteral("30"));
        EXPECT_EQ(stored->labour, QStringLiteral("中体力"));
        EXPECT_EQ(stored->height, 160);
        EXPECT_EQ(stored->weight, 55);
        EXPECT_EQ(stored->value(1), 2310);
        EXPECT_EQ(stored->value(25), 20);
        // What the old row held for no field of the old table or could not keep: the shipped value.
        EXPECT_EQ(stored->value(33), shipped->value(33));
        EXPECT_EQ(stored->value(33), 100);
        EXPECT_EQ(stored->assessment, shipped->assessment);
        // Fields the old row left empty stay empty.
        EXPECT_EQ(stored->value(2), 0);
    }
}

// An upgrade that cannot write its tables says so and ends this start; nothing is marked that
// would hold up the next one.
TEST(Start, FailedBaseDataUpgradeEndsOnlyThisStart) {
    FrameFixture f;
    const QString profile = f.folder.path(base::names::kProfile);
    ASSERT_TRUE(QFile::remove(profile));
    ASSERT_TRUE(QDir().mkpath(profile));  // a folder in the table's place
    f.prompter.expectTell(kUpgrade).expectTell(
        QStringLiteral("基础数据升级失败：无法写入 %1\n请重新安装软件。")
            .arg(QDir::toNativeSeparators(profile)));
    EXPECT_EQ(f.start(), app::MainWindow::StartResult::Quit);
    EXPECT_EQ(f.session->options().reset(), QString());
}

}  // namespace
