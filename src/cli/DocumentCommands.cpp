/*
 * Implements the command-line commands that work on diet-record documents, calculation (.Uca) or
 * label (.Ybq): dumping their rows, importing a menu into a one-day document, writing reports and
 * nutrition panels, exporting workbooks, and evaluating one document or a whole folder. Each
 * handler runs inside withSession, which prepares a private copy of the program folder, optionally
 * tries a user food file on a probe table, starts a session and hands it to the handler together
 * with a prompter. A handler reads its document with loadDocument, which first puts the session
 * into the mode that matches the document's suffix. It then picks the workspace with showDocument
 * or showWorkspace before reading tables or evaluating. The batch form of analyze reuses one
 * session for every file, evaluates week documents through a temporary summary, and answers the
 * week overwrite question through BatchPrompter.
 */
#include "cli/Cli.h"

#include "base/FileNames.h"
#include "base/Numbers.h"
#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "cli/Messages.h"
#include "dishes/DishLibrary.h"
#include "dishes/LibraryReader.h"
#include "dishes/RecordTransfer.h"
#include "exchange/DaySheet.h"
#include "exchange/MenuSheet.h"
#include "exchange/Messages.h"
#include "exchange/XlsxWriter.h"
#include "foods/FoodTable.h"
#include "foods/StandardData.h"
#include "nutrition/Catalogue.h"
#include "nutrition/Evaluation.h"
#include "nutrition/FoodGroupPage.h"
#include "nutrition/LabelRules.h"
#include "nutrition/Meals.h"
#include "record/DaySummary.h"
#include "record/Documents.h"
#include "record/Meals.h"
#include "record/MenuImport.h"
#include "record/Messages.h"
#include "record/Plausibility.h"
#include "record/PrivateSession.h"
#include "record/Session.h"
#include "record/WorkspaceEvaluation.h"
#include "record/Workspaces.h"
#include "reports/Messages.h"
#include "reports/NutritionPanel.h"
#include "reports/Renderer.h"
#include "reports/Reports.h"
#include "reports/Signature.h"
#include "settings/Options.h"
#include "settings/WorkspaceSettingsFile.h"
#include "store/TableFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <optional>
#include <variant>

namespace cli {

namespace {

// Option names used both by the handlers and by the option specs in documentCommands.
const QString kDayOption = QStringLiteral("--day");
const QString kMealOption = QStringLiteral("--meal");
const QString kSettingsOption = QStringLiteral("--settings");
const QString kLibraryOption = QStringLiteral("--library");
const QString kKindOption = QStringLiteral("--kind");
const QString kPdfOption = QStringLiteral("--pdf");
const QString kDateOption = QStringLiteral("--date");
const QString kSignatureOption = QStringLiteral("--signature");
const QString kCsvOption = QStringLiteral("--csv");
const QString kPerOption = QStringLiteral("--per");
const QString kPortionOption = QStringLiteral("--portion");
const QString kAddOption = QStringLiteral("--add");
const QString kPngOption = QStringLiteral("--png");
const QString kSvgOption = QStringLiteral("--svg");

// Label documents (.Ybq) need label mode.
bool isLabelDocument(const QString& path) {
    // Only the suffix decides, case-insensitively: a.YBQ is a label document, and any other name,
    // with .Uca or without it, counts as a calculation document.
    return path.endsWith(QStringLiteral(".ybq"), Qt::CaseInsensitive);
}

// Puts the session into the mode of a calculation (.Uca) or label (.Ybq) document.
bool useModeOf(record::Session& session, const QString& path, base::Prompter& prompter) {
    // When the session is already in the right mode, nothing is switched or reopened.
    if (isLabelDocument(path) == session.labelMode())
        return true;
    // After a mode switch workspace 0 is reopened, and the result of that open is the result of
    // the call, so callers stop when it fails.
    session.setMode(isLabelDocument(path) ? base::names::Mode::Label
                                          : base::names::Mode::Calculation);
    return session.workspaces().openWorkspace(0, prompter);
}

// A document read into the session: its kind and the workspace it went to (a week: 0).
struct Loaded {
    record::DocumentKind kind = record::DocumentKind::None;
    int workspace = 0;
};

// Reads the document into the session; nullopt when it could not be read (message printed).
std::optional<Loaded> loadDocument(record::Session& session, base::Prompter& prompter,
                                   const QString& path, Output& out) {
    // Existence is checked before the mode switch, so a missing file leaves the session's mode
    // unchanged.
    if (!QFileInfo(path).isFile()) {
        out.error(messages::kPrefix + messages::noFile(path));
        return std::nullopt;
    }
    if (!useModeOf(session, path, prompter))
        return std::nullopt;
    record::Documents documents(session);
    const record::DocumentOutcome loaded =
        documents.load(path, record::LoadMode::CommandLine, prompter, 0);
    if (!loaded.done) {
        out.error(messages::kPrefix + messages::documentNotRead(path));
        return std::nullopt;
    }
    // A summary document is recorded in the summary workspace, every other kind, a week document
    // included, in workspace 0.
    return Loaded{loaded.kind,
                  loaded.kind == record::DocumentKind::Summary ? record::Workspaces::kSummary : 0};
}

bool showWorkspace(record::Session& session, int n, base::Prompter& prompter, Output& out) {
    record::Workspaces& ws = session.workspaces();
    // Nothing is reopened when n is already the current workspace.
    if (ws.current() == n)
        return true;
    // The summary workspace needs its summary tables opened before the workspace itself, while a
    // day workspace is reached with switchTo; through ||, a failed openSummaryTables skips
    // openWorkspace.
    if (n == record::Workspaces::kSummary
            ? !ws.openSummaryTables() || !ws.openWorkspace(n, prompter)
            : !ws.switchTo(n, prompter).opened) {
        out.error(messages::kPrefix + messages::workspaceNotOpened(n));
        return false;
    }
    return true;
}

// Whether the document holds workspace n: a one-day or summary document only the one it went
// to, a week document every workspace it brought a settings file for.
bool documentHolds(record::Session& session, const Loaded& loaded, int n) {
    if (loaded.kind != record::DocumentKind::Week)
        return n == loaded.workspace;
    return session.workspaces().settings(n).exists();
}

// Reads the document and shows the workspace the command looks at (--day of a week document,
// else the one loaded). An exit code when that failed.
std::optional<int> showDocument(record::Session& session, base::Prompter& prompter,
                                const Args& args, Output& out) {
    const QString path = args.path(0);
    const std::optional<Loaded> loaded = loadDocument(session, prompter, path, out);
    if (!loaded)
        return kExitFailure;
    // Without --day the workspace is the one the document went to.
    int n = loaded->workspace;
    if (args.has(kDayOption)) {
        bool ok = false;
        n = args.value(kDayOption).toInt(&ok);
        // --day must be an integer from 0 to kSummary; e.g. --day 3 on a week document shows
        // workspace 3 when the document brought a settings file for it.
        if (!ok || n < 0 || n > record::Workspaces::kSummary)
            return usageError(args, out, messages::kBadDay);
        if (!documentHolds(session, *loaded, n)) {
            // QList::value gives an empty entry for an index without a tab, and the message then
            // names the day by its workspace number.
            QString day = session.workspaces().tabs(true).value(n).hint;
            if (day.isEmpty())
                day = messages::workspaceNumber(n);
            return ownFailure(out, messages::dayNotInDocument(QFileInfo(path).fileName(), day, n));
        }
    }
    if (!showWorkspace(session, n, prompter, out))
        return kExitFailure;
    // nullopt means success here: a caller goes on only when no exit code came back.
    return std::nullopt;
}

int rows(const Args& args, Output& out) {
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        if (const std::optional<int> failed = showDocument(session, prompter, args, out))
            return *failed;
        record::Workspaces& ws = session.workspaces();
        // An empty Filter reads every row of both tables; when both reads fail, the master's
        // message is the one reported.
        const store::Result<QList<store::Row>> master = ws.master().rows(store::Filter());
        const store::Result<QList<store::Row>> detail = ws.detail().rows(store::Filter());
        if (!master || !detail)
            return ownFailure(out, !master ? master.message() : detail.message());
        if (args.json()) {
            out.json(QJsonDocument(QJsonObject{
                {QStringLiteral("master"), tableJson(ws.master().layout(), *master)},
                {QStringLiteral("detail"), tableJson(ws.detail().layout(), *detail)},
            }));
            return kExitOk;
        }
        out.line(QStringLiteral("[master]"));
        printRows(ws.master().layout(), *master, out);
        out.line(QStringLiteral("[detail]"));
        printRows(ws.detail().layout(), *detail, out);
        return kExitOk;
    });
}

