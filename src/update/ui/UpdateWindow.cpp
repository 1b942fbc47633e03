/*
 * Builds the modal dialog that reports a newer build: a large bold message, a wrapping hint to
 * save first, and two buttons that accept or reject it. The caller runs the dialog and reads only
 * its result.
 */
#include "update/ui/UpdateWindow.h"

#include "update/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace update {

UpdateWindow::UpdateWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm_Upshow"));
    setWindowTitle(messages::kWindowCaption);
    setModal(true);
    auto* message = new QLabel(messages::kNewVersion, this);
    message->setObjectName(QStringLiteral("Panel_Message"));
    message->setAlignment(Qt::AlignCenter);
    message->setFrameShape(QFrame::StyledPanel);
    message->setMinimumHeight(60);
    QFont big = message->font();
    // Scales the label's own font, so a 9-point font becomes 11.7 points.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    message->setFont(big);
    auto* hint = new QLabel(messages::kSaveHint, this);
    hint->setObjectName(QStringLiteral("Panel_Hint"));
    hint->setFrameShape(QFrame::StyledPanel);
    // Wrapping lets the hint grow in height, because the width is fixed below.
    hint->setWordWrap(true);
    auto* update = new QPushButton(messages::kUpdateButton, this);
    update->setObjectName(QStringLiteral("Button_UpData"));
    // As the default button, it is the one Enter presses, so Enter starts the update.
    update->setDefault(true);
    auto* giveUp = new QPushButton(messages::kGiveUpButton, this);
    giveUp->setObjectName(QStringLiteral("Button_GiveUp"));
    connect(update, &QPushButton::clicked, this, &QDialog::accept);
    connect(giveUp, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(update);
    buttons->addWidget(giveUp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    // Only the width is fixed; the height follows the layout and the wrapped hint.
    setFixedWidth(380);
}

}  // namespace update
