#pragma once

#include <QString>

// Every text the nutrient query shows the user, once, with the place it is shown in.
namespace query::messages {

// Caption of the query window.
inline const QString kWindowTitle = QStringLiteral("食物营养查询");
// Title of the query window's message boxes.
inline const QString kTitle = QStringLiteral("操作提示");

// ---- composition of one food ------------------------------------------------------------------

// Item of the category box that lists every food.
inline const QString kAllFoods = QStringLiteral("全部");
// Warning box: Enter in an empty name box.
inline const QString kNameNeeded = QStringLiteral("须输入食物名称");
// Warning box: the name search found nothing.
inline QString noSuchFood(const QString& text) {
    return QStringLiteral("没有“%1”这个食物。").arg(text);
}
// Label before the edible portion, and its text.
inline const QString kEdibleLabel = QStringLiteral("【食部】");
inline QString edibleText(const QString& share) {
    return share + QStringLiteral(" ％");
}
// Hint of the carbohydrate caption.
inline const QString kCarbohydrateHint = QStringLiteral(
    "这里的查询结果是纯粹的碳水化合物含量，而在实际使用中，\n\n"
    "    碳水化合物实际摄入量＝碳水化合物－膳食纤维。\n\n"
    "软件在实际计算中，已经按照上面公式进行了折算。");

// ---- foods ranked by a nutrient ---------------------------------------------------------------

// Information boxes: a count box left empty.
inline const QString kTopCountNeeded = QStringLiteral("请输入“含量较多食物” 的选取记录数");
inline const QString kBottomCountNeeded = QStringLiteral("请输入“含量较少食物” 的选取记录数");

// ---- similar foods ----------------------------------------------------------------------------

// Information box: "查询" with an empty name box.
inline const QString kSimilarNameNeeded = QStringLiteral("先输入“待查询食物名称”");
// Caption of the name list while typing.
inline QString containing(const QString& text) {
    return QStringLiteral("包含“%1”的食物：").arg(text);
}
inline QString noneContaining(const QString& text) {
    return QStringLiteral("没有包含“%1”的食物").arg(text);
}
// Caption of the result list.
inline const QString kSimilarFound = QStringLiteral("相似食物查询结果:");
inline const QString kSimilarNone = QStringLiteral("未查到相似食物");

// ---- reference intakes ------------------------------------------------------------------------

// The cell of a value the table does not give.
inline const QString kNoValue = QStringLiteral(" －");
// The cholesterol cell.
inline const QString kCholesterolCell = QStringLiteral(" <300");

}  // namespace query::messages
