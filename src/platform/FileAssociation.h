#pragma once

#include <QString>

namespace platform {

// The desktop's link from a document extension to this program, so that opening a document
// starts the program with its path as the first argument.
class FileAssociation {
  public:
    virtual ~FileAssociation();

    // True when `extension` (".Uca", ".Ybq") already opens with this program.
    virtual bool isRegistered(const QString& extension) const = 0;
    // Links `extension` to `programFile`; false when the entries could not be written.
    virtual bool registerExtension(const QString& extension, const QString& programFile) = 0;
};

}  // namespace platform
