#include "nutrition/RowChecks.h"

namespace nutrition {

QString noMealMessage(const QString& food) {
    return QStringLiteral("发现 “") + food +
           QStringLiteral(
               "” 的餐别为[全日]，是一个不属于任何餐别的食物，\n"
               "为避免对三餐营养分析造成影响，建议在食材列表模式下，\n"
               "找到该食物后删除之，再按照正确的餐别重新录入。");
}

QString foodMissingMessage(const QString& food) {
    return QStringLiteral("发现 “") + food +
           QStringLiteral(
               " ”在食物成分库中没有此食物！\n"
               "无法对其进行营养计算。\n"
               "此食物可能在食物成分库中已被改名或删除。建议先通过查询找到该\n"
               "食物，再重新输入正确的食物名称。");
}

QList<RowMessage> checkRows(std::span<const DetailRow> rows, const EvaluationScope& scope,
                            const RowCheckOptions& options) {
    const bool meals = options.checkMeals && !options.labelMode && scope.kind == WorkspaceKind::Day;
    QList<RowMessage> out;
    if (!meals && !options.foodExists)
        return out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const DetailRow& row = rows[i];
        if (!isSummed(row, scope))
            continue;
        if (meals && row.meal == kWholeDay) {
            out << RowMessage{RowMessage::Kind::NoMeal, static_cast<int>(i),
                              base::Prompter::Icon::Warning, noMealMessage(row.name)};
        }
        if (options.foodExists && !options.foodExists(row.name)) {
            out << RowMessage{RowMessage::Kind::FoodMissing, static_cast<int>(i),
                              base::Prompter::Icon::Information, foodMissingMessage(row.name)};
        }
    }
    return out;
}

void tellRowMessages(const QList<RowMessage>& messages, base::Prompter& prompter) {
    for (const RowMessage& m : messages) prompter.tell(m.icon, QString(), m.text);
}

}  // namespace nutrition
