/*
 * Holds the calculator dialog: a line edit restricted by a validator, a result label and a keypad
 * for the mouse. Every edit of the line fires textChanged, and showValue then re-evaluates it
 * through evaluateArithmetic. Keypad presses go through press(), which edits the line and gives it
 * the focus back. Enter is handled in keyPressEvent, while "=" and Delete are caught by an event
 * filter on the line. useButton_ exists only in amount mode and stays null otherwise, so every use
 * of it checks for null first.
 */
#include "record/ui/CalculatorDialog.h"

#include "base/Numbers.h"
#include "base/ui/Keys.h"
#include "record/ui/Arithmetic.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace record {

namespace {

// press() compares key texts with these three to tell command keys from keys whose text is
// inserted into the line.
const QString kClear = QStringLiteral("C");
const QString kBack = QStringLiteral("←");
const QString kEquals = QStringLiteral("=");

}  // namespace

CalculatorDialog::CalculatorDialog(bool forAmount, QWidget* parent)
    : QDialog(parent), forAmount_(forAmount) {
    setObjectName(QStringLiteral("Form_Calculator"));
    setWindowTitle(QStringLiteral("数值计算器"));

    expression_ = new QLineEdit(this);
    expression_->setObjectName(QStringLiteral("Edit_Expression"));
    expression_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    expression_->setMaxLength(64);
    expression_->setPlaceholderText(QStringLiteral("例如 2*75+30"));
    // Digits, signs and parentheses, also in the full-width forms an input method types.
    expression_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9０-９.．。+＋\\-－−*＊×/／÷()（） ]*")),
        expression_));
    QFont big = expression_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    expression_->setFont(big);
    // Height follows the enlarged font plus padding, so the 1.4× text is not clipped.
    expression_->setMinimumHeight(expression_->fontMetrics().height() + 12);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("Label_Result"));
    result_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    result_->setMinimumHeight(result_->fontMetrics().height() + 6);
    QFont bold = result_->font();
    bold.setBold(true);
    result_->setFont(bold);

    auto* keys = new QGridLayout;
    keys->setSpacing(4);
    // A 4 × 5 grid. ÷, × and − are the signs evaluateArithmetic maps to /, * and -.
    const QStringList rows[] = {
        {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("÷"),
         kClear},
        {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("×"), kBack},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("−"),
         QStringLiteral("(")},
        {QStringLiteral("0"), QStringLiteral("."), kEquals, QStringLiteral("+"),
         QStringLiteral(")")},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString key = rows[r].at(c);
            auto* b = new QPushButton(key, this);
            // Names follow row and column, so "÷" is Key_0_3 and "C" is Key_0_4.
            b->setObjectName(QStringLiteral("Key_%1_%2").arg(r).arg(c));
            // The line keeps the keyboard; the keypad is for the mouse.
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoDefault(false);
            b->setMinimumSize(40, 32);
            connect(b, &QPushButton::clicked, this, [this, key] { press(key); });
            keys->addWidget(b, r, c);
        }
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The use button exists only in amount mode. It starts disabled until showValue sees a
    // complete sum.
    if (forAmount_) {
        useButton_ = new QPushButton(QStringLiteral("填入用量"), this);
        useButton_->setObjectName(QStringLiteral("Button_Use"));
        useButton_->setAutoDefault(false);
        useButton_->setEnabled(false);
        connect(useButton_, &QPushButton::clicked, this, &CalculatorDialog::take);
        buttons->addWidget(useButton_);
    }
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("Button_Close"));
    close->setAutoDefault(false);
    // Closing rejects the dialog, so the caller gets Rejected and takes no amount.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(expression_);
    layout->addWidget(result_);
    layout->addLayout(keys);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    connect(expression_, &QLineEdit::textChanged, this, &CalculatorDialog::showValue);
    expression_->installEventFilter(this);
    // Run once so the label and the use button match the empty line before any edit.
    showValue();
    expression_->setFocus();
}

std::optional<double> CalculatorDialog::value() const {
    return evaluateArithmetic(expression_->text());
}

QString CalculatorDialog::valueText(double value) {
    // The number is formatted with 12 significant digits. "-0", which the line "-0" yields, is
    // shown as "0".
    QString text = QString::number(value, 'g', kDigits);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString CalculatorDialog::amountText() const {
    const std::optional<double> v = value();
    // Rounded by base::roundHalfEven to one decimal, then formatted by base::numberText. Without a
    // value the text is empty.
    return v ? base::numberText(base::roundHalfEven(*v, 1)) : QString();
}

void CalculatorDialog::showValue() {
    const std::optional<double> v = value();
    const QString text = expression_->text().trimmed();
    // Three states: an empty line gives a blank label, a complete sum gives "= value", and
    // anything else gives "…".
    if (text.isEmpty())
        result_->setText(QString());
    else if (v)
        result_->setText(QStringLiteral("= ") + valueText(*v));
    else
        result_->setText(QStringLiteral("…"));
    if (useButton_)
        useButton_->setEnabled(v.has_value());
}

void CalculatorDialog::press(const QString& key) {
    if (key == kClear) {
        expression_->clear();
    } else if (key == kBack) {
        expression_->backspace();
    } else if (key == kEquals) {
        equals();
    } else {
        // Every other key's text is inserted at the cursor.
        expression_->insert(key);
    }
    // Focus goes back to the line so typing continues after a mouse press.
    expression_->setFocus();
}

void CalculatorDialog::equals() {
    // An incomplete sum leaves the line unchanged. A valid one is replaced by its value, which
    // textChanged then shows again.
    if (const std::optional<double> v = value())
        expression_->setText(valueText(*v));
}

void CalculatorDialog::take() {
    // Accepts only with a value, so a caller that gets Accepted can read amountText().
    if (value())
        accept();
}

void CalculatorDialog::keyPressEvent(QKeyEvent* event) {
    // Enter never reaches QDialog here: in amount mode it takes the value, otherwise it computes
    // in place.
    if (base::isEnter(event)) {
        if (forAmount_)
            take();
        else
            equals();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CalculatorDialog::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the line's keys before the line edit handles them.
    if (watched == expression_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // "=" computes; Delete at the end of the line clears it, as the keypad's C does.
        if (key->key() == Qt::Key_Equal) {
            equals();
            return true;
        }
        // Delete clears the line only with no selection and the cursor at the end; elsewhere it
        // deletes one character as usual.
        if (key->key() == Qt::Key_Delete && !expression_->hasSelectedText() &&
            expression_->cursorPosition() == expression_->text().size()) {
            expression_->clear();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace record
