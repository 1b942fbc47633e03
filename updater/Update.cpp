/*
 * Carries out one update run and its ending. runUpdate goes through listing, announcement,
 * package, verification and installing in that order. It reports each step through the hooks and
 * checks the cancel flag after each download and before installing. Any failure returns a Failed
 * result with its message, while a missing server, an unusable listing or no newer build return
 * the default NothingToDo. endRun reports a failure and then starts the program again, whatever
 * the outcome.
 */
#include "updater/Update.h"

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "platform/Shell.h"
#include "settings/Options.h"
#include "update/Listing.h"
#include "update/UpdateCheck.h"
#include "update/UpdateServer.h"
#include "updater/Announcement.h"
#include "updater/Messages.h"
#include "updater/Package.h"

#include <QFile>

namespace updater {

namespace {

std::optional<int> buildOf(const QByteArray& text) {
    bool ok = false;
    // Surrounding whitespace is dropped, so "27008\r\n" gives 27008; zero, a negative number or
    // non-numeric text gives nullopt.
    const int build = text.trimmed().toInt(&ok);
    return ok && build > 0 ? std::optional<int>(build) : std::nullopt;
}

bool same(const QString& path, const QString& name) {
    return path.compare(name, Qt::CaseInsensitive) == 0;
}

// Why a verified package is still not taken, or an empty text.
QString packageProblem(const QList<PackageFile>& files, int announced) {
    // The package may not touch the updater's folder or anything named like it; paths are compared
    // case-insensitively.
    const QString ownFolder = base::names::kUpDate + u'/';
    std::optional<int> carried;
    for (const PackageFile& f : files) {
        // The updater's folder holds the backup and the running updater.
        if (f.path.startsWith(ownFolder, Qt::CaseInsensitive) || same(f.path, base::names::kUpDate))
            return messages::memberOutside(f.path);
        // readPackage already refused case-insensitive duplicates, so at most one file matches
        // here.
        if (same(f.path, kBuildFile))
            carried = buildOf(f.data);
    }
    // A missing or unreadable build file leaves carried empty, which never equals announced.
    if (carried != announced)
        return messages::packageBuildWrong(announced);
    return QString();
}

}  // namespace

std::optional<int> installedBuild(const QString& programRoot) {
    QFile file(base::ProgramFolder(programRoot).path(kBuildFile));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 64 bytes are read, so a longer file is cut off before parsing.
    return buildOf(file.read(64));
}

RunResult runUpdate(const QString& programRoot, const RunHooks& hooks,
                    const std::atomic_bool* cancel, const update::FtpTimeouts& timeouts) {
    RunResult result;
    // Returns a copy of result with the outcome and problem set, so each failure exits in one
    // statement.
    const auto fail = [&result](const QString& problem) {
        result.outcome = RunResult::Outcome::Failed;
        result.problem = problem;
        return result;
    };
    const auto step = [&hooks](Step s) {
        if (hooks.step)
            hooks.step(s);
    };
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    const base::ProgramFolder folder(programRoot);
    // Set first, so every result, even an early NothingToDo, carries the installed build.
    result.installed = installedBuild(programRoot);

    const std::optional<update::UpdateServer> server =
        update::updateServer(settings::Options(folder));
    // With no update server configured, the outcome stays NothingToDo.
    if (!server)
        return result;
    // The key is checked before any network access, so a missing key fails without contacting the
    // server.
    const std::optional<QByteArray> key = publicKeyFromHex(server->publicKey);
    if (!key)
        return fail(messages::kNoPublicKey);

    step(Step::Listing);
    const std::optional<QStringList> lines = update::listFolder(*server, timeouts, cancel);
    // Cancellation is checked before the missing result, so a listing that ends while cancelled
    // reports cancellation rather than a server failure.
    if (cancelled())
        return fail(messages::kCancelled);
    if (!lines)
        return fail(messages::kListingFailed);
    const std::optional<update::NewestLine> newest = update::newestLine(*lines);
    // An empty or unusable listing is NothingToDo, not a failure.
    if (!newest)
        return result;
    result.announced = newest->build;
    if (!update::isNewer(result.installed, newest->build))
        return result;

    step(Step::Announcement);
    update::DownloadLimits limits;
    limits.maxBytes = kMaxAnnouncementBytes;
    limits.timeouts = timeouts;
    limits.cancel = cancel;
    // The announcement is the file named by the newest listing line, capped at
    // kMaxAnnouncementBytes.
    const std::optional<QByteArray> text = update::downloadFile(*server, newest->line, limits);
    if (cancelled())
        return fail(messages::kCancelled);
    if (!text)
        return fail(messages::kAnnouncementNotFetched);
    const ParsedAnnouncement parsed = parseAnnouncement(*text);
    if (!parsed.announcement)
        return fail(parsed.problem);
    const Announcement& announcement = *parsed.announcement;
    // The signature is verified before the size or the package name is used for anything.
    if (!signatureValid(announcement, *key))
        return fail(messages::kSignatureInvalid);
    if (announcement.size > kMaxPackageBytes)
        return fail(messages::kPackageTooLarge);

    step(Step::Package);
    // The announced size is the limit: a server that sends more is cut off.
    limits.maxBytes = qMax<qint64>(announcement.size, 1);
    limits.timeouts.totalSeconds = 0;  // a large package takes as long as it keeps coming
    // Progress is passed only for the package download.
    limits.progress = hooks.progress;
    const std::optional<QByteArray> bytes =
        update::downloadFile(*server, announcement.package, limits);
    if (cancelled())
        return fail(messages::kCancelled);
    if (!bytes)
        return fail(messages::kPackageNotFetched);

    step(Step::Verifying);
    // readPackage repeats the size check on the bytes actually received and checks the SHA-256.
    const ReadPackage package = readPackage(*bytes, announcement);
    if (!package.files)
        return fail(package.problem);
    if (const QString problem = packageProblem(*package.files, newest->build); !problem.isEmpty())
        return fail(problem);
    // This is the last cancellation check; once applyPackage starts, the run goes on to its end.
    if (cancelled())
        return fail(messages::kCancelled);

    step(Step::Installing);
    // Backups go to the backup folder inside the program folder.
    const Applied applied =
        applyPackage(*package.files, programRoot, folder.path(base::names::kUpDateBackup));
    if (!applied.ok)
        return fail(applied.problem);
    result.outcome = RunResult::Outcome::Updated;
    result.replaced = applied.replaced;
    return result;
}

bool restartProgram(platform::Shell& shell, const QString& programRoot) {
    return shell.startProgram(base::ProgramFolder(programRoot).path(kProgramFile), {});
}

int endRun(const RunResult& result, platform::Shell& shell, const QString& programRoot,
           const std::function<void(const QString&)>& report) {
    // Problems are reported before the restart, and the program is started again even after a
    // failure.
    bool ok = result.outcome != RunResult::Outcome::Failed;
    if (!ok)
        report(result.problem);
    if (!restartProgram(shell, programRoot)) {
        report(messages::programNotStarted(base::ProgramFolder(programRoot).path(kProgramFile)));
        ok = false;
    }
    // Example: a NothingToDo run whose restart fails still exits with 1.
    return ok ? 0 : 1;
}

}  // namespace updater
