#include "base/ui/ProgramFont.h"

#include <QApplication>

namespace base {

QFont programFont() {
    QFont f = QApplication::font();
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"),
                   QStringLiteral("Noto Sans CJK SC"), f.family()});
    return f;
}

void useProgramFont() {
    QApplication::setFont(programFont());
}

}  // namespace base
