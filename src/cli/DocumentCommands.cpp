#include "cli/Cli.h"

#include "base/FileNames.h"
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
#include "record/Documents.h"
#include "record/Meals.h"
#include "record/MenuImport.h"
#include "record/Messages.h"
#include "record/PrivateSession.h"
#include "record/Session.h"
#include "record/WorkspaceEvaluation.h"
#include "record/Workspaces.h"
#include "reports/Messages.h"
#include "reports/Renderer.h"
#include "reports/Reports.h"
#include "reports/Signature.h"
#include "settings/Options.h"
#include "settings/WorkspaceSettingsFile.h"
#include "store/TableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace cli {

namespace {

const QString kDayOption = QStringLiteral("--day");
const QString kMealOption = QStringLiteral("--meal");
const QString kSettingsOption = QStringLiteral("--settings");
const QString kLibraryOption = QStringLiteral("--library");
const QString kKindOption = QStringLiteral("--kind");
const QString kPdfOption = QStringLiteral("--pdf");
const QString kDateOption = QStringLiteral("--date");
const QString kSignatureOption = QStringLiteral("--signature");

// Label documents (.Ybq) need label mode.
bool isLabelDocument(const QString& path) {
    return path.endsWith(QStringLiteral(".ybq"), Qt::CaseInsensitive);
}

// A document read into the session: its kind and the workspace it went to (a week: 0).
struct Loaded {
    record::DocumentKind kind = record::DocumentKind::None;
    int workspace = 0;
};

// Reads the document into the session; nullopt when it could not be read (message printed).
std::optional<Loaded> loadDocument(record::Session& session, base::Prompter& prompter,
                                   const QString& path, Output& out) {
    if (!QFileInfo(path).isFile()) {
        out.error(messages::kPrefix + messages::noFile(path));
        return std::nullopt;
    }
    if (isLabelDocument(path) != session.labelMode()) {
        session.setMode(isLabelDocument(path) ? base::names::Mode::Label
                                              : base::names::Mode::Calculation);
        if (!session.workspaces().openWorkspace(0, prompter))
            return std::nullopt;
    }
    record::Documents documents(session);
    const record::DocumentOutcome loaded =
        documents.load(path, record::LoadMode::CommandLine, prompter, 0);
    if (!loaded.done) {
        out.error(messages::kPrefix + messages::documentNotRead(path));
        return std::nullopt;
    }
    return Loaded{loaded.kind,
                  loaded.kind == record::DocumentKind::Summary ? record::Workspaces::kSummary : 0};
}

bool showWorkspace(record::Session& session, int n, base::Prompter& prompter, Output& out) {
    record::Workspaces& ws = session.workspaces();
    if (ws.current() == n)
        return true;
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
    int n = loaded->workspace;
    if (args.has(kDayOption)) {
        bool ok = false;
        n = args.value(kDayOption).toInt(&ok);
        if (!ok || n < 0 || n > record::Workspaces::kSummary)
            return usageError(args, out, messages::kBadDay);
        if (!documentHolds(session, *loaded, n)) {
            QString day = session.workspaces().tabs(true).value(n).hint;
            if (day.isEmpty())
                day = messages::workspaceNumber(n);
            return ownFailure(out, messages::dayNotInDocument(QFileInfo(path).fileName(), day, n));
        }
    }
    if (!showWorkspace(session, n, prompter, out))
        return kExitFailure;
    return std::nullopt;
}

int rows(const Args& args, Output& out) {
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        if (const std::optional<int> failed = showDocument(session, prompter, args, out))
            return *failed;
        record::Workspaces& ws = session.workspaces();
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
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || info.isDir()) {
        out.error(messages::kPrefix + messages::targetIsFolder(path));
        return false;
    }
    if (info.exists() && !info.isFile()) {
        out.error(messages::kPrefix + messages::targetNotPlainFile(path));
        return false;
    }
    return true;
}

