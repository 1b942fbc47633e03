/*
 * Numeric helpers for the program: rounding with ties to even, the program's own decimal text for
 * doubles, and a strict parser for numbers typed or read from settings. numberText and parseNumber
 * both go through <charconv>, so neither depends on the C locale. numberText's 15-digit text is
 * also what the value-flag code compares against to recognise stored marks.
 */
#include "base/Numbers.h"

#include <charconv>
#include <cmath>

namespace base {

double roundHalfEven(double x, int decimals) {
    if (!std::isfinite(x))
        return x;
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Exact powers come from the table for 0 to 15 decimals; other counts, negative ones included,
    // fall back to std::pow (-2 gives 0.01, which rounds to hundreds).
    const double scale =
        (decimals >= 0 && decimals <= 15) ? kPowers[decimals] : std::pow(10.0, decimals);
    const double scaled = x * scale;
    // When a huge x times the scale overflows to infinity, x is returned unrounded.
    if (!std::isfinite(scaled))
        return x;
    // Nearest integer, and for an exact half the even one; independent of the rounding mode.
    double r = std::round(scaled);
    // std::round takes halves away from zero, so on an exact half the code rounds half the value
    // and doubles it to land on the even neighbour: 2.5 gives 2*round(1.25)=2, 3.5 gives
    // 2*round(1.75)=4, and -2.5 gives -2.
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5)
        r = 2.0 * std::round(scaled / 2.0);
    return r / scale;
}

QString numberText(double x) {
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (x == 0.0)
        return QStringLiteral("0");

    // 15 significant digits: d.dddddddddddddde[+-]XX, whatever the C locale says.
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    QString s = QString::fromLatin1(buf, written.ptr - buf);
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    const qsizetype ePos = s.indexOf(QLatin1Char('e'));
    // Example: 1234.5 is written "1.23450000000000e+03". That gives exponent 3 and, after dropping
    // the point and trailing zeros, digits "12345"; the last branch then yields "1234.5".
    const int exponent = s.mid(ePos + 1).toInt();
    QString digits = s.left(ePos);
    digits.remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);

    QString out;
    if (exponent >= 15 || exponent < -4) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += QLatin1Char('.') + digits.mid(1);
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent < 0) {
        // 0.00012 has exponent -4 and stays plain: "0.", then three zeros, then "12".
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
    // Plain decimal digits, one point, an optional sign and exponent; no hex, inf or nan, and the
    // decimal point is '.' whatever the C locale says.
    bool plain = !t.isEmpty();
    for (QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('+') && c != QLatin1Char('e') && c != QLatin1Char('E')) {
            plain = false;
            break;
        }
    }
    if (plain) {
        QByteArray latin = t.toLatin1();
        const char* begin = latin.constData();
        const char* end = begin + latin.size();
        // The '+' is dropped only when no '-' follows it, so "+-1" still fails.
        if (*begin == '+' && begin + 1 < end && begin[1] != '-')
            ++begin;  // from_chars takes no '+'
        const auto parsed = std::from_chars(begin, end, v);
        // ptr must reach the end: "1-2" passes the character check but from_chars stops at the
        // '-'. An exponent out of range, such as "1e400", sets ec and fails.
        good = parsed.ec == std::errc() && parsed.ptr == end && std::isfinite(v);
    }
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

}  // namespace base
