#pragma once

#include "TestFolders.h"

#include "store/TableFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace test {

// Copies the installed data of a program folder (settings and reference tables, without the
// programs) into a test's program folder, where a session starts on it. False when a file is
// missing or cannot be copied.
inline bool copyInstalledData(const QString& program, const TempProgramFolder& folder) {
    for (const QString& name :
         {QStringLiteral("Options.ini"), QStringLiteral("SdbFile/RyRNI.dat"),
          QStringLiteral("SdbFile/RyNT18.dat"), QStringLiteral("SdbFile/SWLBLast.dat"),
          QStringLiteral("SdbFile/ListCx.dat"), QStringLiteral("SdbFile/Foodrank.dat")}) {
        QDir().mkpath(QFileInfo(folder.path(name)).absolutePath());
        if (!store::copyFile(program + QLatin1Char('/') + name, folder.path(name)))
            return false;
    }
    return true;
}

}  // namespace test