int import(const Args& args, Output& out) {
    const QString menuPath = args.path(0);
    const QString target = args.path(1);
    QFile menuFile(menuPath);
    if (!QFileInfo(menuPath).isFile() || !menuFile.open(QIODevice::ReadOnly))
        return ownFailure(out, messages::notRead(menuPath));
    const QByteArray menuBytes = menuFile.readAll();
    QString settingsPath;
    if (args.has(kSettingsOption)) {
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
    if (isLabelDocument(target))
        return usageError(args, out, messages::kImportOnlyUca);
    if (!writableTarget(target, out))
        return kExitFailure;
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        record::Documents documents(session);
        const QString file = documents.documentFile(target);
        if (file != target && !writableTarget(file, out))
            return kExitFailure;
        record::Workspaces& ws = session.workspaces();
        const settings::WorkspaceSettingsFile own = ws.settings(0);
        if (!settingsPath.isEmpty()) {
            QFile::remove(own.path());
            if (!store::copyFile(settingsPath, own.path()))
                return ownFailure(out, messages::kSettingsNotCopied);
        } else {
            (void)session.record().initialiseSettings();
        }
        const QString unit = own.weightUnitName();
        if (!nutrition::isKnownWeightUnit(unit))
            return ownFailure(out, messages::settingsUnitUnusable(unit));
        // Whole dishes come from the library file, read into the private program folder.
        std::optional<dishes::DishLibrary> library;
        if (!libraryPath.isEmpty()) {
            const std::optional<dishes::LibraryRows> rows =
                dishes::readLibraryFile(libraryPath, session.folders(), prompter);
            if (!rows)
                return kExitFailure;
            library.emplace(session.folder(), session.foods(), session.options());
            if (!library->open(prompter) || !library->replaceAll(*rows, prompter).ok)
                return kExitFailure;
        }
        // A workbook (a zip file) is read as a sheet, anything else as TSV.
        record::Menu menu =
            menuBytes.startsWith("PK\x03\x04")
                ? exchange::readMenuSheet(menuPath, session.foods(), unit, library.has_value())
                : record::readMenu(menuBytes, session.foods(), unit, library.has_value());
        if (library)
            dishes::checkMenuDishes(menu, *library);
        if (!menu.problems.isEmpty()) {
            for (const record::MenuProblem& p : menu.problems)
                out.error(QString::number(p.line) + QLatin1Char('\t') + p.message);
            return kExitFailure;
        }
        const record::WholeDishEntry wholeDish = [&](const record::MenuLine& line,
                                                     base::Prompter& told) {
            return library && dishes::enterMenuDish(line, *library, session.record(), told);
        };
        if (const std::optional<record::MenuProblem> p = record::enterMenu(
                menu.lines, session.record(), session.foods(), prompter, wholeDish)) {
            out.error(QString::number(p->line) + QLatin1Char('\t') + p->message);
            return kExitFailure;
        }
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
    return k < nutrition::kRecordColumns ? QStringLiteral("y%1").arg(k, 2, 10, QLatin1Char('0'))
                                         : QStringLiteral("Y%1").arg(k);
}

QJsonValue optionalNumber(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// The report the print dialog makes, as a PDF.
int report(const Args& args, Output& out) {
    const std::optional<reports::ReportKind> kind =
        reports::reportKindFromName(args.value(kKindOption, QStringLiteral("intake")));
    if (!kind)
        return usageError(args, out, messages::kBadReportKind);
    if (args.value(kPdfOption).isEmpty())
        return usageError(args, out, messages::kNoPdfTarget);
    const QString target = QFileInfo(args.value(kPdfOption)).absoluteFilePath();
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        if (const std::optional<int> failed = showDocument(session, prompter, args, out))
            return *failed;
        if (!reports::hasPrintableRows(session))
            return failure(out, reports::messages::kNothingToPrint);
        reports::ReportFrame frame = reports::defaultFrame(session);
        if (args.has(kDateOption))
            frame.date = args.value(kDateOption);
        if (args.has(kSignatureOption))
            frame.signature = args.value(kSignatureOption);
        const store::Result<reports::Report> made = reports::buildReport(*kind, session, frame);
        if (!made)
            return failure(out, made.message());
        if (const store::Status written = reports::writePdf(*made, target); !written)
            return failure(out, written.message());
        out.line(target);
        return kExitOk;
    });
}

int workbook(const Args& args, Output& out) {
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        const std::optional<Loaded> loaded = loadDocument(session, prompter, args.path(0), out);
        if (!loaded)
            return kExitFailure;
        if (!showWorkspace(session, loaded->workspace, prompter, out))
            return kExitFailure;
        const QList<exchange::Sheet> sheets =
            exchange::recordWorkbook(session, prompter, loaded->kind == record::DocumentKind::Week);
        if (sheets.isEmpty())
            return ownFailure(out, exchange::messages::kNothingToExport);
        const store::Status written = exchange::writeXlsx(sheets, args.path(1));
        if (!written)
            return ownFailure(out, written.message());
        return kExitOk;
    });
}

