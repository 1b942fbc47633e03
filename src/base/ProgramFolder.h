#pragma once

#include <QString>

namespace base {

// Looks up an existing entry of a folder whose name equals `name` ignoring case; an exact match
// wins. Returns the full path of the entry found, or folder + "/" + name when there is none.
QString resolveInFolder(const QString& folder, const QString& name);

// Resolves every component of a path below `root` case-insensitively (see resolveInFolder).
// `relative` may use '\' or '/' as separators. Components that do not exist keep their spelling.
QString resolveBelow(const QString& root, const QString& relative);

// The program folder: the folder of the executable. Every relative path of the program is taken
// from it; lookups of existing files ignore case, since documents and older installations spell
// the same file in several cases.
class ProgramFolder {
  public:
    explicit ProgramFolder(const QString& root);

    // The folder of the running executable (needs a QCoreApplication).
    static ProgramFolder ofExecutable();

    const QString& root() const { return root_; }

    // Full path of a relative name ("SdbFile\\RyRNI.dat", "Working/Nuca0_s.dat").
    QString path(const QString& relative) const;

    // The name of a path below this folder relative to it, with backslashes
    // ("temp_\\nuca_m.dat" style, case kept); empty when the path is not below the folder.
    QString relativeName(const QString& absolutePath) const;

  private:
    QString root_;
};

}  // namespace base
