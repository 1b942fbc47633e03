/*
 * Keeps the open day and summary table pairs (a detail and a master table each) together with the
 * view state that filters them: the meal, the category page and its group, the current dish, a
 * narrowing to one link, and whether filters apply. openWorkspace or switchTo must run before any
 * row read; pair() then chooses the day or summary pair by current_, and masterFilter/detailFilter
 * turn the view state into the filters every read uses. resortByMeal and clear first capture all
 * rows into a Rewrite through startRewrite, change the tables, then move the current dish through
 * followRewrite. Per-workspace document names, settings files and option flags sit alongside.
 */
#include "record/Workspaces.h"

#include "base/ReportFailure.h"
#include "record/Meals.h"
#include "record/Messages.h"
#include "record/RecordFields.h"
#include "store/TableFiles.h"
#include "store/Transaction.h"
#include "store/WorkspaceTables.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <functional>

namespace record {

namespace names = base::names;

namespace {

// An invalid value, such as one the row does not have at that position, reads as an empty string
// rather than as text of an invalid variant.
QString textAt(const store::Row& row, int position) {
    const QVariant v = row.values().value(position);
    return v.isValid() ? v.toString() : QString();
}

}  // namespace

// The tables are found under the working folder by mode prefix plus number; kSummary opens them as
// summary tables. Each kind of failure shows its own error, and only Failed::None returns true.
bool openWorkspaceFiles(const base::ProgramFolder& folder, names::Mode mode, int n,
                        store::Table& detail, store::Table& master, base::Prompter& prompter) {
    const store::WorkspaceOpenResult r = store::openWorkspaceTables(
        folder.path(names::kWorking), names::modePrefix(mode) + QString::number(n),
        n == Workspaces::kSummary ? store::WorkspaceKind::Summary : store::WorkspaceKind::Day,
        detail, master);
    using Failed = store::WorkspaceOpenResult::Failed;
    switch (r.failed) {
        case Failed::None:
            return true;
        case Failed::Folder:
            prompter.error(messages::kFolderNotCreated);
            return false;
        case Failed::Detail:
            prompter.error(messages::kDetailNotOpened);
            return false;
        case Failed::Master:
            prompter.error(messages::kMasterNotOpened);
            return false;
    }
    // Reached only when r.failed holds a value outside the enumerators handled above.
    return false;
}

// A warning with a single Yes button; the answer is not used.
void refuseSettingsOnSummary(base::Prompter& prompter) {
    prompter.ask(base::Prompter::Icon::Warning, QString(), messages::kNoSettingsOnSummary,
                 base::Prompter::Yes, base::Prompter::Yes);
}

Workspaces::Workspaces(const base::ProgramFolder& folder, settings::Options& options,
                       names::Mode mode)
    : folder_(folder), options_(options), mode_(mode) {
    // The working mode starts from the dish-mode option, which setWorkingMode writes back.
    workingMode_ = options_.dishMode() ? WorkingMode::Dish : WorkingMode::IngredientList;
    resetView();
}

Workspaces::~Workspaces() = default;

void Workspaces::setMode(names::Mode mode) {
    // The tables are closed before the mode changes, because the file names carry the mode prefix;
    // document names from the old mode are dropped too.
    close();
    mode_ = mode;
    documents_ = {};
    weekDocument_.clear();
    resetView();
}

void Workspaces::resetView() {
    // Label mode shows the whole day only; otherwise the view starts on breakfast, with filters on
    // and no dish chosen.
    meal_ = labelMode() ? kWholeDay : kBreakfast;
    currentDish_ = 0;
    categoryPage_ = false;
    category_.clear();
    filtersOn_ = true;
}

QList<WorkspaceTab> Workspaces::tabs(bool withSummary) const {
    // Label mode has the single tab of workspace 0. Otherwise there are seven day tabs (for
    // example " 周一" and "周一工作区"), then the summary when asked for.
    if (labelMode())
        return {{0, QStringLiteral("产品名称"), QStringLiteral("产品名称")}};
    QList<WorkspaceTab> list;
    for (int n = 0; n < kDayCount; ++n) {
        const QString day = QStringLiteral("周") + dayCharacter(n);
        list.append({n, QLatin1Char(' ') + day, day + QStringLiteral("工作区")});
    }
    if (withSummary)
        list.append({kSummary, QStringLiteral("汇总"), QStringLiteral("汇总工作区")});
    return list;
}

// ---- opening ----------------------------------------------------------------------------------

QString Workspaces::workspaceBaseName(int n) const {
    // For example prefix + "3" for workspace 3; openWorkspaceFiles builds the same name.
    return names::modePrefix(mode_) + QString::number(n);
}

bool Workspaces::openWorkspace(int n, base::Prompter& prompter) {
    // Label mode has only workspace 0; any other number, or one out of range, opens nothing and
    // changes nothing.
    if (n < 0 || n >= kCount || (labelMode() && n != 0))
        return false;
    narrowedTo_.reset();
    if (n == kSummary) {
        // The summary pair opens without messages and leaves day_ as it is, so a day stays open
        // behind the summary.
        if (!openSummaryTables())
            return false;
        current_ = kSummary;
        return true;
    }
    // Open into fresh handles, so that a failure leaves the workspace shown before as it was.
    // The same day is closed first: two handles on one file would see each other's locks.
    if (n == openDay_) {
        // When n is the day already open and the reopening then fails, its tables stay closed, and
        // current_ is -1 if it was the one shown.
        day_.detail.close();
        day_.master.close();
        openDay_ = -1;
        if (current_ == n)
            current_ = -1;
    }
    Pair opened;
    if (!openWorkspaceFiles(folder_, mode_, n, opened.detail, opened.master, prompter))
        return false;
    // Only a pair that opened completely replaces day_.
    day_.detail = std::move(opened.detail);
    day_.master = std::move(opened.master);
    openDay_ = n;
    current_ = n;
    return true;
}

bool Workspaces::openSummaryTables() {
    // The summary tables are opened again on every call; a failure shows no message here.
    const store::WorkspaceOpenResult r =
        store::openWorkspaceTables(folder_.path(names::kWorking), workspaceBaseName(kSummary),
                                   store::WorkspaceKind::Summary, summary_.detail, summary_.master);
    return r.ok();
}

void Workspaces::close() {
    // Both pairs close, and the dish and narrowing go with them; the meal, category and filter
    // flag are kept.
    for (Pair* p : {&day_, &summary_}) {
        p->detail.close();
        p->master.close();
    }
    current_ = -1;
    openDay_ = -1;
    currentDish_ = 0;
    narrowedTo_.reset();
}

bool Workspaces::isOpen() const {
    // current_ -1 means nothing is open even though pair() would then point at day_.
    return current_ >= 0 && pair().detail.isOpen() && pair().master.isOpen();
}

SwitchResult Workspaces::switchTo(int n, base::Prompter& prompter) {
    SwitchResult r;
    // A failed open returns a result with every flag false, so the caller changes nothing.
    if (!openWorkspace(n, prompter))
        return r;
    r.opened = true;
    categoryPage_ = false;
    category_.clear();
    currentDish_ = 0;
    if (n == kSummary) {
        meal_ = kWholeDay;
        r.evaluate = true;
        r.summaryDays = settings(kSummary).summaryDays();
    } else {
        // A failed count counts as an empty day.
        const store::Result<qint64> dishes = master().count(store::Filter());
        r.empty = !dishes || *dishes == 0;
        if (r.empty) {
            // The first save of a day that starts empty asks for a file name.
            if (options_.saveMode() == settings::SaveMode::Day)
                options_.setAskFlag(n, 1);
        } else {
            // A day with dishes opens on the whole day; an empty day keeps the meal selected
            // before.
            meal_ = kWholeDay;
            r.evaluate = true;
        }
    }
    if (labelMode())
        meal_ = kWholeDay;
    // Runs after the meal is set, so the first dish of the new filter becomes current.
    applyFilters();

    settings::WorkspaceSettingsFile ws = settings();
    r.settingsMissing = !ws.exists();
    r.texts = settings::loadWorkspaceTexts(options_, ws, onSummary());
    // With no settings file, the user is either asked (the dialog for a day, a warning on the
    // summary) or the settings are initialised at once, and their texts replace those loaded just
    // above.
    if (r.settingsMissing) {
        if (options_.asksSettingsForNewWorkspace()) {
            if (onSummary())
                refuseSettingsOnSummary(prompter);
            else
                r.openSettingsDialog = true;
        } else {
            r.texts = initialiseSettings();
        }
    }
    return r;
}

// ---- meal, mode, dish, category -------------------------------------------------------------

bool Workspaces::selectMeal(const QString& meal) {
    // The meal must be one of mealSelections(); in label mode only the whole day is accepted.
    // Choosing a meal leaves the category page.
    if (!mealSelections().contains(meal) || (labelMode() && meal != kWholeDay))
        return false;
    categoryPage_ = false;
    category_.clear();
    meal_ = meal;
    applyFilters();
    return true;
}

WorkingMode Workspaces::workingMode() const {
    // Label mode always works by dish and the summary always as an ingredient list; only day
    // workspaces use the stored choice.
    if (labelMode())
        return WorkingMode::Dish;
    if (onSummary())
        return WorkingMode::IngredientList;
    return workingMode_;
}

void Workspaces::setWorkingMode(WorkingMode mode) {
    workingMode_ = mode;
    storeWorkingMode();
    applyFilters();
}

void Workspaces::storeWorkingMode() {
    options_.setDishMode(workingMode_ == WorkingMode::Dish);
}

std::optional<MasterRow> Workspaces::currentDishRow() const {
    // A currentDish_ of 0 stands for no dish.
    return currentDish_ > 0 ? dishRow(currentDish_) : std::nullopt;
}

bool Workspaces::setCurrentDish(qint64 masterRowid) {
    // Only a dish that the current master filter shows can become current.
    if (!dishShown(masterRowid))
        return false;
    currentDish_ = masterRowid;
    return true;
}

void Workspaces::showCategoryPage(bool on) {
    // Turning the page on or off clears the group; leaving it returns to breakfast except in label
    // mode.
    categoryPage_ = on;
    category_.clear();
    meal_ = (on || labelMode()) ? kWholeDay : kBreakfast;
    applyFilters();
}

void Workspaces::setCategoryFilter(const QString& group) {
    // Opening the page first clears the group, so the group is set afterwards; an empty group
    // shows every food.
    if (!categoryPage_)
        showCategoryPage(true);
    category_ = group;
    applyFilters();
}

QStringList Workspaces::categoryGroups() const {
    // Distinct non-empty groups in table order, cut off at kMaxCategoryGroups; closed tables or a
    // failed read give none.
    QStringList groups;
    if (!isOpen())
        return groups;
    const store::Result<QList<store::Row>> rows = detail().rows(store::Filter());
    if (!rows)
        return groups;
    for (const store::Row& row : *rows) {
        const QString group = textAt(row, fields::kDetailGroup);
        if (!group.isEmpty() && !groups.contains(group)) {
            groups.append(group);
            if (groups.size() == kMaxCategoryGroups)
                break;
        }
    }
    return groups;
}

// ---- filters and rows -------------------------------------------------------------------------

void Workspaces::applyFilters() {
    // Filters come back on, and then the current dish is checked against them.
    filtersOn_ = true;
    keepCurrentDishInView();
}

void Workspaces::clearFilters() {
    // The current dish is not checked here; it stays as it was.
    filtersOn_ = false;
}

void Workspaces::keepCurrentDishInView() {
    // Asked of the current dish and the first shown alone: this runs after every edit, and
    // reading every dish each time makes entering a long record slow down row by row.
    if (dishShown(currentDish_))
        return;
    // When the current dish is no longer shown, the first dish the master filter shows takes its
    // place, or 0 when none.
    currentDish_ = 0;
    if (!isOpen())
        return;
    const store::Result<std::optional<store::Row>> first = master().findFirst(masterFilter());
    if (first && *first)
        currentDish_ = (*first)->rowid();
}

bool Workspaces::dishShown(qint64 masterRowid) const {
    // Row ids of 0 or below are never shown; a failed lookup counts as not shown.
    if (!isOpen() || masterRowid <= 0)
        return false;
    const store::Result<bool> shown = master().contains(masterRowid, masterFilter());
    return shown && *shown;
}

bool Workspaces::foodsHidden() const {
    // Dish mode without a dish shows no foods.
    return filtersOn_ && !categoryPage_ && !narrowedTo_ && workingMode() == WorkingMode::Dish &&
           currentDish_ == 0;
}

store::Filter Workspaces::masterFilter() const {
    // With filters off or on the whole day the empty filter reads every dish; otherwise only the
    // selected meal's dishes.
    if (!filtersOn_ || meal_ == kWholeDay)
        return {};
    return {{fields::kMeal, meal_}};
}

store::Filter Workspaces::detailFilter() const {
    // The order is category page, then narrowing to a link, then ingredient-list by meal, then
    // dish mode by the current dish's link. With no dish, or one with a null link, the filter
    // compares the link with a null value.
    if (!filtersOn_)
        return {};
    // The category page lists the foods of the whole workspace by group.
    if (categoryPage_)
        return category_.isEmpty() ? store::Filter() : store::Filter{{fields::kGroup, category_}};
    if (narrowedTo_)
        return {{fields::kLink, *narrowedTo_}};
    if (workingMode() == WorkingMode::IngredientList)
        return meal_ == kWholeDay ? store::Filter() : store::Filter{{fields::kMeal, meal_}};
    const std::optional<MasterRow> dish = currentDishRow();
    return {{fields::kLink, dish && !dish->link.isNull() ? QVariant(dish->link) : QVariant()}};
}

void Workspaces::narrowFoodsToDish(const QString& link) {
    // Overrides the meal and dish filters (but not the category page) until widenFoods,
    // openWorkspace or close.
    narrowedTo_ = link;
}

void Workspaces::widenFoods() {
    narrowedTo_.reset();
}

namespace {

template <typename T>
QList<T> typedRows(const QList<store::Row>& rows) {
    QList<T> list;
    list.reserve(rows.size());
    for (const store::Row& r : rows) list.append(T::fromRow(r));
    return list;
}

// Typed rows of a table read; none when the read failed.
template <typename T>
QList<T> typedRows(const store::Result<QList<store::Row>>& rows) {
    return rows ? typedRows<T>(*rows) : QList<T>();
}

}  // namespace

QList<MasterRow> Workspaces::dishRows() const {
    if (!isOpen())
        return {};
    // Only the dishes masterFilter lets through; a failed read gives none.
    return typedRows<MasterRow>(master().rows(masterFilter()));
}

QList<DetailRow> Workspaces::foodRows() const {
    // Dish mode without a current dish gives no foods rather than all of them.
    if (!isOpen() || foodsHidden())
        return {};
    return typedRows<DetailRow>(detail().rows(detailFilter()));
}

qint64 Workspaces::nextFoodRow(qint64 rowid) const {
    // The next row after rowid among the rows shown; 0 when rowid is not itself shown, when it is
    // the last, or when a read fails.
    if (!isOpen() || rowid <= 0 || foodsHidden())
        return 0;
    const store::Filter filter = detailFilter();
    const store::Result<bool> shown = detail().contains(rowid, filter);
    if (!shown || !*shown)
        return 0;
    const store::Result<std::optional<qint64>> next = detail().nextRowid(rowid, filter);
    return next && *next ? **next : 0;
}

QList<MasterRow> Workspaces::allDishRows() const {
    // Every dish whatever the filters; allFoodRows does the same for foods.
    if (!isOpen())
        return {};
    return typedRows<MasterRow>(master().rows(store::Filter()));
}

QList<DetailRow> Workspaces::allFoodRows() const {
    if (!isOpen())
        return {};
    return typedRows<DetailRow>(detail().rows(store::Filter()));
}

std::optional<DetailRow> Workspaces::foodRow(qint64 rowid) const {
    // Reads by row id alone, whether the row is shown or not.
    if (!isOpen() || rowid <= 0)
        return std::nullopt;
    const store::Result<store::Row> row = detail().row(rowid);
    return row ? std::optional<DetailRow>(DetailRow::fromRow(*row)) : std::nullopt;
}

std::optional<MasterRow> Workspaces::dishRow(qint64 rowid) const {
    if (!isOpen() || rowid <= 0)
        return std::nullopt;
    const store::Result<store::Row> row = master().row(rowid);
    return row ? std::optional<MasterRow>(MasterRow::fromRow(*row)) : std::nullopt;
}

Workspaces::Pair& Workspaces::pair() {
    // Any current_ other than kSummary, including -1, picks the day pair.
    return current_ == kSummary ? summary_ : day_;
}

const Workspaces::Pair& Workspaces::pair() const {
    return current_ == kSummary ? summary_ : day_;
}

store::Table& Workspaces::detailTable() {
    return pair().detail;
}
store::Table& Workspaces::masterTable() {
    return pair().master;
}
const store::Table& Workspaces::detail() const {
    return pair().detail;
}
const store::Table& Workspaces::master() const {
    return pair().master;
}

// ---- documents, flags, settings -----------------------------------------------------------------

QString Workspaces::documentName(int n) const {
    // Numbers out of range give an empty name; setDocumentName ignores them.
    return n >= 0 && n < kCount ? documents_[static_cast<size_t>(n)] : QString();
}

void Workspaces::setDocumentName(int n, const QString& path) {
    if (n >= 0 && n < kCount)
        documents_[static_cast<size_t>(n)] = path;
}

void Workspaces::markChanged() {
    // With nothing open the change is marked on workspace 0.
    options_.markChanged(current_ < 0 ? 0 : current_);
}

settings::WorkspaceSettingsFile Workspaces::settings() const {
    return settings(current_ < 0 ? 0 : current_);
}

settings::WorkspaceSettingsFile Workspaces::settings(int n) const {
    return settings::WorkspaceSettingsFile::ofWorkspace(folder_, mode_, n);
}

settings::WorkspaceTexts Workspaces::initialiseSettings() {
    // The week save mode initialises every day (only workspace 0 in label mode); the day save mode
    // only the current workspace. The current workspace's texts are returned, or loaded from its
    // file when it was not among the targets.
    const int now = current_ < 0 ? 0 : current_;
    QList<int> targets;
    if (options_.saveMode() == settings::SaveMode::Week) {
        const int days = labelMode() ? 1 : kDayCount;
        for (int n = 0; n < days; ++n) targets.append(n);
    } else {
        targets.append(now);
    }
    std::optional<settings::WorkspaceTexts> texts;
    for (int n : targets) {
        settings::WorkspaceSettingsFile ws = settings(n);
        settings::WorkspaceTexts t = settings::initialiseWorkspace(options_, ws, n);
        if (n == now)
            texts = t;
    }
    if (texts)
        return *texts;
    settings::WorkspaceSettingsFile ws = settings(now);
    return settings::loadWorkspaceTexts(options_, ws, now == kSummary);
}

bool Workspaces::rowsPresent(int n) const {
    // The workspace on screen is counted through its open handle; any other workspace is counted
    // from its master file.
    if (n == current_ && isOpen()) {
        const store::Result<qint64> count = master().count(store::Filter());
        return count && *count > 0;
    }
    if (n < 0 || n >= kCount || (labelMode() && n != 0))
        return false;
    // A day needs both its files; the summary is judged by its master file alone.
    if (n != kSummary && !QFileInfo::exists(folder_.path(names::workspaceDetail(mode_, n)))) {
        return false;
    }
    const QString masterPath = folder_.path(names::workspaceMaster(mode_, n));
    if (!QFileInfo::exists(masterPath))
        return false;
    store::Table table;
    if (!table.open(masterPath, store::OpenMode::ReadOnly))
        return false;
    const store::Result<qint64> count = table.count();
    return count && *count > 0;
}

// ---- bulk operations ----------------------------------------------------------------------------

bool Workspaces::startRewrite(Rewrite& rewrite, base::Prompter& prompter,
                              QList<store::Row>* masters, QList<store::Row>* details) const {
    // Both tables are read whole, ignoring filters; a failed read shows its message and returns
    // before the Rewrite or the outputs are filled. The typed rows become the "before" state, and
    // the raw rows move to the caller only when asked for.
    store::Result<QList<store::Row>> m = master().rows(store::Filter());
    store::Result<QList<store::Row>> d = detail().rows(store::Filter());
    if (base::reportFailure(m, prompter) || base::reportFailure(d, prompter))
        return false;
    rewrite.mastersBefore = typedRows<MasterRow>(*m);
    rewrite.detailsBefore = typedRows<DetailRow>(*d);
    if (masters)
        *masters = std::move(*m);
    if (details)
        *details = std::move(*d);
    return true;
}

ResortResult Workspaces::resortByMeal(base::Prompter& prompter) {
    ResortResult result;
    result.change.workspace = current_;
    // A closed workspace returns ok false with nothing changed.
    if (!isOpen())
        return result;
    store::Table& wsMaster = masterTable();
    store::Table& wsDetail = detailTable();
    QList<store::Row> masters;
    QList<store::Row> details;
    Rewrite rewrite;
    if (!startRewrite(rewrite, prompter, &masters, &details))
        return result;

    // 1. The document tables in Temp_/, created afresh.
    const QString docMasterPath = folder_.path(names::documentMaster(mode_));
    const QString docDetailPath = folder_.path(names::documentDetail(mode_));
    // The scratch tables' folder may not exist yet.
    QDir().mkpath(QFileInfo(docMasterPath).absolutePath());
    store::Table docMaster;
    store::Table docDetail;
    // Runs on every way out, after the transactions below have ended.
    struct DocumentCleanup {
        std::function<void()> run;
        // The scratch tables are closed and deleted however the function returns, successful or
        // not.
        ~DocumentCleanup() { run(); }
    } cleanup{[&] {
        docMaster.close();
        docDetail.close();
        (void)store::deleteTable(docMasterPath);
        (void)store::deleteTable(docDetailPath);
    }};
    // The scratch tables take the workspace tables' layouts, so rows can be copied by position
    // both ways.
    if (base::reportFailure(
            docMaster.create(docMasterPath, wsMaster.layout(), store::OpenMode::Scratch), prompter))
        return result;
    if (base::reportFailure(
            docDetail.create(docDetailPath, wsDetail.layout(), store::OpenMode::Scratch), prompter))
        return result;

    // 2. Meal by meal: each dish, then the foods of its link (once per link: two dishes of one
    // name in one meal share their foods).
    QHash<QString, QList<int>> foodsOfLink;
    // Positions of the food rows by link, in table order.
    for (int i = 0; i < details.size(); ++i)
        foodsOfLink[textAt(details.at(i), fields::kDetailLink)].append(i);
    // Positions in the rows read of the rows copied, in their new order.
    QList<int> masterOrder;
    QList<int> detailOrder;
    QSet<QString> linksDone;
    {
        store::Transaction txMaster(docMaster);
        store::Transaction txDetail(docDetail);
        // Only dishes whose meal is in this order are copied. For example masters [lunch A link x,
        // breakfast B link y, lunch C link x] give B with y's foods, A with x's foods, then C with
        // no foods, so masterOrder is [1, 0, 2].
        const QStringList order = labelMode() ? QStringList{kWholeDay} : meals();
        for (const QString& meal : order) {
            for (int k = 0; k < masters.size(); ++k) {
                const store::Row& m = masters.at(k);
                if (textAt(m, fields::kMasterMeal) != meal)
                    continue;
                if (base::reportFailure(docMaster.appendByPosition(m.values()), prompter))
                    return result;  // the transactions roll back
                masterOrder.append(k);
                const QString link = textAt(m, fields::kMasterLink);
                if (linksDone.contains(link))
                    continue;
                linksDone.insert(link);
                for (int i : foodsOfLink.value(link)) {
                    if (base::reportFailure(docDetail.appendByPosition(details.at(i).values()),
                                            prompter))
                        return result;
                    detailOrder.append(i);
                }
            }
        }
        // Both commits must succeed before the workspace is touched.
        if (base::reportFailure(txMaster.commit(), prompter))
            return result;
        if (base::reportFailure(txDetail.commit(), prompter))
            return result;
    }

    // 3. Empty the workspace and copy the rows back, both tables in one group of transactions:
    // a failure leaves the workspace as it was.
    const store::Result<QList<store::Row>> sortedMasters = docMaster.rows(store::Filter());
    const store::Result<QList<store::Row>> sortedDetails = docDetail.rows(store::Filter());
    if (base::reportFailure(sortedMasters, prompter) ||
        base::reportFailure(sortedDetails, prompter))
        return result;
    {
        store::TransactionGroup tx;
        // Each table joins the group before it is emptied, so that a later failure undoes the
        // emptying too.
        if (!tx.add(wsMaster) || !wsMaster.empty()) {
            prompter.error(messages::kResortMasterNotEmptied);
            return result;
        }
        if (!tx.add(wsDetail) || !wsDetail.empty()) {
            prompter.error(messages::kResortDetailNotEmptied);
            return result;
        }
        // Each row under a new id; the change keeps where it went.
        const auto copyBack = [&prompter](store::Table& table, const QList<store::Row>& sorted,
                                          const auto& before, const QList<int>& order, auto& after,
                                          QHash<qint64, qint64>& moved) {
            // Sorted row i came from position order[i] of the rows read; its typed old row takes
            // the new id, and moved maps old id to new id. With masterOrder [1, 0, 2] and new ids
            // 10, 11 and 12, the old id of row 1 maps to 10.
            for (int i = 0; i < sorted.size(); ++i) {
                const store::Result<qint64> id = table.appendByPosition(sorted.at(i).values());
                if (base::reportFailure(id, prompter))
                    return false;
                auto kept = before.at(order.at(i));
                moved.insert(kept.rowid, *id);
                kept.rowid = *id;
                after.append(std::move(kept));
            }
            return true;
        };
        // Masters are copied back before details; either failing returns before the commit.
        if (!copyBack(wsMaster, *sortedMasters, rewrite.mastersBefore, masterOrder,
                      rewrite.mastersAfter, rewrite.masterMoved) ||
            !copyBack(wsDetail, *sortedDetails, rewrite.detailsBefore, detailOrder,
                      rewrite.detailsAfter, rewrite.detailMoved)) {
            return result;
        }
        if (base::reportFailure(tx.commit(), prompter))
            return result;
    }
    // 4. The whole day, with the dish that was current.
    categoryPage_ = false;
    category_.clear();
    meal_ = kWholeDay;
    // The current dish follows its new id; a dish not in the map, such as 0, becomes 0 and then
    // the first shown dish.
    followRewrite(rewrite.masterMoved);
    markChanged();
    result.change.rewrite = std::move(rewrite);
    result.ok = true;
    return result;
}

void Workspaces::followRewrite(const QHash<qint64, qint64>& masterMoved) {
    // A dish missing from the map becomes 0, and applyFilters then picks the first shown dish.
    currentDish_ = masterMoved.value(currentDish_, 0);
    applyFilters();
}

ClearResult Workspaces::clear(base::Prompter& prompter) {
    ClearResult result;
    result.change.workspace = current_;
    if (!isOpen())
        return result;
    // The question names the day, or the list in label mode, and adds a note when a document name
    // is set; the default answer is No.
    QString question = labelMode() ? messages::kClearListQuestion
                                   : messages::clearDayQuestion(dayCharacter(current_));
    question += QLatin1Char('\n');
    if (!documentName(current_).isEmpty())
        question += messages::kDocumentKept;
    if (prompter.ask(base::Prompter::Icon::Question, QString(), question,
                     base::Prompter::Yes | base::Prompter::No,
                     base::Prompter::No) != base::Prompter::Yes) {
        return result;
    }
    // The rows as they were, for the change: without them nothing is emptied.
    Rewrite rewrite;
    // Nothing is emptied unless the rows were read first, so the change can restore them.
    if (!startRewrite(rewrite, prompter))
        return result;
    // The master table is emptied first, so a failure on the detail table leaves the master
    // already empty; both failures are reported as fatal.
    if (!masterTable().empty()) {
        prompter.error(messages::kClearMasterFailed);
        result.fatal = true;
        return result;
    }
    if (!detailTable().empty()) {
        prompter.error(messages::kClearDetailFailed);
        result.fatal = true;
        return result;
    }
    // The emptied workspace no longer has a document name.
    documents_[static_cast<size_t>(current_)].clear();
    // The week save mode sets the week's change flag to 1; the day save mode sets the day's flag
    // to 0.
    if (options_.saveMode() == settings::SaveMode::Week)
        options_.setChangeFlag(settings::Options::kWeek, 1);
    else
        options_.setChangeFlag(current_, 0);
    category_.clear();
    // An empty map sets the dish to 0, and no dish remains to be shown after emptying.
    followRewrite({});
    result.cleared = true;
    result.change.rewrite = std::move(rewrite);
    return result;
}

}  // namespace record
