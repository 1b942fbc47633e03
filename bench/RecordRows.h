#pragma once

// Diet records for the benchmarks: day workspaces filled with computed food rows of real foods.

#include "base/Prompter.h"
#include "foods/FoodTable.h"
#include "record/DietRecord.h"
#include "record/Meals.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "store/Transaction.h"

#include <QList>
#include <QString>

namespace bench {

// Fills day workspace n with rowsPerDay[n] food rows in dishes of the four meals (every food
// 37 places after the one before, amounts 50 ... 199) and computes them; workspace 0 is current
// afterwards. nullptr when done, else what failed.
inline const char* fillWorkspaces(record::Session& session, base::Prompter& prompter,
                                  const QList<int>& rowsPerDay, int dishesPerMeal = 6) {
    record::Workspaces& ws = session.workspaces();
    const foods::FoodTable& foods = session.foods();
    int food = 0;
    for (int day = 0; day < rowsPerDay.size(); ++day) {
        if (!ws.switchTo(day, prompter).opened)
            return "workspace did not open";
        // The rows go straight into the workspace's files, through handles of their own.
        store::Table master;
        store::Table detail;
        if (!master.open(ws.master().path(), store::OpenMode::Scratch) ||
            !detail.open(ws.detail().path(), store::OpenMode::Scratch)) {
            return "cannot open the workspace tables";
        }
        store::Transaction masterTx(master);
        store::Transaction detailTx(detail);
        const int rows = rowsPerDay.at(day);
        for (int i = 0; i < rows; ++i) {
            const QString& meal = record::meals().at(i % 4);
            const QString dish = QStringLiteral("菜肴%1").arg((i / 4) % dishesPerMeal);
            const QString link = record::dishLink(meal, dish);
            if (i < 4 * dishesPerMeal && !master.append({{QStringLiteral("饭菜名称"), dish},
                                                         {QStringLiteral("餐别"), meal},
                                                         {QStringLiteral("关联"), link}})) {
                return "cannot append a dish";
            }
            const foods::Food& f = foods.at((food += 37) % foods.size());
            if (!detail.append({{QStringLiteral("BH"), f.code},
                                {QStringLiteral("Name"), f.name},
                                {QStringLiteral("用量"), 50.0 + i % 150},
                                {QStringLiteral("类别"), f.group},
                                {QStringLiteral("餐别"), meal},
                                {QStringLiteral("关联"), link}})) {
                return "cannot append a food row";
            }
        }
        if (!masterTx.commit() || !detailTx.commit())
            return "cannot commit";
        master.close();
        detail.close();
        if (session.record().recomputeAll().computed != rows)
            return "rows were not computed";
    }
    if (!ws.switchTo(0, prompter).opened)
        return "workspace 0 did not open";
    return nullptr;
}

}  // namespace bench
