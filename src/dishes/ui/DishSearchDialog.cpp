/*
 * Searches the dish library by name. search() reads the box and runs DishLibrary::markSearch with
 * a progress callback that drives the bar, then keeps the result in matches_. A non-empty result
 * accepts the dialog; an empty one hides the bar and gives the focus back to the box. The event
 * filter on the box turns Enter into the same search as "确定".
 */
#include "dishes/ui/DishSearchDialog.h"

#include "base/ui/Keys.h"
#include "dishes/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace dishes {

DishSearchDialog::DishSearchDialog(DishLibrary& library, base::Prompter& prompter, QWidget* parent)
    : QDialog(parent), library_(library), prompter_(prompter) {
    setObjectName(QStringLiteral("Form_SWCX"));
    setWindowTitle(QStringLiteral("菜肴查询"));

    auto* label = new QLabel(QStringLiteral("输入菜肴名称"), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edit_Name"));
    name_->installEventFilter(this);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setTextVisible(false);
    bar_->hide();
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setObjectName(QStringLiteral("Button_OK"));
    auto* cancel = new QPushButton(QStringLiteral("放弃"), this);
    cancel->setObjectName(QStringLiteral("Button_Cancel"));
    // With autoDefault off, no button is pressed by Enter on its own; Enter in the box is handled
    // by eventFilter instead.
    for (QPushButton* b : {ok_, cancel}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(name_);
    layout->addWidget(bar_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &DishSearchDialog::search);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 150);
}

bool DishSearchDialog::search() {
    const QString text = name_->text();
    if (text.isEmpty()) {
        prompter_.inform(messages::kSearchTextMissing);
        name_->setFocus();
        return false;
    }
    bar_->setValue(0);
    bar_->show();
    const std::optional<QList<DishEntry>> found =
        library_.markSearch(text, prompter_, [this](int done, int total) {
            bar_->setMaximum(total);
            bar_->setValue(done);
        });
    // An empty optional and an empty list both leave matches_ empty. They differ only below, where
    // just the empty list gets the no-match message.
    matches_ = found.value_or(QList<DishEntry>());
    if (!matches_.isEmpty()) {
        // The bar is left showing, since the dialog closes.
        accept();
        return true;
    }
    bar_->hide();
    if (found)
        prompter_.inform(messages::kSearchNoMatch);
    name_->setFocus();
    return false;
}

bool DishSearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_ && base::isEnterPress(event)) {
        search();
        // Returning true consumes the key so that nothing else acts on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace dishes
