#include "CliRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(profile.contains(QStringLiteral("Names\t1\t男\t18\t18～")))
        << profile.toStdString();
    EXPECT_TRUE(run({QStringLiteral("foods"), QStringLiteral("search"), QStringLiteral("馒头")})
                    .contains(QStringLiteral("馒头（代表值）")));
    EXPECT_TRUE(QFileInfo(copy + QStringLiteral("/Options.ini")).isFile());
    EXPECT_TRUE(QFileInfo(copy + QStringLiteral("/nuca")).isExecutable());
    // nuca-cli only reads the folder it serves.
    EXPECT_EQ(listing(copy), before);
}

}  // namespace