// A document can only replace a plain file: a folder or a device named as the target is
// refused, not written beside as NAME.Uca.
bool writableTarget(const QString& path, Output& out) {
    // A path ending in a separator, such as out/, has an empty file name and is treated like a
    // folder.
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || info.isDir()) {
        out.error(messages::kPrefix + messages::targetIsFolder(path));
        return false;
    }
    // An existing entry that is neither a folder nor a plain file, such as a device, is refused; a
    // path that does not exist yet passes.
    if (info.exists() && !info.isFile()) {
        out.error(messages::kPrefix + messages::targetNotPlainFile(path));
        return false;
    }
    return true;
}

int import(const Args& args, Output& out) {
    const QString menuPath = args.path(0);
    const QString target = args.path(1);
    // The menu is read whole first, so an unreadable menu ends the command before any session is
    // made.
    QFile menuFile(menuPath);
    if (!QFileInfo(menuPath).isFile() || !menuFile.open(QIODevice::ReadOnly))
        return ownFailure(out, messages::notRead(menuPath));
    const QByteArray menuBytes = menuFile.readAll();
    QString settingsPath;
    if (args.has(kSettingsOption)) {
        // The --settings and --library paths are made absolute before the session starts; only
        // their existence is checked here.
        settingsPath = QDir::current().absoluteFilePath(args.value(kSettingsOption));
        if (!QFileInfo(settingsPath).isFile())
            return ownFailure(out, messages::noSettingsFile(settingsPath));
    }
    QString libraryPath;
    if (args.has(kLibraryOption)) {
        libraryPath = QDir::current().absoluteFilePath(args.value(kLibraryOption));
        if (!QFileInfo(libraryPath).isFile())
            return ownFailure(out, messages::notRead(libraryPath));
    }
    // The target is checked before the session starts, and again below under the name the document
    // will actually get.
    if (!writableTarget(target, out))
        return kExitFailure;
    // A label document (.Ybq) is the recipe of one product, every line under 全日.
    const bool product = isLabelDocument(target);
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        // The session takes the mode of the target's suffix, so a .Ybq target is built in label
        // mode.
        if (!useModeOf(session, target, prompter))
            return kExitFailure;
        record::Documents documents(session);
        // documentFile may return a name different from the one asked for, and only then is that
        // name checked again.
        const QString file = documents.documentFile(target);
        if (file != target && !writableTarget(file, out))
            return kExitFailure;
        record::Workspaces& ws = session.workspaces();
        // The settings of workspace 0 are the ones the new day is entered with.
        const settings::WorkspaceSettingsFile own = ws.settings(0);
        if (!settingsPath.isEmpty()) {
            // The old settings file is removed first so the copy can take its place; a failed copy
            // ends the import.
            QFile::remove(own.path());
            if (!store::copyFile(settingsPath, own.path()))
                return ownFailure(out, messages::kSettingsNotCopied);
        } else {
            (void)session.record().initialiseSettings();
        }
        // Menu amounts are read in this weight unit, so settings naming an unknown unit are
        // refused before the menu is parsed.
        const QString unit = own.weightUnitName();
        if (!nutrition::isKnownWeightUnit(unit))
            return ownFailure(out, messages::settingsUnitUnusable(unit));
        // Whole dishes come from the library file, read into the private program folder.
        std::optional<dishes::DishLibrary> library;
        // Without --library the optional stays empty, and the wholeDish callback below answers
        // false.
        if (!libraryPath.isEmpty()) {
            const std::optional<dishes::LibraryRows> rows =
                dishes::readLibraryFile(libraryPath, session.folders(), prompter);
            if (!rows)
                return kExitFailure;
            // The library is built in the session's own folder and filled with every dish of the
            // file before any menu line is read.
            library.emplace(session.folder(), session.foods(), session.options());
            if (!library->open(prompter) || !library->replaceAll(*rows, prompter).ok)
                return kExitFailure;
        }
        // A workbook (a zip file) is read as a sheet, anything else as TSV.
        record::Menu menu =
            menuBytes.startsWith("PK\x03\x04")
                ? exchange::readMenuSheet(menuPath, session.foods(), unit, library.has_value(),
                                          product)
                : record::readMenu(menuBytes, session.foods(), unit, library.has_value(), product);
        // With a library, checkMenuDishes runs on the parsed menu before its problem list is
        // examined.
        if (library)
            dishes::checkMenuDishes(menu, *library);
        // Any problem ends the import before anything is entered: each is printed as
        // LINE<TAB>message.
        if (!menu.problems.isEmpty()) {
            for (const record::MenuProblem& p : menu.problems)
                out.error(QString::number(p.line) + QLatin1Char('\t') + p.message);
            return kExitFailure;
        }
        // enterMenu calls this for lines that name a whole dish; without a library it answers
        // false.
        const record::WholeDishEntry wholeDish = [&](const record::MenuLine& line,
                                                     base::Prompter& told) {
            return library && dishes::enterMenuDish(line, *library, session.record(), told);
        };
        // enterMenu reports at most one problem, printed in the same LINE<TAB>message form, and
        // the command returns before writeDay, so no document is written.
        if (const std::optional<record::MenuProblem> p = record::enterMenu(
                menu.lines, session.record(), session.foods(), prompter, wholeDish)) {
            out.error(QString::number(p->line) + QLatin1Char('\t') + p->message);
            return kExitFailure;
        }
        // The day is written from workspace 0; the printed name is written.path, which may differ
        // from file.
        const record::DocumentOutcome written =
            documents.writeDay(file, QStringLiteral("当日"), 0, prompter);
        if (!written.done)
            return ownFailure(out, messages::notWritten(file));
        if (args.json())
            out.json(QJsonDocument(QJsonObject{{QStringLiteral("file"), written.path}}));
        else
            out.line(written.path);
        return kExitOk;
    });
}

