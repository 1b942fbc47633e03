/*
 * A frameless dialog that mirrors an install: the engine's progress and label signals drive the
 * bar and the text, and the cancel button asks before calling the engine's cancel. run shows the
 * dialog, installs synchronously and hides it whatever the result.
 */
#include "installer/ui/ProgressWindow.h"

#include "installer/InstallEngine.h"
#include "installer/Messages.h"

#include "base/Prompter.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace installer {

namespace msg = messages;

ProgressWindow::ProgressWindow(InstallEngine& engine, base::Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), engine_(engine), prompter_(prompter) {
    setObjectName(QStringLiteral("TFormsec"));
    setWindowTitle(msg::kProgressCaption.toString());
    label_ = new QLabel(msg::kInstalling.toString(), this);
    label_->setObjectName(QStringLiteral("lbls"));
    label_->setMinimumWidth(360);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("pgbs"));
    // Values outside 0 to 100 from progressChanged leave the bar unchanged, as QProgressBar
    // ignores them.
    bar_->setRange(0, 100);
    cancel_ = new QPushButton(msg::kCancel.toString(), this);
    cancel_->setObjectName(QStringLiteral("btncel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addWidget(cancel_, 0, Qt::AlignRight);
    connect(&engine_, &InstallEngine::progressChanged, bar_, &QProgressBar::setValue);
    connect(&engine_, &InstallEngine::labelChanged, label_, [this](const QString& text) {
        label_->setText(text);
        // An empty text hides the label instead of leaving a blank row.
        label_->setVisible(!text.isEmpty());
    });
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::cancelClicked);
}

bool ProgressWindow::run(const InstallChoices& choices) {
    show();
    const bool ok = engine_.install(choices);
    hide();
    return ok;
}

void ProgressWindow::cancelClicked() {
    // Only Ok cancels; Cancel, the default, lets the install continue.
    if (prompter_.ask(base::Prompter::Icon::Question, msg::kExitTitle.toString(),
                      msg::kCancelQuestion.toString(), base::Prompter::Ok | base::Prompter::Cancel,
                      base::Prompter::Cancel) == base::Prompter::Ok)
        engine_.cancel();
}

}  // namespace installer
