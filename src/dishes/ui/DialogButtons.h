#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace dishes {

// The row "确定" ("Button_OK") and "放弃" ("Button_Cancel") at the foot of the dish dialogs:
// "放弃" rejects, "确定" runs `confirm`, which accepts when the input is complete.
template <typename Dialog>
QHBoxLayout* okCancelRow(Dialog* dialog, void (Dialog::*confirm)()) {
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
    ok->setObjectName(QStringLiteral("Button_OK"));
    auto* cancel = new QPushButton(QStringLiteral("放弃"), dialog);
    cancel->setObjectName(QStringLiteral("Button_Cancel"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

}  // namespace dishes
