#include "record/DaySummary.h"

#include "base/FileNames.h"
#include "base/Numbers.h"
#include "base/ReportFailure.h"
#include "record/Messages.h"
#include "record/RecordFields.h"
#include "settings/WorkspaceSettingsFile.h"
#include "store/Transaction.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>

#include <optional>

namespace record {

namespace names = base::names;

namespace {

// Age bounds whose group label is the bound followed by "～".
constexpr int kLabelledAgeBounds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18, 50, 60, 70, 80};

// The summary master holds the first four fields of a day master row.
constexpr int kSummaryMasterFields = 4;
// 用量 and the 28 nutrients: the fields a merged food row adds up.
constexpr int kFirstSummedField = fields::kDetailAmount;
constexpr int kLastSummedField = fields::kDetailFirstNutrient + nutrition::kRecordColumns - 1;

// One part of a merge key. Null and empty text are different values, as in a table filter.
QString keyPart(const QVariant& v) {
    return v.isValid() ? QLatin1Char('v') + v.toString() : QStringLiteral("n");
}

using Key = QPair<QString, QString>;

// A null number counts as 0 when added to a number; two nulls stay null.
QVariant added(const QVariant& a, const QVariant& b) {
    if (!a.isValid() && !b.isValid())
        return {};
    return (a.isValid() ? a.toDouble() : 0.0) + (b.isValid() ? b.toDouble() : 0.0);
}

// The summary as it is built up in memory: rows in the order they will be appended, and an
// index from each row's key to its place (a hash join instead of a scan per row).
struct Merged {
    QList<QVariantList> masters;
    QHash<Key, qsizetype> masterAt;
    QList<QVariantList> details;
    QHash<Key, qsizetype> detailAt;

    void addMaster(const QVariantList& row) {
        const Key key{keyPart(row.value(fields::kMasterDishName)),
                      keyPart(row.value(fields::kMasterMeal))};
        if (masterAt.contains(key))
            return;
        masterAt.insert(key, masters.size());
        masters.append(row.mid(0, kSummaryMasterFields));
    }

    void addDetail(const QVariantList& row) {
        const Key key{keyPart(row.value(fields::kDetailName)),
                      keyPart(row.value(fields::kDetailMeal))};
        const auto at = detailAt.constFind(key);
        if (at == detailAt.constEnd()) {
            detailAt.insert(key, details.size());
            details.append(row);
            return;
        }
        // The row of the first occurrence keeps its link, group and code.
        QVariantList& sum = details[*at];
        for (int i = kFirstSummedField; i <= kLastSummedField; ++i)
            sum[i] = added(sum.value(i), row.value(i));
    }
};

// The units and profile of the first day with data, and what the other days must match.
struct Reference {
    int energyUnit = 0;
    int weightUnit = 0;
    QString weightAttribute;
};

Reference referenceOf(const settings::WorkspaceSettingsFile& s) {
    const settings::Profile p = s.read();
    return {p.energyUnit, p.weightUnit, p.weightAttribute};
}

QString ageLabel(double bound, const QString& stored) {
    for (int b : kLabelledAgeBounds) {
        if (bound == b)
            return QString::number(b) + QStringLiteral("～");
    }
    // Other groups (infants, 65～, an age of the height-weight method) keep their own label.
    return stored;
}

// Nuca7.ini, written afresh in one write: the day count, the diners of the workspace on screen,
// one summary person, and the profile and units of the first day with data.
bool writeSummarySettings(settings::WorkspaceSettingsFile& target,
                          const settings::WorkspaceSettingsFile& firstDay, int days, int diners) {
    using Key = settings::Profile::Key;
    settings::Profile p = firstDay.read();
    p.page = QString::number(Workspaces::kSummary);
    p.works = days;
    p.diners = diners;
    p.summaryPeople = 1;
    p.ageLabel = ageLabel(p.ageGroup, p.ageLabel);
    p.settlePregnancy();
    return target.ini().edit([&](settings::IniDocument& d) {
        // Nothing of an earlier summary (or summary document) stays behind.
        d = settings::IniDocument();
        return p.write(d, Key::Page | Key::Works | Key::Diners | Key::SummaryPeople |
                              Key::AgeGroup | Key::Sex | Key::LabourLevel | Key::PregnantBox |
                              Key::PregnancyStage | Key::Lactating | Key::WeightUnit |
                              Key::EnergyUnit | Key::WeightAttribute);
    });
}

// The rows of one table file of a day, read-only; nullopt when it cannot be read. A missing
// file has no rows.
std::optional<QList<store::Row>> readDayTable(const QString& path) {
    if (!QFileInfo::exists(path))
        return QList<store::Row>();
    store::Table table;
    if (!table.open(path, store::OpenMode::ReadOnly))
        return std::nullopt;
    store::Result<QList<store::Row>> rows = table.rows(store::Filter());
    if (!rows)
        return std::nullopt;
    return std::move(*rows);
}

// The diners of the workspace on screen; on the summary tab Options.ini has them.
int dinersOnScreen(Workspaces& ws) {
    if (ws.onSummary())
        return ws.options().defaults().diners();
    return ws.settings().diners();
}

SummaryResult refused(Workspaces& ws, base::Prompter& prompter, int days = 0) {
    SummaryResult r;
    r.days = days;
    r.outcome =
        endSummary(ws, prompter) ? SummaryResult::Outcome::Refused : SummaryResult::Outcome::Fatal;
    return r;
}

}  // namespace

