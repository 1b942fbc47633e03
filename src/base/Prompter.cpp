/*
 * Provides prompters that answer without a user or hand calls to another prompter, and rewrites
 * dialog filters so their patterns match any letter case. NonInteractivePrompter records each text
 * it is given in shown_ and passes it to the optional sink before returning its refusal.
 * ForwardingPrompter relays every call unchanged to the prompter it holds by reference, so that
 * prompter must outlive it.
 */
#include "base/Prompter.h"

namespace base {

void NonInteractivePrompter::tell(Icon icon, const QString& title, const QString& text) {
    shown_ << text;
    if (sink_)
        sink_(icon, title, text);
}

Prompter::Button NonInteractivePrompter::ask(Icon icon, const QString& title, const QString& text,
                                             Buttons buttons, Button) {
    shown_ << text;
    if (sink_)
        sink_(icon, title, text);
    // The refusal is picked from the offered buttons in the order Cancel, No, Abort. Yes|No gives
    // No, and a set with none of them, such as Ok alone, still gives Cancel. The default button is
    // ignored.
    if (buttons & Cancel)
        return Cancel;
    if (buttons & No)
        return No;
    if (buttons & Abort)
        return Abort;
    return Cancel;
}

int NonInteractivePrompter::choose(Icon icon, const QString& title, const QString& text,
                                   const QStringList&) {
    shown_ << text;
    if (sink_)
        sink_(icon, title, text);
    return -1;
}

}  // namespace base

namespace base {

namespace {

// "*.Uca" -> "*.[Uu][Cc][Aa]"; a pattern with classes of its own stays as it is.
QString anyCasePattern(const QString& pattern) {
    if (pattern.contains(QLatin1Char('[')))
        return pattern;
    QString out;
    for (const QChar c : pattern) {
        // Only ASCII letters with distinct cases get a class; digits, '*', '.' and other
        // characters are copied as they are.
        if (c.isLetter() && c.unicode() < 128 && c.toUpper() != c.toLower()) {
            out += QLatin1Char('[') + c.toUpper() + c.toLower() + QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

QString caseInsensitiveFilter(const QString& filter) {
    QStringList out;
    for (const QString& entry : filter.split(QStringLiteral(";;"))) {
        // The patterns are taken from the last bracket pair, so a label with brackets of its own
        // still works. An entry with no bracket pair is kept as it is.
        const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
        const qsizetype close = entry.lastIndexOf(QLatin1Char(')'));
        if (open < 0 || close < open) {
            out << entry;
            continue;
        }
        QStringList patterns;
        for (const QString& p :
             entry.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            patterns << anyCasePattern(p);
        }
        // The whole trimmed entry, old patterns included, is kept as the label: "Data (*.Uca
        // *.bak)" becomes "Data (*.Uca *.bak) (*.[Uu][Cc][Aa] *.[Bb][Aa][Kk])".
        out << entry.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

void ForwardingPrompter::tell(Icon icon, const QString& title, const QString& text) {
    inner_.tell(icon, title, text);
}

Prompter::Button ForwardingPrompter::ask(Icon icon, const QString& title, const QString& text,
                                         Buttons buttons, Button defaultButton) {
    return inner_.ask(icon, title, text, buttons, defaultButton);
}

int ForwardingPrompter::choose(Icon icon, const QString& title, const QString& text,
                               const QStringList& captions) {
    return inner_.choose(icon, title, text, captions);
}

std::optional<QString> ForwardingPrompter::openFileName(const FileRequest& request) {
    return inner_.openFileName(request);
}

std::optional<QString> ForwardingPrompter::saveFileName(const FileRequest& request) {
    return inner_.saveFileName(request);
}

std::optional<QString> ForwardingPrompter::folderName(const FileRequest& request) {
    return inner_.folderName(request);
}

}  // namespace base
