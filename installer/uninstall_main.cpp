// Uninstall: removes the installation of the folder it lies in. --quiet removes without asking
// and writes its messages to standard error.
#include "installer/Messages.h"
#include "installer/QuietMessages.h"
#include "installer/RunningProgram.h"
#include "installer/Uninstaller.h"

#include "base/ui/QtPrompter.h"
#include "platform/IniFileRegistry.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <memory>

int main(int argc, char** argv) {
    bool quiet = false;
    QString folder;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--quiet"))
            quiet = true;
        else if (a == QLatin1String("--folder") && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
    }
    std::unique_ptr<QCoreApplication> application;
    std::unique_ptr<base::Prompter> prompter;
    if (quiet) {
        application = std::make_unique<QCoreApplication>(argc, argv);
        prompter = std::make_unique<installer::QuietPrompter>();
    } else {
        application = std::make_unique<QApplication>(argc, argv);
        prompter = std::make_unique<base::QtPrompter>();
    }
    QCoreApplication::setApplicationName(QStringLiteral("Uninstall"));
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();

    platform::IniFileRegistry registry;
    installer::Uninstaller uninstaller(*prompter, registry, installer::DesktopPlaces::ofUser());
    if (!uninstaller.open(folder))
        return 1;
    if (!quiet && !uninstaller.confirm())
        return 1;
    // The program's files are about to go: a running program is asked to end first, through
    // its own close sequence.
    if (installer::closeRunningProgram(platform::SingleInstance::defaultName(), 60000) ==
        installer::CloseResult::StillRunning) {
        prompter->warn(installer::messages::kStillRunningUninstall.toString());
        return 1;
    }
    return uninstaller.uninstall() ? 0 : 1;
}
