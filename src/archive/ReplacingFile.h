#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryFile>

namespace archive {

// A file written under a temporary name in the folder of its final name and renamed over that
// name when complete, so the final name only ever holds a whole file: the old one or the new.
// Destroyed without commit, it removes what it wrote. The rename replaces a link of that name
// itself rather than following it.
class ReplacingFile {
  public:
    explicit ReplacingFile(const QString& path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool open();
    bool write(const char* data, qint64 size) { return file_.write(data, size) == size; }

    // Sets the modification time (when valid), then puts the file in place. The permissions of
    // a file replaced are kept.
    bool commit(const QDateTime& modified = QDateTime());

  private:
    QString path_;
    QTemporaryFile file_;
};

}  // namespace archive
