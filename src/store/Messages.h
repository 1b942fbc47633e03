#pragma once

#include <QString>

// Every text store/ has for the user, once. None is shown here: the operations return them in a
// Status or Result, and the caller shows them (an error box with an OK button in the program,
// a line on standard error in nuca-cli). `file` is a table file's name as shown
// (schema::displayName), `field` a field name.
namespace store::messages {

// ---- the engine failed ----------------------------------------------------------------------

// What was being done, the `what` of failedWhile() and diskFull().
inline const QString kOpening = QStringLiteral("打开");
inline const QString kReadingWriting = QStringLiteral("读写");
inline const QString kReading = QStringLiteral("读取");
inline const QString kWriting = QStringLiteral("写入");
inline const QString kDeleting = QStringLiteral("删除");

// "读取“Nuca0_s.dat”出错：disk I/O error"
inline QString failedWhile(const QString& what, const QString& file, const QString& detail) {
    return QStringLiteral("%1“%2”出错：%3").arg(what, file, detail);
}
inline QString diskFull(const QString& what, const QString& file) {
    return QStringLiteral("%1“%2”出错：磁盘已满").arg(what, file);
}
// Another handle or process holds the file (there are no lock waits).
inline QString inUse(const QString& file) {
    return QStringLiteral("“%1”正在被使用").arg(file);
}
inline QString readOnlyFile(const QString& file) {
    return QStringLiteral("“%1”是只读的").arg(file);
}
inline QString dataTooBig(const QString& file) {
    return QStringLiteral("“%1”中的数据过大").arg(file);
}
inline QString notCreated(const QString& file, const QString& detail) {
    return QStringLiteral("无法创建“%1”：%2").arg(file, detail);
}
inline QString notReadable(const QString& file, const QString& detail) {
    return QStringLiteral("无法读取“%1”：%2").arg(file, detail);
}

// ---- not a table of this program ------------------------------------------------------------

// `why` is one of the k...Why texts below, or empty.
inline QString notATable(const QString& file, const QString& why) {
    return QStringLiteral("“%1”不是本程序的数据表%2").arg(file, why);
}
inline const QString kDamagedWhy = QStringLiteral("（文件已损坏）");
inline const QString kEmptyFileWhy = QStringLiteral("（空文件）");
inline const QString kOtherDatabaseWhy = QStringLiteral("（是其他程序的数据库）");
inline const QString kNewerProgramWhy = QStringLiteral("（由更新版本的程序创建）");

inline QString notFound(const QString& file) {
    return QStringLiteral("“%1”不存在").arg(file);
}

// A table of this program, but not of the expected layout. `why` follows.
inline QString wrongLayout(const QString& file, const QString& why) {
    return QStringLiteral("“%1”的表结构不对：%2").arg(file, why);
}
inline QString triggerWhy(const QString& name) {
    return QStringLiteral("含有触发器“%1”").arg(name);
}
inline QString viewWhy(const QString& name) {
    return QStringLiteral("含有视图“%1”").arg(name);
}
inline const QString kSeveralTablesWhy = QStringLiteral("含有多个表");
inline QString otherObjectWhy(const QString& name) {
    return QStringLiteral("含有“%1”").arg(name);
}
inline const QString kNoTableWhy = QStringLiteral("没有表");
inline QString computedFieldWhy(const QString& field) {
    return QStringLiteral("字段“%1”是计算字段").arg(field);
}
inline QString foreignTypeWhy(const QString& field, const QString& type) {
    return QStringLiteral("字段“%1”的类型“%2”不是本程序的").arg(field, type);
}
inline QString indexWhy(const QString& name) {
    return QStringLiteral("含有索引“%1”").arg(name);
}
inline QString foreignIndexWhy(const QString& name) {
    return QStringLiteral("索引“%1”不是本程序的").arg(name);
}
inline QString foreignTableWhy(const QString& table) {
    return QStringLiteral("表“%1”的定义不是本程序的").arg(table);
}
// A document table without the fields of any layout it may have.
inline const QString kMissingFieldsWhy = QStringLiteral("没有所需的字段");

// A table file of another layout where one layout is expected.
inline QString otherTable(const QString& file, const QString& layoutName) {
    return QStringLiteral("“%1”不是所需的数据表（它是“%2”表）").arg(file, layoutName);
}

// ---- handles and rows -----------------------------------------------------------------------

inline const QString kNotOpen = QStringLiteral("数据表没有打开");
inline const QString kReadOnlyCreate = QStringLiteral("不能以只读方式创建数据表");
inline const QString kClosedInTransaction = QStringLiteral("事务结束前数据表已关闭");
// A handle opened read-only was asked to write.
inline QString openedReadOnly(const QString& file) {
    return QStringLiteral("“%1”以只读方式打开，不能修改").arg(file);
}
inline QString noField(const QString& file, const QString& field) {
    return QStringLiteral("“%1”中没有字段“%2”").arg(file, field);
}
// `position` counts from 1.
inline QString noFieldAt(const QString& file, int position) {
    return QStringLiteral("“%1”中没有第 %2 个字段").arg(file, QString::number(position));
}
inline QString noRow(const QString& file, qint64 rowid) {
    return QStringLiteral("“%1”中没有第 %2 行").arg(file, QString::number(rowid));
}
inline QString tooManyValues(const QString& file, int fields, qsizetype values) {
    return QStringLiteral("“%1”只有 %2 个字段，给出了 %3 个值")
        .arg(file, QString::number(fields), QString::number(values));
}
inline QString fieldsAndValuesDiffer(const QString& file) {
    return QStringLiteral("“%1”：字段与数值的个数不同").arg(file);
}
// Copying rows from another table (attachSource, appendFrom, snapshots).
inline const QString kNoSnapshot = QStringLiteral("没有可恢复的数据表副本");
inline const QString kNoSource = QStringLiteral("没有可复制的数据表");
inline QString busyWriting(const QString& file, const QString& source) {
    return QStringLiteral("“%1”正在写入，不能同时读取“%2”").arg(file, source);
}
inline QString needsCheckedCopy(const QString& source) {
    return QStringLiteral("“%1”中有需要逐个检查的数据").arg(source);
}
inline QString noSourceField(const QString& field) {
    return QStringLiteral("复制的数据表中没有与“%1”相同的字段").arg(field);
}
inline QString noSourceRows(qint64 first, qint64 last) {
    return QStringLiteral("复制的数据表中没有第 %1～%2 行").arg(first).arg(last);
}
inline QString notFilterable(const QString& field) {
    return QStringLiteral("“%1”不能用来筛选").arg(field);
}

// ---- values refused for a field ---------------------------------------------------------------

inline QString notText(const QString& field) {
    return QStringLiteral("“%1”必须是文本").arg(field);
}
inline QString characterNotStored(const QString& field, const QString& character) {
    return QStringLiteral("“%1”中的字符“%2”无法保存").arg(field, character);
}
// "“Name”最多 30 个字节（15 个汉字）"; the characters only from two bytes up.
inline QString tooWide(const QString& field, int bytes) {
    QString text = QStringLiteral("“%1”最多 %2 个字节").arg(field, QString::number(bytes));
    if (bytes >= 2)
        text += QStringLiteral("（%1 个汉字）").arg(bytes / 2);
    return text;
}
inline QString textNotNumber(const QString& field, const QString& text) {
    return QStringLiteral("“%1”必须是数字：“%2”").arg(field, text);
}
inline QString notNumber(const QString& field) {
    return QStringLiteral("“%1”必须是数字").arg(field);
}
inline QString notFinite(const QString& field) {
    return QStringLiteral("“%1”必须是有限的数字").arg(field);
}
inline QString outOfRange(const QString& field, qint64 lo, qint64 hi) {
    return QStringLiteral("“%1”必须是 %2～%3 之间的整数")
        .arg(field, QString::number(lo), QString::number(hi));
}
inline QString notBytes(const QString& field) {
    return QStringLiteral("“%1”必须是二进制数据").arg(field);
}
inline QString noTruthValue(const QString& field) {
    return QStringLiteral("“%1”不能是逻辑值").arg(field);
}
inline QString unknownType(const QString& field) {
    return QStringLiteral("“%1”的类型未知").arg(field);
}

// ---- layouts (a fault of the program, not of a file) -----------------------------------------

inline QString invalidLayout(const QString& layoutName, const QString& why) {
    return QStringLiteral("表结构“%1”无效：%2").arg(layoutName, why);
}
inline const QString kNoTableNameWhy = QStringLiteral("没有表名");
inline const QString kNoFieldsWhy = QStringLiteral("没有字段");
// `position` counts from 1.
inline QString unnamedFieldWhy(int position) {
    return QStringLiteral("第 %1 个字段没有名称").arg(position);
}
inline QString duplicateFieldWhy(const QString& field) {
    return QStringLiteral("字段“%1”重复").arg(field);
}
inline QString badWidthWhy(const QString& field, int width) {
    return QStringLiteral("字段“%1”的宽度 %2 无效").arg(field, QString::number(width));
}
inline QString widthNotTextWhy(const QString& field) {
    return QStringLiteral("字段“%1”不是文本，不能有宽度").arg(field);
}
inline const QString kUnnamedIndexWhy = QStringLiteral("索引没有名称");
inline QString duplicateIndexWhy(const QString& index) {
    return QStringLiteral("索引名“%1”重复").arg(index);
}
inline QString indexWithoutFieldsWhy(const QString& index) {
    return QStringLiteral("索引“%1”没有字段").arg(index);
}
inline QString indexFieldMissingWhy(const QString& index, const QString& field) {
    return QStringLiteral("索引“%1”的字段“%2”不存在").arg(index, field);
}
// A Result built from a success: a fault of its caller.
inline const QString kNoResult = QStringLiteral("内部错误：没有结果");

// ---- files and folders ----------------------------------------------------------------------

inline QString notDeleted(const QString& file) {
    return QStringLiteral("无法删除“%1”").arg(file);
}
inline QString copyOntoItself(const QString& file) {
    return QStringLiteral("“%1”不能复制到它自己").arg(file);
}
// A row of a table copied in that the copy refused; `row` counts from 1.
inline QString rowRefused(const QString& file, qsizetype row, const QString& why) {
    return QStringLiteral("“%1”第 %2 行：%3").arg(file, QString::number(row), why);
}
inline QString folderNotCreated(const QString& folder) {
    return QStringLiteral("无法创建文件夹“%1”").arg(folder);
}
inline QString folderNotEmptied(const QString& folder) {
    return QStringLiteral("无法清空文件夹“%1”").arg(folder);
}

}  // namespace store::messages
