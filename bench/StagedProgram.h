#pragma once

// The staged program folder of the build (<build dir>/program/) for the GUI benchmarks: the real
// shipped data, copied into a folder of their own, since a run writes Working/, Temp_/ and
// Options.ini.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace bench {

// Copies the staged program folder (programs and data, without what an earlier run left
// behind) into `target`; false when a file could not be copied.
inline bool copyStagedProgram(const QString& target) {
    const QDir staged(QStringLiteral(NUCA_PROGRAM_DIR));
    QDirIterator it(staged.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = staged.relativeFilePath(source);
        if (relative.startsWith(QLatin1String("Working/")) ||
            relative.startsWith(QLatin1String("Temp_/")) ||
            relative.startsWith(QLatin1String("UpDate/")))
            continue;
        const QString copy = target + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(copy).absolutePath());
        if (!QFile::copy(source, copy))
            return false;
    }
    return true;
}

}  // namespace bench
