#include "app/Translations.h"
#include "base/FileNames.h"
#include "base/ui/QtPrompter.h"
#include "platform/Shell.h"
#include "update/HandOver.h"
#include "updater/Messages.h"
#include "updater/Update.h"
#include "updater/UpdaterWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <optional>

// UpNucaq UpData [--program DIR] [--quiet]
//
// Started by the program from the program folder's UpDate/ as "UpNucaq UpData" while the
// program closes. The program folder is the parent of the updater's own folder, or DIR.
// --quiet: no window; what went wrong goes to standard error. Exit code 0 when the program was
// updated or had nothing to update and was started again, 1 when something went wrong, 2 for a
// wrong call.
namespace {

struct Call {
    QString programRoot;
    bool quiet = false;
};

void printError(const QString& text) {
    std::fprintf(stderr, "UpNucaq: %s\n", text.toLocal8Bit().constData());
}

// The call, or nullopt for a wrong one. Without --program the updater only runs from the
// UpDate folder the hand-over puts it in, so a copy started elsewhere touches nothing.
std::optional<Call> readCall(const QStringList& arguments, const QString& ownFolder) {
    Call call;
    bool handedOver = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == update::kUpdaterArgument && !handedOver)
            handedOver = true;
        else if (a == QLatin1String("--quiet"))
            call.quiet = true;
        else if (a == QLatin1String("--program") && i + 1 < arguments.size())
            call.programRoot = QFileInfo(arguments.at(++i)).absoluteFilePath();
        else
            return std::nullopt;
    }
    if (!handedOver)
        return std::nullopt;
    if (call.programRoot.isEmpty()) {
        const QFileInfo own(ownFolder);
        if (own.fileName().compare(base::names::kUpDate, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        call.programRoot = own.absolutePath();
    }
    if (!QFileInfo(call.programRoot).isDir())
        return std::nullopt;
    return call;
}

bool quietCall(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--quiet") == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // A quiet run needs no display.
    std::unique_ptr<QCoreApplication> application;
    if (quietCall(argc, argv))
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("UpNucaq"));
    const std::optional<Call> call =
        readCall(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
    if (!call) {
        printError(updater::messages::kUsage);
        return 2;
    }
    platform::SystemShell shell;

    if (call->quiet) {
        const updater::RunResult result = updater::runUpdate(call->programRoot);
        return updater::endRun(result, shell, call->programRoot, printError);
    }

    app::installChineseQtTexts(*application, call->programRoot);
    base::QtPrompter prompter;
    updater::UpdaterWindow window({call->programRoot, &prompter, &shell, {}});
    prompter = base::QtPrompter(&window);
    int code = 1;
    QObject::connect(&window, &updater::UpdaterWindow::finished, &window, [&code](int exitCode) {
        code = exitCode;
        QCoreApplication::quit();
    });
    window.show();
    window.start();
    QCoreApplication::exec();
    return code;
}
