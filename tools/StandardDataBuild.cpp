#include "StandardDataBuild.h"

#include "FoodImport.h"
#include "ReferenceImport.h"
#include "SdbTables.h"
#include "archive/Archive.h"
#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "store/Layouts.h"

#include <QDir>
#include <QFileInfo>

namespace datatool {

QDateTime standardDataTime() {
    // Local time: archive time stamps are local, so the stored stamp is the same in every zone.
    return QDateTime(QDate(2024, 1, 1), QTime(0, 0));
}

store::Status buildStandardData(const QString& dataDir, const QString& archivePath,
                                const QString& scratchDir, base::Prompter& prompter) {
    const QDir data(dataDir);
    auto foods = importFoods(data.filePath(kStandardFoodsSource));
    if (!foods)
        return foods.status();
    auto intakes = importReferenceIntakes(data.filePath(kReferenceIntakesSource));
    if (!intakes)
        return intakes.status();

    // The scratch folder stands in for a program folder, so the members get the names they
    // have below a real one.
    const base::ProgramFolder scratch(scratchDir);
    const QString foodPath = scratch.path(base::names::kFoodTableWorking);
    const QString intakesPath = scratch.path(base::names::kReferenceIntakesWorking);
    if (!QDir().mkpath(QFileInfo(foodPath).absolutePath())) {
        return store::Status::failure(store::ErrorCode::Io,
                                      QStringLiteral("cannot create ") + scratchDir);
    }
    if (auto s = writeTable(foodPath, store::layouts::foodTable(), *foods); !s)
        return s;
    if (auto s = writeTable(intakesPath, store::layouts::referenceIntakes(), *intakes); !s)
        return s;

    QList<archive::Source> files = {archive::sourceIn(scratch, foodPath),
                                    archive::sourceIn(scratch, intakesPath)};
    // The standard tables of SdbFile/ travel along, so the program can put them back itself.
    if (!QDir().mkpath(scratch.path(base::names::kSdbFile))) {
        return store::Status::failure(store::ErrorCode::Io,
                                      QStringLiteral("cannot create ") + scratchDir);
    }
    for (const ShippedTable& shipped : shippedTables()) {
        if (shipped.keepExisting)
            continue;
        const QString path = scratch.path(shipped.file);
        if (auto s = writeShippedTable(path, shipped); !s)
            return s;
        files << archive::sourceIn(scratch, path);
    }

    archive::PackOptions options;
    options.title = QString();
    options.fileList = true;
    options.fixedTime = standardDataTime();
    if (!archive::pack(files, archivePath, options, prompter)) {
        return store::Status::failure(store::ErrorCode::Io,
                                      QStringLiteral("cannot write the archive ") + archivePath);
    }
    return store::Status();
}

}  // namespace datatool
