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

// A failure the archive code reported itself, or a missing archive it is silent about.
int failed(const base::NonInteractivePrompter& prompter, Output& out, const QString& archivePath) {
    if (prompter.shown().isEmpty())
        out.error(messages::archiveNotFound(QDir::toNativeSeparators(archivePath)));
    return kExitFailure;
}

int listArchive(const Args& args, Output& out) {
    base::NonInteractivePrompter prompter(printMessage);
    const QString archivePath = QDir::current().absoluteFilePath(args.positional.at(0));
    const std::optional<archive::Listing> listing = archive::list(archivePath, prompter);
    if (!listing)
        return failed(prompter, out, archivePath);
    if (args.json()) {
        QJsonArray files;
        for (const archive::ListEntry& e : listing->entries) {
            const QDateTime time = archive::fromDosTime(e.dosTime);
            QJsonObject file;
            file.insert(QStringLiteral("name"), e.name);
            file.insert(QStringLiteral("time"),
                        time.isValid() ? QJsonValue(time.toString(Qt::ISODate)) : QJsonValue());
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
    out.row({QStringLiteral("title"), listing->title});
    for (const QString& line : listing->lines) out.line(line);
    return kExitOk;
}

int restoreArchive(const Args& args, Output& out) {
    base::NonInteractivePrompter prompter(printMessage);
    const QString archivePath = QDir::current().absoluteFilePath(args.positional.at(0));
    const QString targetDir = QDir::current().absoluteFilePath(args.positional.at(1));
    if (!archive::restore(archivePath, targetDir, prompter))
        return failed(prompter, out, archivePath);
    return kExitOk;
}

int packArchive(const Args& args, Output& out) {
    base::NonInteractivePrompter prompter(printMessage);
    const base::ProgramFolder folder(args.programDir());
    QList<archive::Source> sources;
    for (qsizetype i = 1; i < args.positional.size(); ++i) {
        sources << archive::sourceIn(folder,
                                     QDir::current().absoluteFilePath(args.positional.at(i)));
    }
    archive::PackOptions options;
    options.title = args.value(QStringLiteral("--title"));
    options.fileList = !args.has(QStringLiteral("--no-list"));
    const QString target = QDir::current().absoluteFilePath(args.positional.at(0));
    if (!archive::pack(sources, target, options, prompter)) {
        if (prompter.shown().isEmpty())
            out.error(archive::errorText(archive::Error::WriteArchive));
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

QList<Command> archiveCommands() {
    Command list;
    list.words = {QStringLiteral("archive"), QStringLiteral("list")};
    list.usage = QStringLiteral("ARCHIVE");
    list.summary = QStringLiteral(
        "Prints \"title<TAB>TITLE\", then the lines of the file list (name<TAB>DOS time=size).\n"
        "      --json: {\"title\": TEXT, \"files\": [{\"name\": TEXT, \"time\": "
        "\"YYYY-MM-DDTHH:MM:SS\" (local, null when invalid),\n"
        "      \"dosTime\": NUMBER, \"size\": NUMBER}, ...]}");
    list.options = {};
    list.minArgs = 1;
    list.maxArgs = 1;
    list.run = listArchive;

    Command restore;
    restore.words = {QStringLiteral("archive"), QStringLiteral("restore")};
    restore.usage = QStringLiteral("ARCHIVE DIR");
    restore.summary = QStringLiteral("Restores every member into DIR under its bare file name.");
    restore.minArgs = 2;
    restore.maxArgs = 2;
    restore.run = restoreArchive;

    Command pack;
    pack.words = {QStringLiteral("archive"), QStringLiteral("pack")};
    pack.usage = QStringLiteral("ARCHIVE FILE...");
    pack.summary = QStringLiteral(
        "Packs the files; a file below the --program folder is named by its path there,\n"
        "      any other by its bare file name. --no-list: without the file list.");
    pack.options = {{QStringLiteral("--title"), true}, {QStringLiteral("--no-list"), false}};
    pack.minArgs = 2;
    pack.maxArgs = -1;
    pack.run = packArchive;

    return {list, restore, pack};
}

}  // namespace cli