QString columnKey(int k) {
    // With 28 record columns, k = 5 gives y05 and k = 28 gives Y28: only the last column takes a
    // capital Y and no zero padding.
    return k < nutrition::kRecordColumns ? QStringLiteral("y%1").arg(k, 2, 10, QLatin1Char('0'))
                                         : QStringLiteral("Y%1").arg(k);
}

QJsonValue optionalNumber(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// The report the print dialog makes, as a PDF.
int report(const Args& args, Output& out) {
    // --kind defaults to intake; a name that reportKindFromName does not know is a usage error.
    const std::optional<reports::ReportKind> kind =
        reports::reportKindFromName(args.value(kKindOption, QStringLiteral("intake")));
    if (!kind)
        return usageError(args, out, messages::kBadReportKind);
    // A missing --pdf and an empty one are the same usage error, found before any session is made.
    if (args.value(kPdfOption).isEmpty())
        return usageError(args, out, messages::kNoPdfTarget);
    // Resolved against the current directory before the session starts, so the printed path is
    // absolute.
    const QString target = QFileInfo(args.value(kPdfOption)).absoluteFilePath();
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        if (const std::optional<int> failed = showDocument(session, prompter, args, out))
            return *failed;
        // The menu takes every day of a week, whichever is shown.
        if (*kind != reports::ReportKind::Menu && !reports::hasPrintableRows(session))
            return failure(out, reports::messages::kNothingToPrint);
        // Date and signature start from the session's defaults and are replaced only by the
        // options actually given.
        reports::ReportFrame frame = reports::defaultFrame(session);
        if (args.has(kDateOption))
            frame.date = args.value(kDateOption);
        if (args.has(kSignatureOption))
            frame.signature = args.value(kSignatureOption);
        // Building and writing fail separately, and each reports its own message.
        const store::Result<reports::Report> made = reports::buildReport(*kind, session, frame);
        if (!made)
            return failure(out, made.message());
        if (const store::Status written = reports::writePdf(*made, target); !written)
            return failure(out, written.message());
        out.line(target);
        return kExitOk;
    });
}

// The options of `label` as panel options; a usage error's text when they do not make any.
std::variant<reports::PanelOptions, QString> panelOptions(const Args& args) {
    // options starts out per 100 g; only --per portion changes the basis.
    reports::PanelOptions options;
    const QString per = args.value(kPerOption);
    // --per is required, since a missing option reads as an empty value and ends in kBadPer; with
    // 100g, a --portion is refused rather than ignored.
    if (per == QStringLiteral("100g")) {
        if (args.has(kPortionOption))
            return messages::kPortionWithoutPer;
    } else if (per == QStringLiteral("portion")) {
        bool ok = false;
        options.basis = reports::PanelBasis::Portion;
        options.portionGrams = args.value(kPortionOption).toDouble(&ok);
        // !(x > 0) is also true for NaN and isfinite rejects infinity, so only a positive finite
        // weight passes; 0, -5 or abc (ok false) fail.
        if (!ok || !(options.portionGrams > 0) || !std::isfinite(options.portionGrams))
            return messages::kBadPortion;
    } else {
        return messages::kBadPer;
    }
    // Every --add occurrence counts, each split on commas with empty parts skipped: --add "a,,b"
    // --add c names a, b and c. An unknown name returns its error text, and a repeated name is
    // appended twice.
    for (const QString& list : args.values(kAddOption)) {
        for (const QString& name : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const nutrition::LabelNutrient* n = nutrition::labelNutrientNamed(name.trimmed());
            if (!n)
                return messages::notOnPanel(name.trimmed());
            options.extra << n->column;
        }
    }
    return options;
}

