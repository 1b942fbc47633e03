#pragma once

#include <QString>

// Every text record/ shows the user, once, with the box it is shown in. Texts the record shares
// with a lower module are in that module's catalogue (foods::messages::kWholeDayRefused,
// nutrition::messages::kReferenceTableMissing, ...).
namespace record::messages {

// ---- start ------------------------------------------------------------------------------------

// Error box (OK): Temp_/ cannot be made; the program does not start.
inline const QString kNoTempFolder =
    QStringLiteral("程序运行异常，请退出软件重新运行。Error: C0024");
// Information (OK): the reference intake table did not come with the standard data.
inline const QString kReferenceIntakesMissing = QStringLiteral("文件 002_ 丢失");
// Error boxes (OK): the standard tables could not be brought up to date, with and without a
// reason; the program ends.
inline QString upgradeFailed(const QString& why) {
    return QStringLiteral("基础数据升级失败：%1\n请重新安装软件。").arg(why);
}
inline const QString kUpgradeFailed = QStringLiteral("基础数据升级失败。\n请重新安装软件。");

// A private session (nuca-cli, exports) could not copy what it reads from the program folder.
inline const QString kOptionsNotCopied = QStringLiteral("无法复制 Options.ini");
inline const QString kSdbFileNotCopied = QStringLiteral("无法复制 SdbFile");

// ---- workspaces -------------------------------------------------------------------------------

// Error boxes (OK): Working/ or a scratch folder cannot be made; a workspace's detail, master
// table cannot be opened.
inline const QString kFolderNotCreated =
    QStringLiteral("文件创建失败！请将现有数据存盘，重新运行软件。");
inline const QString kDetailNotOpened = QStringLiteral("打开文件错误 Error: 00301");
inline const QString kMasterNotOpened = QStringLiteral("打开文件错误 Error: 00302");
// Error boxes (OK): a table could not be emptied to be written again in meal order.
inline const QString kResortMasterNotEmptied = QStringLiteral("主库清空打开失败 [Working\\MCY]");
inline const QString kResortDetailNotEmptied = QStringLiteral("辅库清空打开失败 [Working\\CY]");
// Error boxes (OK) after "清除...全部食物": a table could not be emptied; the program ends.
inline const QString kClearMasterFailed = QStringLiteral("数据错误 Error: 00203，程序结束运行");
inline const QString kClearDetailFailed = QStringLiteral("数据错误 Error: 00204，程序结束运行");
// Question (Yes/No, default No) before the rows of a workspace are cleared: of the label
// mode's list, of day `day` ("三"); kDocumentKept on a second line when the workspace has a
// document.
inline const QString kClearListQuestion = QStringLiteral("要清空产品名称列表吗？");
inline QString clearDayQuestion(const QString& day) {
    return QStringLiteral("要清除周") + day + QStringLiteral("工作区全部食物吗？");
}
inline const QString kDocumentKept = QStringLiteral("（不删除对应的磁盘文件）");
// Warning (Yes): the settings dialog is not opened on the summary.
inline const QString kNoSettingsOnSummary = QStringLiteral("在汇总时不能进行计算设置");

// ---- record entry -----------------------------------------------------------------------------

// Warnings (OK): an entry refused on the summary, on the category page.
inline const QString kSummaryRefused = QStringLiteral("在“汇总”工作区中不能录入数据");
inline const QString kCategoryPageRefused =
    QStringLiteral("不能在“分类”状态中修改或录入食物！\n若要进行此操作，须返回到“选项”状态。");
// Information (OK): a typed food name found no food.
inline const QString kNoSuchFood = QStringLiteral("没有这个食物");
// Information (OK): a food is moved only into a dish of another meal.
inline const QString kNotInOwnMeal = QStringLiteral("不能将食物转移到当前餐别中。");
// Question (Yes/No, default Yes) before the first amount of a workspace without settings.
inline const QString kNoSettingsQuestion = QStringLiteral(
    "尚未进行计算设置，点击[Yes]按钮打开设置窗口；点击[No]按钮沿用上次设置。\n\n"
    "点击[Yes]按钮：打开设置窗口；点击[No]按钮：采用默认设置\n");
// Warnings (OK) for a dish name refused.
inline const QString kDishNameMissing = QStringLiteral("菜肴名称不能空缺！");
inline QString dishNameNotStored(const QString& name) {
    return QStringLiteral("菜肴名称“%1”中有不能保存的字符。").arg(name);
}
inline QString dishNameTooLong(const QString& name, int bytes) {
    return QStringLiteral("菜肴名称“%1”太长：最多 %2 个字节（%3 个汉字）。")
        .arg(name, QString::number(bytes), QString::number(bytes / 2));
}
// Warning (OK): an amount typed into a row without food; `column` is the caption of the name
// column ("食物名称", "菜肴配料").
inline QString nameMissing(const QString& column) {
    return column + QStringLiteral("不能空缺！");
}
// Warning (OK) in the grid: an amount typed before the food.
inline const QString kNameFirst = QStringLiteral(" 请先录入食物名称！");
// Questions (Yes/No, default No) before a dish or a food row is deleted; a row without food.
inline QString deleteQuestion(const QString& name) {
    return QStringLiteral("确定删除“") + name + QStringLiteral("”吗？");
}
inline const QString kDeleteRowQuestion = QStringLiteral("要删除当前记录吗？");
// Warning (OK): the food of a row is no longer in the food table, so it cannot be computed.
inline QString noNutrientData(const QString& food) {
    return QStringLiteral("没有“") + food +
           QStringLiteral(
               " ”的营养数据！无法进行营养计算。\n\n"
               "可能在食物成分表中，该食物已经改名或被删除。\n"
               "建议先查询到该食物，得到正确名称后再重新录入。");
}

// ---- documents --------------------------------------------------------------------------------

// Warning (OK): the file chosen in the open dialog does not exist.
inline const QString kChosenFileMissing = QStringLiteral("文件不存在！请正确选择文件名后再打开。");
// Error box (OK): the document is no archive; warning (OK): it does not exist.
inline const QString kInvalidFile = QStringLiteral("无效的数据文件！ Error: 0102");
inline const QString kFileMissing = QStringLiteral("此文件不存在");
// Error box (OK): the archive holds no document of this mode.
inline const QString kDamaged = QStringLiteral("此文件已损坏,不能打开.（Error: 0101）");
// Error box (OK): a document table of dishes or foods is missing or cannot be read.
inline const QString kDocumentNotOpened =
    QStringLiteral("文件打开错误(该文件可能不存在或损坏) Error: 02101");
// Error boxes (OK): a document of the oldest layout whose detail or master table cannot be
// read, in a one-day and in a week document.
inline const QString kOldDetailDay = QStringLiteral("文件错误，请重新运行软件！ Error: 00101");
inline const QString kOldMasterDay = QStringLiteral("文件错误，请重新运行软件！ Error: 0103");
inline const QString kOldDetailWeek = QStringLiteral("文件错误，请重新运行软件！ Error: 00103");
inline const QString kOldMasterWeek = QStringLiteral("文件错误，请重新运行软件！ Error: 00104");
// Error boxes (OK) for a document table that cannot be taken over; `document` is the file
// name, `detail` the table's own message.
inline QString olderFormat(const QString& document) {
    return QStringLiteral("“%1”是旧版本软件格式的数据文件，本程序不能读取。").arg(document);
}
inline QString documentDamaged(const QString& document, const QString& detail) {
    return QStringLiteral("数据文件“%1”已损坏，不能打开。\n%2").arg(document, detail);
}
inline QString documentTablesWrong(const QString& document, const QString& detail) {
    return QStringLiteral("数据文件“%1”中的数据表不符合要求，不能打开。\n%2").arg(document, detail);
}
inline QString documentDataWrong(const QString& document, const QString& detail) {
    return QStringLiteral("数据文件“%1”中的数据有误，不能打开。\n%2").arg(document, detail);
}
// Error box (OK): a workspace settings file could not be copied.
inline QString notCopied(const QString& file) {
    return QStringLiteral("无法复制“%1”").arg(file);
}
// Question (Yes/No, default No) before a week document replaces the days.
inline const QString kWeekOverwriteQuestion = QStringLiteral(
    "  将要打开一周的计算文件，若继续进行，将会覆盖其它\n"
    "  工作区中已存在的食物数据。\n\n  要继续吗？");
// Information (OK): a week document in the label mode.
inline const QString kWeekInLabelMode =
    QStringLiteral("这是一个包含多日的营养计算文件，不能在营养标签功能下打开。");
// Warning (OK): a one-day document opened while the summary is shown.
inline const QString kDayOnSummary = QStringLiteral(
    "“汇总”工作区中不能打开当日数据。\n"
    "请先点击要打开到的那一天（周日～周六），再打开此文件。");
// Warning (OK): a document appended with other settings; `settings` are the names below joined
// by kSettingsSeparator.
inline QString settingsDiffer(const QString& settings) {
    return settings + QStringLiteral("不统一，不能追加到当前工作区。");
}
inline const QString kEnergyUnitSetting = QStringLiteral("能量单位");
inline const QString kWeightUnitSetting = QStringLiteral("重量单位");
inline const QString kWeightAttributeSetting = QStringLiteral("重量属性");
inline const QString kDinersSetting = QStringLiteral("就餐人数");
inline const QString kSettingsSeparator = QStringLiteral("、");
// Warning (foods::messages::kOperationTitle, Yes/No, default Yes) before "新建（清空）" drops
// changed work.
inline const QString kChangedQuestion = QStringLiteral("数据已更改，是否保存？");
// Questions (Yes/No) of "还原初始默认路径": before (default No), and after, whether to start
// again (default Yes).
inline const QString kResetQuestion = QStringLiteral(
    "此操作将还原文件路径为初始状态，这使得在打开或保存\n"
    "文件时，其路径会默认指向系统文件夹：“\\UserFile”。\n\n"
    "点击[Yes]按钮继续，点击[No]放弃。");
inline const QString kRestartQuestion = QStringLiteral(
    "路径已还原，需重新运行软件才生效。\n\n立即重新运行软件吗？\n"
    "（点击[Yes]按钮立即重启软件，点击[No]不重启。）");

// ---- day summary ------------------------------------------------------------------------------

// Information (OK): fewer than two days hold rows.
inline const QString kTooFewDays = QStringLiteral("要有两天以上的数据才能汇总");
// Warnings (OK), each that applies, in this order.
inline const QString kEnergyUnitsDiffer = QStringLiteral("能量单位不统一，不能汇总。");
inline const QString kWeightUnitsDiffer = QStringLiteral("重量单位不统一，不能汇总。");
inline const QString kWeightAttributesDiffer = QStringLiteral("重量属性不统一，不能汇总。");
// Error boxes (OK): a summary table could not be emptied; the program ends.
inline const QString kSummaryDetailNotEmptied =
    QStringLiteral("数据错误 Error: 00201，程序结束运行");
inline const QString kSummaryMasterNotEmptied =
    QStringLiteral("数据错误 Error: 00202，程序结束运行");
// Error box (OK): the summary's settings file could not be written.
inline const QString kSummarySettingsNotWritten =
    QStringLiteral("汇总设置文件写入失败，不能汇总。");
// Information (Yes) after a summary of `days` days.
inline QString summaryDone(int days) {
    return QString::number(days) + QStringLiteral("日汇总完毕");
}

// ---- menus entered from a file (nuca-cli doc import) ------------------------------------------

// The problem of a line, printed after its number. Several problems of one line are joined by
// kProblemSeparator.
inline const QString kMenuHeaderMissing =
    QStringLiteral("第一行必须是表头：餐别、饭菜名称、食物名称、用量（以制表符分隔）");
inline QString menuColumns(qsizetype columns) {
    return QStringLiteral("应有 4 列，实有 %1 列").arg(columns);
}
inline QString unknownMeal(const QString& meal) {
    return QStringLiteral("未知的餐别“%1”（应为早餐、午餐、晚餐或加餐）").arg(meal);
}
// ... in the recipe of a label-mode product.
inline QString unknownProductMeal(const QString& meal) {
    return QStringLiteral("未知的餐别“%1”（产品配料的餐别应为全日、早餐、午餐、晚餐、加餐或空白）")
        .arg(meal);
}
inline QString menuDishNameTooLong(const QString& dish, qsizetype bytes) {
    return QStringLiteral("菜肴名称“%1”超过 %2 个字节").arg(dish, QString::number(bytes));
}
inline QString notInFoodTable(const QString& food) {
    return QStringLiteral("食物成分表中没有“%1”").arg(food);
}
inline const QString kMenuEmpty = QStringLiteral("文件是空的");
inline QString mealNotSelected(const QString& meal) {
    return QStringLiteral("不能选择餐别“%1”").arg(meal);
}
inline QString dishNotAdded(const QString& dish) {
    return QStringLiteral("菜肴“%1”未能加入").arg(dish);
}
inline QString foodNotEntered(const QString& food) {
    return QStringLiteral("食物“%1”未能录入").arg(food);
}
inline QString amountNotEntered(const QString& amount) {
    return QStringLiteral("用量“%1”未能录入").arg(amount);
}
inline const QString kWeightUnitUnusable =
    QStringLiteral("设置中的重量单位无法计算（应为 g、kg、两 或 斤）");
inline QString notComputed(const QString& food) {
    return QStringLiteral("“%1”的营养数据未能计算").arg(food);
}
inline QString recordNotSaved(const QString& why) {
    return QStringLiteral("记录未能保存：") + why;
}
inline const QString kProblemSeparator = QStringLiteral("；");

// Warning (OK): a menu read in the window with lines that cannot be entered; nothing was changed.
// At most `kMenuProblemsShown` lines are listed.
inline constexpr int kMenuProblemsShown = 12;
inline QString menuRefused(const QStringList& lines, qsizetype more) {
    QString text = QStringLiteral("以下各行不能录入，没有导入任何数据：\n") + lines.join(u'\n');
    if (more > 0)
        text += QStringLiteral("\n……另有 %1 行").arg(more);
    return text;
}
inline QString menuProblemLine(int line, const QString& problem) {
    return QStringLiteral("第 %1 行：%2").arg(line).arg(problem);
}
// Warning (OK): a menu entered in part; the lines before the one named stay entered.
inline QString menuStopped(int line, const QString& problem) {
    return QStringLiteral("第 %1 行未能录入，导入在此停止：%2").arg(line).arg(problem);
}
// Warning (OK): "从 Excel 中返回数据" on the summary or in label mode.
inline const QString kMenuOnlyIntoDay = QStringLiteral("只能将食谱导入到某一天的工作区中");

// ---- undo -------------------------------------------------------------------------------------

// The 操作 menu's items, with the edit they take back or make again ("撤销 录入 馒头"); alone
// when there is none.
inline const QString kUndo = QStringLiteral("撤销");
inline const QString kRedo = QStringLiteral("重做");
// What an edit is called on the undo stack, with the food or dish it is about.
inline const QString kEditEnter = QStringLiteral("录入");
inline const QString kEditAmount = QStringLiteral("用量");
inline const QString kEditAddDish = QStringLiteral("添加菜肴");
inline const QString kEditRenameDish = QStringLiteral("修改菜名");
inline const QString kEditDelete = QStringLiteral("删除");
inline const QString kEditMoveDish = QStringLiteral("移动");
inline const QString kEditMoveFood = QStringLiteral("转移");
inline const QString kEditCopyDish = QStringLiteral("添加整套菜肴");
inline const QString kEditResort = QStringLiteral("按餐别重新排序");
inline const QString kEditClear = QStringLiteral("删除当日全部食物");
// "录入 馒头"; the edit alone for a row without name.
inline QString namedEdit(const QString& edit, const QString& name) {
    return name.isEmpty() ? edit : edit + QLatin1Char(' ') + name;
}

}  // namespace record::messages
