/*
 * Sends prompter messages to standard error, turning carriage returns into line breaks and
 * ignoring the icon and the title.
 */
#include "installer/QuietMessages.h"

#include <cstdio>

namespace installer {

namespace {

void toStandardError(base::Prompter::Icon, const QString&, const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

QuietPrompter::QuietPrompter() : base::NonInteractivePrompter(&toStandardError) {}

}  // namespace installer
