/*
 * Works out what an installer shows for its target. It builds the install folder from a picked
 * folder and gives volume sizes as text. writableVolumes lists usable volumes sorted by mount
 * point, and diskRows marks the one holding the program folder with the program's size and the
 * space left on it.
 */
#include "installer/FolderChoice.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace installer {

QString folderForChoice(const QString& picked, const QString& dirName) {
    // cleanPath drops a trailing slash except on a root, so "/opt/" gives "/opt/<dirName>/" and
    // "/" gives "/<dirName>/".
    QString base = QDir::cleanPath(picked);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + dirName + QLatin1Char('/');
}

double gigabytes(qint64 bytes) {
    return double(bytes) / (1024.0 * 1024.0 * 1024.0);
}

QString sizeText(double gb) {
    // Exactly zero gives no text; below 10 two decimals, from 10 one: 2.5 gives "2.50 GB", 12.34
    // gives "12.3 GB".
    if (gb == 0)
        return QString();
    return QString::number(gb, 'f', gb >= 10 ? 1 : 2) + QStringLiteral(" GB");
}

QList<Volume> writableVolumes() {
    QList<Volume> volumes;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady() || s.isReadOnly() || s.bytesTotal() <= 0)
            continue;
        volumes.append({s.rootPath(), s.bytesTotal(), s.bytesAvailable()});
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.mountPoint < b.mountPoint; });
    return volumes;
}

QList<DiskRow> diskRows(const QList<Volume>& volumes, const QString& programFolder,
                        const QString& programSizeMb, int* selected) {
    const QString folder = QDir::cleanPath(programFolder) + QLatin1Char('/');
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        QString mount = volumes.at(i).mountPoint;
        // The added slash keeps "/mnt/a" from matching a folder under "/mnt/ab"; the longest
        // matching mount wins, and with no match best stays -1.
        if (!mount.endsWith(QLatin1Char('/')))
            mount += QLatin1Char('/');
        if (folder.startsWith(mount) && mount.size() > bestLength) {
            best = i;
            bestLength = mount.size();
        }
    }
    QList<DiskRow> rows;
    for (int i = 0; i < volumes.size(); ++i) {
        const Volume& v = volumes.at(i);
        DiskRow row{v.mountPoint,
                    sizeText(gigabytes(v.bytesTotal)),
                    sizeText(gigabytes(v.bytesFree)),
                    {},
                    {}};
        if (i == best) {
            row.use = QLatin1Char(' ') + programSizeMb + QStringLiteral(" MB");
            if (v.bytesFree > 0)
                row.left = QLatin1Char(' ') + sizeText(gigabytes(v.bytesFree) - 0.019);
        }
        rows << row;
    }
    if (selected)
        *selected = best;
    return rows;
}

}  // namespace installer
