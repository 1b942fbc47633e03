/*
 * Evaluates a calculator line in two stages. evaluateArithmetic first normalises the text: it
 * drops whitespace and maps the keypad's signs and the full-width forms to ASCII. Parser then
 * reads the result by recursive descent, where sum calls product, product calls factor, and factor
 * calls number or sum again inside parentheses. Each level returns nullopt on failure, and that
 * nullopt passes up unchanged. parse() accepts a result only if the whole text was consumed and
 * the value is finite.
 */
#include "record/ui/Arithmetic.h"

#include <cmath>

namespace record {

namespace {

// Recursive descent over the text with the spaces taken out.
class Parser {
  public:
    explicit Parser(QString text) : text_(std::move(text)) {}

    std::optional<double> parse() {
        const std::optional<double> v = sum();
        // Trailing text fails here: for "2)", sum stops at ')' with pos_ 1 of 2, so the line gets
        // no value; a product that overflows to infinity is refused too.
        if (!v || pos_ != text_.size() || !std::isfinite(*v))
            return std::nullopt;
        return v;
    }

  private:
    // Past the end a null QChar is returned, which matches no sign, digit or parenthesis, so every
    // loop stops there.
    QChar peek() const { return pos_ < text_.size() ? text_.at(pos_) : QChar(); }

    std::optional<double> sum() {
        std::optional<double> left = product();
        // The loop folds from the left, so "8-2-1" is (8-2)-1 = 5.
        while (left) {
            const QChar c = peek();
            if (c != QLatin1Char('+') && c != QLatin1Char('-'))
                break;
            ++pos_;
            const std::optional<double> right = product();
            if (!right)
                return std::nullopt;
            left = c == QLatin1Char('+') ? *left + *right : *left - *right;
        }
        return left;
    }

    std::optional<double> product() {
        std::optional<double> left = factor();
        while (left) {
            const QChar c = peek();
            if (c != QLatin1Char('*') && c != QLatin1Char('/'))
                break;
            ++pos_;
            const std::optional<double> right = factor();
            if (!right)
                return std::nullopt;
            if (c == QLatin1Char('/')) {
                // A divisor of exactly zero gives nullopt, so "1/0" has no value.
                if (*right == 0)
                    return std::nullopt;
                left = *left / *right;
            } else {
                left = *left * *right;
            }
        }
        return left;
    }

    std::optional<double> factor() {
        const QChar c = peek();
        // A sign recurses into factor, so signs stack and bind tighter than * and /: "--3" = 3,
        // "2*-3" = -6.
        if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            ++pos_;
            const std::optional<double> v = factor();
            if (!v)
                return std::nullopt;
            return c == QLatin1Char('-') ? -*v : *v;
        }
        if (c == QLatin1Char('(')) {
            ++pos_;
            const std::optional<double> v = sum();
            // An unclosed "(2+3" fails because peek() returns the null QChar, not ')'.
            if (!v || peek() != QLatin1Char(')'))
                return std::nullopt;
            ++pos_;
            return v;
        }
        return number();
    }

    // The scan takes digits with at most one point; a second point ends it, so in "1.2.3" the ".3"
    // is left over and parse() fails.
    std::optional<double> number() {
        const qsizetype start = pos_;
        bool point = false;
        while (pos_ < text_.size()) {
            const QChar c = text_.at(pos_);
            if (c == QLatin1Char('.') && !point)
                point = true;
            else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                break;
            ++pos_;
        }
        const QString digits = text_.mid(start, pos_ - start);
        // Empty digits come from a missing operand such as "2+" or "*3"; a lone "." is refused,
        // while ".5" reads as 0.5.
        if (digits.isEmpty() || digits == QLatin1String("."))
            return std::nullopt;
        bool ok = false;
        const double v = digits.toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }

    QString text_;
    qsizetype pos_ = 0;
};

}  // namespace

std::optional<double> evaluateArithmetic(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    // Spaces are removed before parsing, so "1 2" reads as 12.
    for (QChar c : text) {
        if (c.isSpace())
            continue;
        // The keypad's signs and what a Chinese input method types.
        switch (c.unicode()) {
            case 0x00D7:  // ×
            case 0xFF0A:  // ＊
                c = QLatin1Char('*');
                break;
            case 0x00F7:  // ÷
            case 0xFF0F:  // ／
                c = QLatin1Char('/');
                break;
            case 0x2212:  // −
            case 0xFF0D:  // －
                c = QLatin1Char('-');
                break;
            case 0xFF0B:  // ＋
                c = QLatin1Char('+');
                break;
            case 0xFF08:  // （
                c = QLatin1Char('(');
                break;
            case 0xFF09:  // ）
                c = QLatin1Char(')');
                break;
            case 0x3002:  // 。
            case 0xFF0E:  // ．
                c = QLatin1Char('.');
                break;
            default:
                // Full-width digits map by their offset from ０: U+FF13 becomes '3'.
                if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)  // ０ ... ９
                    c = QChar(u'0' + (c.unicode() - 0xFF10));
                break;
        }
        plain.append(c);
    }
    // An empty or all-space line has no value.
    if (plain.isEmpty())
        return std::nullopt;
    return Parser(plain).parse();
}

}  // namespace record
