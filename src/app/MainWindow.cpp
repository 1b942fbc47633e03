#include "app/MainWindow.h"

#include "base/Version.h"

#include <QLabel>
#include <QStatusBar>

namespace app {

MainWindow::MainWindow(const QString& programDir, QWidget* parent)
    : QMainWindow(parent), programDir_(programDir) {
    setObjectName(QStringLiteral("Nuca30"));
    setWindowTitle(base::baseTitle());
    auto* label = new QLabel(QStringLiteral("Nuvora %1").arg(base::versionText()), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    statusBar()->showMessage(programDir_);
    resize(973, 730);
}

}  // namespace app
