#pragma once

#include <QString>
#include <QStringList>

#include <array>

// Every text foods/ shows the user, once, with the box it is shown in.
namespace foods::messages {

// Title of several information, warning and question boxes of the program.
inline const QString kOperationTitle = QStringLiteral("操作提示");

// ---- the working food table -------------------------------------------------------------------

// Error box (OK): the working food table cannot be built or opened, or is not open for a merge
// or a save.
inline const QString kFoodTableNotOpened = QStringLiteral("食物库文件打开错误");
// Error box (OK): the standard data lack the food table, or the user food file is gone.
inline const QString kFileLost = QStringLiteral("丢失文件！");
// Error box (OK): the user food file cannot be written.
inline const QString kDiskError = QStringLiteral("磁盘错误！");

// Status messages of the food table's own checks, shown by the caller (an error box, a line of
// nuca-cli). `position` counts from 0.
inline QString noFoodAt(int position) {
    return QStringLiteral("食物表中没有第 %1 个食物").arg(position + 1);
}
inline QString standardFoodFixed(const QString& food) {
    return QStringLiteral("“%1”是标准食物，不能添加、修改或删除").arg(food);
}
// Also the problem of a menu line without a food.
inline const QString kFoodNameMissing = QStringLiteral("食物名称不能空缺");
inline QString foodNameTooLong(const QString& food, int bytes) {
    return QStringLiteral("食物名称“%1”超过%2个字节（%3个汉字）")
        .arg(food, QString::number(bytes), QString::number(bytes / 2));
}
inline const QString kNotASearchList = QStringLiteral("ListCx.dat 不是搜索列表");

// ---- user food files --------------------------------------------------------------------------

// Error box (OK): a user food file cannot be read; `why` is one of the ...Why texts below or a
// table's message.

inline QString userFoodsNotOpened(const QString& why) {
    return QStringLiteral("TempFoodb 库打开失败") + QLatin1Char('\n') + why;
}
inline QString notUnpackedWhy(const QString& file) {
    return QStringLiteral("无法在文件夹 Temp_ 中解压“%1”").arg(file);
}
inline QString notUserFoodFileWhy(const QString& file) {
    return QStringLiteral("“%1”不是用户食物文件，或文件已损坏").arg(file);
}
inline QString noUserFoodsWhy(const QString& file) {
    return QStringLiteral("“%1”中没有用户食物数据").arg(file);
}
inline QString foreignFoodsWhy(const QString& file) {
    return QStringLiteral("“%1”的食物数据是旧版程序或其他程序的格式，本程序不能读取").arg(file);
}
inline QString notUserFoodTable(const QString& file) {
    return QStringLiteral("“%1”不是用户食物库").arg(file);
}
inline QString notUserFoodLayoutWhy(const QString& file) {
    return QStringLiteral("“%1”中的数据不是用户食物库的格式").arg(file);
}

// Question (kOperationTitle) in an append, for a food already in the table; answered with
// kAppendChoices: skip it, skip every such food without asking, stop appending.
inline QString foodExistsQuestion(const QString& food) {
    return QStringLiteral("  食物“") + food + QStringLiteral("”已存在，点击下面按钮选择操作：");
}
inline const QStringList kAppendChoices = {QStringLiteral("不追加"), QStringLiteral("全不追加"),
                                           QStringLiteral("取消提示")};
// Warning (kDuplicateTitle) in an open, for a food already in the table; answered with
// kDuplicateChoices: go on, go on without asking again.
inline const QString kDuplicateTitle = QStringLiteral("数据异常");
inline QString duplicateFoodWarning(const QString& food) {
    return QStringLiteral("发现在食物成分库中“") + food +
           QStringLiteral("”重复存在，请及时修正此食物名称。");
}
inline const QStringList kDuplicateChoices = {QStringLiteral("确定"), QStringLiteral("取消提示")};
// Information (kOperationTitle, OK) after an append that added foods.
inline QString appendedMessage(int foods) {
    return QStringLiteral("追加完毕\n（%1个食物已追加）").arg(foods);
}
// Warning (kOperationTitle, OK) after a merge, above the list of the foods left out.
inline QString namesTooLongWarning(int bytes) {
    return QStringLiteral(
               "以下食物的名称超过%1个字节（%2个汉字），膳食记录中无法录入，未载入食物成分库：\n")
        .arg(bytes)
        .arg(bytes / 2);
}

// ---- the food database editor -----------------------------------------------------------------

// Caption of the editor.
inline const QString kEditorCaption = QStringLiteral("食物成分库管理");
// Box (kOperationTitle, "确定"): a food name set to one the table has already; the edit is
// cancelled.
inline QString nameExistsMessage(const QString& food) {
    return QStringLiteral("  “") + food + QStringLiteral("”已存在，不能重复录入");
}
// Question (Yes/No) of "删除".
inline QString deleteFoodQuestion(const QString& food) {
    return QStringLiteral("要删除“") + food + QStringLiteral("”吗？");
}
// Question (Yes/No) of "清除用户食物".
inline const QString kClearUserFoodsQuestion = QStringLiteral(
    "  此操作会清除用户自己输入的全部食\n  物，但系统自带的食物不会被删除。\n\n  继续进行吗？（按 "
    "No "
    "按钮不清除）");
// Warnings (OK) of the editor's search: without a text, without a match.
inline const QString kEditorSearchTextMissing = QStringLiteral("请输入要查找的食物名");
inline const QString kEditorNoSuchFood = QStringLiteral("没有此食物");
// Question (Yes/No) when the editor closes with changes not saved.
inline const QString kSaveChangesQuestion = QStringLiteral("食物数据有变动，要保存吗？");
// The file dialogs of "打开"/"追加打开" and "另存为".
inline const QString kOpenFileCaption = QStringLiteral("打开数据文件");
inline const QString kSaveFileCaption = QStringLiteral("保存食物成分数据");
inline const QString kUserFoodFilter = QStringLiteral("数据文件(*.Cfk)");
inline const QString kUserFoodSuffix = QStringLiteral("Cfk");
// Warning (OK): the file chosen to open does not exist.
inline const QString kFileMissing = QStringLiteral("文件不存在。");
// Question (Yes/No): the file chosen to save to exists.
inline const QString kReplaceFileQuestion = QStringLiteral("文件已存在，要替换它吗？");
// Problems of a user food's fields (the editor's warning box, a line of nuca-cli's import).
inline QString fieldTooLong(const QString& field, int bytes) {
    return QStringLiteral("%1超过%2个字节（%3个汉字）").arg(field).arg(bytes).arg(bytes / 2);
}
inline QString badNumber(const QString& field, const QString& text) {
    return QStringLiteral("%1的值“%2”不是有效的数值").arg(field, text);
}
// A text with a line break or another control character (a quoted CSV cell can hold one).
inline QString controlCharacters(const QString& field) {
    return QStringLiteral("%1中有换行符或控制字符").arg(field);
}
inline QString negativeNumber(const QString& field) {
    return QStringLiteral("%1不能是负数").arg(field);
}
inline QString badEdibleShare(const QString& text) {
    return QStringLiteral("食部“%1”应是0到100之间的整数").arg(text);
}
inline QString unknownMainCategory(const QString& text) {
    return QStringLiteral("类别1“%1”不是食物的主类别").arg(text);
}
inline QString unknownSubCategory(const QString& text, const QString& main) {
    return QStringLiteral("类别2“%1”不是“%2”的子类别").arg(text, main);
}
inline QString unknownPagodaGroup(const QString& text) {
    return QStringLiteral("类别3“%1”不是宝塔分类").arg(text);
}
// Problems of user foods read from CSV (a line of nuca-cli's import, after the line number).
inline const QString kCsvHeaderWrong =
    QStringLiteral("表头应与标准食物表 standard_foods.csv 的表头相同");
inline QString csvCellCount(int cells, int expected) {
    return QStringLiteral("有%1列，应为%2列").arg(cells).arg(expected);
}
inline QString csvNameRepeated(const QString& food, int line) {
    return QStringLiteral("食物名称“%1”与第%2行重复").arg(food).arg(line);
}
// First panel of the editor's status bar.
inline QString fileNamePanel(const QString& file) {
    return QStringLiteral("  文件名称：") + file;
}

// ---- quick-entry lists ------------------------------------------------------------------------

// Box without icon (OK) when the file of list 1 ... 8 is missing, as each list has always said
// it.
inline const std::array<QString, 8> kQuickListMissing = {
    QStringLiteral("文件QLr1.txt丢失!"),   QStringLiteral("文件QLr2.txt没发现!"),
    QStringLiteral("文件QLr3.txt没发现!"), QStringLiteral("文件QLr4.txt没发现!"),
    QStringLiteral("文件QLr5.txt丢失!"),   QStringLiteral("文件QLr6.txt没发现!"),
    QStringLiteral("文件QLr7.txt没发现!"), QStringLiteral("文件QLr8.txt丢失!")};
// Warning (OK): the food is in the list already.
inline QString alreadyInListWarning(const QString& food, const QString& list) {
    return QStringLiteral("“") + food + QStringLiteral("”在[") + list +
           QStringLiteral("]中已经存在！");
}
// Information (OK): a food picked for a quick-entry list that belongs to none.
inline QString inNoListMessage(const QString& food) {
    return QStringLiteral("“") + food + QStringLiteral("”不属于任何一个快速录入列表，未能添加。");
}
// Warning (OK): the name chosen in a quick-entry list is no longer a food of the food table.
inline const QString kQuickListFoodMissing =
    QStringLiteral("食物查找失败！可更新食物名称再试一次。");
// Warning (OK): delete without a name chosen in the lists.
inline const QString kNoQuickListName = QStringLiteral("没有选定所要删除的食物名称！");
// Question (Yes/No) before a name is deleted from its list.
inline QString deleteQuickListNameQuestion(const QString& food) {
    return QStringLiteral("要删除“") + food + QStringLiteral("”吗？");
}
// Warning (OK): the list file could not be written.
inline QString listNotWrittenWarning(const QString& food) {
    return QStringLiteral("快速录入列表文件写入失败，“") + food + QStringLiteral("”未能添加。");
}

// ---- pickers ----------------------------------------------------------------------------------

// Warning (OK): a food entered while 全日 is selected, from a picker or the food grid.
inline const QString kWholeDayRefused = QStringLiteral(
    "不能在餐别为“全日”时，录入食物或菜肴。\n点击左边三餐按钮，选择当前餐别。\n\n默认餐别为：早餐");
// Warnings (OK): the search of the picker dialog, of the docked picker, without a text.
inline const QString kSearchTextMissingDialog = QStringLiteral("请输入要查找的食物名");
inline const QString kSearchTextMissingDocked = QStringLiteral("请输入食物名称或其关键字");
// Information (OK): the picker's search found nothing.
inline const QString kNoSuchFood = QStringLiteral("没有此食物");
// Questions (picker caption, Yes/No) before the food editor opens from the dialog, from the
// docked picker.
inline const QString kEditorQuestionDialog =
    QStringLiteral("将要关闭本窗口，打开食物成分库窗口，确定吗？");
inline const QString kEditorQuestionDocked =
    QStringLiteral("在打开食物成分编辑窗口前，需关闭食物录入窗口，确定吗？");
// Information (OK) instead of the food editor.
inline const QString kEditorNotAvailable =
    QStringLiteral("本版本尚未提供食物成分库编辑窗口，食物成分库未作改动。");

}  // namespace foods::messages
