#include "FrameFixture.h"

#include "platform/DesktopEntryAssociation.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Start-up writes the association of its mode's extension, and only when it is missing.
TEST(FileAssociation, StartWritesItOnlyWhenMissing) {
    test::FrameFixture first;
    ASSERT_EQ(first.start(), app::MainWindow::StartResult::Run);
    const QString entryPath = first.association->desktopEntryPath();
    ASSERT_TRUE(first.association->isRegistered(QStringLiteral(".Uca")));

    // An entry the user changed (keeping our type) is left alone by the next start.
    QString entry = readText(entryPath);
    entry.replace(QStringLiteral("Name=Nuvora\n"), QStringLiteral("Name=我的营养软件\n"));
    {
        QFile f(entryPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(entry.toUtf8());
    }
    test::FrameFixture second;
    second.association = std::make_unique<platform::DesktopEntryAssociation>(
        first.user.path() + QStringLiteral("/share"), false);
    ASSERT_EQ(second.start(), app::MainWindow::StartResult::Run);
    EXPECT_EQ(readText(entryPath), entry);

    // Label mode registers its own extension.
    test::FrameFixture label;
    label.association = std::make_unique<platform::DesktopEntryAssociation>(
        first.user.path() + QStringLiteral("/share"), false);
    label.session->options().setReferenceMethod(3);
    ASSERT_EQ(label.start(), app::MainWindow::StartResult::Run);
    EXPECT_TRUE(label.association->isRegistered(QStringLiteral(".Ybq")));
    EXPECT_TRUE(readText(entryPath).contains(QStringLiteral("Name=Nuvora\n")));
}

}  // namespace
