/*
 * Builds the worksheets of a diet record. daySheet lays out one workspace's food rows grouped
 * under their dishes, followed by the whole-day evaluation. recordWorkbook calls it for the
 * workspace shown, or for each day that holds rows, and adds an average sheet. wholeDay switches
 * the selected meal to the whole day only for the evaluation and then restores it; recordWorkbook
 * likewise opens each day in turn and reopens the workspace it started from. putHeader and
 * putTotals both place nutrient k in column columnOf(k), so the food rows, totals and average
 * sheet line up.
 */
#include "exchange/DaySheet.h"

#include "base/Numbers.h"
#include "exchange/Messages.h"
#include "nutrition/Catalogue.h"
#include "record/Session.h"
#include "record/WorkspaceEvaluation.h"
#include "record/Workspaces.h"
#include "settings/Options.h"

#include <QHash>
#include <QSet>

namespace exchange {

namespace {

constexpr int kFirstNutrientColumn = 4;  // E

// Nutrient numbers start at 1: k = 1 lands in column 4 and k = 3 in column 6.
int columnOf(int k) {
    return kFirstNutrientColumn + k - 1;
}

// The whole day's evaluation of the workspace shown, whatever meal is selected.
record::WorkspaceEvaluation wholeDay(record::Session& session) {
    record::Workspaces& ws = session.workspaces();
    const QString meal = ws.meal();
    // The switch is tried only when another meal is selected, and `switched` is true only if it
    // succeeded, so the meal is restored only when it was changed; if the switch fails, the
    // evaluation is that of the meal shown.
    const bool switched = meal != nutrition::kWholeDay && ws.selectMeal(nutrition::kWholeDay);
    record::WorkspaceEvaluation e = record::evaluateWorkspace(session);
    if (switched)
        (void)ws.selectMeal(meal);
    return e;
}

// `first` is the caption of column A (the meal on a day sheet, the day on the average sheet); row
// 0 is bold and columns B and C are widened.
void putHeader(Sheet& sheet, const nutrition::Evaluation& e, const QString& first) {
    sheet.rowLooks.insert(0, Look::ofBold());
    const QStringList menu = {first, messages::kDishColumn, messages::kFoodColumn,
                              messages::kAmountColumn};
    for (int c = 0; c < menu.size(); ++c) sheet.set(0, c, Cell::ofText(menu.at(c)));
    for (int k = 1; k <= nutrition::kRecordColumns; ++k)
        sheet.set(0, columnOf(k), Cell::ofText(e.intake.ofColumn(k).caption.simplified()));
    sheet.columnWidths.insert(1, 16);
    sheet.columnWidths.insert(2, 20);
}

void putTotals(Sheet& sheet, int row, const QString& label, const nutrition::Totals& totals) {
    sheet.set(row, 0, Cell::ofText(label));
    for (int k = 1; k <= nutrition::kRecordColumns; ++k)
        sheet.set(row, columnOf(k), Cell::ofNumber(totals.shown(k)));
}

}  // namespace

Sheet daySheet(record::Session& session, const QString& name) {
    Sheet sheet;
    sheet.name = name;
    const record::WorkspaceEvaluation evaluated = wholeDay(session);
    const nutrition::Evaluation& e = evaluated.evaluation;
    putHeader(sheet, e, messages::kMealColumn);

    const record::Workspaces& ws = session.workspaces();
    // Food rows are grouped by the link of their dish; rows whose link matches no dish row become
    // orphans and are written after all dishes with an empty dish name.
    QHash<QString, QList<record::DetailRow>> foodsOf;
    QList<record::DetailRow> orphans;
    QSet<QString> links;
    const QList<record::MasterRow> dishes = ws.allDishRows();
    for (const record::MasterRow& d : dishes) links.insert(d.link);
    for (const record::DetailRow& f : ws.allFoodRows()) {
        // Rows without a food name are left off the sheet.
        if (!f.hasName())
            continue;
        if (links.contains(f.link))
            foodsOf[f.link].append(f);
        else
            orphans.append(f);
    }
    int row = 1;
    const auto put = [&](const QString& meal, const QString& dish, const record::DetailRow& f) {
        sheet.set(row, 0, Cell::ofText(meal));
        sheet.set(row, 1, Cell::ofText(dish));
        sheet.set(row, 2, Cell::ofText(f.name));
        // A missing amount or nutrient value leaves its cell empty rather than writing 0.
        if (f.amount)
            sheet.set(row, 3, Cell::ofNumber(*f.amount));
        for (int k = 1; k <= nutrition::kRecordColumns; ++k)
            if (const std::optional<double> v = f.value(k))
                sheet.set(row, columnOf(k), Cell::ofNumber(*v));
        ++row;
    };
    // Dishes come in table order, and each dish's foods come in the order allFoodRows gives them.
    for (const record::MasterRow& d : dishes) {
        for (const record::DetailRow& f : foodsOf.value(d.link)) put(d.meal, d.dishName, f);
        foodsOf.remove(d.link);  // a dish listed twice gives its foods once
    }
    for (const record::DetailRow& f : orphans) put(f.meal, QString(), f);

    // Without a computed evaluation the sheet ends after the food rows, with no totals block.
    if (!e.computed)
        return sheet;
    ++row;  // an empty row between the foods and the evaluation
    putTotals(sheet, row++, messages::kIntakeRow, e.totals);
    sheet.set(row, 0, Cell::ofText(messages::kReferenceRow));
    for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
        bool ok = false;
        const QString text = e.intake.ofColumn(k).reference.trimmed();
        // A reference that parses as a number is written as a number; any other text is kept as
        // text.
        const double v = base::parseNumber(text, &ok);
        sheet.set(row, columnOf(k), ok ? Cell::ofNumber(v) : Cell::ofText(text));
    }
    ++row;
    sheet.set(row, 0, Cell::ofText(messages::kShareRow));
    // The share row and the mark row are filled together; a nutrient without a percent or with
    // ShareMark::None leaves a gap in that row.
    sheet.set(row + 1, 0, Cell::ofText(messages::kMarkRow));
    for (const nutrition::ShareRow& s : e.shares.rows) {
        if (s.percent)
            sheet.set(row, columnOf(s.k), Cell::ofNumber(*s.percent));
        if (s.mark != nutrition::ShareMark::None)
            sheet.set(row + 1, columnOf(s.k), Cell::ofText(nutrition::markText(s.mark)));
    }
    row += 2;
    sheet.set(row, 0, Cell::ofText(messages::kWeightUnitRow));
    // The weight unit name goes into the first nutrient column of its row.
    sheet.set(row, columnOf(1), Cell::ofText(session.workspaces().settings().weightUnitName()));
    return sheet;
}