// The nutrition information panel of a product, as PDF, PNG or SVG.
int label(const Args& args, Output& out) {
    // Checked on the document name alone, before the options and the session.
    if (!isLabelDocument(args.path(0)))
        return usageError(args, out, messages::kLabelNeedsYbq);
    const std::variant<reports::PanelOptions, QString> options = panelOptions(args);
    if (const QString* wrong = std::get_if<QString>(&options))
        return usageError(args, out, *wrong);
    QStringList targets;
    // Exactly one of the three target options may be given, and it must carry a value.
    for (const QString& o : {kPdfOption, kPngOption, kSvgOption}) {
        if (args.has(o))
            targets << o;
    }
    if (targets.size() != 1 || args.value(targets.first()).isEmpty())
        return usageError(args, out, messages::kOnePanelTarget);
    // kind keeps the chosen option name, which later picks the writer.
    const QString kind = targets.first();
    const QString target = QFileInfo(args.value(kind)).absoluteFilePath();
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        if (const std::optional<int> failed = showDocument(session, prompter, args, out))
            return *failed;
        // The panel is built from the workspace shown, and its failure message is printed as it
        // is.
        const store::Result<reports::NutritionPanel> panel =
            reports::productPanel(session, std::get<reports::PanelOptions>(options));
        if (!panel)
            return failure(out, panel.message());
        const reports::Report report = reports::panelReport(*panel);
        const store::Status written = kind == kPdfOption   ? reports::writePdf(report, target)
                                      : kind == kPngOption ? reports::writePng(report, target)
                                                           : reports::writeSvg(report, target);
        if (!written)
            return failure(out, written.message());
        out.line(target);
        return kExitOk;
    });
}

int workbook(const Args& args, Output& out) {
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        // There is no --day here: the workspace shown is the one the document went to, and whether
        // it is a week document is passed to recordWorkbook.
        const std::optional<Loaded> loaded = loadDocument(session, prompter, args.path(0), out);
        if (!loaded)
            return kExitFailure;
        if (!showWorkspace(session, loaded->workspace, prompter, out))
            return kExitFailure;
        const QList<exchange::Sheet> sheets =
            exchange::recordWorkbook(session, prompter, loaded->kind == record::DocumentKind::Week);
        // An empty sheet list means there is nothing to export.
        if (sheets.isEmpty())
            return ownFailure(out, exchange::messages::kNothingToExport);
        const store::Status written = exchange::writeXlsx(sheets, args.path(1));
        if (!written)
            return ownFailure(out, written.message());
        return kExitOk;
    });
}

// ---- analyze FOLDER --csv ----------------------------------------------------------------------

// A field of the batch table, quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& text) {
    // Text is quoted only when needed, with inner quotes doubled: a,b becomes "a,b" and say "hi"
    // becomes "say ""hi"""; anything else passes unchanged.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString optionalCell(const std::optional<double>& v) {
    // An absent value gives an empty cell, not 0.
    return v ? base::numberText(*v) : QString();
}

// The header of the batch table: the file and its day count, the 28 totals per person per day
// (energy in kcal), the energy shares, each meal's energy (kcal and percent of the day) and the
// pagoda groups (grams per person per day).
QStringList batchHeader() {
    // The order here must match batchCells cell for cell, after the file name column.
    QStringList h{QStringLiteral("文件"), QStringLiteral("天数")};
    for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
        const nutrition::RecordColumn& c = nutrition::recordColumn(k);
        // Energy is labelled kcal whatever the column's own unit, because batchCells converts
        // energy to kcal.
        const QString unit =
            k == nutrition::columns::kEnergy ? QStringLiteral("kcal") : QString::fromUtf8(c.unit);
        h << QStringLiteral("%1(%2)").arg(QString::fromUtf8(c.name), unit);
    }
    h << QStringLiteral("蛋白质供能(%)") << QStringLiteral("脂肪供能(%)")
      << QStringLiteral("碳水化合物供能(%)");
    // Two columns per meal, in the order of mealNames.
    for (const QString& meal : nutrition::mealNames())
        h << QStringLiteral("%1能量(kcal)").arg(meal) << QStringLiteral("%1能量(%)").arg(meal);
    // One column per row of a food group page made here only for its row names, so its row count
    // must match e.groups.rows in batchCells.
    for (const nutrition::FoodGroupRow& g : nutrition::makeFoodGroupPage(nullptr, 111).rows)
        h << QStringLiteral("%1(g)").arg(g.name);
    return h;
}

// The cells after the file name of one evaluated document, in batchHeader() order.
QStringList batchCells(const nutrition::Evaluation& e, int days, nutrition::EnergyUnit unit) {
    // The first cell is the day count; the caller puts the file name in front.
    QStringList cells{QString::number(days)};
    // Energy is converted from the profile's unit to kcal and rounded half to even to a whole
    // number, e.g. 1234.5 becomes 1234 and 1235.5 becomes 1236.
    const auto kcal = [unit](double v) {
        return base::numberText(base::roundHalfEven(nutrition::energyToKcal(v, unit), 0));
    };
    for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
        // Energy is converted from the raw total, while every other column uses the shown value.
        cells << (k == nutrition::columns::kEnergy ? kcal(e.totals.value(k))
                                                   : base::numberText(e.totals.shown(k)));
    }
    const nutrition::EnergySourcesPage& es = e.energySources;
    for (const nutrition::EnergySourceRow* r : {&es.protein(), &es.fat(), &es.carbohydrate()})
        cells << (es.computed ? optionalCell(r->percent) : QString());
    const nutrition::MealEnergyPage& m = e.mealEnergy;
    for (const nutrition::MealEnergyRow& r : m.meals) {
        // A meal's two cells stay empty when meals are missing or the meal has no energy, so each
        // meal keeps its two columns either way.
        const bool shown = !m.mealsMissing && r.energy;
        cells << (shown ? kcal(*r.energy) : QString())
              << (shown ? optionalCell(r.percent) : QString());
    }
    for (const nutrition::FoodGroupRow& g : e.groups.rows) cells << g.amount;
    return cells;
}

