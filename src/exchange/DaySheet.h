#pragma once

#include "exchange/Sheet.h"

#include <QList>

namespace base {
class Prompter;
}
namespace record {
class Session;
}

// A diet record as worksheets that read back as menus.
namespace exchange {

// The workspace shown as a sheet named `name`: the header 餐别, 饭菜名称, 食物名称, 用量 and the
// 28 nutrient captions in the workspace's units; a row per food, dish by dish in table order,
// its amount in the workspace's weight unit and its values per diner; then, below an empty row
// and with nothing in columns B to D (so that the sheet reads back as a menu), the whole day's
// intake per person, the reference, the share of the reference in percent and its ↑/↓ mark, and
// the weight unit. The meal selected on screen is left as it is.
Sheet daySheet(record::Session& session, const QString& name);

// The record as a workbook: the workspace shown, or with `everyDay` (the week of a week document)
// every day that holds dishes, a sheet each named by its tab, followed by the sheet "平均" of
// their daily intakes and their average. The workspace shown is shown again at the end. Empty
// when a day could not be opened (after the message) or no workspace holds dishes.
QList<Sheet> recordWorkbook(record::Session& session, base::Prompter& prompter, bool everyDay);

}  // namespace exchange
