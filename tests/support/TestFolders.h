#pragma once

#include "base/ProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace test {

// A private, empty program folder for one test, removed afterwards.
class TempProgramFolder {
  public:
    TempProgramFolder();

    bool isValid() const { return dir_.isValid(); }
    QString root() const { return dir_.path(); }
    base::ProgramFolder folder() const { return base::ProgramFolder(dir_.path()); }

    // Full path of a relative name ('\' or '/').
    QString path(const QString& relative) const;

    // Writes a file (creating its folders); returns its full path.
    QString writeFile(const QString& relative, const QByteArray& content) const;
    QByteArray readFile(const QString& relative) const;

  private:
    QTemporaryDir dir_;
};

// Points HOME and the XDG folders of this process at a private temporary folder, so nothing a
// test does reaches the user's own files. Called once by the test main().
void isolateUserFolders();

}  // namespace test
