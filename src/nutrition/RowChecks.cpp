#include "nutrition/RowChecks.h"

#include "base/Numbers.h"
#include "nutrition/Catalogue.h"

namespace nutrition {

namespace {

QString knownUnit(const QString& unitName) {
    return isKnownWeightUnit(unitName) ? unitName : QStringLiteral("g");
}

}  // namespace

bool fitsInRow(double amount, double gramsPerUnit) {
    return amount * gramsPerUnit <= kMaxRowGrams;
}

QString amountTooLargeMessage(const QString& amountText, const QString& unitName) {
    const QString unit = knownUnit(unitName);
    return QStringLiteral("用量“%1 %2”太大：一行最多 10 吨，即 %3 %2。")
        .arg(amountText, unit, base::numberText(kMaxRowGrams / gramsPerUnit(unit)));
}

AmountCheck checkAmount(const QString& text, const QString& unitName) {
    const QString t = text.trimmed();
    bool ok = false;
    double value = base::parseNumber(t, &ok);
    if (!ok)
        return {std::nullopt, AmountCheck::Refusal::NotANumber,
                QStringLiteral("用量“%1”不是数字，请输入一个数值。").arg(t)};
    if (value < 0)
        return {std::nullopt, AmountCheck::Refusal::Negative,
                QStringLiteral("用量不能是负数（%1）。").arg(t)};
    value += 0.0;  // "-0" is the amount 0
    if (!fitsInRow(value, gramsPerUnit(knownUnit(unitName))))
        return {std::nullopt, AmountCheck::Refusal::TooLarge, amountTooLargeMessage(t, unitName)};
    return {value, AmountCheck::Refusal::None, QString()};
}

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
