#pragma once

#include <QStringList>

#include <optional>

namespace update {

// The build a line of the server's folder listing announces: a line naming a ".txt" file carries
// the build number between its first and its second "_" ("nuca_27010_20270115.txt" gives
// 27010). nullopt for any other line, and when that text is not a number.
std::optional<int> announcedBuild(QStringView line);

// The newest build a listing announces: the largest, whatever the order of the lines; nullopt
// when no line announces one.
std::optional<int> newestBuild(const QStringList& lines);

// The line of that build (the announcement's file name); of equal builds the first.
struct NewestLine {
    int build = 0;
    QString line;
};
std::optional<NewestLine> newestLine(const QStringList& lines);

}  // namespace update
