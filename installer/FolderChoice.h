#pragma once

#include <QList>
#include <QString>

// The rules of the installer's folder page, apart from its window.
namespace installer {

// The program folder for a folder the user picked: the picked folder and the proposed folder
// name below it, with a final "/" ("/" gives "/Nucaq27/", "/opt/apps" "/opt/apps/Nucaq27/").
QString folderForChoice(const QString& picked, const QString& dirName);

// A size in GB (bytes / 1024³): one decimal from 10 GB on, two below, then " GB"; empty for 0.
QString sizeText(double gigabytes);
double gigabytes(qint64 bytes);

// One row of the disk grid: a mounted file system the program could go to.
struct DiskRow {
    QString mountPoint;  // "卷标"
    QString size;        // "磁盘大小"
    QString free;        // "可用空间"
    QString use;         // "使用": the program's size on the row of the program folder
    QString left;        // " 剩余空间": free space less the program, on that row
};

struct Volume {
    QString mountPoint;
    qint64 bytesTotal = 0;
    qint64 bytesFree = 0;
};

// The writable mounted file systems of this machine, in mount-point order.
QList<Volume> writableVolumes();

// The rows for `volumes`; `selected` is the row of the volume that holds `programFolder` (the
// longest mount point above it), -1 when none does.
QList<DiskRow> diskRows(const QList<Volume>& volumes, const QString& programFolder,
                        const QString& programSizeMb, int* selected);

}  // namespace installer
