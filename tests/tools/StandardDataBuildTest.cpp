/*
 * Tests datatool::buildStandardData, which builds an archive from the source data folder using a
 * scratch folder. The tests check three things. Two builds into different scratch folders give
 * identical bytes, with the members in a fixed order and each stamped with standardDataTime. The
 * archive restores into a program's Temp_ folder, where the tables open under their working names.
 * A faulty source row makes the build fail with a line-numbered message and leaves an existing
 * archive unchanged.
 */
#include "StandardDataBuild.h"

#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "archive/Archive.h"
#include "archive/ArchiveFormat.h"
#include "base/FileNames.h"
#include "base/Numbers.h"
#include "foods/StandardData.h"
#include "nutrition/ReferenceData.h"
#include "store/Layouts.h"
#include "store/Table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(NUCA_SOURCE_DIR "/data");

// Returns empty bytes when the file cannot be opened, so the reproducibility test first asserts
// the first archive is not empty before comparing the two.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds the same data twice into different scratch folders and expects identical bytes, then
// checks that the listing has no title, the five members come in a fixed order and each entry's
// time equals standardDataTime.
TEST(StandardDataBuild, SameDataGiveTheSameBytes) {
    QTemporaryDir dir;
    test::ScriptedPrompter prompter;
    const QString first = dir.filePath(QStringLiteral("first.arc"));
    const QString second = dir.filePath(QStringLiteral("second.arc"));
    ASSERT_TRUE(
        datatool::buildStandardData(kData, first, dir.filePath(QStringLiteral("w1")), prompter));
    // Another scratch folder and a later file time change nothing.
    ASSERT_TRUE(
        datatool::buildStandardData(kData, second, dir.filePath(QStringLiteral("w2")), prompter));
    const QByteArray bytes = readAll(first);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes, readAll(second));

    const auto listing = archive::list(first, prompter);
    ASSERT_TRUE(listing.has_value());
    EXPECT_EQ(listing->title, QString());
    // The tables of Temp_/, then the standard tables of SdbFile/ for the base-data upgrade.
    QStringList names;
    for (const archive::ListEntry& e : listing->entries) names << e.name;
    EXPECT_EQ(names, QStringList({foods::kStandardFoodsMember, foods::kReferenceIntakesMember,
                                  foods::kProfileMember, foods::kStandardWeightsMember,
                                  foods::kFoodCategoriesMember}));
    for (const archive::ListEntry& e : listing->entries)
        EXPECT_EQ(archive::fromDosTime(e.dosTime), datatool::standardDataTime())
            << e.name.toStdString();
}

// Restores the built archive into a program's Temp_ folder, as at start-up, and opens the foods
// and reference intake tables by their working names. The intake file is then read again through
// loadReferenceTable.
TEST(StandardDataBuild, RestoresIntoTheWorkingTablesOfAProgramFolder) {
    QTemporaryDir dir;
    test::ScriptedPrompter prompter;
    const QString arc = dir.filePath(QStringLiteral("standard-data.arc"));
    ASSERT_TRUE(
        datatool::buildStandardData(kData, arc, dir.filePath(QStringLiteral("w")), prompter));

    // As at start-up: restored into Temp_/, then found under the working names.
    test::TempProgramFolder program;
    ASSERT_TRUE(archive::restore(arc, program.path(base::names::kTemp), prompter));

    store::Table foodsTable;
    ASSERT_TRUE(foodsTable.open(program.folder().path(base::names::kFoodTableWorking),
                                store::OpenMode::ReadOnly));
    EXPECT_EQ(foodsTable.layout(), store::layouts::foodTable());
    // 1991 is the same food count the datatool check command prints.
    EXPECT_EQ(*foodsTable.count(), 1991);
    auto wheat = foodsTable.findFirst(QStringLiteral("食物名称"), QStringLiteral("小麦"));
    ASSERT_TRUE(wheat.ok() && wheat->has_value());
    const store::Row& row = **wheat;
    EXPECT_EQ(row.text(QStringLiteral("编号")), QStringLiteral("01-1-101"));
    EXPECT_EQ(row.number(QStringLiteral("Y30")), 338.0);
    EXPECT_EQ(row.number(QStringLiteral("Y37")), 0.4);
    // The number is compared through numberText, so it must format as "3E-10"; Y09 must be null,
    // not 0.
    EXPECT_EQ(base::numberText(row.number(QStringLiteral("Y39"))), QStringLiteral("3E-10"));
    EXPECT_TRUE(row.isNull(QStringLiteral("Y09")));
    // Table order is file order: the first food of the source comes first.
    EXPECT_EQ(foodsTable.row(1)->text(QStringLiteral("食物名称")), QStringLiteral("小麦"));

    store::Table intakes;
    ASSERT_TRUE(intakes.open(program.folder().path(base::names::kReferenceIntakesWorking),
                             store::OpenMode::ReadOnly));
    EXPECT_EQ(intakes.layout(), store::layouts::referenceIntakes());
    EXPECT_EQ(*intakes.count(), 27);
    auto adult = intakes.findFirst(QStringLiteral("Age"), QStringLiteral("18～"));
    ASSERT_TRUE(adult.ok() && adult->has_value());
    // The adult record "18～" has rowid 20, matching the 1-based record number used by the import
    // and staging tests.
    EXPECT_EQ((*adult)->rowid(), 20);
    EXPECT_EQ((*adult)->number(QStringLiteral("能量(男轻)")), 2250.0);
    // Closed before loadReferenceTable opens the same file.
    intakes.close();

    // What the reference computations read at start.
    auto table =
        nutrition::loadReferenceTable(program.folder().path(base::names::kReferenceIntakesWorking));
    ASSERT_TRUE(table.ok()) << table.message().toStdString();
    ASSERT_EQ(table->size(), 27);
    EXPECT_EQ(table->record(25).text(QStringLiteral("Age")), QStringLiteral("孕中"));
    EXPECT_EQ(table->record(25).number(QStringLiteral("碘")), 230.0);
}

TEST(StandardDataBuild, AFaultyRowStopsTheBuildAndKeepsTheLastArchive) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/foods")));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/dris")));
    ASSERT_TRUE(QFile::copy(kData + QStringLiteral("/dris/dris2013.csv"),
                            data + QStringLiteral("/dris/dris2013.csv")));
    // The real foods with the second food's name repeated on the third.
    QList<QByteArray> lines =
        readAll(kData + QStringLiteral("/foods/standard_foods.csv")).split('\n');
    ASSERT_GT(lines.size(), 3);
    lines[3].replace(QByteArray("小麦粉（代表值）"), QByteArray("五谷香"));
    QFile foods(data + QStringLiteral("/foods/standard_foods.csv"));
    ASSERT_TRUE(foods.open(QIODevice::WriteOnly));
    foods.write(lines.join('\n'));
    foods.close();

    const QString arc = dir.filePath(QStringLiteral("standard-data.arc"));
    QFile previous(arc);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("the last good archive");
    previous.close();

    test::ScriptedPrompter prompter;
    const store::Status s =
        datatool::buildStandardData(data, arc, dir.filePath(QStringLiteral("w")), prompter);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), data + QStringLiteral("/foods/standard_foods.csv:4: 食物名称 \"五谷香\" "
                                                 "is already used on line 3"));
    EXPECT_EQ(readAll(arc), QByteArray("the last good archive"));
}

}  // namespace
