#include "FrameFixture.h"
#include "InstanceAnswer.h"
#include "TestFolders.h"

#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A program folder with a copy of nuca and the installed data, and a guard name of its own.
class InstanceFixture {
  public:
    InstanceFixture()
        : name(QStringLiteral("nuca-test-%1-%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(++counter_)) {
        test::installProgramData(folder.root());
        program = folder.path(QStringLiteral("nuca"));
        QFile::copy(QStringLiteral(NUCA_GUI_PATH), program);
    }
    ~InstanceFixture() {
        for (QProcess* p : processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        QLocalServer::removeServer(name);
        QFile::remove(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral(".lock"));
    }

    QProcess* startNuca(const QStringList& arguments = {}) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QString::fromLatin1(platform::SingleInstance::kNameVariable), name);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program, arguments);
        processes << p;
        return p;
    }

    bool answering(QProcess* p, int timeoutMs = 60000) {
        return test::instanceAnswers(name, p, timeoutMs);
    }

    test::TempProgramFolder folder;
    QString name;
    QString program;
    QList<QProcess*> processes;

  private:
    static inline int counter_ = 0;
};

// A second start hands its document path to the first and ends without touching its folder.
TEST(SingleInstance, SecondStartHandsOverItsDocument) {
    InstanceFixture f;
    platform::SingleInstance first(f.name);
    ASSERT_EQ(first.claim(QString()), platform::SingleInstance::Role::First);
    QSignalSpy requested(&first, &platform::SingleInstance::requested);

    const QString document = QStringLiteral("/home/营养师/周一 食谱.Uca");
    QProcess* second = f.startNuca({document});
    ASSERT_TRUE(requested.wait(30000));
    EXPECT_EQ(requested.at(0).at(0).toString(), document);
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(f.folder.path(QStringLiteral("Temp_"))));
    EXPECT_FALSE(QFileInfo::exists(f.folder.path(QStringLiteral("Working"))));
}

// A restart gives up the guard first: the program started next runs instead of handing over.
TEST(SingleInstance, ReleasedGuardGoesToTheNextStart) {
    InstanceFixture f;
    platform::SingleInstance first(f.name);
    ASSERT_EQ(first.claim(QString()), platform::SingleInstance::Role::First);
    first.release();
    platform::SingleInstance next(f.name);
    EXPECT_EQ(next.claim(QString(), 500), platform::SingleInstance::Role::First);
}

// An instance killed with SIGKILL leaves its lock and socket behind; the next start runs.
TEST(SingleInstance, StartAfterTheFirstWasKilled) {
    InstanceFixture f;
    QProcess* first = f.startNuca();
    ASSERT_TRUE(f.answering(first)) << "the first instance never answered";
    first->kill();
    ASSERT_TRUE(first->waitForFinished(10000));
    EXPECT_TRUE(
        QFileInfo::exists(QDir::tempPath() + QLatin1Char('/') + f.name + QStringLiteral(".lock")));

    QProcess* again = f.startNuca();
    ASSERT_TRUE(again->waitForStarted(30000));
    ASSERT_TRUE(f.answering(again)) << "the new start did not take over";
    // It is the first instance now: a later start hands its document over to it and ends.
    QProcess* third = f.startNuca({QStringLiteral("/home/营养师/周二.Uca")});
    ASSERT_TRUE(third->waitForFinished(30000));
    EXPECT_EQ(third->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_EQ(again->state(), QProcess::Running);
}

}  // namespace