// The whole-day evaluation of the workspace shown: the batch cells with the days it stands for
// (`days`, or the summary's own count when 0); nullopt when it has no food rows.
std::optional<QStringList> evaluateShown(record::Session& session, int days = 0) {
    record::Workspaces& ws = session.workspaces();
    // The whole day is selected first, and failing to select it counts as no result.
    if (!ws.selectMeal(nutrition::kWholeDay))
        return std::nullopt;
    const record::WorkspaceEvaluation evaluated = record::evaluateWorkspace(session);
    // An evaluation that was not computed gives nullopt, which callers report as no food rows.
    if (!evaluated.evaluation.computed)
        return std::nullopt;
    const settings::Profile profile = ws.settings().read();
    // days = 0 takes the count from the scope: the summary's day count for a summary workspace, 1
    // otherwise. A nonzero days is used as it is.
    if (days == 0) {
        const nutrition::EvaluationScope scope =
            nutrition::workspaceScope(profile, evaluated.kind, ws.meal());
        days = evaluated.kind == store::WorkspaceKind::Summary ? scope.dayCount : 1;
    }
    // An energy unit name the profile gives but energyUnitFromName does not know falls back to
    // kcal.
    return batchCells(evaluated.evaluation, days,
                      nutrition::energyUnitFromName(profile.energyUnitName)
                          .value_or(nutrition::EnergyUnit::Kcal));
}

// One document of the batch: a one-day or summary document as it is, a week document as the
// summary of its days (the one day it holds when only one has food rows). The cells, or why not.
std::variant<QStringList, QString> analyseForBatch(record::Session& session,
                                                   base::Prompter& prompter, const QString& path,
                                                   Output& out) {
    const std::optional<Loaded> loaded = loadDocument(session, prompter, path, out);
    if (!loaded)
        return messages::documentNotRead(QFileInfo(path).fileName());
    record::Workspaces& ws = session.workspaces();
    // One-day and summary documents are evaluated in the workspace they went to.
    if (loaded->kind != record::DocumentKind::Week) {
        if (!showWorkspace(session, loaded->workspace, prompter, out))
            return messages::workspaceNotOpened(loaded->workspace);
        if (const std::optional<QStringList> cells = evaluateShown(session))
            return *cells;
        return messages::kNoFoodRows;
    }
    // A week document is first summarised over its days.
    const record::SummaryResult summary = record::makeSummary(ws, prompter);
    if (summary.outcome == record::SummaryResult::Outcome::Made) {
        // Evaluated with the summary's day count, after which the summary is ended and day 0 shown
        // again before returning, so the next document starts from a day workspace; a failure
        // there discards the cells.
        const std::optional<QStringList> cells = evaluateShown(session, summary.days);
        if (!record::endSummary(ws, prompter) || !ws.switchTo(0, prompter).opened)
            return messages::workspaceNotOpened(record::Workspaces::kSummary);
        if (!cells)
            return messages::kNoFoodRows;
        return *cells;
    }
    // Any outcome other than Made or TooFewDays refuses the document.
    if (summary.outcome != record::SummaryResult::Outcome::TooFewDays)
        return messages::kSummaryRefused;
    // With too few days for a summary, the first day that has a settings file, opens and has food
    // rows is evaluated as a single day.
    for (int n = 0; n < record::Workspaces::kDayCount; ++n) {
        if (!ws.settings(n).exists() || !ws.switchTo(n, prompter).opened)
            continue;
        if (const std::optional<QStringList> cells = evaluateShown(session, 1))
            return *cells;
    }
    return messages::kNoFoodRows;
}

// The questions of a batch: the days of the private session hold the previous document of the
// batch, which a week document may replace without asking; everything else as the command line
// answers it.
class BatchPrompter : public base::Prompter {
  public:
    // Every call except the one question below is forwarded unchanged to the prompter of the
    // command line.
    explicit BatchPrompter(base::Prompter& inner) : inner_(inner) {}
    void tell(Icon icon, const QString& title, const QString& text) override {
        inner_.tell(icon, title, text);
    }
    Button ask(Icon icon, const QString& title, const QString& text, Buttons buttons,
               Button defaultButton) override {
        // The question is matched by its exact text, so only it is answered Yes; if that message
        // text changes, it goes to the inner prompter like any other.
        if (text == record::messages::kWeekOverwriteQuestion)
            return Yes;
        return inner_.ask(icon, title, text, buttons, defaultButton);
    }
    int choose(Icon icon, const QString& title, const QString& text,
               const QStringList& captions) override {
        return inner_.choose(icon, title, text, captions);
    }
    std::optional<QString> openFileName(const FileRequest& r) override {
        return inner_.openFileName(r);
    }
    std::optional<QString> saveFileName(const FileRequest& r) override {
        return inner_.saveFileName(r);
    }
    std::optional<QString> folderName(const FileRequest& r) override {
        return inner_.folderName(r);
    }

  private:
    base::Prompter& inner_;
};

