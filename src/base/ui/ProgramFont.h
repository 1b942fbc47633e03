#pragma once

#include <QFont>

namespace base {

// The face of every window of the program: the Song face where it is installed; the CJK sans face
// renders the same texts elsewhere. Left to the system's fallback, Chinese would show in whatever
// face it lists first (the Kai face the reports install, for one).
QFont programFont();

// Makes programFont() the application's font; call before the first window is built.
void useProgramFont();

}  // namespace base
