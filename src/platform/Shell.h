#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Hands things to the desktop: folders to its file browser, programs to start on their own.
class Shell {
  public:
    virtual ~Shell();

    // Shows an existing folder in the file browser; false when the folder is missing or no
    // browser could be started.
    virtual bool openFolder(const QString& folder) = 0;
    // Starts a program detached from this one (it outlives us); false when it could not start.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens an existing file with the desktop's program for its type; false when the file is
    // missing or the desktop has no program for it.
    virtual bool openFile(const QString& path) = 0;
};

// The shell of the running system.
class SystemShell : public Shell {
  public:
    bool openFolder(const QString& folder) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openFile(const QString& path) override;
};

}  // namespace platform
