/*
 * Stages a complete copy of the program folder under a temporary path whose name is non-ASCII. It
 * then runs that copy's nuca-cli without `--program`, so the tool must find its data next to
 * itself. Separately, it checks that commands needing a private temporary folder all fail with the
 * same single message when TMPDIR is unusable. `copyTree` and `listing` both walk the tree
 * recursively, hidden entries included. `listing` takes a snapshot before and after the runs to
 * show that nothing in the copy was created, removed or resized.
 */
#include "CliRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each entry's target path is the part after the `from` prefix, appended to `to`. The copy stops
// at the first directory or file that cannot be made. `QFile::copy` does not overwrite, so `to`
// must not already hold the files.
bool copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

// Each entry becomes "relative path + space + size in bytes". The list is sorted so that the
// comparison does not depend on the order of iteration.
QStringList listing(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out << it.filePath().mid(root.size()) + QLatin1Char(' ') +
                   QString::number(it.fileInfo().size());
    }
    out.sort();
    return out;
}

// The staged program folder is complete: a copy elsewhere works on its own data.
TEST(ProgramFolderCopy, CopiedFolderWorksOnItsOwnData) {
    QTemporaryDir tmp;
    const QString copy = tmp.path() + QStringLiteral("/移到别处");
    ASSERT_TRUE(copyTree(QStringLiteral(NUCA_PROGRAM_DIR), copy));
    const QStringList before = listing(copy);

    // Each run may take up to 60 s. A nonzero exit reports the arguments and the standard error,
    // and the standard output is returned as UTF-8 text.
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(copy + QStringLiteral("/nuca-cli"), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0)
            << args.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // No --program: the folder of nuca-cli itself.
    const QString profile =
        run({QStringLiteral("table"), QStringLiteral("dump"), QStringLiteral("SdbFile\\RyRNI.dat"),
             QStringLiteral("--filter"), QStringLiteral("Name=Names")});
    // Finding the expected profile row shows the table was read from the copy's own SdbFile
    // folder.
    EXPECT_TRUE(profile.contains(QStringLiteral("Names\t1\t男\t18\t18～")))
        << profile.toStdString();
    EXPECT_TRUE(run({QStringLiteral("foods"), QStringLiteral("search"), QStringLiteral("馒头")})
                    .contains(QStringLiteral("馒头（代表值）")));
    EXPECT_TRUE(QFileInfo(copy + QStringLiteral("/Options.ini")).isFile());
    EXPECT_TRUE(QFileInfo(copy + QStringLiteral("/nuca")).isExecutable());
    // nuca-cli only reads the folder it serves.
    EXPECT_EQ(listing(copy), before);
}

// Every command that works in a private temporary folder says the same when it cannot make one
// (here the temporary folder named by TMPDIR is a file).
TEST(ProgramFolderCopy, NoPrivateFolderIsOneMessage) {
    QTemporaryDir tmp;
    const QString notAFolder = tmp.filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A plain file stands where the temporary folder should be, so any attempt to create a folder
    // under it fails.
    environment.insert(QStringLiteral("TMPDIR"), notAFolder);

    const QStringList commands[] = {
        {QStringLiteral("foods"), QStringLiteral("search"), QStringLiteral("馒头")},
        {QStringLiteral("reference"), QStringLiteral("--source"), QStringLiteral("3")},
        {QStringLiteral("doc"), QStringLiteral("rows"), tmp.filePath(QStringLiteral("a.Uca"))},
    };
    // `args` is taken by value so that appending `--program` does not change the array for the
    // next command.
    for (QStringList args : commands) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        args << QStringLiteral("--program") << QStringLiteral(NUCA_PROGRAM_DIR);
        const test::CliResult r = test::runCli(args, QString(), environment);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.errText(), QStringLiteral("nuca-cli: 无法创建临时文件夹\n"));
        // On this failure the tool prints nothing at all on standard output.
        EXPECT_TRUE(r.out.isEmpty());
    }
}

}  // namespace
