// A session on a private copy of the program folder: it starts from the folder's settings and
// data, and whatever it writes stays in its copy, which goes with it.
#include "record/PrivateSession.h"

#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "base/FileNames.h"
#include "foods/StandardData.h"
#include "record/DietRecord.h"
#include "record/Meals.h"
#include "record/Session.h"
#include "settings/Options.h"
#include "store/TableFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// Every file below `root` with its content.
QMap<QString, QByteArray> filesBelow(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        files.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    return files;
}

TEST(PrivateSession, StartsFromTheProgramFolderAndWritesOnlyItsOwnCopy) {
    test::TempProgramFolder program;
    for (const QString& name : {QStringLiteral("Options.ini"), QStringLiteral("SdbFile/RyRNI.dat"),
                                QStringLiteral("SdbFile/RyNT18.dat")}) {
        QDir().mkpath(QFileInfo(program.path(name)).absolutePath());
        ASSERT_TRUE(store::copyFile(QStringLiteral(NUCA_PROGRAM_DIR) + QLatin1Char('/') + name,
                                    program.path(name)));
    }
    // A setting of the program folder the private session must see.
    ASSERT_TRUE(settings::Options(program.folder()).setDocumentFolder(QStringLiteral("甲")));
    const QMap<QString, QByteArray> before = filesBelow(program.root());

    QString copyRoot;
    {
        record::PrivateSession work(program.folder(), QStringLiteral("nuca-test"));
        ASSERT_TRUE(work.prepare());
        copyRoot = work.folder().root();
        EXPECT_NE(QDir(copyRoot).canonicalPath(), QDir(program.root()).canonicalPath());
        test::ScriptedPrompter prompter;
        ASSERT_TRUE(work.start(foods::standardDataArchive(), prompter));
        record::Session& session = work.session();
        EXPECT_EQ(session.options().documentFolder(), QStringLiteral("甲"));

        // Work that writes settings and workspace tables.
        ASSERT_TRUE(session.options().setDocumentFolder(QStringLiteral("乙")));
        ASSERT_TRUE(session.options().setAsksSettingsForNewWorkspace(false));
        session.workspaces().initialiseSettings();
        ASSERT_TRUE(session.workspaces().selectMeal(record::kLunch));
        EXPECT_TRUE(session.record().addDish(QStringLiteral("米饭"), 0, prompter).ok);
        EXPECT_TRUE(QFileInfo::exists(work.folder().path(base::names::kWorking)));
    }
    EXPECT_EQ(filesBelow(program.root()), before);
    EXPECT_FALSE(QFileInfo::exists(copyRoot));
}

}  // namespace
