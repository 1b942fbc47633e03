/*
 * Builds the fixtures the fuzz harnesses share. These are a temporary work folder for the process,
 * file helpers, the aborting check, a ten-food table packed into an archive, and a session started
 * on a fresh program folder with that archive. standardArchive writes the tables through
 * writeFoods before packing them. packMembers turns one fuzz input into an archive of named
 * members through a staging folder. AnsweringPrompter answers every question a session asks.
 */
#include "FuzzSupport.h"

#include "archive/Archive.h"
#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "foods/FoodColumns.h"
#include "foods/QuickLists.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace fuzz {

namespace {

// Nutrient keys are 1-based, so {2, 223} lands in nutrients[1]; both category fields take
// category1.
foods::Food food(const char* code, const char* name, const char* category1, const char* group,
                 std::initializer_list<std::pair<int, double>> nutrients) {
    foods::Food f;
    f.code = QString::fromUtf8(code);
    f.name = QString::fromUtf8(name);
    f.edibleShare = QStringLiteral("100");
    f.category1 = QString::fromUtf8(category1);
    f.category2 = QString::fromUtf8(category1);
    f.group = QString::fromUtf8(group);
    for (const auto& [k, v] : nutrients) f.nutrients[static_cast<size_t>(k - 1)] = v;
    return f;
}

void writeFoods(const QString& path, const store::Layout& layout, const QList<foods::Food>& foods) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    store::Table table;
    check(table.create(path, layout).ok(), "cannot create a food table");
    const foods::FoodColumns columns(layout);
    // Every append runs inside one transaction that the commit at the end makes stick, and any
    // failed step ends the run through check.
    store::Transaction tx(table);
    for (const foods::Food& f : foods)
        check(table.appendByPosition(columns.values(f)).ok(), "cannot write a food");
    check(tx.commit().ok(), "cannot commit the foods");
}

}  // namespace

const QString& workFolder() {
    // The static directory lives until the process exits, so every call shares one folder; its
    // validity is checked once, when the path is first asked for.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/nuca-fuzz-XXXXXX"));
    static const QString path = [] {
        check(dir.isValid(), "cannot make the work folder");
        return dir.path();
    }();
    return path;
}

QString workPath(const QString& name) {
    return workFolder() + QLatin1Char('/') + name;
}

bool writeFile(const QString& path, QByteArrayView bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure, not only a failed open.
    return f.write(bytes.data(), bytes.size()) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

QList<foods::Food> standardFoods() {
    return {
        food("01-1-404", "馒头", "谷类及制品", "谷类", {{2, 223}, {3, 7}}),
        food("01-1-501", "面条（煮）", "谷类及制品", "谷类", {{2, 110}, {3, 2.7}}),
        food("01-2-201", "米饭（蒸）", "谷类及制品", "谷类", {{2, 116}, {3, 2.6}}),
        food("04-1-101", "胡萝卜", "蔬菜类及其制品", "蔬菜类", {{2, 40}, {3, 1}, {13, 3e-10}}),
        food("04-5-101", "菠菜", "蔬菜类及其制品", "蔬菜类", {{2, 28}, {3, 2.6}}),
        food("08-1-101", "猪肉（瘦）", "畜肉类及制品", "畜禽肉类", {{2, 143}, {3, 20.3}}),
        food("11-1-101", "鸡蛋", "蛋类及制品", "蛋类", {{2, 144}, {3, 13.3}}),
        food("19-2-021", "花生油", "油脂类", "油脂类", {{2, 899}}),
        food("10-1-101", "牛奶", "乳类及制品", "奶类", {{2, 54}, {3, 3}}),
        food("14-1-001", "O'Brien's 汤", "小吃、甜饼", "谷类", {{2, 50}}),
    };
}

QByteArray standardArchive(const QString& folder) {
    // Both tables are written under Temp_ and packed under backslash-separated names; the second
    // has the reference-intake layout and no rows.
    writeFoods(folder + QStringLiteral("/Temp_/SWCF.dat"), store::layouts::foodTable(),
               standardFoods());
    writeFoods(folder + QStringLiteral("/Temp_/_eskjis003_.dat"),
               store::layouts::referenceIntakes(), {});
    const QString target = folder + QStringLiteral("/standard.arc");
    archive::PackOptions options;
    options.fixedTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 6));
    base::NonInteractivePrompter prompter;
    check(archive::pack(
              {{folder + QStringLiteral("/Temp_/SWCF.dat"), QStringLiteral("Temp_\\SWCF.dat")},
               {folder + QStringLiteral("/Temp_/_eskjis003_.dat"),
                QStringLiteral("Temp_\\_eskjis003_.dat")}},
              target, options, prompter),
          "cannot pack the standard data");
    return readFile(target);
}

