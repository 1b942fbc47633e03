#pragma once

#include "base/Prompter.h"
#include "record/Workspaces.h"

#include <QString>

#include <functional>

// The day summary: the day workspaces of the week combined into workspace 7, so that the
// analysis shows the average daily intake over the recorded days. Calculation mode only.
namespace record {

// What a summary run tells the window while it works, and when it shows the result.
struct SummaryHooks {
    // Day n (0 ... 6) is combined now; the days bar runs from 0 to 6.
    std::function<void(int day)> dayStarted;
    // `done` of the `total` food rows of the current day are merged.
    std::function<void(int done, int total)> rowsMerged;
    // The summary is in workspace 7 (current, re-sorted by meal, its settings file written and
    // its document name set): show it. Called before "n日汇总完毕" is told.
    std::function<void(int days)> showResult;
};

struct SummaryResult {
    enum class Outcome {
        Made,         // workspace 7 holds the summary of `days` days and is current
        Unavailable,  // label mode has no summary; nothing was told or changed
        TooFewDays,   // fewer than two days with data: told; nothing changed
        // The units or the weight attribute differ between days, or a table could not be read
        // or written: told; the summary was ended. The caller shows workspace 0.
        Refused,
        // A summary table could not be emptied: told ("... 00201/00202，程序结束运行"); the
        // program must close.
        Fatal,
    };
    Outcome outcome = Outcome::Refused;
    int days = 0;  // the days combined (`Works`)

    bool made() const { return outcome == Outcome::Made; }
};

// Day workspaces 0 ... 6 whose detail file exists and whose master table holds a dish.
int daysWithData(const Workspaces& workspaces);

// "汇总": combines every day workspace whose detail table holds rows into the summary tables
// Nuca7_s.dat / Nuca7_M.dat and writes the summary settings file Nuca7.ini. Dishes are merged by
// (饭菜名称, 餐别), foods by (Name, 餐别): a food eaten at the same meal on several days becomes
// one row with the amounts and nutrients added, which keeps the link of its first occurrence.
// Then the summary is re-sorted by meal, its document name becomes n + "日汇总结果", the week is
// marked changed in week save mode, showResult runs and "n日汇总完毕" is told.
// Messages: "要有两天以上的数据才能汇总"; "能量单位不统一，不能汇总。",
// "重量单位不统一，不能汇总。", "重量属性不统一，不能汇总。" (each that applies, in that order).
SummaryResult makeSummary(Workspaces& workspaces, base::Prompter& prompter,
                          const SummaryHooks& hooks = {});

// "结束汇总", and before a day document, a week document without summary or "新建（清空）" is
// loaded: empties each summary table that holds rows. The current workspace stays current;
// removing the tab "汇总" and showing workspace 0 are the window's.
// False when a summary table could not be emptied: "数据错误 Error: 00201，程序结束运行"
// (detail) or "... 00202 ..." (master) was told and the program must close.
bool endSummary(Workspaces& workspaces, base::Prompter& prompter);

// "3日汇总结果": the summary's document name and window title right after a run.
QString summaryDocumentName(int days);

}  // namespace record
