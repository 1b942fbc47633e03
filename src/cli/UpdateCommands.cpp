/*
 * Registers the "update check" command, which runs the program's update check and waits for it,
 * then prints the outcome. `check` stops early with a failure message in three cases: the program
 * folder is packaged, Options.ini names no server, or the server's announcement is not listed.
 * Otherwise it prints the result of `finishCheck` either as three rows or, with --json, as one
 * object whose two build fields may be null.
 */
#include "cli/Cli.h"

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "platform/IniFileRegistry.h"
#include "settings/Options.h"
#include "update/BuildNumber.h"
#include "update/HandOver.h"
#include "update/Messages.h"
#include "update/UpdateCheck.h"

#include <QJsonObject>
#include <QJsonValue>

namespace cli {
namespace {

// A missing build becomes JSON null rather than 0, so "no build announced" cannot be mistaken for
// a build number.
QJsonValue jsonBuild(std::optional<int> build) {
    return build ? QJsonValue(*build) : QJsonValue(QJsonValue::Null);
}

// A missing build prints as an empty string, so the row keeps its label with nothing after it.
QString textBuild(std::optional<int> build) {
    return build ? QString::number(*build) : QString();
}

// The check the program runs on its timer, here waited for: the server of the program folder's
// Options.ini, the newest build recorded in the user's registry.
int check(const Args& args, Output& out) {
    // A packaged program folder is refused before Options.ini is read or any server is contacted.
    if (update::isPackaged(args.programDir()))
        return failure(out, update::messages::kPackaged);
    const settings::Options options(base::ProgramFolder(args.programDir()));
    const std::optional<update::UpdateServer> server = update::updateServer(options);
    if (!server)
        return failure(out, update::messages::kNoServer);
    // An announcement that is not listed is treated as an unreachable server: the command fails
    // and nothing is recorded.
    const update::Announcement announcement = update::fetchAnnouncement(*server);
    if (!announcement.listed)
        return failure(out, update::messages::kCheckFailed);
    platform::IniFileRegistry registry;
    // `finishCheck` is handed the registry so the result is recorded there as well as returned.
    // The current build is the running program's own version number.
    const update::CheckResult result =
        update::finishCheck(registry, update::currentVersion().number(), announcement);
    // Both output forms return success whether or not a newer build exists; `newer` carries that
    // answer.
    if (args.json()) {
        QJsonObject o;
        o.insert(QStringLiteral("current"), jsonBuild(result.current));
        o.insert(QStringLiteral("newest"), jsonBuild(result.newest));
        o.insert(QStringLiteral("newer"), result.newer);
        out.json(QJsonDocument(o));
        return kExitOk;
    }
    out.row({QStringLiteral("current"), textBuild(result.current)});
    out.row({QStringLiteral("newest"), textBuild(result.newest)});
    out.row({QStringLiteral("newer"), result.newer ? QStringLiteral("yes") : QStringLiteral("no")});
    return kExitOk;
}

}  // namespace

QList<Command> updateCommands() {
    return {
        command(QStringLiteral("update check"), QString(), 0, 0, check,
                QStringLiteral(
                    "Looks on the update server of Options.ini (section UpdateServer) for the "
                    "newest build and\n"
                    "      records it for the program. Lines: current<TAB>BUILD, "
                    "newest<TAB>BUILD (empty when the\n"
                    "      server announces none), newer<TAB>yes|no. --json: {\"current\", "
                    "\"newest\" (integers or\n"
                    "      null), \"newer\"}. No server set, or the server cannot be reached: exit "
                    "1."),
                {}),
    };
}

}  // namespace cli