int daysWithData(const Workspaces& workspaces) {
    if (workspaces.labelMode())
        return 0;
    int days = 0;
    for (int n = 0; n < Workspaces::kDayCount; ++n) {
        if (workspaces.rowsPresent(n))
            ++days;
    }
    return days;
}

QString summaryDocumentName(int days) {
    return QString::number(days) + QStringLiteral("日汇总结果");
}

SummaryResult makeSummary(Workspaces& ws, base::Prompter& prompter, const SummaryHooks& hooks) {
    SummaryResult result;
    if (ws.labelMode()) {
        result.outcome = SummaryResult::Outcome::Unavailable;
        return result;
    }
    // At least two days to combine.
    if (daysWithData(ws) < 2) {
        prompter.inform(messages::kTooFewDays);
        result.outcome = SummaryResult::Outcome::TooFewDays;
        return result;
    }
    const int diners = dinersOnScreen(ws);

    // The summary tables, emptied inside the transactions that write the new summary, which
    // end together: a run that stops half-way leaves both as they were, and ending the summary
    // empties them.
    if (!ws.openSummaryTables()) {
        prompter.error(messages::kSummaryDetailNotEmptied);
        result.outcome = SummaryResult::Outcome::Fatal;
        return result;
    }
    store::Table& detail = ws.summaryDetail();
    store::Table& master = ws.summaryMaster();
    std::optional<settings::WorkspaceSettingsFile> firstDay;
    int days = 0;
    // What stopped the run inside the transactions; it is handled once they have rolled back.
    enum class Stop { None, Fatal, Refused };
    const Stop stop = [&] {
        store::TransactionGroup tx;
        if (!tx.add(detail) || !detail.empty()) {
            prompter.error(messages::kSummaryDetailNotEmptied);
            return Stop::Fatal;
        }
        if (!tx.add(master) || !master.empty()) {
            prompter.error(messages::kSummaryMasterNotEmptied);
            return Stop::Fatal;
        }

        // Day by day, in order; a day without foods is skipped.
        Merged merged;
        const base::ProgramFolder& folder = ws.folder();
        for (int n = 0; n < Workspaces::kDayCount; ++n) {
            const QString detailPath = folder.path(names::workspaceDetail(ws.mode(), n));
            if (!QFileInfo::exists(detailPath))
                continue;
            if (hooks.dayStarted)
                hooks.dayStarted(n);
            const std::optional<QList<store::Row>> foods = readDayTable(detailPath);
            if (!foods) {
                prompter.error(messages::kDetailNotOpened);
                return Stop::Refused;
            }
            if (foods->isEmpty())
                continue;
            const std::optional<QList<store::Row>> dishes =
                readDayTable(folder.path(names::workspaceMaster(ws.mode(), n)));
            if (!dishes) {
                prompter.error(messages::kMasterNotOpened);
                return Stop::Refused;
            }

            // The first day sets the units; every other day must have the same.
            const settings::WorkspaceSettingsFile settings = ws.settings(n);
            if (!firstDay) {
                firstDay = settings;
            } else {
                const Reference ref = referenceOf(*firstDay);
                const Reference day = referenceOf(settings);
                bool differ = false;
                if (day.energyUnit != ref.energyUnit) {
                    prompter.warn(messages::kEnergyUnitsDiffer);
                    differ = true;
                }
                if (day.weightUnit != ref.weightUnit) {
                    prompter.warn(messages::kWeightUnitsDiffer);
                    differ = true;
                }
                if (day.weightAttribute != ref.weightAttribute) {
                    prompter.warn(messages::kWeightAttributesDiffer);
                    differ = true;
                }
                if (differ)
                    return Stop::Refused;
            }

            // Dishes by name and meal, foods by name and meal.
            for (const store::Row& row : *dishes) merged.addMaster(row.values());
            const int total = static_cast<int>(foods->size());
            for (int i = 0; i < total; ++i) {
                merged.addDetail(foods->at(i).values());
                if (hooks.rowsMerged)
                    hooks.rowsMerged(i + 1, total);
            }
            ++days;
        }

        for (const QVariantList& row : merged.masters) {
            if (base::reportFailure(master.appendByPosition(row), prompter))
                return Stop::Refused;
        }
        for (const QVariantList& row : merged.details) {
            if (base::reportFailure(detail.appendByPosition(row), prompter))
                return Stop::Refused;
        }
        if (base::reportFailure(tx.commit(), prompter))
            return Stop::Refused;
        return Stop::None;
    }();
    if (stop == Stop::Fatal) {
        result.outcome = SummaryResult::Outcome::Fatal;
        return result;
    }
    if (stop == Stop::Refused)
        return refused(ws, prompter);
    result.days = days;

    // The summary settings file. Without it the analysis would not know the day count.
    settings::WorkspaceSettingsFile summarySettings = ws.settings(Workspaces::kSummary);
    const settings::WorkspaceSettingsFile profile =
        firstDay ? *firstDay : ws.settings(ws.current() < 0 ? 0 : ws.current());
    if (!writeSummarySettings(summarySettings, profile, days, diners)) {
        prompter.error(messages::kSummarySettingsNotWritten);
        return refused(ws, prompter, days);
    }

    // The summary becomes the workspace on screen, ordered by meal, every row shown.
    if (!ws.openWorkspace(Workspaces::kSummary, prompter))
        return refused(ws, prompter, days);
    if (!ws.resortByMeal(prompter).ok)
        return refused(ws, prompter, days);
    ws.clearFilters();

    // Its name for the title and the save dialog; the week has changed.
    ws.setDocumentName(Workspaces::kSummary, summaryDocumentName(days));
    if (ws.options().saveMode() == settings::SaveMode::Week)
        ws.options().setChangeFlag(settings::Options::kWeek, 1);
    result.outcome = SummaryResult::Outcome::Made;
    if (hooks.showResult)
        hooks.showResult(days);
    prompter.ask(base::Prompter::Icon::Information, QString(), messages::summaryDone(days),
                 base::Prompter::Yes, base::Prompter::Yes);
    return result;
}

bool endSummary(Workspaces& ws, base::Prompter& prompter) {
    if (ws.labelMode())
        return true;
    // No summary was ever made or opened in this run.
    const QString masterPath =
        ws.folder().path(names::workspaceMaster(ws.mode(), Workspaces::kSummary));
    if (!QFileInfo::exists(masterPath))
        return true;
    if (!ws.openSummaryTables()) {
        prompter.error(messages::kSummaryDetailNotEmptied);
        return false;
    }
    // Each table that holds rows is emptied: foods without dishes are no summary either.
    const auto holdsRows = [](const store::Table& t) {
        const store::Result<qint64> rows = t.count(store::Filter());
        return !rows || *rows > 0;
    };
    if (holdsRows(ws.summaryDetail()) && !ws.summaryDetail().empty()) {
        prompter.error(messages::kSummaryDetailNotEmptied);
        return false;
    }
    if (holdsRows(ws.summaryMaster()) && !ws.summaryMaster().empty()) {
        prompter.error(messages::kSummaryMasterNotEmptied);
        return false;
    }
    return true;
}

}  // namespace record
