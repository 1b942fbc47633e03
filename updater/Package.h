#pragma once

#include "updater/Announcement.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// An update package: an archive of our format holding the changed files of the program folder
// under their paths relative to it ("SdbFile\RyRNI.dat", "nuca").
namespace updater {

struct PackageFile {
    QString path;  // relative, '/' separated, checked to stay inside the program folder
    QByteArray data;
    QDateTime modified;
};

struct ReadPackage {
    std::optional<QList<PackageFile>> files;
    QString problem;  // set when there are no files
};

// The files of a downloaded package, after its size and SHA-256 were found to be those of the
// announcement; a package that differs, is damaged, or holds a path that would leave the program
// folder (absolute, with "..", a drive) gives its problem and no file.
ReadPackage readPackage(const QByteArray& bytes, const Announcement& announcement);

struct Applied {
    bool ok = false;
    QString problem;
    QStringList replaced;  // relative paths, in package order
};

// Puts the files into the program folder `root`. Every file that exists is first copied to
// `backup` under its path in the program folder; then the files are written one by one, each
// replacing its old one only once it is complete. On any failure everything written is taken back:
// the old files return from the backup and new ones are removed, so the folder is as before.
Applied applyPackage(const QList<PackageFile>& files, const QString& root, const QString& backup);

}  // namespace updater
