#include "app/MainWindow.h"

#include <QApplication>

#include <cstdio>

namespace {

// Qt aborts with a terse platform-plugin error when there is no display; say what to do instead.
bool haveDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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
    app::MainWindow window(QCoreApplication::applicationDirPath());
    window.show();
    return application.exec();
}
