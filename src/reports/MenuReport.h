#pragma once

#include "reports/Report.h"
#include "reports/ReportFrame.h"
#include "store/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace record {
class Session;
}

// The week's menu to publish: a table of the days with dishes against the four meals, the
// dish names in each cell, and per day the energy, protein, fat and carbohydrate per person.
namespace reports {

struct MenuDay {
    QString caption;                      // "周一"
    std::array<QStringList, 4> dishes{};  // per meal, in mealNames() order, in table order
    QString energy;                       // per person, in the day's unit: "1692"
    QString energyUnit;                   // "千卡"
    QString protein;                      // grams per person: "81.1"
    QString fat;
    QString carbohydrate;
};

struct MenuReportData {
    QString title;         // "一周食谱"; "食谱" for one day
    QString documentName;  // the document's name, as the other reports print it
    QString date;
    QString signature;
    QList<MenuDay> days;  // 周日 ... 周六, those with dishes
};

// The days of the session's week read from their tables (whichever day is on screen). Fails
// with the message to show in label mode or when no day has dishes.
store::Result<MenuReportData> menuReportData(record::Session& session, const ReportFrame& frame);
// The landscape page(s) of the menu.
Report menuReport(const MenuReportData& data);

}  // namespace reports
