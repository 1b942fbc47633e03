#pragma once

#include <QMainWindow>

namespace app {

// The main window. For now a frame with the title and an empty result/workspace area.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const QString& programDir, QWidget* parent = nullptr);

private:
    QString programDir_;
};

}  // namespace app