int analyze(const Args& args, Output& out) {
    const QString meal = args.value(kMealOption, record::kWholeDay);
    if (!record::mealSelections().contains(meal))
        return usageError(args, out, messages::kBadMeal);
    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        if (const std::optional<int> failed = showDocument(session, prompter, args, out))
            return *failed;
        record::Workspaces& ws = session.workspaces();
        if (!ws.selectMeal(session.labelMode() ? record::kWholeDay : meal))
            return ownFailure(out, messages::mealNotSelected(meal));
        const record::WorkspaceEvaluation evaluated = record::evaluateWorkspace(session);
        const nutrition::Evaluation& e = evaluated.evaluation;
        // Meal energy, energy sources, groups and sources are the whole day's whatever meal
        // the intake and shares are of.
        std::optional<record::WorkspaceEvaluation> wholeDay;
        if (ws.meal() != nutrition::kWholeDay) {
            if (!ws.selectMeal(nutrition::kWholeDay))
                return ownFailure(out, messages::mealNotSelected(nutrition::kWholeDay));
            wholeDay = record::evaluateWorkspace(session);
        }
        const nutrition::Evaluation& day = wholeDay ? wholeDay->evaluation : e;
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
                out.row({r.name, r.percentText(), nutrition::markText(r.mark)});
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
            out.row({QStringLiteral("days"), QString::number(days)});
            return kExitOk;
        }
        QJsonObject totals;
        QJsonObject shown;
        for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
            totals.insert(columnKey(k), e.computed ? QJsonValue(e.totals.value(k))
                                                   : QJsonValue(QJsonValue::Null));
            shown.insert(columnKey(k), e.intake.ofColumn(k).intake);
        }
        QJsonArray shares;
        for (const nutrition::ShareRow& r : e.shares.rows) {
            shares << QJsonObject{{QStringLiteral("name"), r.name},
                                  {QStringLiteral("percent"), optionalNumber(r.percent)},
                                  {QStringLiteral("mark"), nutrition::markText(r.mark)}};
        }
        QJsonObject result{
            {QStringLiteral("totals"), totals},
            {QStringLiteral("shown"), shown},
            {QStringLiteral("shares"), shares},
            {QStringLiteral("days"), days},
            {QStringLiteral("reference"), e.intake.referenceNote},
            {QStringLiteral("mealEnergy"), QJsonValue::Null},
            {QStringLiteral("energySources"), QJsonValue::Null},
            {QStringLiteral("groups"), QJsonValue::Null},
            {QStringLiteral("sources"), QJsonValue::Null},
        };
        if (!session.labelMode()) {
            const nutrition::MealEnergyPage& m = day.mealEnergy;
            if (day.computed && !m.mealsMissing) {
                QJsonObject meals{{QStringLiteral("total"), m.dayEnergy},
                                  {QStringLiteral("header"), m.header}};
                static const char* const kKeys[] = {"breakfast", "lunch", "dinner", "snack"};
                for (size_t i = 0; i < m.meals.size(); ++i) {
                    const nutrition::MealEnergyRow& r = m.meals[i];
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
    record::PrivateSession work(base::ProgramFolder(args.programDir()), QStringLiteral("nuca-cli"));
    if (const store::Status made = work.prepare(); !made)
        return ownFailure(out, made.message());
    const base::ProgramFolder& copy = work.folder();

    base::NonInteractivePrompter prompter(printMessage);
    if (const QString given = userFoodsOption(args); !given.isEmpty()) {
        // The file must be good: tried on a table of its own before the session takes it.
        QDir().mkpath(copy.path(base::names::kTemp));
        foods::FoodTable probe(copy);
        if (!probe.openStandard(foods::standardDataArchive(), prompter))
            return kExitFailure;
        const int code = mergeUserFoodsOption(probe, given, out, prompter);
        probe.close();
        if (code != kExitOk)
            return code;
        if (!settings::Options(copy).setUserFoodFile(given))
            return ownFailure(out, record::messages::kOptionsNotCopied);
    }
    if (!work.start(foods::standardDataArchive(), prompter))
        return kExitFailure;
    return use(work.session(), prompter);
}

QList<Command> documentCommands() {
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
            QStringLiteral("doc import"), QStringLiteral("MENU.tsv|MENU.xlsx OUT.Uca"), 2, 2,
            import,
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
                    "      shares, sources or groups; --day N as for doc rows (7: the summary "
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
        command(QStringLiteral("xlsx day"), QStringLiteral("DOCUMENT OUT.xlsx"), 2, 2, workbook,
                QStringLiteral(
                    "A document as an Excel workbook: a sheet per day (every day of a week "
                    "document, then the\n"
                    "      sheet 平均 of their daily intakes and average) with the columns "
                    "餐别, 饭菜名称, 食物名称,\n"
                    "      用量 and the 28 nutrients per food, then the day's intake, reference, "
                    "share and mark.\n"
                    "      A day sheet reads back with doc import.")),
        command(QStringLiteral("analyze"), QStringLiteral("DOCUMENT"), 1, 1, analyze,
                QStringLiteral(
                    "The evaluation the result pages show for a one-day, summary or week "
                    "document, with the\n"
                    "      document's own settings, judged against the reference they compute for "
                    "the person\n"
                    "      they name (the stored reference set when it was set by hand); the "
                    "second line says\n"
                    "      whose it is. --meal 早餐|午餐|晚餐|加餐|全日 (default 全日); --day N as "
                    "for doc rows.\n"
                    "      --json: totals, shown, shares, mealEnergy, energySources, groups, "
                    "sources, days,\n"
                    "      reference (see the README)."),
                {day, {kMealOption, true}}),
    };
}

}  // namespace cli
