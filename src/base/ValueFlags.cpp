#include "base/ValueFlags.h"

#include "base/Numbers.h"

namespace base {

ValueFlag valueFlag(double stored) {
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
    return flag == ValueFlag::None ? 0.0 : static_cast<int>(flag) * 1e-10;
}

QString nutrientCellText(std::optional<double> stored) {
    if (!stored)
        return QString();
    const ValueFlag flag = valueFlag(*stored);
    return flag == ValueFlag::None ? numberText(*stored) : valueFlagText(flag);
}

double nutrientForCalculation(std::optional<double> stored) {
    if (!stored || *stored < 1e-9)
        return 0.0;
    return *stored;
}

}  // namespace base
