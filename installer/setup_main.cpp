// nucaqSetup: installs the program carried at its end, through its wizard. The quiet mode, for
// administrators and scripts, installs without windows:
//   nucaqSetup --quiet [--target DIR] [--no-desktop-link] [--no-menu]
// With --from DIR (quiet as well) the files come from an installed program folder, by its
// Setup.log, instead of the payload: the launcher of a system package gives each user a program
// folder of their own that way, and keeps it up to date.
#include "installer/InstallEngine.h"
#include "installer/Messages.h"
#include "installer/QuietMessages.h"
#include "installer/RunningProgram.h"
#include "installer/ui/BackgroundWindow.h"
#include "installer/ui/SetupWizard.h"

#include "base/ui/QtPrompter.h"
#include "platform/Shell.h"

#include "platform/IniFileRegistry.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

void say(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

int wizard(const QString& payloadPath);

int main(int argc, char** argv) {
    bool quietMode = false;
    for (int i = 1; i < argc; ++i)
        quietMode = quietMode || QByteArray(argv[i]) == "--quiet" ||
                    QByteArray(argv[i]) == "--from" || QByteArray(argv[i]).startsWith("--from=");
    std::unique_ptr<QCoreApplication> app = quietMode
                                                ? std::make_unique<QCoreApplication>(argc, argv)
                                                : std::make_unique<QApplication>(argc, argv);
    QCoreApplication& application = *app;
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
    // An installed program folder as the source.
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("已安装的程序文件夹"),
                                  QStringLiteral("DIR"));
    parser.addOptions({quiet, target, noLink, noMenu, payload, from});
    parser.process(application);

    const QString payloadPath =
        parser.isSet(payload) ? parser.value(payload) : QCoreApplication::applicationFilePath();
    if (!quietMode)
        return wizard(payloadPath);

    installer::QuietPrompter prompter;
    platform::IniFileRegistry registry;
    installer::InstallEngine engine(prompter, registry, installer::DesktopPlaces::ofUser());
    if (!(parser.isSet(from) ? engine.openFolder(parser.value(from)) : engine.open(payloadPath)))
        return 1;
    const installer::SetupSettings& settings = engine.settings();

    // The quiet mode answers the reinstall question with yes and never installs an older build.
    if (engine.installedBuild() == installer::InstalledBuild::Newer) {
        say(msg::kNewerInstalled.toString().arg(engine.installedSerial(), settings.serial));
        return 1;
    }
    // A copy for a user is never worth closing the user's program: it waits for the next start.
    if (parser.isSet(from) &&
        installer::isProgramRunning(platform::SingleInstance::defaultName())) {
        say(msg::kRunningCopyWaits.toString());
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

// The installer with its windows: one at a time, the running program asked to close, then the
// wizard.
int wizard(const QString& payloadPath) {
    namespace msg = installer::messages;
    platform::SingleInstance instance(platform::SingleInstance::defaultName() +
                                      QStringLiteral("-setup"));
    if (instance.claim(QString(), 5000) == platform::SingleInstance::Role::Second)
        return 0;
    base::QtPrompter prompter;
    const QString program = platform::SingleInstance::defaultName();
    if (installer::isProgramRunning(program)) {
        if (prompter.ask(base::Prompter::Icon::Warning, msg::kRunningTitle.toString(),
                         msg::kRunningQuestion.toString(), base::Prompter::Yes | base::Prompter::No,
                         base::Prompter::No) != base::Prompter::Yes)
            return 0;
        if (installer::closeRunningProgram(program, 60000) ==
            installer::CloseResult::StillRunning) {
            prompter.warn(msg::kStillRunning.toString());
            return 1;
        }
    }
    platform::IniFileRegistry registry;
    installer::InstallEngine engine(prompter, registry, installer::DesktopPlaces::ofUser());
    if (!engine.open(payloadPath))
        return 1;
    platform::SystemShell shell;
    installer::BackgroundWindow background(QStringLiteral("  Nuvorav2.70.08（标准版）安装程序 "));
    background.showMaximized();
    installer::SetupWizard wizard(engine, prompter, shell, &background);
    wizard.setWindowFlag(Qt::Dialog);
    prompter = base::QtPrompter(&wizard);
    QObject::connect(&instance, &platform::SingleInstance::requested, &wizard, [&wizard] {
        wizard.showNormal();
        wizard.raise();
        wizard.activateWindow();
    });
    QObject::connect(&wizard, &QDialog::finished, qApp, &QCoreApplication::quit);
    wizard.show();
    QCoreApplication::exec();
    return wizard.installed() ? 0 : 1;
}
