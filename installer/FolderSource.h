#pragma once

#include "installer/Payload.h"
#include "installer/PayloadMap.h"

#include <QString>
#include <optional>

namespace installer {

// The files of an installed program folder as its map (Setup.log) lists them, each member read
// from its target below the folder. A read-only installation shared by the users of a machine
// is copied into each user's own program folder from here, by the same rules as a payload.
class FolderSource : public InstallSource {
  public:
    // The folder's source; nullopt when it holds no readable map.
    static std::optional<FolderSource> open(const QString& folder);

    // Every file of the map is there and readable.
    bool verify() const override;
    bool forEach(const MemberFn& take) const override;

    const QString& folder() const { return folder_; }

  private:
    QString folder_;
    PayloadMap map_;
};

}  // namespace installer
