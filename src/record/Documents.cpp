#include "record/Documents.h"

#include "archive/Archive.h"
#include "base/ReportFailure.h"
#include "foods/Messages.h"
#include "record/DaySummary.h"
#include "record/DocumentConversion.h"
#include "record/Meals.h"
#include "record/Messages.h"
#include "record/RecordFields.h"
#include "settings/Keys.h"
#include "settings/RecentDocuments.h"
#include "settings/WorkspaceTexts.h"
#include "store/Layouts.h"
#include "store/TableFiles.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace record {

namespace names = base::names;
using documents::MemberProblem;
using documents::MemberRows;

namespace {

const QString kDayKind = QStringLiteral("当日");
const QString kSaveDayCaption = QStringLiteral("保存当日数据");
const QString kSaveWeekCaption = QStringLiteral("保存一周计算数据");
const QString kSaveAsSuffix = QStringLiteral("数据另存为...");
const QString kOpenCaption = QStringLiteral("打开数据文件");

// The path without its extension: what a workspace remembers as its document.
QString withoutExtension(const QString& path) {
    const QFileInfo info(path);
    if (info.suffix().isEmpty())
        return path;
    return info.dir().filePath(info.completeBaseName());
}

QString fileIn(const QString& folder, const QString& name) {
    return base::resolveInFolder(folder, name);
}

bool isFile(const QString& path) {
    return QFileInfo(path).isFile();
}

// Member names of a listing that decide the kind of a document.
bool anyNameContains(const QStringList& names, const QString& part) {
    for (const QString& n : names) {
        if (n.contains(part, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isWeekOf(const QStringList& names, const QString& prefix) {
    for (int n = 0; n < Workspaces::kDayCount; ++n) {
        if (anyNameContains(names, base::names::settingsFile(prefix + QString::number(n))))
            return true;
    }
    return false;
}

// A workspace table file, open to be read, or none when the file is missing.
store::Result<std::unique_ptr<store::Table>> workspaceTable(const QString& path) {
    if (!isFile(path))
        return std::unique_ptr<store::Table>();
    auto table = std::make_unique<store::Table>();
    // Written by this program only, and not changed here.
    if (store::Status s = table->open(path, store::OpenMode::Scratch); !s)
        return s;
    return table;
}

// The rows of a workspace in the order a document keeps them: meal by meal, each dish of the
// meal in table order followed by the foods of its link (once per link: two dishes of one name
// in one meal share their foods). Rows of other meals stay out. `all...` tells that the order is
// the table's own, every row in it.
struct Order {
    QList<qint64> masters;
    QList<qint64> details;
    bool allMasters = false;
    bool allDetails = false;
};

store::Result<Order> orderByMeal(const store::Table* master, const store::Table* detail,
                                 const QStringList& mealOrder) {
    struct Dish {
        qint64 rowid;
        QString meal;
        QString link;
    };
    QList<Dish> dishes;
    if (master) {
        const std::array<int, 2> read = {fields::kMasterMeal, fields::kMasterLink};
        const store::Status s = master->scan({}, read, [&dishes](const store::ScanRow& r) {
            dishes.append({r.rowid(), r.text(0), r.text(1)});
            return true;
        });
        if (!s)
            return s;
    }
    QHash<QString, QList<qint64>> foodsOfLink;
    QList<qint64> detailRowids;
    if (detail) {
        const std::array<int, 1> read = {fields::kDetailLink};
        const store::Status s = detail->scan({}, read, [&](const store::ScanRow& r) {
            foodsOfLink[r.text(0)].append(r.rowid());
            detailRowids.append(r.rowid());
            return true;
        });
        if (!s)
            return s;
    }
    Order out;
    QSet<QString> linksDone;
    for (const QString& meal : mealOrder) {
        for (const Dish& m : std::as_const(dishes)) {
            if (m.meal != meal)
                continue;
            out.masters << m.rowid;
            if (linksDone.contains(m.link))
                continue;
            linksDone.insert(m.link);
            out.details << foodsOfLink.value(m.link);
        }
    }
    out.allMasters = out.masters.size() == dishes.size() &&
                     std::is_sorted(out.masters.cbegin(), out.masters.cend());
    out.allDetails = out.details == detailRowids;
    return out;
}

// Creates a document table of `layout` and copies into it the rows `order` of a workspace table
// (every field it has; `all`: the whole table in its order), in one transaction.
store::Status writeTable(const QString& path, const store::Layout& layout,
                         const store::Table* source, const QList<qint64>& order, bool all) {
    store::Table table;
    if (store::Status s = table.create(path, layout, store::OpenMode::Scratch); !s)
        return s;
    if (!source || order.isEmpty())
        return store::Status();
    if (store::Status s = table.attachSource(*source); !s)
        return s;
    store::Transaction tx(table);
    if (!tx.status())
        return tx.status();
    const QStringList fields = source->layout().fieldNames();
    if (store::Status s =
            all ? table.appendFromSource(fields) : table.appendFromSource(fields, order);
        !s) {
        return s;
    }
    return tx.commit();
}

// Writes the document tables of a workspace (its tables, or none when a file is missing), the
// meals of `mealOrder` in that order.
store::Status writeDocumentTables(const store::Table* master, const store::Table* detail,
                                  const QStringList& mealOrder, const QString& masterPath,
                                  const QString& detailPath) {
    const store::Result<Order> order = orderByMeal(master, detail, mealOrder);
    if (!order)
        return order.status();
    if (store::Status s = writeTable(masterPath, store::layouts::master(), master, order->masters,
                                     order->allMasters);
        !s) {
        return s;
    }
    return writeTable(detailPath, store::layouts::detail(), detail, order->details,
                      order->allDetails);
}

// The settings that decide what a row's values mean; documents with other ones cannot be added
// to a workspace's rows.
QStringList differingSettings(const settings::Profile& a, const settings::Profile& b) {
    QStringList out;
    if (a.energyUnit != b.energyUnit)
        out << messages::kEnergyUnitSetting;
    if (a.weightUnit != b.weightUnit)
        out << messages::kWeightUnitSetting;
    if (a.weightAttribute != b.weightAttribute)
        out << messages::kWeightAttributeSetting;
    if (a.diners != b.diners)
        out << messages::kDinersSetting;
    return out;
}

}  // namespace

Documents::Documents(Session& session, platform::Registry* registry)
    : session_(session), registry_(registry) {}

QString Documents::prefix() const {
    return names::modePrefix(session_.mode());
}

std::unique_ptr<QTemporaryDir> Documents::makeStaging(base::Prompter& prompter) const {
    const QString temp = session_.folder().path(names::kTemp);
    QDir().mkpath(temp);
    auto staging = std::make_unique<QTemporaryDir>(temp + QStringLiteral("/doc-XXXXXX"));
    if (!staging->isValid()) {
        prompter.error(messages::kFolderNotCreated);
        return nullptr;
    }
    return staging;
}

bool Documents::weekMode() const {
    return options().saveMode() == settings::SaveMode::Week;
}

QString Documents::extension() const {
    return session_.labelMode() ? QStringLiteral(".Ybq") : QStringLiteral(".Uca");
}

QString Documents::fileFilter() const {
    return QStringLiteral("数据文件(*") + extension() + QLatin1Char(')');
}

QString Documents::startFolder() const {
    const QString remembered = options().documentFolder();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    return session_.folder().path(names::kUserFile);
}

QString Documents::documentFile(const QString& path) const {
    QString file = path;
    if (QFileInfo(file).suffix().compare(extension().mid(1), Qt::CaseInsensitive) != 0)
        file += extension();
    const QFileInfo info(file);
    return base::resolveInFolder(info.absolutePath(), info.fileName());
}

QStringList Documents::recentDocuments() const {
    if (!registry_)
        return {};
    return settings::RecentDocuments(*registry_, session_.mode()).list();
}

void Documents::writeFlags(const QList<FlagWrite>& flags) {
    options().ini().edit([&flags](settings::IniDocument& d) {
        for (const FlagWrite& f : flags) {
            const settings::IntKeyFamily& family =
                f.ask ? settings::keys::kDialog : settings::keys::kSaveAlter;
            if (!d.writeInt(family.section, family.name(f.n), f.value))
                return false;
        }
        return true;
    });
}

void Documents::rememberFolder(const QString& file) {
    options().setDocumentFolder(QFileInfo(file).absolutePath());
}

void Documents::addRecent(const QString& file) {
    if (registry_)
        settings::RecentDocuments(*registry_, session_.mode()).add(file);
}

base::Prompter::FileRequest Documents::fileRequest(const QString& caption,
                                                   const QString& proposed) const {
    base::Prompter::FileRequest r;
    r.caption = caption;
    r.folder = startFolder();
    r.filter = fileFilter();
    r.defaultSuffix = extension().mid(1);
    r.fileName = proposed.isEmpty() ? QString() : QFileInfo(proposed).fileName();
    return r;
}

std::optional<QString> Documents::askSaveFile(const QString& caption, const QString& proposed,
                                              base::Prompter& prompter) const {
    std::optional<QString> chosen = prompter.saveFileName(fileRequest(caption, proposed));
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return documentFile(*chosen);
}

FileMenuState Documents::fileMenuState() const {
    FileMenuState s;
    const Workspaces& w = ws();
    const bool summary = w.onSummary();
    s.labelMode = session_.labelMode();
    if (summary) {
        s.saveEnabled = w.isOpen();
    } else if (w.isOpen()) {
        const store::Table& table = w.workingMode() == WorkingMode::Dish ? w.master() : w.detail();
        const store::Result<qint64> count = table.count(store::Filter());
        s.saveEnabled = count && *count > 0;
    }
    if (weekMode()) {
        s.save = QStringLiteral("保存(一周)");
        s.saveAs = QStringLiteral("一周数据另存为...");
        s.saveOther = summary ? QStringLiteral("保存汇总数据") : QStringLiteral("保存当日数据");
    } else {
        s.save = summary ? QStringLiteral("保存(汇总)") : QStringLiteral("保存(当日)");
        s.saveAs = QStringLiteral("当日数据另存为...");
        s.saveOther = QStringLiteral("保存一周数据");
    }
    const bool meal = isMeal(w.meal());
    s.saveMeal = meal ? QStringLiteral("保存") + w.meal() + QStringLiteral("数据")
                      : QStringLiteral("保存三餐记录");
    s.saveMealEnabled = s.saveEnabled && meal;
    return s;
}

// ---- saving ---------------------------------------------------------------------------------

DocumentOutcome Documents::saveCurrent(base::Prompter& prompter) {
    DocumentOutcome r;
    if (weekMode()) {
        r = saveWeek(prompter);
        if (r.done)
            options().setChangeFlag(settings::Options::kWeek, 0);
    } else {
        ws().setWeekDocumentName(QString());
        r = saveDay(qMax(0, ws().current()), prompter);
    }
    // A save that did not happen leaves the week marked changed, so the exit still asks.
    if (r.done)
        options().setWeekChanged(false);
    return r;
}

DocumentOutcome Documents::saveDay(int n, base::Prompter& prompter) {
    const QString document = ws().documentName(n);
    const QString silent = document.isEmpty() ? QString() : documentFile(document);
    const bool ask = n == Workspaces::kSummary || options().askFlag(n) != 0 || silent.isEmpty() ||
                     !isFile(silent);
    if (ask)
        return saveDayAs(n, kSaveDayCaption, prompter);
    return writeDay(silent, kDayKind, n, prompter);
}

DocumentOutcome Documents::saveDayAs(int n, const QString& caption, base::Prompter& prompter) {
    DocumentOutcome r;
    const std::optional<QString> target = askSaveFile(caption, ws().documentName(n), prompter);
    if (!target) {
        r.cancelled = true;
        return r;
    }
    return writeDay(*target, kDayKind, n, prompter);
}

DocumentOutcome Documents::saveWeek(base::Prompter& prompter) {
    return saveWeekAsking(prompter, false);
}

DocumentOutcome Documents::saveWeekAsking(base::Prompter& prompter, bool forceDialog) {
    DocumentOutcome r;
    r.kind = DocumentKind::Week;
    ws().selectMeal(kWholeDay);
    const int flag = options().askFlag(settings::Options::kWeek);
    const QString known = ws().weekDocumentName();
    if (!forceDialog && flag != 1 && flag != settings::Options::kNeverSet && !known.isEmpty()) {
        r.path = documentFile(known);
        r.done = packWeek(r.path, prompter);
        return r;
    }
    const std::optional<QString> target = askSaveFile(kSaveWeekCaption, known, prompter);
    if (!target) {
        r.cancelled = true;
        return r;
    }
    r.path = *target;
    if (!packWeek(r.path, prompter))
        return r;
    // Only a week that was written gets its name; a failed save leaves everything as it was.
    ws().setWeekDocumentName(r.path);
    const QString document = withoutExtension(r.path);
    QList<FlagWrite> flags;
    for (int n = 0; n < Workspaces::kCount; ++n) {
        if (ws().settings(n).exists())
            ws().setDocumentName(n, document);
        // The days now name the week file: a day saved on its own must not go into it unasked.
        flags.append({true, n, 1});
    }
    flags.append({true, settings::Options::kWeek, 0});
    flags.append({false, settings::Options::kWeek, 0});
    writeFlags(flags);
    rememberFolder(r.path);
    r.weekTitle = true;
    r.done = true;
    return r;
}

bool Documents::packWeek(const QString& target, base::Prompter& prompter) {
    const QString working = session_.folder().path(names::kWorking);
    QList<archive::Source> files;
    for (int n = 0; n < Workspaces::kCount; ++n) {
        const QString base = prefix() + QString::number(n);
        // An ended summary keeps empty tables; it is not part of the week.
        if (n == Workspaces::kSummary) {
            const store::Result<std::unique_ptr<store::Table>> dishes =
                workspaceTable(fileIn(working, names::workspaceMasterFile(base)));
            const store::Result<qint64> count = dishes && *dishes
                                                    ? (*dishes)->count(store::Filter())
                                                    : store::Result<qint64>(qint64(0));
            if (!count || *count == 0)
                continue;
        }
        // In the order they are packed.
        for (const QString& file : {names::workspaceDetailFile(base),
                                    names::workspaceMasterFile(base), names::settingsFile(base)}) {
            const QString path = fileIn(working, file);
            if (isFile(path))
                files << archive::sourceIn(session_.folder(), path);
        }
    }
    return archive::pack(files, target, archive::PackOptions{}, prompter);
}

DocumentOutcome Documents::writeDay(const QString& target, const QString& kind, int n,
                                    base::Prompter& prompter) {
    DocumentOutcome r;
    r.kind = n == Workspaces::kSummary ? DocumentKind::Summary : DocumentKind::Day;
    r.path = documentFile(target);
    const bool wholeDay = kind == kDayKind;
    if (!wholeDay && !isMeal(kind))
        return r;

    QStringList mealOrder = session_.labelMode() ? QStringList{kWholeDay} : meals();
    if (!wholeDay)
        mealOrder = QStringList{kind};

    const std::unique_ptr<QTemporaryDir> stagingDir = makeStaging(prompter);
    if (!stagingDir)
        return r;
    const QTemporaryDir& staging = *stagingDir;
    const QString masterFile = names::documentMasterFile(prefix());
    const QString detailFile = names::documentDetailFile(prefix());
    const QString settingsFile = names::settingsFile(prefix());
    {
        // The workspace as it is on disk (its tables are scratch tables of this program): the
        // one shown is open already.
        const bool shown = ws().current() == n && ws().isOpen();
        store::Result<std::unique_ptr<store::Table>> master = std::unique_ptr<store::Table>();
        store::Result<std::unique_ptr<store::Table>> detail = std::unique_ptr<store::Table>();
        if (!shown) {
            master =
                workspaceTable(session_.folder().path(names::workspaceMaster(session_.mode(), n)));
            detail =
                workspaceTable(session_.folder().path(names::workspaceDetail(session_.mode(), n)));
        }
        store::Status s = !master ? master.status() : !detail ? detail.status() : store::Status();
        if (s) {
            s = writeDocumentTables(shown ? &ws().master() : master->get(),
                                    shown ? &ws().detail() : detail->get(), mealOrder,
                                    staging.filePath(masterFile), staging.filePath(detailFile));
        }
        if (!s) {
            prompter.error(s.message());
            return r;
        }
    }
    // A workspace without settings still travels with a settings file: without one the document
    // could not be opened again.
    settings::WorkspaceSettingsFile own = ws().settings(n);
    if (own.exists()) {
        if (!store::copyFile(own.path(), staging.filePath(settingsFile),
                             store::OpenMode::Scratch)) {
            prompter.error(messages::notCopied(QFileInfo(own.path()).fileName()));
            return r;
        }
    } else {
        settings::WorkspaceSettingsFile staged(staging.filePath(settingsFile));
        settings::initialiseWorkspace(options(), staged, n);
    }

    const QString member = names::kTemp + QLatin1Char('\\');
    const QList<archive::Source> files = {
        {staging.filePath(masterFile), member + masterFile},
        {staging.filePath(detailFile), member + detailFile},
        {staging.filePath(settingsFile), member + settingsFile},
    };
    if (!archive::pack(files, r.path, archive::PackOptions{}, prompter))
        return r;
    rememberFolder(r.path);

    if (wholeDay) {
        // The day as the document holds it: ordered by meal, named after the file. The tables
        // just packed are those of the document.
        DocumentOutcome reread =
            loadOneDay(r.path, staging.path(), LoadMode::AfterSave, n, prompter, true);
        reread.done = true;
        r = reread;
        writeFlags({{false, n, 0}, {true, n, 0}});
    } else {
        // One meal is not the day: the day's flags and document stay as they were.
        r.done = true;
    }
    return r;
}

DocumentOutcome Documents::saveAs(base::Prompter& prompter) {
    const int n = qMax(0, ws().current());
    if (!weekMode())
        return saveDayAs(n, kDayKind + kSaveAsSuffix, prompter);
    options().setAskFlag(settings::Options::kWeek, 1);
    DocumentOutcome r = saveWeekAsking(prompter, true);
    if (r.done) {
        QList<FlagWrite> flags = {{false, settings::Options::kWeek, 0}};
        for (int d = 0; d < Workspaces::kCount; ++d)
            flags << FlagWrite{false, d, 0} << FlagWrite{true, d, 1};
        writeFlags(flags);
    }
    return r;
}

DocumentOutcome Documents::saveOther(base::Prompter& prompter) {
    const int n = qMax(0, ws().current());
    if (weekMode()) {
        // The week stays marked changed: saving one day does not save it.
        return saveDayAs(n, kDayKind + kSaveAsSuffix, prompter);
    }
    options().setWeekChanged(false);
    options().setChangeFlag(n, 1);
    return saveWeekAsking(prompter, true);
}

DocumentOutcome Documents::saveMeal(base::Prompter& prompter) {
    DocumentOutcome r;
    const QString meal = ws().meal();
    if (!isMeal(meal))
        return r;
    const int n = qMax(0, ws().current());
    const std::optional<QString> target = askSaveFile(meal + kSaveAsSuffix, QString(), prompter);
    if (!target) {
        r.cancelled = true;
        return r;
    }
    return writeDay(*target, meal, n, prompter);
}

// ---- reading --------------------------------------------------------------------------------

DocumentOutcome Documents::open(bool append, base::Prompter& prompter) {
    DocumentOutcome r;
    const std::optional<QString> chosen = prompter.openFileName(fileRequest(kOpenCaption));
    if (!chosen || chosen->isEmpty()) {
        r.cancelled = true;
        return r;
    }
    const QFileInfo info(*chosen);
    const QString path = base::resolveInFolder(info.absolutePath(), info.fileName());
    if (!isFile(path)) {
        prompter.warn(messages::kChosenFileMissing);
        return r;
    }
    return load(path, append ? LoadMode::Append : LoadMode::Open, prompter);
}

DocumentOutcome Documents::load(const QString& path, LoadMode mode, base::Prompter& prompter,
                                int workspace) {
    DocumentOutcome r;
    r.path = path;
    const std::unique_ptr<QTemporaryDir> stagingDir = makeStaging(prompter);
    if (!stagingDir)
        return r;
    const QTemporaryDir& staging = *stagingDir;
    // The members are listed as the archive is restored.
    const std::optional<archive::Listing> listing =
        archive::restoreListed(path, staging.path(), prompter);
    if (!listing) {
        if (QFileInfo::exists(path))
            prompter.error(messages::kInvalidFile);
        else
            prompter.warn(messages::kFileMissing);
        return r;
    }
    QStringList members;
    for (const archive::ListEntry& e : listing->entries) members << e.name;
    const QString ownPrefix = prefix();
    if (session_.labelMode() && (isWeekOf(members, ownPrefix) ||
                                 isWeekOf(members, names::modePrefix(names::Mode::Calculation)))) {
        prompter.inform(messages::kWeekInLabelMode);
        return r;
    }
    if (anyNameContains(members, names::settingsFile(ownPrefix)))
        return loadOneDay(path, staging.path(), mode, workspace, prompter);
    if (!session_.labelMode() && isWeekOf(members, ownPrefix))
        return loadWeek(path, staging.path(), mode, prompter);
    prompter.error(messages::kDamaged);
    return r;
}

namespace {

struct DayMembers {
    QString master;  // current layout
    QString detail;
    QString old;  // oldest layout: a single detail table
};

struct DayMessages {
    QString oldDetail;
    QString oldMaster;
};

// One workspace's rows as a document holds them. Tables of the current layouts whose values are
// all as this program stores them move into the workspace as the engine keeps them (`masterTable`
// and `detailTable`); the rows of older layouts, and of tables with values to convert or check
// one by one, are read into values of the current layouts (`masters`, `details`).
struct DayRows {
    QList<QVariantList> masters;
    QList<QVariantList> details;
    std::shared_ptr<store::Table> masterTable;
    std::shared_ptr<store::Table> detailTable;
    QStringList detailFields;
    std::optional<QList<qint64>> detailRowids;  // the rows taken; nullopt: all of them
};

// Whether the rows of a document table can move as they are stored: always for tables this
// program has just written, for others when every value is as it stores them.
bool movesAsStored(const store::Table& table) {
    return table.mode() != store::OpenMode::ReadOnly || table.holdsStoredValuesOnly();
}

// Reads the tables of one workspace out of a restored document. Returns the message to show,
// empty when they were read. `mode`: how the document tables open (see openMember).
QString readDay(const DayMembers& in, const QString& documentName, const DayMessages& messages,
                store::OpenMode mode, DayRows& out) {
    const QList<store::Layout> masterLayouts = {store::layouts::master(),
                                                store::layouts::summaryMaster()};
    if (isFile(in.old)) {
        const MemberRows old = documents::readMember(in.old, {store::layouts::oldDetail()});
        if (!old.ok()) {
            return old.problem == MemberProblem::OlderFormat
                       ? documents::problemMessage(old, documentName)
                       : messages.oldDetail;
        }
        for (const store::Row& row : old.rows) out.details << documents::fromOldDetail(row);
        const MemberRows dishes = documents::readMember(in.master, masterLayouts);
        if (dishes.problem == MemberProblem::Missing) {
            out.masters = documents::dishesOfLinks(out.details);
        } else if (!dishes.ok()) {
            return dishes.problem == MemberProblem::OlderFormat
                       ? documents::problemMessage(dishes, documentName)
                       : messages.oldMaster;
        } else {
            for (const store::Row& row : dishes.rows) out.masters << documents::masterValues(row);
        }
        return QString();
    }
    const MemberRows dishes = documents::openMember(in.master, masterLayouts, mode);
    if (dishes.problem == MemberProblem::Missing || dishes.problem == MemberProblem::Damaged)
        return messages::kDocumentNotOpened;
    if (!dishes.ok())
        return documents::problemMessage(dishes, documentName);
    const MemberRows foods = documents::openMember(
        in.detail, {store::layouts::detail(), store::layouts::detail27()}, mode);
    if (foods.problem == MemberProblem::Missing || foods.problem == MemberProblem::Damaged)
        return messages::kDocumentNotOpened;
    if (!foods.ok())
        return documents::problemMessage(foods, documentName);
    const bool current = foods.layout.name() == store::layouts::detail().name();

    if (movesAsStored(*dishes.table) && movesAsStored(*foods.table)) {
        out.masterTable = dishes.table;
        out.detailTable = foods.table;
        out.detailFields = foods.layout.fieldNames();
        if (!current)
            return QString();
        // The empty rows older versions left behind stay out.
        QList<qint64> taken;
        qint64 total = 0;
        const std::array<int, 3> read = {fields::kDetailCode, fields::kDetailName,
                                         fields::kDetailMeal};
        const store::Status s = foods.table->scan({}, read, [&](const store::ScanRow& r) {
            ++total;
            if (documents::takesDetailRow(!r.isEmpty(0), !r.isEmpty(1), !r.isEmpty(2)))
                taken << r.rowid();
            return true;
        });
        if (!s)
            return messages::kDocumentNotOpened;
        if (taken.size() != total)
            out.detailRowids = std::move(taken);
        return QString();
    }

    const store::Result<QList<store::Row>> masterRows = dishes.table->rows();
    if (!masterRows)
        return messages::kDocumentNotOpened;
    for (const store::Row& row : *masterRows) out.masters << documents::masterValues(row);
    const store::Result<QList<store::Row>> detailRows = foods.table->rows();
    if (!detailRows)
        return messages::kDocumentNotOpened;
    for (const store::Row& row : *detailRows) {
        if (!current)
            out.details << documents::fromDetail27(row);
        else if (documents::takesDetailRow(row))
            out.details << row.values();
    }
    return QString();
}

// What a load writes into one workspace: its rows replace (or join) the workspace's; without
// rows the workspace is emptied.
struct WorkspaceWrite {
    int n = 0;
    bool append = false;
    const DayRows* rows = nullptr;
};

// Appends a document's rows to a workspace's tables, whose connections have the document's
// tables attached when they move as they are stored.
store::Status appendDay(const DayRows& rows, store::Table& master, store::Table& detail) {
    if (rows.masterTable) {
        if (store::Status s = master.appendFromSource(documents::masterFieldNames()); !s)
            return s;
        return rows.detailRowids ? detail.appendFromSource(rows.detailFields, *rows.detailRowids)
                                 : detail.appendFromSource(rows.detailFields);
    }
    for (const QVariantList& values : rows.masters) {
        if (store::Result<qint64> id = master.appendByPosition(values); !id)
            return id.status();
    }
    for (const QVariantList& values : rows.details) {
        if (store::Result<qint64> id = detail.appendByPosition(values); !id)
            return id.status();
    }
    return store::Status();
}

// Writes the workspaces all at once: every table in one group of transactions, committed only
// when every row of every workspace was written and together, so a value that does not fit or
// a table that cannot be committed leaves the whole record as it was. The session's workspaces
// must be closed meanwhile.
bool writeWorkspaces(const base::ProgramFolder& folder, names::Mode mode,
                     const QList<WorkspaceWrite>& writes, const QString& documentName,
                     base::Prompter& prompter) {
    struct Tables {
        store::Table detail;
        store::Table master;
    };
    std::vector<std::unique_ptr<Tables>> open;
    // Declared after the tables: it ends (rolls back) before they close.
    store::TransactionGroup tx;
    auto failed = [&](const store::Status& s) {
        if (s.code() == store::ErrorCode::InvalidValue) {
            MemberRows bad;
            bad.problem = MemberProblem::BadValue;
            bad.detail = s.message();
            prompter.error(documents::problemMessage(bad, documentName));
        } else {
            prompter.error(s.message());
        }
        return false;
    };
    for (const WorkspaceWrite& w : writes) {
        Tables* t = open.emplace_back(std::make_unique<Tables>()).get();
        if (!openWorkspaceFiles(folder, mode, w.n, t->detail, t->master, prompter))
            return false;
        // The document's tables are attached before the transactions begin: the engine cannot
        // take another file within one.
        if (w.rows && w.rows->masterTable) {
            if (store::Status s = t->master.attachSource(*w.rows->masterTable); !s)
                return failed(s);
            if (store::Status s = t->detail.attachSource(*w.rows->detailTable); !s)
                return failed(s);
        }
        if (store::Status s = tx.add(t->master); !s)
            return failed(s);
        if (store::Status s = tx.add(t->detail); !s)
            return failed(s);
        if (!w.append) {
            if (store::Status s = t->master.empty(); !s)
                return failed(s);
            if (store::Status s = t->detail.empty(); !s)
                return failed(s);
        }
        if (w.rows) {
            if (store::Status s = appendDay(*w.rows, t->master, t->detail); !s)
                return failed(s);
        }
    }
    if (store::Status s = tx.commit(); !s)
        return failed(s);
    return true;
}

}  // namespace

bool Documents::endSummaryIfAny(DocumentOutcome& outcome, base::Prompter& prompter) {
    outcome.endSummary = true;
    if (session_.labelMode())
        return true;
    if (!endSummary(ws(), prompter)) {
        outcome.fatal = true;
        return false;
    }
    return true;
}

bool Documents::mayReplace(const QList<int>& workspaces) const {
    return !replaceCheck_ || replaceCheck_(workspaces);
}

DocumentOutcome Documents::loadOneDay(const QString& path, const QString& staging, LoadMode mode,
                                      int workspace, base::Prompter& prompter, bool ownTables) {
    DocumentOutcome r;
    r.path = path;
    int before = ws().current();
    const QString p = prefix();
    const QString settingsPath = fileIn(staging, names::settingsFile(p));
    const settings::WorkspaceSettingsFile docSettings(settingsPath);
    const bool summary = !session_.labelMode() && !docSettings.isDay();
    // A day goes into the day shown. The summary tab never takes a day, and another day than
    // the one the user sees would be replaced unseen: the user chooses the day first.
    if (!summary && workspace < 0 && before == Workspaces::kSummary && !session_.labelMode()) {
        prompter.warn(messages::kDayOnSummary);
        return r;
    }
    int t = workspace >= 0 ? workspace : before;
    if (session_.labelMode() || t < 0 || t == Workspaces::kSummary)
        t = 0;
    if (summary)
        t = Workspaces::kSummary;
    r.kind = summary ? DocumentKind::Summary : DocumentKind::Day;

    const QString documentName = QFileInfo(path).fileName();
    const DayMembers members{fileIn(staging, names::documentMasterFile(p)),
                             fileIn(staging, names::documentDetailFile(p)),
                             fileIn(staging, names::oldDocumentFile(p))};
    DayRows rows;
    const QString problem =
        readDay(members, documentName, {messages::kOldDetailDay, messages::kOldMasterDay},
                ownTables ? store::OpenMode::Scratch : store::OpenMode::ReadOnly, rows);
    if (!problem.isEmpty()) {
        prompter.error(problem);
        return r;
    }

    const bool append = mode == LoadMode::Append;
    settings::WorkspaceSettingsFile own = ws().settings(t);
    const bool keepOwnSettings = append && own.exists() && ws().rowsPresent(t);
    if (keepOwnSettings) {
        // Values computed under other units or another diner count would add up wrongly.
        const QStringList differ = differingSettings(own.read(), docSettings.read());
        if (!differ.isEmpty()) {
            prompter.warn(messages::settingsDiffer(differ.join(messages::kSettingsSeparator)));
            return r;
        }
    }

    // What the document replaces is settled first (it may be saved, which reads it back).
    if (!append && mode != LoadMode::AfterSave) {
        if (!mayReplace({t})) {
            r.cancelled = true;
            return r;
        }
        before = ws().current();
    }

    ws().close();
    const bool written = writeWorkspaces(session_.folder(), session_.mode(), {{t, append, &rows}},
                                         documentName, prompter);
    r.showWorkspace = mode == LoadMode::AfterSave && before >= 0 ? before : t;
    if (!written) {
        if (before >= 0)
            ws().openWorkspace(before, prompter);
        return r;
    }
    if (summary)
        r.showSummaryTab = true;
    else if (!endSummaryIfAny(r, prompter))
        return r;
    if (!keepOwnSettings && !store::copyFile(settingsPath, own.path(), store::OpenMode::Scratch))
        prompter.error(messages::notCopied(QFileInfo(own.path()).fileName()));

    if (!append)
        ws().setDocumentName(t, withoutExtension(path));
    if (append) {
        options().markChanged(t);
    } else if (!weekMode()) {
        options().setChangeFlag(t, 0);
    }
    // In week save mode the week keeps its flag: the day just read is one file, the week another.
    options().setAskFlag(t, 0);
    if (weekMode())
        options().setAskFlag(settings::Options::kWeek, 1);
    rememberFolder(path);
    if (mode == LoadMode::Open || mode == LoadMode::AfterSave)
        addRecent(path);

    r.done = true;
    r.checkFoods = true;
    ws().openWorkspace(r.showWorkspace, prompter);
    return r;
}

DocumentOutcome Documents::loadWeek(const QString& path, const QString& staging, LoadMode mode,
                                    base::Prompter& prompter) {
    DocumentOutcome r;
    r.path = path;
    r.kind = DocumentKind::Week;
    const QString p = prefix();
    const QString documentName = QFileInfo(path).fileName();

    // The whole document is read before anything changes.
    std::array<std::optional<DayRows>, Workspaces::kCount> days;
    std::array<QString, Workspaces::kCount> settingsFiles;
    for (int n = 0; n < Workspaces::kCount; ++n) {
        const QString base = p + QString::number(n);
        const QString settingsFile = fileIn(staging, names::settingsFile(base));
        const DayMembers members{fileIn(staging, names::documentMasterFile(base)),
                                 fileIn(staging, names::documentDetailFile(base)),
                                 fileIn(staging, names::oldDocumentFile(base))};
        if (!isFile(settingsFile) || (!isFile(members.master) && !isFile(members.old)))
            continue;
        DayRows rows;
        const QString problem =
            readDay(members, documentName, {messages::kOldDetailWeek, messages::kOldMasterWeek},
                    store::OpenMode::ReadOnly, rows);
        if (!problem.isEmpty()) {
            prompter.error(problem);
            return r;
        }
        days[static_cast<size_t>(n)] = std::move(rows);
        settingsFiles[static_cast<size_t>(n)] = settingsFile;
    }

    bool daysWithDishes = false;
    for (int n = 0; n < Workspaces::kDayCount && !daysWithDishes; ++n)
        daysWithDishes = ws().rowsPresent(n);
    if (daysWithDishes &&
        prompter.ask(base::Prompter::Icon::Question, QString(), messages::kWeekOverwriteQuestion,
                     base::Prompter::Yes | base::Prompter::No,
                     base::Prompter::No) != base::Prompter::Yes) {
        r.cancelled = true;
        return r;
    }
    // A week replaces every workspace, also when it is added.
    if (!mayReplace({0, 1, 2, 3, 4, 5, 6, Workspaces::kSummary})) {
        r.cancelled = true;
        return r;
    }
    const int before = qMax(0, ws().current());

    const bool append = mode == LoadMode::Append;
    // Every workspace the week fills, and every other one that has tables, emptied.
    const QString working = session_.folder().path(names::kWorking);
    QList<WorkspaceWrite> writes;
    for (int n = 0; n < Workspaces::kCount; ++n) {
        const std::optional<DayRows>& day = days[static_cast<size_t>(n)];
        const bool hasTables =
            isFile(fileIn(working, names::workspaceMasterFile(p + QString::number(n))));
        if (day || hasTables)
            writes.append({n, false, day ? &*day : nullptr});
    }
    ws().close();
    if (!writeWorkspaces(session_.folder(), session_.mode(), writes, documentName, prompter)) {
        ws().openWorkspace(before, prompter);
        return r;
    }
    const bool withSummary = days[Workspaces::kSummary].has_value() &&
                             isFile(fileIn(staging, p + QStringLiteral("7_s.Dat")));
    if (withSummary)
        r.showSummaryTab = true;
    else
        r.endSummary = true;  // its tables were emptied with the others

    const QString document = withoutExtension(path);
    QList<FlagWrite> flags;
    for (int n = 0; n < Workspaces::kCount; ++n) {
        settings::WorkspaceSettingsFile own = ws().settings(n);
        const QString& settingsFile = settingsFiles[static_cast<size_t>(n)];
        if (!settingsFile.isEmpty() &&
            !store::copyFile(settingsFile, own.path(), store::OpenMode::Scratch))
            prompter.error(messages::notCopied(QFileInfo(own.path()).fileName()));
        ws().setDocumentName(n, own.exists() ? document : QString());
        if (!weekMode())
            flags.append({false, n, 0});
        // The days name the week file: a day saved on its own must not go into it unasked.
        flags.append({true, n, 1});
    }
    ws().setWeekDocumentName(path);
    if (weekMode()) {
        // A week added to the record leaves it changed.
        flags.append({false, settings::Options::kWeek, append ? 1 : 0});
        flags.append({true, settings::Options::kWeek, 1});
    } else if (append) {
        flags.append({false, before, 1});
    }
    writeFlags(flags);
    rememberFolder(path);
    if (mode == LoadMode::Open)
        addRecent(path);

    r.done = true;
    r.checkFoods = true;
    r.showWorkspace = before == Workspaces::kSummary && !withSummary ? 0 : before;
    ws().openWorkspace(r.showWorkspace, prompter);
    return r;
}

// ---- the record as a whole --------------------------------------------------------------------

DocumentOutcome Documents::newRecord(base::Prompter& prompter) {
    DocumentOutcome r;
    QList<int> changedDays;
    bool changed = false;
    if (weekMode()) {
        changed = options().isChanged(settings::Options::kWeek);
    } else {
        for (int n = 0; n < Workspaces::kDayCount; ++n) {
            if (options().isChanged(n))
                changedDays << n;
        }
        changed = !changedDays.isEmpty();
    }
    if (changed &&
        prompter.ask(base::Prompter::Icon::Warning, foods::messages::kOperationTitle,
                     messages::kChangedQuestion, base::Prompter::Yes | base::Prompter::No,
                     base::Prompter::Yes) == base::Prompter::Yes) {
        // Every changed day is saved; one that is not keeps the record as it is.
        if (weekMode()) {
            if (!saveWeek(prompter).done) {
                r.cancelled = true;
                return r;
            }
        } else {
            for (int n : changedDays) {
                if (!saveDay(n, prompter).done) {
                    r.cancelled = true;
                    return r;
                }
            }
        }
    }
    if (!endSummaryIfAny(r, prompter))
        return r;
    options().resetWorkspaceFlags();
    ws().close();
    (void)store::Folders::emptyFolder(session_.folder().path(names::kWorking));
    for (int n = 0; n < Workspaces::kCount; ++n) ws().setDocumentName(n, QString());
    ws().setWeekDocumentName(QString());
    ws().openWorkspace(0, prompter);
    r.done = true;
    r.cleared = true;
    r.showWorkspace = 0;
    return r;
}

DocumentOutcome Documents::resetFolder(base::Prompter& prompter) {
    DocumentOutcome r;
    const auto yesNo = base::Prompter::Yes | base::Prompter::No;
    if (prompter.ask(base::Prompter::Icon::Question, QString(), messages::kResetQuestion, yesNo,
                     base::Prompter::No) != base::Prompter::Yes) {
        r.cancelled = true;
        return r;
    }
    options().setDocumentFolder(session_.folder().path(names::kUserFile));
    r.done = true;
    r.restart = prompter.ask(base::Prompter::Icon::Question, QString(), messages::kRestartQuestion,
                             yesNo, base::Prompter::Yes) == base::Prompter::Yes;
    return r;
}

bool Documents::requestRestart() {
    return options().setReset(u"88");
}

}  // namespace record
