/*
 * Tests update::prepareHandOver: with an updater named UpNucaq in the root, it creates UpDate,
 * UpDate/Skins and UpDate/Backup. It copies the updater into UpDate, replacing an older copy,
 * leaves the copy executable and returns its path. Without the updater it returns std::nullopt.
 */
#include "update/HandOver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(HandOverTest, PutsTheUpdaterIntoTheUpdateFolder) {
    QTemporaryDir root;
    QFile updater(root.filePath(QStringLiteral("UpNucaq")));
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\n");
    updater.close();
    // A stale copy from an earlier hand-over is replaced.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("UpDate")));
    QFile stale(root.filePath(QStringLiteral("UpDate/UpNucaq")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();

    // The returned path is the copy, and its contents must be the root updater's, not the stale
    // "old" bytes.
    const std::optional<QString> started = update::prepareHandOver(root.path());
    ASSERT_TRUE(started);
    EXPECT_EQ(*started, root.filePath(QStringLiteral("UpDate/UpNucaq")));
    for (const char* folder : {"UpDate", "UpDate/Skins", "UpDate/Backup"})
        EXPECT_TRUE(QFileInfo(root.filePath(QString::fromUtf8(folder))).isDir()) << folder;
    QFile copy(*started);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("#!/bin/sh\n"));
    EXPECT_TRUE(QFileInfo(*started).isExecutable());
}

TEST(HandOverTest, NoUpdaterNoHandOver) {
    QTemporaryDir root;
    EXPECT_EQ(update::prepareHandOver(root.path()), std::nullopt);
}

}  // namespace
