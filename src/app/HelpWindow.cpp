/*
 * Shows the program's HTML help page in one reusable dialog. The constructor puts a text browser
 * above a 关闭 button, and showTopic checks the file, loads it, scrolls to the anchor and brings the
 * dialog forward. source reports what is loaded.
 */
#include "app/HelpWindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Nuvora 帮助"));
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(720, 640);
}

bool HelpWindow::showTopic(const QString& file, const QString& topic) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Only the first 4096 bytes are looked at. A page whose opening html tag, in lower or upper
    // case, comes later than that is refused like a damaged file.
    const QByteArray head = f.read(4096);
    // A damaged or foreign file is not shown as help.
    if (!head.contains("<html") && !head.contains("<HTML"))
        return false;
    QUrl url = QUrl::fromLocalFile(file);
    browser_->setSource(url);
    // An empty topic leaves the view where setSource put it.
    if (!topic.isEmpty())
        browser_->scrollToAnchor(topic);
    show();
    raise();
    activateWindow();
    return true;
}

QString HelpWindow::source() const {
    return browser_->source().toString();
}

}  // namespace app
