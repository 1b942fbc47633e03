#pragma once

#include <QDateTime>
#include <QFileDevice>
#include <QString>

// The last steps of a file written under a private name and then put in place of its final name
// (a replaced document, a restored member).
namespace archive {

// Flushes what was written and sets the modification time, when valid. The file stays open.
bool finishFile(QFileDevice& file, const QDateTime& modified);

// Renames the closed file `written` over `target`. The permissions of a file replaced are kept
// (a new file gets rw-r--r--), and a link named `target` is replaced itself rather than written
// through.
bool moveIntoPlace(const QString& written, const QString& target);

}  // namespace archive
