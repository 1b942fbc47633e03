#pragma once

#include "reports/Report.h"

#include <QFont>

namespace reports {

// The font names reports and settings store ("宋体", "楷体", "黑体", and their Latin names) are
// faces of another platform. They are mapped once to installed CJK faces of the same style
// (a Ming face for 宋体, a Kai face for 楷体, a sans face for 黑体), so a report looks the same
// on every machine. Safe to call more than once.
void installFontSubstitutions();

// The face for a report font, in report pixels.
QFont qtFont(const Font& font);

}  // namespace reports
