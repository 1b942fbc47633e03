/*
 * Converts between nutrient-cell values and the table marks, which are stored as the numbers 1E-10
 * to 6E-10. A stored value is recognised by its numberText, and cell text is parsed into either a
 * flag's stored value or a non-negative number. The calculation and measured-value helpers treat
 * tiny positive values as marks. The order of kTexts and of the 1..6 loops follows the enum
 * values, so flag i stands at index i-1.
 */
#include "base/ValueFlags.h"

#include "base/Numbers.h"

namespace base {

ValueFlag valueFlag(double stored) {
    // Comparing the 15-digit text rather than the double itself means values that differ only in
    // their last bits, such as valueFlagStored's products, still read as their flag.
    const QString text = numberText(stored);
    static const char* const kTexts[] = {"1E-10", "2E-10", "3E-10", "4E-10", "5E-10", "6E-10"};
    for (int i = 0; i < 6; ++i) {
        if (text == QLatin1String(kTexts[i]))
            return static_cast<ValueFlag>(i + 1);
    }
    return ValueFlag::None;
}

QString valueFlagText(ValueFlag flag) {
    switch (flag) {
        case ValueFlag::Trace:
            return QStringLiteral("Tr");
        case ValueFlag::NotDetected:
            return QStringLiteral("...");
        case ValueFlag::NotMeasured:
            return QStringLiteral("—");
        case ValueFlag::EstimatedZero:
            return QStringLiteral("(0)");
        case ValueFlag::Estimated:
            return QStringLiteral("()");
        case ValueFlag::NotComputable:
            return QStringLiteral("un");
        case ValueFlag::None:
            break;
    }
    return QString();
}

double valueFlagStored(ValueFlag flag) {
    // Estimated gives 5 * 1e-10, whose number text reads "5E-10" and so maps back to Estimated.
    return flag == ValueFlag::None ? 0.0 : static_cast<int>(flag) * 1e-10;
}

ValueFlag valueFlagFromText(const QString& text) {
    const QString t = text.trimmed();
    // The display texts are tried first, then the alternate forms below.
    for (int i = 1; i <= 6; ++i) {
        const auto flag = static_cast<ValueFlag>(i);
        if (t == valueFlagText(flag))
            return flag;
    }
    // The one-character ellipsis and the full-width minus of the menu captions.
    if (t == QStringLiteral("…"))
        return ValueFlag::NotDetected;
    if (t == QStringLiteral("－"))
        return ValueFlag::NotMeasured;
    return ValueFlag::None;
}

QString valueFlagMenuCaption(ValueFlag flag) {
    switch (flag) {
        case ValueFlag::Trace:
            return QStringLiteral("Tr  微量");
        case ValueFlag::NotDetected:
            return QStringLiteral("... 未检出");
        case ValueFlag::NotMeasured:
            return QStringLiteral("－ 未检测");
        case ValueFlag::EstimatedZero:
            return QStringLiteral("(0) 估计零值");
        case ValueFlag::Estimated:
            return QStringLiteral("() 估计数值");
        case ValueFlag::NotComputable:
            return QStringLiteral("un 不能计算");
        case ValueFlag::None:
            break;
    }
    return QString();
}

QString valueFlagHint(ValueFlag flag) {
    switch (flag) {
        case ValueFlag::Trace:
            return QStringLiteral("微量：低于目前应用的检测方法的检出限或未检出。");
        case ValueFlag::NotDetected:
            return QStringLiteral("未检出 (此为2002版的标注方法)");
        case ValueFlag::NotMeasured:
            return QStringLiteral("未检测：理论上食物中应该存在一定量的该种成分，但未实际检测。");
        case ValueFlag::EstimatedZero:
            return QStringLiteral("估计零值：理论上估计不存在该营养素，未实际检测。");
        case ValueFlag::Estimated:
            return QStringLiteral("估计数值：参照相同或相似食物的给出值，未实际检测。");
        case ValueFlag::NotComputable:
            return QStringLiteral("不能计算");
        case ValueFlag::None:
            break;
    }
    return QString();
}

NutrientCellInput parseNutrientCell(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {true, std::nullopt};
    // Flags are checked before numbers. A typed "1E-10" is not a flag text, but it parses to the
    // same value as "Tr" and shows back as "Tr".
    if (const ValueFlag flag = valueFlagFromText(t); flag != ValueFlag::None)
        return {true, valueFlagStored(flag)};
    bool ok = false;
    const double value = parseNumber(t, &ok);
    // Negative numbers, and any text parseNumber rejects, give the default result: ok false and no
    // value.
    if (!ok || !(value >= 0))
        return {};
    return {true, value};
}

QString nutrientCellText(std::optional<double> stored) {
    if (!stored)
        return QString();
    const ValueFlag flag = valueFlag(*stored);
    return flag == ValueFlag::None ? numberText(*stored) : valueFlagText(flag);
}

double nutrientForCalculation(std::optional<double> stored) {
    // Null, flags, zero, negatives and any number below 1e-9 all count as 0.
    if (!stored || *stored < 1e-9)
        return 0.0;
    return *stored;
}

bool nutrientMeasured(std::optional<double> stored) {
    if (!stored)
        return false;
    // Flags are tiny positive numbers; anything else is a number.
    if (*stored <= 0 || *stored >= 1e-9)
        return true;
    // Only a tiny positive value reaches this point. One whose text matches no flag, such as
    // 2.5e-10, gives None and counts as measured; 3e-10 reads "3E-10" and does not.
    switch (valueFlag(*stored)) {
        case ValueFlag::NotMeasured:
        case ValueFlag::Estimated:
        case ValueFlag::NotComputable:
            return false;
        case ValueFlag::None:
        case ValueFlag::Trace:
        case ValueFlag::NotDetected:
        case ValueFlag::EstimatedZero:
            break;
    }
    return true;
}

}  // namespace base
