#include "cli/Cli.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <optional>

namespace {

// Commands that paint (the reports) need the fonts of a GUI application. nuca-cli shows no
// window, so they take the offscreen platform unless another is asked for.
bool paints(int argc, char** argv) {
    return argc > 1 && std::strcmp(argv[1], "report") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    std::optional<QTemporaryDir> runtime;
    if (paints(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Outside a desktop session (a script, a build job) the platform would warn on every
        // run that there is no runtime folder: it gets a private one.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtime.emplace();
            if (runtime->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return cli::run(arguments);
}
