#include "base/Prompter.h"

namespace base {

void NonInteractivePrompter::tell(Icon icon, const QString& title, const QString& text) {
    shown_ << text;
    if (sink_) sink_(icon, title, text);
}

Prompter::Button NonInteractivePrompter::ask(Icon icon, const QString& title, const QString& text,
                                             Buttons buttons, Button) {
    shown_ << text;
    if (sink_) sink_(icon, title, text);
    if (buttons & Cancel) return Cancel;
    if (buttons & No) return No;
    if (buttons & Abort) return Abort;
    return Cancel;
}

int NonInteractivePrompter::choose(Icon icon, const QString& title, const QString& text,
                                   const QStringList&) {
    shown_ << text;
    if (sink_) sink_(icon, title, text);
    return -1;
}

}  // namespace base