QList<Sheet> recordWorkbook(record::Session& session, base::Prompter& prompter, bool everyDay) {
    record::Workspaces& ws = session.workspaces();
    const int back = ws.current();
    // Only a week export walks the days; label mode and the summary workspace always give a single
    // sheet, and that sheet is omitted when the workspace holds no dish rows.
    const bool week = everyDay && !session.labelMode() && back != record::Workspaces::kSummary;
    if (!week) {
        if (ws.allDishRows().isEmpty())
            return {};
        return {daySheet(session, record::workspaceCaption(session, back))};
    }
    QList<Sheet> sheets;
    Sheet average;
    average.name = messages::kAverageSheet;
    nutrition::Totals sum;
    int days = 0;
    bool failed = false;
    // Days without rows are skipped, and a failure ends the loop.
    for (int n = 0; n < record::Workspaces::kDayCount && !failed; ++n) {
        if (!ws.rowsPresent(n))
            continue;
        // If any day cannot be opened, the whole workbook is given up.
        if (ws.current() != n && !ws.openWorkspace(n, prompter)) {
            failed = true;
            break;
        }
        const QString caption = record::workspaceCaption(session, n);
        sheets.append(daySheet(session, caption));
        // Evaluated again after daySheet; a day without a computed evaluation still gets its sheet
        // but no row on the average sheet.
        const record::WorkspaceEvaluation e = wholeDay(session);
        if (!e.evaluation.computed)
            continue;
        // The average sheet takes its header from the first day that has a computed evaluation.
        if (days == 0)
            putHeader(average, e.evaluation, messages::kDayColumn);
        // Rows 1 to days hold the day totals, so the first computed day goes to row 1.
        putTotals(average, 1 + days, caption, e.evaluation.totals);
        for (int k = 1; k <= nutrition::kRecordColumns; ++k)
            sum.values[size_t(k - 1)] += e.evaluation.totals.shown(k);
        // The energy decimals of the last computed day are the ones used for the average.
        sum.energyDecimals = e.evaluation.totals.energyDecimals;
        ++days;
    }
    // The starting workspace is reopened even after a failure; if reopening it fails, the result
    // is empty as well.
    if (ws.current() != back && !ws.openWorkspace(back, prompter))
        failed = true;
    if (failed)
        return {};
    if (days > 0) {
        average.set(1 + days, 0, Cell::ofText(messages::kAverageRow));
        for (int k = 1; k <= nutrition::kRecordColumns; ++k)
            average.set(1 + days, columnOf(k), Cell::ofNumber(sum.value(k) / days));
        average.rowLooks.insert(1 + days, Look::ofBold());
        sheets.append(average);
    }
    return sheets;
}

}  // namespace exchange
