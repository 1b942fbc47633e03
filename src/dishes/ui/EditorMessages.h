#pragma once

#include <QString>
#include <QStringList>

// The texts of the dish library editor and its dialogs, once, with where they are shown.
namespace dishes::editor {

inline const QString kTitle = QStringLiteral("成品菜肴库");

// Status bar: the library file, the dishes of the page shown, the second library.
inline QString fileStatus(const QString& file) {
    return QStringLiteral(" 菜肴库名: ") + file;
}
inline QString allDishesStatus(int count) {
    return QStringLiteral(" 全部 ") + QString::number(count) + QStringLiteral(" 种菜肴");
}
inline QString categoryStatus(const QString& name, int count) {
    return QStringLiteral(" ") + name + QStringLiteral(" ") + QString::number(count) +
           QStringLiteral(" 种菜肴");
}
inline QString unnamedCategoryStatus(int number, int count) {
    return QStringLiteral(" 分类") + QString::number(number + 1) + QStringLiteral("(暂未命名) ") +
           QString::number(count) + QStringLiteral(" 种菜肴");
}
inline QString mergeStatus(const QString& caption, int count) {
    return QStringLiteral(" 追加打开: ") + caption + QStringLiteral(" ") + QString::number(count) +
           QStringLiteral(" 种菜肴");
}

// Menu items that carry the current dish's or ingredient's name.
inline QString deleteItem(const QString& name) {
    return QStringLiteral("删除 “") + name + QStringLiteral("”");
}
inline QString moveItem(const QString& name) {
    return QStringLiteral("“") + name + QStringLiteral("”移动到...");
}
// The merge page's menu items: copy the chosen category into category n.
inline QString mergeItem(int n, const QString& name) {
    return QStringLiteral("追加类别") + QString::number(n) + QStringLiteral(" ") + name;
}
inline const QString kMergePage = QStringLiteral("  菜肴追加");
inline const QString kMergeHint = QStringLiteral("点击添加此类菜肴，到指定类别中。");

// Box with own buttons on closing a changed library.
inline const QString kCloseQuestion = QStringLiteral("  记录有更改，要保存后退出吗？");
inline const QStringList kCloseButtons = {QStringLiteral("保存"), QStringLiteral("不保存"),
                                          QStringLiteral("取消")};

// The panel over the editor while an older library file is converted on opening.
inline const QString kConverting = QStringLiteral("正在更新数据结构，请稍候...");

// Warning (OK): the amount column's calculator without a food.
inline const QString kEnterFoodFirst = QStringLiteral(" 请先录入食物名称！");

// The picture's context menu and its file dialog.
inline const QString kLoadPicture = QStringLiteral("载入图片...");
inline const QString kClearPicture = QStringLiteral("清除图片");
inline const QString kPictureCaption = QStringLiteral("载入菜肴图片");
inline const QString kPictureFilter = QStringLiteral("图片文件(*.png *.jpg *.jpeg)");
// Error (OK): a picture file that cannot be read.
inline QString pictureNotRead(const QString& file) {
    return QStringLiteral("无法读取图片文件“%1”").arg(file);
}

// The large text window.
inline const QString kTextChanged = QStringLiteral("记录有变动，要保存吗？");
inline const QString kOpenTextCaption = QStringLiteral("打开文本文件");
inline const QString kTextFilter = QStringLiteral("文本文件(*.txt)");
inline const QString kFileMissing = QStringLiteral("文件不存在");

// The set-total dialog.
inline const QString kTotalTooSmall = QStringLiteral("总量不能小于1");

// The category editor's "恢复默认类别" (boxes 1 to 10; the others empty).
inline const QStringList kEditorDefaultCategories = {
    QStringLiteral("面点主食类"), QStringLiteral("荤菜类"), QStringLiteral("素菜类"),
    QStringLiteral("荤素菜类"),   QStringLiteral("冷菜类"), QStringLiteral("汤煲类"),
    QStringLiteral("特色菜"),     QStringLiteral("粥羹类"), QStringLiteral("药膳类"),
    QStringLiteral("其它")};

// "编辑" menu: what the undo steps are called, with the dish or food they are about ("撤销 用量
// 油条"; the words 撤销 and 重做 are the record's).
inline const QString kEditAddDish = QStringLiteral("添加菜肴");
inline const QString kEditRenameDish = QStringLiteral("修改菜名");
inline const QString kEditDelete = QStringLiteral("删除");
inline const QString kEditMoveDish = QStringLiteral("移动");
inline const QString kEditCategories = QStringLiteral("编辑菜肴类别");
inline const QString kEditMargin = QStringLiteral("毛利率");
inline const QString kEditIngredient = QStringLiteral("录入主料");
inline const QString kEditAmount = QStringLiteral("用量");
inline const QString kEditPrice = QStringLiteral("单价");
inline const QString kEditText = QStringLiteral("文字");
inline const QString kEditPicture = QStringLiteral("图片");
inline const QString kEditStore = QStringLiteral("存入菜肴库");
inline const QString kEditMerge = QStringLiteral("菜肴追加");

}  // namespace dishes::editor
