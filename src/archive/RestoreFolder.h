#pragma once

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace archive {

// The target folder of one restore. Each member is first written into a private folder inside
// the target; only when the whole archive was read do all of them move into place, so a restore
// that fails part-way leaves the target folder as it was (and removes it again when it made it).
// A member replaces a file of the same name in any case, as on the system the archives come from;
// the permissions of a file replaced are kept, and a link of that name is replaced itself rather
// than written through.
class RestoreFolder {
  public:
    explicit RestoreFolder(const QString& folder);
    ~RestoreFolder();
    RestoreFolder(const RestoreFolder&) = delete;
    RestoreFolder& operator=(const RestoreFolder&) = delete;

    // Makes the target folder when missing, and the private folder in it.
    bool prepare();

    // One member: begin, write its data, end.
    bool begin(const QString& fileName, quint32 dosTime);
    bool write(const char* data, qsizetype size) { return file_.write(data, size) == size; }
    bool end();

    // Moves every member written into the target folder. Nothing moves when one of them cannot
    // (a folder has its name).
    bool commit();

  private:
    struct Member {
        QString stagedPath;
        QString fileName;
    };

    QString folder_;
    QStringList made_;  // folders this restore created, outermost first
    std::unique_ptr<QTemporaryDir> staging_;
    QList<Member> members_;
    QFile file_;
    QDateTime time_;
    bool committed_ = false;
};

}  // namespace archive
