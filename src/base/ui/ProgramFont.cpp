#include "base/ui/ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace base {

QFont programFont() {
    // The system's face last, as it is before the program changes the application's font.
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"),
                   QStringLiteral("Noto Sans CJK SC"), f.family()});
    return f;
}

void useProgramFont() {
    QApplication::setFont(programFont());
}

}  // namespace base
