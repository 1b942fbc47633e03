// The baseline of the start-up benchmark: a bare Qt program that shows an empty main window of
// the size given as "<width> <height>" and marks its first frame as the program does.

#include "app/FirstPaintMark.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 2)
        window.resize(arguments.at(1).toInt(), arguments.at(2).toInt());
    app::FirstPaintMark::watch(&window);
    window.show();
    return application.exec();
}
