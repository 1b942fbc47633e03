/*
 * Reads an installed program folder as an install source. open() parses the folder's map and keeps
 * it, and verify() checks that every listed target is a readable file. forEach() hands each line's
 * resource name to the caller together with a reader that streams the target file in chunks.
 */
#include "installer/FolderSource.h"

#include "installer/UserData.h"

#include <QFile>
#include <QFileInfo>

namespace installer {

namespace {

// Members are read at most 1 MiB (1 << 20 bytes) at a time, so a large file is never held whole.
constexpr qint64 kChunk = 1 << 20;

QString pathOf(const QString& folder, const MapLine& line) {
    return folder + QLatin1Char('/') + line.target;
}

}  // namespace

std::optional<FolderSource> FolderSource::open(const QString& folder) {
    QFile f(folder + QLatin1Char('/') + QString::fromUtf16(kMapFile));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<PayloadMap> map = PayloadMap::parse(f.readAll());
    // A map with no lines is refused too, because verify() would pass with nothing to check.
    if (!map || map->lines().isEmpty())
        return std::nullopt;
    FolderSource source;
    source.folder_ = folder;
    source.map_ = std::move(*map);
    return source;
}

bool FolderSource::verify() const {
    for (const MapLine& line : map_.lines()) {
        const QFileInfo info(pathOf(folder_, line));
        if (!info.isFile() || !info.isReadable())
            return false;
    }
    return true;
}

bool FolderSource::forEach(const MemberFn& take) const {
    for (const MapLine& line : map_.lines()) {
        QFile file(pathOf(folder_, line));
        bool readable = true;
        // The file is opened only if the caller invokes the reader, so a member the caller skips
        // is never opened; `readable` separates the file's own failures from the callback
        // declining more data.
        const auto read = [&file, &readable](const DataFn& data) {
            if (!file.open(QIODevice::ReadOnly)) {
                readable = false;
                return false;
            }
            while (!file.atEnd()) {
                const QByteArray piece = file.read(kChunk);
                // An empty piece before atEnd() is a read error, not the end of the file.
                if (piece.isEmpty()) {
                    readable = false;
                    return false;
                }
                if (!data(piece.constData(), piece.size()))
                    return false;
            }
            return true;
        };
        // The walk stops when the caller says so, or when the reader hit a file error even though
        // the caller ignored its result.
        if (!take(line.resource, read) || !readable)
            return false;
    }
    return true;
}

}  // namespace installer
