/*
 * A dialog with one line edit per category slot laid out in two columns, plus buttons to restore
 * the defaults, confirm and cancel. Confirming passes the trimmed, non-empty names to the confirm_
 * callback, which can keep the dialog open by returning false. An event filter on every box makes
 * Return or Enter move the focus to the next box, wrapping from the last box to the first.
 */
#include "dishes/ui/CategoryEditorDialog.h"

#include "dishes/Categories.h"
#include "dishes/ui/EditorMessages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dishes {

CategoryEditorDialog::CategoryEditorDialog(const QStringList& names, Confirm confirm,
                                           QWidget* parent)
    : QDialog(parent), confirm_(std::move(confirm)) {
    setObjectName(QStringLiteral("TForm_EditCyLB"));
    setWindowTitle(QStringLiteral("编辑菜肴类别"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < Categories::kMaxCount; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit_Category%1").arg(i + 1));
        // value(i) gives an empty box for slots beyond the names passed in.
        edit->setText(names.value(i));
        edit->installEventFilter(this);
        boxes_ << edit;
        auto* label = new QLabel(QString::number(i + 1), this);
        // Slot i goes to row i / 2, with the label in column (i % 2) * 2 and the edit beside it.
        // For example, slot 5 sits in row 2, columns 2 and 3.
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(edit, i / 2, (i % 2) * 2 + 1);
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* defaults = new QPushButton(QStringLiteral("恢复默认类别"), this);
    defaults->setObjectName(QStringLiteral("Button_Defaults"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Button_OK"));
    auto* cancel = new QPushButton(QStringLiteral("放弃"), this);
    cancel->setObjectName(QStringLiteral("Button_Cancel"));
    for (QPushButton* b : {defaults, ok, cancel}) {
        // No button becomes the default, so Return pressed in a box is left to the event filter
        // instead of pressing a button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(defaults, &QPushButton::clicked, this, &CategoryEditorDialog::restoreDefaults);
    connect(ok, &QPushButton::clicked, this, &CategoryEditorDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList CategoryEditorDialog::names() const {
    QStringList out;
    for (const QLineEdit* box : boxes_) {
        // Empty boxes are skipped, so later names move up and fewer than kMaxCount names can be
        // returned.
        const QString name = box->text().trimmed();
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

void CategoryEditorDialog::restoreDefaults() {
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_.at(i)->setText(editor::kEditorDefaultCategories.value(i));
}

void CategoryEditorDialog::confirm() {
    // Without a callback the dialog accepts at once.
    if (confirm_ && !confirm_(names()))
        return;
    accept();
}

bool CategoryEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int at = static_cast<int>(boxes_.indexOf(qobject_cast<QLineEdit*>(watched)));
        if (at >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // The modulo wraps the last box to the first.
            boxes_.at((at + 1) % boxes_.size())->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace dishes
