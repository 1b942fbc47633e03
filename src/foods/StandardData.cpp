#include "foods/StandardData.h"

#include <QResource>

namespace foods {

QByteArray standardDataArchive() {
    const QResource resource(kStandardDataResource);
    if (!resource.isValid())
        return QByteArray();
    // Stored uncompressed, so this refers to the resource without copying it.
    return resource.uncompressedData();
}

}  // namespace foods
