#include "base/Numbers.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace base {

double roundHalfEven(double x, int decimals) {
    if (!std::isfinite(x)) return x;
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    if (!std::isfinite(scaled)) return x;
    // nearbyint rounds in the current mode; make sure it is to-nearest (ties to even).
    const int oldMode = std::fegetround();
    if (oldMode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(scaled);
    if (oldMode != FE_TONEAREST) std::fesetround(oldMode);
    return r / scale;
}

QString numberText(double x) {
    if (std::isnan(x)) return QStringLiteral("NAN");
    if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (x == 0.0) return QStringLiteral("0");

    // 15 significant digits: d.dddddddddddddde[+-]XX
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    QString s = QString::fromLatin1(buf);
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative) s.remove(0, 1);
    const qsizetype ePos = s.indexOf(QLatin1Char('e'));
    const int exponent = s.mid(ePos + 1).toInt();
    QString digits = s.left(ePos);
    digits.remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);

    QString out;
    if (exponent >= 15 || exponent < -4) {
        out = digits.left(1);
        if (digits.size() > 1) out += QLatin1Char('.') + digits.mid(1);
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent < 0) {
        out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else {
        const qsizetype intDigits = exponent + 1;
        if (digits.size() <= intDigits) {
            out = digits + QString(intDigits - digits.size(), QLatin1Char('0'));
        } else {
            out = digits.left(intDigits) + QLatin1Char('.') + digits.mid(intDigits);
        }
    }
    return negative ? QLatin1Char('-') + out : out;
}

double parseNumber(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    bool good = false;
    double v = 0.0;
    if (!t.isEmpty()) {
        const QByteArray latin = t.toLatin1();
        char* end = nullptr;
        v = std::strtod(latin.constData(), &end);
        good = end && *end == '\0' && std::isfinite(v);
        // strtod accepts hex floats, "inf" and "nan"; a settings file or an edit box does not.
        if (good) {
            for (char c : latin) {
                if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                      c == '+' || c == 'e' || c == 'E')) {
                    good = false;
                    break;
                }
            }
        }
    }
    if (ok) *ok = good;
    return good ? v : 0.0;
}

}  // namespace base
