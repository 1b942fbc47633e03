/*
 * Collects the texts nuca-cli prints, as inline constants and small formatting functions grouped
 * by where they are used: command-line parsing, option checks, files and folders, documents,
 * folder analysis, dish libraries and the meal-plan export. The constants are C++17 inline
 * variables, so every translation unit shares one object. The functions build a text by
 * substituting their arguments into a fixed template, with QString::arg or plain concatenation.
 * Callers decide whether kPrefix or commandPrefix goes in front.
 */
#pragma once

#include <QString>

// Every text nuca-cli prints on standard error, once. Texts of the core come from the catalogues
// of their modules (record::messages::kNoSuchFood, ...).
namespace cli::messages {

// Before a failure of nuca-cli itself, not of the core; before a usage error.
inline const QString kPrefix = QStringLiteral("nuca-cli: ");
// Example: commandPrefix("foods show") gives "nuca-cli foods show: ".
inline QString commandPrefix(const QString& command) {
    return QStringLiteral("nuca-cli ") + command + QStringLiteral(": ");
}

// ---- command line ----------------------------------------------------------------------------

// Below every usage error: where the commands, where the command's usage is described.
inline const QString kSeeHelp = QStringLiteral("运行“nuca-cli --help”查看全部命令。");
// The command is spliced between the quoted nuca-cli and --help, so seeCommandHelp("row") yields
// 运行“nuca-cli row --help”查看用法。
inline QString seeCommandHelp(const QString& command) {
    return QStringLiteral("运行“nuca-cli ") + command + QStringLiteral(" --help”查看用法。");
}
inline QString noCommand(const QString& words) {
    return QStringLiteral("没有命令“%1”").arg(words);
}
inline QString noOption(const QString& option) {
    return QStringLiteral("没有选项“%1”").arg(option);
}
inline QString optionNeedsValue(const QString& option) {
    return QStringLiteral("选项 %1 需要一个值").arg(option);
}
inline QString optionTakesNoValue(const QString& option) {
    return QStringLiteral("选项 %1 不带值").arg(option);
}
// Example: usage("row", "NAME AMOUNT") gives 用法：nuca-cli row NAME AMOUNT, with one space between
// the command and its arguments.
inline QString usage(const QString& command, const QString& arguments) {
    return QStringLiteral("用法：nuca-cli ") + command + QLatin1Char(' ') + arguments;
}

// ---- options ---------------------------------------------------------------------------------

inline QString userFoodsMissing(const QString& file) {
    // Printed when the --user-foods path is not a regular file, which also covers a folder of that
    // name.
    return QStringLiteral("用户食物文件“%1”不存在").arg(file);
}
inline QString fileNotWritten(const QString& file) {
    return QStringLiteral("无法写入文件“%1”").arg(file);
}

inline QString badFilter(const QString& filter) {
    return QStringLiteral("--filter 应写成 字段=值，而不是“%1”").arg(filter);
}
inline const QString kBadDay = QStringLiteral("--day 应为 0～7");
inline const QString kBadReportKind =
    QStringLiteral("--kind 应为 intake、shares、sources、groups 或 menu");
inline const QString kNoPdfTarget = QStringLiteral("需要 --pdf OUT.pdf");
inline const QString kBadMeal = QStringLiteral("--meal 应为 早餐、午餐、晚餐、加餐 或 全日");
inline const QString kBadUnit = QStringLiteral("--unit 应为 g、kg、两 或 斤");
inline const QString kBadEnergy = QStringLiteral("--energy 应为 Kcal、kJ 或 Mj");
inline const QString kBadDiners = QStringLiteral("--diners 应为不小于 1 的整数");
// reference also parses the integer 4, but answers it with a message of the nutrition module, so
// only 1 to 3 are named here.
inline const QString kBadSource = QStringLiteral("--source 应为 1、2 或 3");
// Built with chained arg calls: sourceNeeds(2, "--band") gives --source 2 需要 --band, and
// sourceRefuses is formed the same way.
inline QString sourceNeeds(int source, const QString& option) {
    return QStringLiteral("--source %1 需要 %2").arg(source).arg(option);
}
inline QString sourceRefuses(int source, const QString& option) {
    return QStringLiteral("--source %1 不用 %2").arg(source).arg(option);
}
inline const QString kBadSex = QStringLiteral("--sex 应为 男 或 女");
// `choices` joined by kChoiceSeparator.
inline QString oneOf(const QString& option, const QString& choices) {
    return option + QStringLiteral(" 应为 ") + choices + QStringLiteral(" 之一");
}
inline const QString kChoiceSeparator = QStringLiteral("、");
inline const QString kVeryLightOnlyFromFigures = QStringLiteral("极轻体力 只用于 --source 1");
// Matches the check in reference that refuses any labour other than 中体力 for bands below 6.
inline const QString kYoungOnlyModerate = QStringLiteral("年龄段 0～ 至 5～ 只有 中体力");
// Matches the check in reference that refuses 重体力 for bands of 65 and above.
inline const QString kOldNoHeavy = QStringLiteral("年龄段 65～ 和 80～ 没有 重体力");
inline const QString kPregnantAndLactating =
    QStringLiteral("--pregnant 与 --lactating 不能同时使用");
inline const QString kMotherSex = QStringLiteral("孕妇、乳母须为 --sex 女");
// reference accepts --pregnant or --lactating only with the bands 14 and 18.
inline const QString kMotherBand = QStringLiteral("孕妇、乳母须为 --band 14～ 或 18～");
inline const QString kBadStage = QStringLiteral("--pregnant 应为 早期、中期 或 晚期");
inline const QString kBadInfantWeight = QStringLiteral("--infant-weight 应为正数");
inline const QString kInfantWeightBand =
    QStringLiteral("--infant-weight 只用于年龄段 0～ 和 0.5～");
inline const QString kFiguresNotNumbers = QStringLiteral("--age、--height 和 --weight 应为数字");
// Also given for a fractional age, such as 30.5, which reference refuses.
inline const QString kBadAge = QStringLiteral("--age 应为 1 至 150 的整岁数");
inline const QString kFiguresNotPositive = QStringLiteral("--height 和 --weight 应为正数");
// label: the document, --per, --portion, --add and the one target.
inline const QString kLabelNeedsYbq = QStringLiteral("营养成分表只能由 .Ybq 文件制作");
inline const QString kBadPer = QStringLiteral("--per 应为 100g 或 portion");
inline const QString kBadPortion =
    QStringLiteral("--per portion 需要 --portion G（大于 0 的克数）");
inline const QString kPortionWithoutPer = QStringLiteral("--portion 只用于 --per portion");
inline QString notOnPanel(const QString& name) {
    return QStringLiteral("营养成分表没有此项：%1").arg(name);
}
inline const QString kOnePanelTarget = QStringLiteral("需要 --pdf、--png 或 --svg 之一（OUT）");
inline const QString kPdfNeeded = QStringLiteral("需要 --pdf OUT.pdf");
inline const QString kBadSetTotal = QStringLiteral("--set-total 应为大于 0 的整数（克）");
inline const QString kBadBottom = QStringLiteral("--bottom 应为 characteristics 或 signature");
inline QString noIngredients(const QString& dish) {
    return QStringLiteral("菜肴“%1”没有配料，没有可打印的菜谱").arg(dish);
}
inline const QString kNoLabelDishes = QStringLiteral("没有要打印标签的菜肴（没有标记的菜肴）");
inline const QString kBadDishCategory = QStringLiteral("--category 应为 0～16（16 为全部）");
inline QString noNutrient(const QString& name) {
    return QStringLiteral("没有“%1”这个营养素").arg(name);
}
inline QString noFoodCategory(const QString& name) {
    return QStringLiteral("没有“%1”这个食物类别").arg(name);
}
inline QString badCount(const QString& option) {
    return QStringLiteral("%1 应为正整数").arg(option);
}
inline const QString kBadSimilarity = QStringLiteral("--similarity 应为 1～100 的整数");
inline const QString kNoSuchBand = QStringLiteral("没有这个年龄段");

// ---- files and folders (after kPrefix) -------------------------------------------------------

// An archive the archive code is silent about (it does not exist); without kPrefix.
inline QString archiveNotFound(const QString& path) {
    return QStringLiteral("找不到文件：%1").arg(path);
}
inline QString noFile(const QString& path) {
    return QStringLiteral("没有文件“%1”").arg(path);
}
inline QString documentNotRead(const QString& path) {
    return QStringLiteral("无法读取文件“%1”").arg(path);
}
inline QString notRead(const QString& path) {
    return QStringLiteral("无法读取“%1”").arg(path);
}
inline QString notWritten(const QString& path) {
    return QStringLiteral("无法写入“%1”").arg(path);
}
inline QString targetIsFolder(const QString& path) {
    return QStringLiteral("“%1”是文件夹，请给出要写入的文件名").arg(path);
}
inline QString targetNotPlainFile(const QString& path) {
    return QStringLiteral("“%1”不是普通文件，不能写入").arg(path);
}
inline QString noSettingsFile(const QString& path) {
    return QStringLiteral("没有设置文件“%1”").arg(path);
}
inline const QString kSettingsNotCopied = QStringLiteral("无法复制设置文件");
inline QString settingsUnitUnusable(const QString& unit) {
    // The unit is quoted as found in the settings file; the four units listed are the ones
    // kBadUnit names for --unit.
    return QStringLiteral("设置文件的重量单位“%1”无法计算（应为 g、kg、两 或 斤）").arg(unit);
}
inline QString standardDataNotRead(const QString& path) {
    return QStringLiteral("无法读取标准食物数据“%1”").arg(path);
}
inline const QString kNoStandardData =
    QStringLiteral("本程序没有标准食物数据（可用 --standard 指定）");
inline QString noFolder(const QString& path) {
    return QStringLiteral("没有文件夹“%1”").arg(path);
}

// ---- documents (after kPrefix) ---------------------------------------------------------------

inline QString workspaceNotOpened(int n) {
    return QStringLiteral("工作区 %1 无法打开").arg(n);
}
// A workspace named by its number where it has no name.
inline QString workspaceNumber(int n) {
    return QStringLiteral("工作区 %1").arg(n);
}
// `day` as the workspace's hint names it ("周三工作区").
inline QString dayNotInDocument(const QString& document, const QString& day, int n) {
    // The three-argument arg substitutes %1 to %3 in one pass, so a document name that itself
    // contains %2 is left as it is.
    return QStringLiteral("文件“%1”中没有%2的数据（--day %3）")
        .arg(document, day, QString::number(n));
}
inline QString mealNotSelected(const QString& meal) {
    return QStringLiteral("不能选择“%1”").arg(meal);
}

// ---- analyze FOLDER --csv (after kPrefix) -----------------------------------------------------

inline const QString kCsvNeedsFolder =
    QStringLiteral("--csv 只用于分析文件夹：analyze FOLDER --csv OUT.csv");
inline const QString kFolderNeedsCsv = QStringLiteral("分析文件夹要用 --csv OUT.csv 给出结果文件");
inline QString noDocumentsIn(const QString& folder) {
    return QStringLiteral("文件夹“%1”中没有 .Uca 文件").arg(folder);
}
// The progress line of a batch: "12/1000 周一.Uca".
inline QString batchProgress(int done, int total, const QString& name) {
    return QStringLiteral("%1/%2 %3").arg(QString::number(done), QString::number(total), name);
}
inline QString documentSkipped(const QString& name, const QString& why) {
    return QStringLiteral("“%1”未分析：%2").arg(name, why);
}
inline const QString kNoFoodRows = QStringLiteral("没有食物数据");
inline const QString kSummaryRefused = QStringLiteral("一周各天的单位或重量属性不同，不能汇总");
inline QString batchDone(int analysed, int total, const QString& csv) {
    // Example: batchDone(998, 1000, "out.csv") gives 已分析 998/1000 个文件，写入“out.csv”.
    return QStringLiteral("已分析 %1/%2 个文件，写入“%3”")
        .arg(QString::number(analysed), QString::number(total), csv);
}

// ---- dish libraries (after kPrefix) ----------------------------------------------------------

inline QString noDish(const QString& name) {
    return QStringLiteral("菜肴库中没有“%1”").arg(name);
}

// ---- export mealplan --------------------------------------------------------------------------

inline const QString kCreateHint = QStringLiteral("（加 --create 新建一个空的配餐数据库）");
inline QString errorListNotWritten(const QString& path) {
    // Printed after kPrefix when any write of the --errors file failed during the run.
    return QStringLiteral("无法写入错误列表文件：%1").arg(path);
}

}  // namespace cli::messages
