#pragma once

#include <QString>

// The spreadsheet exchange's texts for the user, each once.
namespace exchange::messages {

// A workbook that cannot be written (folder missing or read-only, file locked, disk full).
inline QString sheetNotWritten(const QString& path) {
    return QStringLiteral("无法写入电子表格文件：%1").arg(path);
}
// A file that is not a workbook the program can read.
inline QString notAWorkbook(const QString& path) {
    return QStringLiteral("不是可以读取的 Excel 工作簿（.xlsx）：%1").arg(path);
}
// A workbook without a worksheet.
inline QString noWorksheet(const QString& path) {
    return QStringLiteral("Excel 工作簿中没有工作表：%1").arg(path);
}

// ---- dishes to a spreadsheet ------------------------------------------------------------------

// Caption of the spreadsheet program's window in the original; the workbook's title here.
inline const QString kDishWorkbookTitle = QStringLiteral("成品菜肴库菜品导出");
// Question before exporting every dish (Yes exports, No gives up).
inline const QString kAllDishesQuestion = QStringLiteral(
    "    不建议在当前菜肴分类为“全部”时导出Excel，这除了要花费  \n很长时间外，也不利于对其进行"
    "分类整理。\n    建议点击菜肴分类按钮，按分类导出菜肴。\n\n    要继续导出全部菜肴吗？  "
    "（按 Yes按钮导出，No放弃）");
// The save dialog of the export, its filter and the name proposed for every dish.
inline const QString kSaveCaption = QStringLiteral("菜肴导出至Excel");
inline const QString kWorkbookFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
inline const QString kAllDishes = QStringLiteral("全部菜肴");
// The library's tables could not be read for the export.
inline const QString kLibraryNotRead = QStringLiteral("菜肴库读取失败，没有导出。");
// The completion window.
inline const QString kDoneTitle = QStringLiteral("操作提示");
inline const QString kDone = QStringLiteral("操作完毕！");
// The workbook was written but no program on this desktop opens it.
inline QString sheetNotOpened(const QString& path) {
    return QStringLiteral("操作完毕！\n\n没有可以打开 Excel 文件的程序，文件已保存在：\n%1")
        .arg(path);
}

// ---- the diet record to a spreadsheet ---------------------------------------------------------

// The menu columns every day sheet begins with (what a menu read from a sheet needs).
inline const QString kMealColumn = QStringLiteral("餐别");
inline const QString kDishColumn = QStringLiteral("饭菜名称");
inline const QString kFoodColumn = QStringLiteral("食物名称");
inline const QString kAmountColumn = QStringLiteral("用量");
// The rows of the evaluation below the foods.
inline const QString kIntakeRow = QStringLiteral("每人每日摄入量");
inline const QString kReferenceRow = QStringLiteral("参考摄入量");
inline const QString kShareRow = QStringLiteral("占参考值%");
inline const QString kMarkRow = QStringLiteral("评价");
inline const QString kWeightUnitRow = QStringLiteral("用量单位");
// The sheet of the week's daily intakes and their average.
inline const QString kAverageSheet = QStringLiteral("平均");
inline const QString kDayColumn = QStringLiteral("日期");
inline const QString kAverageRow = QStringLiteral("平均每日摄入量");
// The save and open dialogs of the record's export and of a menu read back.
inline const QString kRecordSaveCaption = QStringLiteral("数据导出至 Excel");
inline const QString kMenuOpenCaption = QStringLiteral("从 Excel 中返回数据");
// The name proposed for a record without a document.
inline const QString kUnnamed = QStringLiteral("无名");
// Export of a record without dishes.
inline const QString kNothingToExport = QStringLiteral("没有数据可导出");

}  // namespace exchange::messages

// ---- days to the meal-planning database --------------------------------------------------------

