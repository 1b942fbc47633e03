#include "TestFolders.h"
#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTranslator>

#include <gtest/gtest.h>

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

}  // namespace

namespace {

// Qt's own buttons speak Chinese like the program's texts; a translation in the program folder
// comes before Qt's installed one.
TEST(Start, QtTextsAreChinese) {
    const QString english = QCoreApplication::translate("QPlatformTheme", "&Yes");
    test::TempProgramFolder folder;
    QTranslator* installed = app::installChineseQtTexts(*QCoreApplication::instance(), folder.root());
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
