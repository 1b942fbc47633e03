#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace app {

// Qt's own texts (the buttons of message boxes, the file dialogs, the context menus of edit
// boxes) in Chinese, like the rest of the program: qtbase_zh_CN.qm from the program folder's
// "translations" folder, else from Qt's installation. The translator installed (the application
// owns it), or nullptr when neither has the file; Qt's English texts stay then.
QTranslator* installChineseQtTexts(QCoreApplication& application, const QString& programFolder);

}  // namespace app
