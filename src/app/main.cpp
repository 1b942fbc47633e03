#include "app/FirstPaintMark.h"
#include "app/MainWindow.h"
#include "app/Translations.h"
#include "base/ProgramFolder.h"
#include "base/ui/QtPrompter.h"
#include "platform/DesktopEntryAssociation.h"
#include "platform/IniFileRegistry.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"
#include "platform/ui/PrimaryScreen.h"
#include "record/Session.h"

#include <QApplication>

#include <cstdio>

namespace {

// Qt aborts with a terse platform-plugin error when there is no display; say what to do instead.
bool haveDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (!haveDisplay()) {
        std::fprintf(stderr,
                     "nuca: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it on a desktop, or under a virtual display:\n"
                     "    xvfb-run -a -s \"-screen 0 1280x1024x24\" %s\n",
                     argv[0]);
        return 1;
    }
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Nuvora(标准版)"));
    app::installChineseQtTexts(application, QCoreApplication::applicationDirPath());
    const QStringList arguments = QCoreApplication::arguments();
    const QString document = arguments.size() > 1 ? arguments.at(1) : QString();

    // A second start hands its document to the first and ends before touching any file.
    platform::SingleInstance instance;
    if (instance.claim(document) == platform::SingleInstance::Role::Second)
        return 0;

    record::Session session(base::ProgramFolder::ofExecutable());
    base::QtPrompter prompter;
    platform::IniFileRegistry registry;
    platform::DesktopEntryAssociation association;
    platform::SystemShell shell;
    platform::PrimaryScreen screen;
    app::MainWindow window(session, {&prompter, &registry, &association, &shell, &screen});
    prompter = base::QtPrompter(&window);
    QObject::connect(&instance, &platform::SingleInstance::requested, &window,
                     &app::MainWindow::bringToFront);
    // The installer asks a running program to end before it replaces its files; the window
    // closes as the user would close it, asking about unsaved work first.
    QObject::connect(&instance, &platform::SingleInstance::closeRequested, &window, &QWidget::close,
                     Qt::QueuedConnection);

    int code = 0;
    if (window.start(document) == app::MainWindow::StartResult::Quit) {
        session.shutDown();
    } else {
        app::FirstPaintMark::watch(&window);
        window.show();
        code = application.exec();
    }
    // A restart ("还原初始默认路径") starts the program again only after this one has stopped
    // answering later starts; otherwise the new start would hand over to it and end.
    if (window.restartRequested()) {
        instance.release();
        shell.startProgram(QCoreApplication::applicationFilePath(), {});
    }
    return code;
}