namespace exchange::messages {

// The window and its questions.
inline const QString kMealPlanCaption = QStringLiteral("选择数据导出窗口");
inline const QString kClearQuestion = QStringLiteral(" 要将上次的导入数据全部清除吗？");
inline const QString kCreateQuestion =
    QStringLiteral("目标文件夹中没有配餐数据库。\n\n要在这个文件夹中新建一个空的配餐数据库吗？");
inline const QString kExportDone = QStringLiteral("导出完毕");
inline const QString kFolderMissing = QStringLiteral("目录不存在");
inline const QString kBrowseTarget = QStringLiteral("浏览目标库");
inline const QString kBrowseBack = QStringLiteral("还原");
// The head of the error list, for each run.
inline const QString kErrorHead = QStringLiteral("以下文件发现异常：");
inline const QString kErrorRule = QStringLiteral("------------------");
// A target folder without the day table.
inline QString noMealPlanTables(const QString& folder) {
    return QStringLiteral("文件夹中没有配餐数据库（FoodID.DAT）：%1").arg(folder);
}
// A target table that cannot be opened or written.
inline QString mealTableNotOpened(const QString& table) {
    return QStringLiteral("数据") + table + QStringLiteral("打开错误");
}
inline QString mealTableNotCreated(const QString& path) {
    return QStringLiteral("无法新建配餐数据库的表：%1").arg(path);
}
// Problems of one document, each after the document's name.
inline const QString kNotUnpacked =
    QStringLiteral(" --解压缩失败，可能不是本软件的压缩包文件、或已损坏");
inline const QString kEmptyArchive = QStringLiteral(" --是一个空压缩包文件，或此文件已损坏");
inline const QString kNotOpened = QStringLiteral(" --解压缩后文件打开异常，不能录入");
inline const QString kMultiDay = QStringLiteral(" --是多日压缩包文件，不能载入");
inline const QString kIngredientList = QStringLiteral(" --是没有菜肴名称的食材列表文件，不能录入");
inline const QString kNameTooLong =
    QStringLiteral(" --文件名超出最大字符数。导入的文件名最多为10个中文汉字，或20个英文字母。");
inline const QString kTotalsMissing =
    QStringLiteral(" --获取的能量、蛋白质、脂肪数值有空缺，不能录入");
inline const QString kDuplicateName = QStringLiteral(" --文件名称重复，不能录入");
inline const QString kDuplicateContent = QStringLiteral(" --营养素含量重复，不能录入");
inline const QString kNoDishes = QStringLiteral("-- 源主库文件为空，不能导入");
inline QString wholeDayDish(const QString& dish) {
    return QStringLiteral("-- 源主库“") + dish + QStringLiteral("” 餐别为全日，不能拷贝");
}
inline QString snackDish(const QString& meal, const QString& dish) {
    return QStringLiteral("-- ") + meal + QStringLiteral("菜肴“") + dish +
           QStringLiteral("”没有导出：配餐数据库只有早餐、午餐和晚餐");
}
inline QString dishWithoutFoods(const QString& name, const QString& meal) {
    return QStringLiteral("源文件 ") + name + QStringLiteral("  --") + meal +
           QStringLiteral("辅库为空");
}
inline QString dayNotWritten(const QString& reason) {
    return QStringLiteral("-- 写入配餐数据库失败：") + reason;
}
// The unit the ingredient amounts are written in.
inline const QString kGrams = QStringLiteral("克");
inline const QString kUsualStaple = QStringLiteral("通常");
// The marker of an ingredient list's only dish.
inline const QString kIngredientListDish = QStringLiteral("食谱**");

}  // namespace exchange::messages

// ---- the export window --------------------------------------------------------------------------

namespace exchange::messages {

inline const QString kModeGroup = QStringLiteral("导入方式");
inline const QString kBatchMode = QStringLiteral("批量导入");
inline const QString kCurrentMode = QStringLiteral("导入当前数据");
inline const QString kSourceFolder = QStringLiteral("源数据库路径");
inline const QString kTargetFolder = QStringLiteral("目标数据库路径");
inline const QString kChooseFolder = QStringLiteral("点击选择文件夹");
inline const QString kRun = QStringLiteral("导入");
inline const QString kGiveUp = QStringLiteral("放弃");
// Title of the window's message boxes.
inline const QString kNoticeTitle = QStringLiteral("提示");
// The browser of the day table: the current record and the number of records.
inline QString currentRecord(int n) {
    return QStringLiteral("当前记录：%1").arg(n);
}
inline QString recordCount(int n) {
    return QStringLiteral("记录总数：%1").arg(n);
}
// "导入当前数据" without a saved document, or with changes not saved yet: the saved file is what
// is exported, so the user saves first.
inline const QString kNoCurrentDocument =
    QStringLiteral("当前工作区的数据还没有存盘，没有可以导入的数据文件。\n\n请先保存当前数据。");
inline const QString kSaveFirst = QStringLiteral(
    "当前工作区的数据已修改，尚未保存。\n\n导入的是存盘的数据文件，请先保存当前数据，再导入。");
// The end of a run with problems: the list as written to the error file.
inline QString exportDoneWithProblems(const QString& errorFile, const QStringList& lines) {
    return kExportDone + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')) +
           QStringLiteral("\n\n（已存入 %1）").arg(errorFile);
}
// The error file could not be written.
inline QString errorListNotWritten(const QString& path) {
    return QStringLiteral("无法写入错误列表文件：%1").arg(path);
}
// The day the documents are read into could not be opened in the private copy.
inline const QString kPrivateDayNotOpened = QStringLiteral("读取数据文件的工作区无法打开");
// The private copy the documents are read in could not be made.
inline QString exportNotStarted(const QString& why) {
    return QStringLiteral("导入无法开始：%1").arg(why);
}

}  // namespace exchange::messages
