/*
 * Implements the "export mealplan" command. It resolves SOURCE to one document or to the documents
 * of a folder, then opens the meal-planning tables in TARGET_DIR inside a session, or creates them
 * first when --create is given. It then runs one exchange::MealPlanExport over each document.
 * Before any export the tables are opened, optionally emptied, and their marks cleared; they are
 * closed before the result is reported. The name of each exported day goes to standard output. The
 * run's error list goes to standard error, and also to a file with --errors; any problem makes the
 * exit code kExitFailure.
 */
#include "cli/Cli.h"
#include "cli/Messages.h"
#include "exchange/MealPlanExport.h"
#include "exchange/Messages.h"
#include "record/Documents.h"
#include "record/Session.h"

#include <QFileInfo>

namespace cli {

namespace {

const QString kClearOption = QStringLiteral("--clear");
const QString kCreateOption = QStringLiteral("--create");
const QString kErrorsOption = QStringLiteral("--errors");

int exportMealPlan(const Args& args, Output& out) {
    const QString source = args.path(0);
    const QString target = args.path(1);
    // Made absolute here, against the current directory, so the file named on the command line is
    // the one written later; an empty string means no --errors was given.
    const QString errorFile = args.has(kErrorsOption)
                                  ? QFileInfo(args.value(kErrorsOption)).absoluteFilePath()
                                  : QString();
    const QFileInfo sourceInfo(source);
    // Checked before a session is opened, so a missing SOURCE fails without TARGET_DIR being
    // touched.
    if (!sourceInfo.exists())
        return failure(out, exchange::messages::kFolderMissing + QStringLiteral("：") + source);
    return withSession(args, out, [&](record::Session& session, base::Prompter&) {
        if (!exchange::useCalculationMode(session))
            return kExitFailure;
        // A folder yields its documents filtered by the session's document extension; any other
        // existing path is taken as one document, whatever its extension.
        const QStringList documents =
            sourceInfo.isDir()
                ? exchange::mealPlanDocuments(source, record::Documents(session).extension())
                : QStringList{source};
        // Without tables in TARGET_DIR the command refuses unless --create is present, and then it
        // builds empty ones from the session's foods before opening them.
        if (!exchange::MealPlanTables::holdsDatabase(target)) {
            if (!args.has(kCreateOption))
                return failure(
                    out, exchange::messages::noMealPlanTables(target) + messages::kCreateHint);
            if (const store::Status made =
                    exchange::MealPlanTables::create(target, session.foods());
                !made)
                return failure(out, made.message());
        }
        exchange::MealPlanTables tables;
        if (const store::Status opened = tables.open(target); !opened)
            return failure(out, opened.message());
        if (args.has(kClearOption)) {
            if (const store::Status cleared = tables.clear(); !cleared)
                return failure(out, cleared.message());
        }
        // Marks are cleared on every run, with or without --clear, before the first document is
        // exported.
        if (const store::Status unmarked = tables.clearMarks(); !unmarked)
            return failure(out, unmarked.message());
        exchange::MealPlanExport run(session, tables);
        bool written = true;
        if (!errorFile.isEmpty())
            run.onProblem = [&](const QStringList& list) {
                // The write is attempted for every reported list, even after an earlier one
                // failed; `written` stays false from the first failure on.
                written = exchange::writeErrorList(errorFile, list) && written;
            };
        for (const QString& document : documents) {
            // A document the export refuses prints no name here; its problems come out through
            // problems() and errorList() below.
            if (run.exportDocument(document))
                out.line(QFileInfo(document).completeBaseName());
        }
        tables.close();
        // The exit code depends only on problems(), not on how many day names were printed.
        if (run.problems().isEmpty())
            return kExitOk;
        for (const QString& line : run.errorList()) out.error(line);
        if (!written)
            out.error(messages::kPrefix + messages::errorListNotWritten(errorFile));
        return kExitFailure;
    });
}

}  // namespace

QList<Command> exchangeCommands() {
    return {
        command(QStringLiteral("export mealplan"), QStringLiteral("SOURCE TARGET_DIR"), 2, 2,
                exportMealPlan,
                QStringLiteral(
                    "Exports one-day documents (SOURCE: a folder, whose .Uca files are taken, or\n"
                    "      one document) into the meal-planning database in TARGET_DIR: per day a "
                    "day record,\n"
                    "      per dish of breakfast, lunch and dinner a dish record and its "
                    "ingredients (kcal,\n"
                    "      grams per person). Prints the name of each day exported; the error "
                    "list goes to\n"
                    "      standard error (exit 1 when it has problems). --clear: empty the "
                    "tables first.\n"
                    "      --create: make an empty database when TARGET_DIR has none. --errors "
                    "FILE: the\n"
                    "      error list also into FILE."),
                {{kClearOption, false}, {kCreateOption, false}, {kErrorsOption, true}}),
    };
}

}  // namespace cli
