// nucaqSetup: installs the program carried at its end. The quiet mode, for administrators and
// scripts, installs without windows:
//   nucaqSetup --quiet [--target DIR] [--no-desktop-link] [--no-menu]
#include "installer/InstallEngine.h"
#include "installer/Messages.h"
#include "installer/QuietMessages.h"
#include "installer/RunningProgram.h"

#include "platform/IniFileRegistry.h"
#include "platform/SingleInstance.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

void say(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nucaqSetup"));
    namespace msg = installer::messages;

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Nuvora 安装程序"));
    parser.addHelpOption();
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("不显示窗口，直接安装"));
    const QCommandLineOption target(QStringLiteral("target"), QStringLiteral("安装文件夹"),
                                    QStringLiteral("DIR"));
    const QCommandLineOption noLink(QStringLiteral("no-desktop-link"),
                                    QStringLiteral("不创建桌面快捷方式"));
    const QCommandLineOption noMenu(QStringLiteral("no-menu"), QStringLiteral("不创建菜单项"));
    // Another payload than the one carried at the end of this program.
    const QCommandLineOption payload(QStringLiteral("payload"), QStringLiteral("安装包文件"),
                                     QStringLiteral("FILE"));
    parser.addOptions({quiet, target, noLink, noMenu, payload});
    parser.process(application);

    if (!parser.isSet(quiet)) {
        say(QStringLiteral("安装向导窗口尚未提供；请用 --quiet 安装：\n") + parser.helpText());
        return 1;
    }

    installer::QuietPrompter prompter;
    platform::IniFileRegistry registry;
    installer::InstallEngine engine(prompter, registry, installer::DesktopPlaces::ofUser());
    const QString payloadPath =
        parser.isSet(payload) ? parser.value(payload) : QCoreApplication::applicationFilePath();
    if (!engine.open(payloadPath))
        return 1;
    const installer::SetupSettings& settings = engine.settings();

    // The quiet mode answers the reinstall question with yes and never installs an older build.
    if (engine.installedBuild() == installer::InstalledBuild::Newer) {
        say(msg::kNewerInstalled.toString().arg(engine.installedSerial(), settings.serial));
        return 1;
    }
    switch (installer::closeRunningProgram(platform::SingleInstance::defaultName(), 60000)) {
        case installer::CloseResult::StillRunning:
            say(msg::kStillRunning.toString());
            return 1;
        case installer::CloseResult::Closed:
        case installer::CloseResult::NotRunning:
            break;
    }

    installer::InstallChoices choices;
    choices.programFolder = parser.isSet(target) ? parser.value(target) : settings.proposedFolder();
    choices.desktopLink = !parser.isSet(noLink);
    choices.menuEntries = !parser.isSet(noMenu);
    if (!engine.install(choices))
        return 1;
    say(settings.caption + msg::kInstalled.toString());
    return 0;
}