bool packMembers(const QByteArray& input, const QStringList& names, const QString& prefix,
                 const QString& archivePath, const archive::PackOptions& options,
                 base::Prompter& prompter) {
    QMap<int, QByteArray> members;
    const QByteArray separator(kMemberSeparator);
    // The search starts at index 1 so the options byte is never read as part of a separator; each
    // pass takes the bytes between one separator and the next.
    qsizetype at = input.indexOf(separator, 1);
    while (at >= 0) {
        const qsizetype begin = at + separator.size();
        at = input.indexOf(separator, begin);
        // A separator at the very end brings no name byte, so reading stops there.
        if (begin >= input.size())
            break;
        // The name byte picks by remainder: with five names a byte of 7 picks names[2], and the
        // member's bytes start after that byte.
        const int name = static_cast<unsigned char>(input.at(begin)) % names.size();
        const qsizetype end = at < 0 ? input.size() : at;
        // Keyed by name index, so a name picked again replaces the earlier bytes, and the sources
        // below follow index order, not input order.
        members.insert(name, input.mid(begin + 1, end - begin - 1));
    }
    const QString staging = workPath(QStringLiteral("members"));
    // Emptied on each call so files from an earlier input do not remain in the staging folder.
    QDir(staging).removeRecursively();
    QList<archive::Source> sources;
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        const QString file = staging + QLatin1Char('/') + names.at(it.key());
        check(writeFile(file, it.value()), "cannot write a member");
        sources.append({file, prefix + names.at(it.key())});
    }
    // An archive left at the path by an earlier call is removed first; an input naming no member
    // returns false without packing.
    QFile::remove(archivePath);
    return !sources.isEmpty() && archive::pack(sources, archivePath, options, prompter);
}

const QStringList& libraryMemberNames() {
    namespace names = base::names;
    // kDishCards is cut to its file name, so that member name carries no folder.
    static const QStringList list = {names::kDishesFile, names::kIngredientsFile,
                                     names::kDishTextsFile, names::kDishCategoriesFile,
                                     QFileInfo(names::kDishCards).fileName()};
    return list;
}

const QStringList& documentMemberNames() {
    static const QStringList names = [] {
        const QStringList suffixes = {QStringLiteral(".ini"), QStringLiteral("_M.Dat"),
                                      QStringLiteral("_S.Dat"), QStringLiteral(".Dat")};
        QStringList list;
        // Gives 36 names: the four day files, then the same four for each workspace 0 through 7.
        for (const QString& s : suffixes) list << QStringLiteral("Nuca") + s;
        for (int n = 0; n < 8; ++n) {
            for (const QString& s : suffixes) list << QStringLiteral("Nuca%1").arg(n) + s;
        }
        return list;
    }();
    return names;
}

base::Prompter::Button AnsweringPrompter::ask(Icon, const QString&, const QString&, Buttons buttons,
                                              Button) {
    // Yes is given only when constructed with yes and offered, then No, then Cancel; when none is
    // offered the answer is Ok, offered or not.
    if (yes_ && (buttons & Yes))
        return Yes;
    if (buttons & No)
        return No;
    if (buttons & Cancel)
        return Cancel;
    return Ok;
}

std::unique_ptr<record::Session> startSession(const QString& name) {
    const QString root = workPath(name);
    check(QDir().mkpath(root), "cannot make the program folder");
    // Empty quick-entry lists, as an installation has them.
    for (int n = 1; n <= foods::QuickLists::kCount; ++n)
        check(writeFile(root + QStringLiteral("/SdbFile/QLr%1.txt").arg(n), QByteArrayView()),
              "cannot write a quick-entry list");
    // The archive is built in a sibling folder named name + "-data", outside the program folder
    // the session runs on.
    const QByteArray standard = standardArchive(workPath(name + QStringLiteral("-data")));
    auto session = std::make_unique<record::Session>(base::ProgramFolder(root));
    AnsweringPrompter quiet;
    // The quiet prompter declines every question the start asks; a start that fails ends the run.
    check(session->start(standard, quiet), "the session does not start");
    return session;
}

}  // namespace fuzz