// analyze FOLDER --csv OUT.csv: a row per diet-record document of the folder.
int analyzeFolder(const Args& args, Output& out) {
    const QString folder = args.path(0);
    // --csv is required with a folder, and its target is checked before any document is read.
    if (!args.has(kCsvOption))
        return usageError(args, out, messages::kFolderNeedsCsv);
    const QString csv = QFileInfo(args.value(kCsvOption)).absoluteFilePath();
    if (!writableTarget(csv, out))
        return kExitFailure;
    // The documents of the folder and its subfolders, named by their path in it.
    QStringList files;
    // Only files matching *.Uca, in the folder and in all subfolders; names are kept relative to
    // the folder and sorted, so the rows come in a stable order.
    QDirIterator it(folder, {QStringLiteral("*.Uca")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    if (files.isEmpty())
        return ownFailure(out, messages::noDocumentsIn(folder));
    // One session serves the whole batch, and each document is loaded over the previous one.
    return withSession(args, out, [&](record::Session& session, base::Prompter& cli) {
        BatchPrompter prompter(cli);
        QStringList lines;
        lines << batchHeader().join(QLatin1Char(','));
        const int total = static_cast<int>(files.size());
        int analysed = 0;
        for (int i = 0; i < total; ++i) {
            const QString& name = files.at(i);
            // Progress goes to the error output as i + 1 of total, e.g. 3 of 10 before the third
            // file.
            out.error(messages::batchProgress(i + 1, total, name));
            const auto result =
                analyseForBatch(session, prompter, QDir(folder).absoluteFilePath(name), out);
            // A document that cannot be analysed is reported with its reason and skipped, and the
            // batch goes on.
            if (const QString* why = std::get_if<QString>(&result)) {
                out.error(messages::kPrefix + messages::documentSkipped(name, *why));
                continue;
            }
            // Every field, the relative file name included, goes through csvField.
            QStringList row{csvField(name)};
            for (const QString& cell : std::get<QStringList>(result)) row << csvField(cell);
            lines << row.join(QLatin1Char(','));
            ++analysed;
        }
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves an existing CSV as it was.
        QSaveFile saved(csv);
        if (!saved.open(QIODevice::WriteOnly) ||
            saved.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0 ||
            !saved.commit())
            return ownFailure(out, messages::notWritten(csv));
        out.error(messages::batchDone(analysed, total, csv));
        // The CSV is written even when documents were skipped, but the exit is success only when
        // every document was analysed: 9 of 10 gives the failure code.
        return analysed == total ? kExitOk : kExitFailure;
    });
}

int analyze(const Args& args, Output& out) {
    // A folder argument means batch mode, and --csv belongs to that mode only.
    if (QFileInfo(args.path(0)).isDir())
        return analyzeFolder(args, out);
    if (args.has(kCsvOption))
        return usageError(args, out, messages::kCsvNeedsFolder);
    // --meal defaults to the whole day and must be one of mealSelections.
    const QString meal = args.value(kMealOption, record::kWholeDay);
    if (!record::mealSelections().contains(meal))
        return usageError(args, out, messages::kBadMeal);
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        if (const std::optional<int> failed = showDocument(session, prompter, args, out))
            return *failed;
        record::Workspaces& ws = session.workspaces();
        // A label document is evaluated for the whole day whatever --meal says.
        if (!ws.selectMeal(session.labelMode() ? record::kWholeDay : meal))
            return ownFailure(out, messages::mealNotSelected(meal));
        const record::WorkspaceEvaluation evaluated = record::evaluateWorkspace(session);
        const nutrition::Evaluation& e = evaluated.evaluation;
        // Meal energy, energy sources, groups and sources are the whole day's whatever meal
        // the intake and shares are of.
        std::optional<record::WorkspaceEvaluation> wholeDay;
        // When a single meal was chosen, the whole day is selected and evaluated again, while e
        // keeps the chosen meal's evaluation.
        if (ws.meal() != nutrition::kWholeDay) {
            if (!ws.selectMeal(nutrition::kWholeDay))
                return ownFailure(out, messages::mealNotSelected(nutrition::kWholeDay));
            wholeDay = record::evaluateWorkspace(session);
        }
        const nutrition::Evaluation& day = wholeDay ? wholeDay->evaluation : e;
        // The scope is taken after that reselection, from the workspace's stored settings, and
        // only a summary counts more than one day.
        const nutrition::EvaluationScope scope =
            nutrition::workspaceScope(ws.settings().read(), evaluated.kind, ws.meal());
        const int days = evaluated.kind == store::WorkspaceKind::Summary ? scope.dayCount : 1;

        if (!args.json()) {
            out.line(e.intake.title);
            out.line(e.intake.referenceNote);
            for (const nutrition::IntakePanel& p : e.intake.panels)
                out.row({p.caption, p.intake, p.reference, p.upperLevel});
            out.line(e.shares.title);
            for (const nutrition::ShareRow& r : e.shares.rows)
                out.row({r.name, r.percentText(), r.markCellText()});
            // Label mode prints only intake and shares before the day count.
            if (!session.labelMode()) {
                const nutrition::MealEnergyPage& m = day.mealEnergy;
                out.line(m.title);
                out.row({m.headerCaption, m.header});
                for (const nutrition::MealEnergyRow& r : m.meals)
                    out.row({r.energyCaption, r.energyText, r.shareText, r.recommended});
                const nutrition::EnergySourcesPage& es = day.energySources;
                out.line(es.title);
                for (const nutrition::EnergySourceRow& r : es.rows)
                    out.row({r.totalCaption, r.total, r.share, r.recommended});
                out.line(day.sources.title);
                for (const nutrition::FoodSourceRow& r : day.sources.rows)
                    out.row({r.label, numberCell(r.plantBar()), numberCell(r.animalBar())});
                out.line(day.groups.title);
                for (const nutrition::FoodGroupRow& r : day.groups.rows)
                    out.row({r.name, r.amount, r.range});
            }
            // The day count closes the text output.
            out.row({QStringLiteral("days"), QString::number(days)});
            return kExitOk;
        }
        QJsonObject totals;
        QJsonObject shown;
        // Per nutrient, how many of the summed food rows have a measured value.
        QJsonObject coverage;
        // One entry per record column under the columnKey names: totals as computed numbers (null
        // when not computed), shown as the printed intake text, coverage as measured against rows.
        for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
            totals.insert(columnKey(k), e.computed ? QJsonValue(e.totals.value(k))
                                                   : QJsonValue(QJsonValue::Null));
            shown.insert(columnKey(k), e.intake.ofColumn(k).intake);
            const nutrition::NutrientCoverage& c = e.totals.coverageOf(k);
            coverage.insert(columnKey(k), QJsonObject{{QStringLiteral("measured"), c.measured},
                                                      {QStringLiteral("rows"), c.rows}});
        }
        QJsonArray shares;
        for (const nutrition::ShareRow& r : e.shares.rows) {
            shares << QJsonObject{{QStringLiteral("name"), r.name},
                                  {QStringLiteral("percent"), optionalNumber(r.percent)},
                                  {QStringLiteral("mark"), nutrition::markText(r.mark)},
                                  {QStringLiteral("incomplete"), r.incomplete}};
        }
        // The four whole-day sections start as null and are filled below only in calculation mode
        // and only when their page was computed, so the keys are present in every result.
        QJsonObject result{
            {QStringLiteral("totals"), totals},
            {QStringLiteral("shown"), shown},
            {QStringLiteral("coverage"), e.computed ? QJsonValue(coverage) : QJsonValue::Null},
            {QStringLiteral("shares"), shares},
            {QStringLiteral("days"), days},
            {QStringLiteral("reference"), e.intake.referenceNote},
            {QStringLiteral("mealEnergy"), QJsonValue::Null},
            {QStringLiteral("energySources"), QJsonValue::Null},
            {QStringLiteral("groups"), QJsonValue::Null},
            {QStringLiteral("sources"), QJsonValue::Null},
        };
        QJsonArray warnings;
        // Warnings cover every food row of the workspaces, with grams rounded half to even to
        // whole grams.
        for (const record::RowWarning& w :
             record::plausibilityWarnings(session, ws.allFoodRows())) {
            warnings << QJsonObject{{QStringLiteral("food"), w.food},
                                    {QStringLiteral("grams"), base::roundHalfEven(w.grams, 0)},
                                    {QStringLiteral("reason"), w.reason}};
        }
        result.insert(QStringLiteral("warnings"), warnings);
        if (!session.labelMode()) {
            const nutrition::MealEnergyPage& m = day.mealEnergy;
            // Meal energy needs a computed day with no meal missing.
            if (day.computed && !m.mealsMissing) {
                QJsonObject meals{{QStringLiteral("total"), m.dayEnergy},
                                  {QStringLiteral("header"), m.header}};
                // Keys go by position in m.meals: the first row is breakfast, the second lunch,
                // and so on.
                static const char* const kKeys[] = {"breakfast", "lunch", "dinner", "snack"};
                for (size_t i = 0; i < m.meals.size(); ++i) {
                    const nutrition::MealEnergyRow& r = m.meals[i];
                    // The percent is rounded to a whole number with qRound64, and a meal without
                    // energy is null.
                    meals.insert(QLatin1String(kKeys[i]),
                                 r.energy ? QJsonValue(QJsonObject{
                                                {QStringLiteral("energy"), *r.energy},
                                                {QStringLiteral("percent"),
                                                 r.percent ? QJsonValue(qRound64(*r.percent))
                                                           : QJsonValue(QJsonValue::Null)}})
                                          : QJsonValue(QJsonValue::Null));
                }
                result.insert(QStringLiteral("mealEnergy"), meals);
            }
            const nutrition::EnergySourcesPage& es = day.energySources;
            if (es.computed) {
                // Energy-source percents are rounded to whole numbers as well, and
                // carbohydrateAdjusted is passed through as it is.
                auto percent = [](const nutrition::EnergySourceRow& r) {
                    return r.percent ? QJsonValue(qRound64(*r.percent))
                                     : QJsonValue(QJsonValue::Null);
                };
                result.insert(
                    QStringLiteral("energySources"),
                    QJsonObject{{QStringLiteral("protein"), percent(es.protein())},
                                {QStringLiteral("fat"), percent(es.fat())},
                                {QStringLiteral("carbohydrate"), percent(es.carbohydrate())},
                                {QStringLiteral("carbohydrateAdjusted"), es.carbohydrateAdjusted}});
            }
            if (day.computed) {
                QJsonArray groups;
                for (const nutrition::FoodGroupRow& r : day.groups.rows) groups << r.grams;
                result.insert(QStringLiteral("groups"), groups);
            }
            if (day.sources.computed) {
                QJsonArray sources;
                for (const nutrition::FoodSourceRow& r : day.sources.rows) {
                    // Plant and animal shares are null when the source's total is not above 0.
                    const bool positive = r.total > 0;
                    sources << QJsonObject{
                        {QStringLiteral("name"), r.label},
                        {QStringLiteral("plant"),
                         positive ? QJsonValue(r.plantBar()) : QJsonValue(QJsonValue::Null)},
                        {QStringLiteral("animal"),
                         positive ? QJsonValue(r.animalBar()) : QJsonValue(QJsonValue::Null)}};
                }
                result.insert(QStringLiteral("sources"), sources);
            }
        }
        out.json(QJsonDocument(result));
        return kExitOk;
    });
}

}  // namespace

