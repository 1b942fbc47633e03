/*
 * Lets the user replace the signature the reports print. The current signature is shown read-only;
 * the new one is checked on every edit, where a text that is too long brings a warning, and again
 * on "确定", where both length and encoding are checked. An empty signature needs a confirmation,
 * and only a successful storeSignature() closes the dialog as accepted; cancel rejects without
 * storing.
 */
#include "reports/ui/SignatureDialog.h"

#include "base/Prompter.h"
#include "reports/Messages.h"
#include "reports/Signature.h"
#include "settings/Options.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

SignatureDialog::SignatureDialog(settings::Options& options, base::Prompter& prompter,
                                 QWidget* parent)
    : QDialog(parent), options_(options), prompter_(prompter) {
    setObjectName(QStringLiteral("TForm_RJQM"));
    setWindowTitle(QStringLiteral(" 修改软件签名"));

    current_ = new QLineEdit(signature(options_), this);
    current_->setObjectName(QStringLiteral("Edit_QM1"));
    current_->setReadOnly(true);
    next_ = new QLineEdit(this);
    next_->setObjectName(QStringLiteral("Edit_QM2"));
    next_->setToolTip(QStringLiteral("（最多22个汉字或44个字符）"));
    next_->setMinimumWidth(360);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("原签名"), current_);
    form->addRow(QStringLiteral("新签名"), next_);
    auto* hint = new QLabel(QStringLiteral("（最多22个汉字或44个字符）"), this);
    form->addRow(QString(), hint);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn_OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("放弃"), this);
    cancel->setObjectName(QStringLiteral("BitBtn_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The warning repeats on every change while the text stays too long, not only once.
    connect(next_, &QLineEdit::textChanged, this, [this] { checkLength(); });
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    next_->setFocus();
}

void SignatureDialog::checkLength() {
    if (checkSignature(next_->text()) == SignatureCheck::TooLong)
        prompter_.warn(messages::kSignatureTooLong);
}

void SignatureDialog::confirm() {
    const QString text = next_->text();
    // A refused signature returns early and leaves the dialog open with its text, so the user can
    // correct it.
    switch (checkSignature(text)) {
        case SignatureCheck::TooLong:
            prompter_.warn(messages::kSignatureTooLong);
            return;
        case SignatureCheck::NotInGbk:
            prompter_.warn(messages::kSignatureNotInGbk);
            return;
        case SignatureCheck::Ok:
            break;
    }
    // choose() returns the index of the pressed button; only 0, the first caption, goes on to
    // store an empty signature.
    if (text.isEmpty() &&
        prompter_.choose(base::Prompter::Icon::Question, messages::kEmptySignatureTitle,
                         messages::kEmptySignature,
                         {QStringLiteral("继续"), QStringLiteral("放弃")}) != 0) {
        return;
    }
    // A failed store shows an error and keeps the dialog open; the success message comes before
    // accept() closes it.
    if (!storeSignature(options_, text)) {
        prompter_.error(messages::kSignatureNotStored);
        return;
    }
    prompter_.inform(messages::kSignatureStored);
    accept();
}

}  // namespace reports
