/*
 * Provides the archive list, restore and pack commands of nuca-cli. Each command makes a
 * non-interactive prompter that prints the core's messages on standard error and resolves its
 * paths against the current folder. On failure it prints its own message only if the core printed
 * none. Listing prints plain lines or, with --json, one document. Pack names members relative to
 * the program folder.
 */
#include "cli/Cli.h"

#include "archive/Archive.h"
#include "archive/ArchiveFormat.h"
#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "cli/Messages.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

namespace cli {

namespace {

// A failure the archive code reported itself, or one it is silent about (a missing archive, a
// target it could not write): then `silent` says it.
int failed(const base::NonInteractivePrompter& prompter, Output& out, const QString& silent) {
    // shown() being non-empty means the core already printed its own failure message, so the exit
    // code is returned without printing a second one.
    return prompter.shown().isEmpty() ? failure(out, silent) : kExitFailure;
}

QString notFound(const QString& archivePath) {
    return messages::archiveNotFound(QDir::toNativeSeparators(archivePath));
}

int listArchive(const Args& args, Output& out) {
    base::NonInteractivePrompter prompter(printMessage);
    const QString archivePath = args.path(0);
    const std::optional<archive::Listing> listing = archive::list(archivePath, prompter);
    if (!listing)
        return failed(prompter, out, notFound(archivePath));
    if (args.json()) {
        QJsonArray files;
        for (const archive::ListEntry& e : listing->entries) {
            // A DOS time that does not convert gives an invalid QDateTime, which becomes a JSON
            // null. The raw dosTime value is kept beside it either way.
            const QDateTime time = archive::fromDosTime(e.dosTime);
            QJsonObject file;
            file.insert(QStringLiteral("name"), e.name);
            file.insert(QStringLiteral("time"),
                        time.isValid() ? QJsonValue(time.toString(Qt::ISODate)) : QJsonValue());
            // QJsonValue holds numbers as double, so the DOS time and the size are converted
            // explicitly.
            file.insert(QStringLiteral("dosTime"), double(e.dosTime));
            file.insert(QStringLiteral("size"), double(e.size));
            files.append(file);
        }
        QJsonObject root;
        root.insert(QStringLiteral("title"), listing->title);
        root.insert(QStringLiteral("files"), files);
        out.json(QJsonDocument(root));
        return kExitOk;
    }
    // In plain output the title is the first line, a title<TAB>text row, and the archive's own
    // list lines follow unchanged.
    out.row({QStringLiteral("title"), listing->title});
    for (const QString& line : listing->lines) out.line(line);
    return kExitOk;
}

int restoreArchive(const Args& args, Output& out) {
    base::NonInteractivePrompter prompter(printMessage);
    const QString archivePath = args.path(0);
    const QString targetDir = args.path(1);
    // A missing archive and an unwritable target both come out as the not-found message when the
    // core printed nothing.
    if (!archive::restore(archivePath, targetDir, prompter))
        return failed(prompter, out, notFound(archivePath));
    return kExitOk;
}

int packArchive(const Args& args, Output& out) {
    base::NonInteractivePrompter prompter(printMessage);
    const base::ProgramFolder folder(args.programDir());
    QList<archive::Source> sources;
    // Position 0 is the archive to write, so the sources start at 1. For example, "archive pack
    // out.zip a b" packs a and b.
    for (qsizetype i = 1; i < args.positional.size(); ++i)
        sources << archive::sourceIn(folder, args.path(i));
    archive::PackOptions options;
    options.title = args.value(QStringLiteral("--title"));
    // The file list is written unless --no-list is given.
    options.fileList = !args.has(QStringLiteral("--no-list"));
    const QString target = args.path(0);
    if (!archive::pack(sources, target, options, prompter))
        return failed(prompter, out, archive::errorText(archive::Error::WriteArchive));
    return kExitOk;
}

}  // namespace

QList<Command> archiveCommands() {
    return {
        command(QStringLiteral("archive list"), QStringLiteral("ARCHIVE"), 1, 1, listArchive,
                QStringLiteral(
                    "Prints \"title<TAB>TITLE\", then the lines of the file list (name<TAB>DOS "
                    "time=size).\n"
                    "      --json: {\"title\": TEXT, \"files\": [{\"name\": TEXT, \"time\": "
                    "\"YYYY-MM-DDTHH:MM:SS\" (local, null when invalid),\n"
                    "      \"dosTime\": NUMBER, \"size\": NUMBER}, ...]}")),
        command(QStringLiteral("archive restore"), QStringLiteral("ARCHIVE DIR"), 2, 2,
                restoreArchive,
                QStringLiteral("Restores every member into DIR under its bare file name.")),
        command(QStringLiteral("archive pack"), QStringLiteral("ARCHIVE FILE..."), 2, -1,
                packArchive,
                QStringLiteral(
                    "Packs the files; a file below the --program folder is named by its path "
                    "there,\n"
                    "      any other by its bare file name. --no-list: without the file list."),
                {{QStringLiteral("--title"), true}, {QStringLiteral("--no-list"), false}}),
    };
}

}  // namespace cli