int withSession(const Args& args, Output& out,
                const std::function<int(record::Session&, base::Prompter&)>& use) {
    // The session works in a private copy of the program folder, and a failed prepare ends the
    // command with its message.
    record::PrivateSession work(base::ProgramFolder(args.programDir()), QStringLiteral("nuca-cli"));
    if (const store::Status made = work.prepare(); !made)
        return ownFailure(out, made.message());
    const base::ProgramFolder& copy = work.folder();

    base::NonInteractivePrompter prompter(printMessage);
    // A user food file from the command line is merged into a separate probe table, which is
    // closed again before the session starts; only then is the file recorded in the private
    // folder's options.
    if (const QString given = userFoodsOption(args); !given.isEmpty()) {
        // The file must be good: tried on a table of its own before the session takes it.
        QDir().mkpath(copy.path(base::names::kTemp));
        foods::FoodTable probe(copy);
        if (!probe.openStandard(foods::standardDataArchive(), prompter))
            return kExitFailure;
        // Any code other than kExitOk from the merge is returned as it is.
        const int code = mergeUserFoodsOption(probe, given, out, prompter);
        probe.close();
        if (code != kExitOk)
            return code;
        if (!settings::Options(copy).setUserFoodFile(given))
            return ownFailure(out, record::messages::kOptionsNotCopied);
    }
    // The session starts only after the options are in place, and the handler runs only when the
    // start succeeded.
    if (!work.start(foods::standardDataArchive(), prompter))
        return kExitFailure;
    return use(work.session(), prompter);
}

QList<Command> documentCommands() {
    // The --day spec is shared by rows, report and analyze; --add carries a third true and is the
    // one option here read with values(), so every occurrence of it counts.
    const OptionSpec day{kDayOption, true};
    return {
        command(QStringLiteral("doc rows"), QStringLiteral("DOCUMENT"), 1, 1, rows,
                QStringLiteral(
                    "The rows of a document (.Uca or .Ybq): a line [master], the master rows as "
                    "`table dump`\n"
                    "      prints them, then a line [detail] and the detail rows. --day N: "
                    "workspace N of a\n"
                    "      week document (0 ... 6 the days, 7 the summary; default 0); a workspace "
                    "the document\n"
                    "      does not hold is refused. --json: {\"master\", \"detail\"}, each as "
                    "`table dump --json`\n"
                    "      prints a table."),
                {day}),
        command(
            QStringLiteral("doc import"), QStringLiteral("MENU.tsv|MENU.xlsx OUT.Uca|OUT.Ybq"), 2,
            2, import,
            QStringLiteral(
                "Builds a one-day document from a menu saved as UTF-8 TSV with the header\n"
                "      餐别<TAB>饭菜名称<TAB>食物名称<TAB>用量 (amounts in the settings' weight "
                "unit), or the first\n"
                "      sheet of an Excel workbook with these four columns (A to D; merged cells "
                "fill their range,\n"
                "      rows with B to D empty are skipped, an exported day reads back), "
                "entering\n"
                "      every row as the program does. --settings FILE.ini: the workspace "
                "settings (default:\n"
                "      those of Options.ini). Lines that cannot be entered are listed on "
                "standard error as\n"
                "      LINE<TAB>message (the header is line 1); then nothing is written and "
                "the exit is 1.\n"
                "      Prints the name of the file written (.Uca added when missing; --json: "
                "{\"file\"});\n"
                "      a folder, a device or anything else that is not a plain file is "
                "refused as OUT.\n"
                "      --library FILE.Cys: a line with an empty 食物名称 enters the dish of that "
                "library named\n"
                "      in 饭菜名称 whole, with its recipe amounts when 用量 is empty, else scaled "
                "to 用量 grams\n"
                "      of dish total; a dish the library does not have is a line that cannot be "
                "entered."),
            {{kSettingsOption, true}, {kLibraryOption, true}}),
        command(QStringLiteral("report"), QStringLiteral("DOCUMENT --pdf OUT.pdf"), 1, 1, report,
                QStringLiteral(
                    "The report the print dialog prints for the document, as a PDF file: "
                    "--kind intake (default),\n"
                    "      shares, sources, groups, or menu (the week's menu: the days with dishes "
                    "against the\n"
                    "      meals, with energy, protein, fat and carbohydrate per person); --day N "
                    "as for doc rows (7: the summary "
                    "of a week document);\n"
                    "      --date TEXT the meal date printed (default today); --signature TEXT "
                    "the footer (default\n"
                    "      the stored signature). Prints the file written. A document without "
                    "food rows is refused."),
                {day,
                 {kKindOption, true},
                 {kPdfOption, true},
                 {kDateOption, true},
                 {kSignatureOption, true}}),
        command(QStringLiteral("label"),
                QStringLiteral("DOCUMENT.Ybq --per 100g|portion --pdf|--png|--svg OUT"), 1, 1,
                label,
                QStringLiteral(
                    "The nutrition information panel (营养成分表, GB 28050-2011) of the product "
                    "in a label\n"
                    "      document: energy in kJ, protein, fat, carbohydrate and sodium, then the "
                    "nutrients named by\n"
                    "      --add NAME[,NAME...] (膳食纤维, 胆固醇, 维生素A, 钙, ...), per 100 g of "
                    "product or, with\n"
                    "      --per portion --portion G, per portion of G grams; the product's weight "
                    "is the sum of its\n"
                    "      amounts. Values rounded and shown as 0 by the standard's rules, NRV% "
                    "as whole numbers.\n"
                    "      One of --pdf, --png (300 dpi) or --svg names the file, at label size. "
                    "Prints the file\n"
                    "      written. A product without amounts is refused."),
                {{kPerOption, true},
                 {kPortionOption, true},
                 {kAddOption, true, true},
                 {kPdfOption, true},
                 {kPngOption, true},
                 {kSvgOption, true}}),
        command(QStringLiteral("xlsx day"), QStringLiteral("DOCUMENT OUT.xlsx"), 2, 2, workbook,
                QStringLiteral(
                    "A document as an Excel workbook: a sheet per day (every day of a week "
                    "document, then the\n"
                    "      sheet 平均 of their daily intakes and average) with the columns "
                    "餐别, 饭菜名称, 食物名称,\n"
                    "      用量 and the 28 nutrients per food, then the day's intake, reference, "
                    "share and mark.\n"
                    "      A day sheet reads back with doc import.")),
        command(QStringLiteral("analyze"), QStringLiteral("DOCUMENT | FOLDER --csv OUT.csv"), 1, 1,
                analyze,
                QStringLiteral(
                    "The evaluation the result pages show for a one-day, summary or week "
                    "document, with the\n"
                    "      document's own settings, judged against the reference they compute for "
                    "the person\n"
                    "      they name (the stored reference set when it was set by hand); the "
                    "second line says\n"
                    "      whose it is. --meal 早餐|午餐|晚餐|加餐|全日 (default 全日); --day N as "
                    "for doc rows.\n"
                    "      --json: totals, shown, coverage, shares, mealEnergy, energySources, "
                    "groups, sources,\n"
                    "      days, reference, warnings (see the README).\n"
                    "      FOLDER --csv OUT.csv: a row per .Uca document of the folder (a week "
                    "document as the\n"
                    "      summary of its days): day count, the 28 totals per person per day "
                    "(energy in kcal),\n"
                    "      energy shares, meal energy and the pagoda groups; progress on "
                    "standard error."),
                {day, {kMealOption, true}, {kCsvOption, true}}),
    };
}

}  // namespace cli
