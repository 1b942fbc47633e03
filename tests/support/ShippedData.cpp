/*
 * Builds the table once per process in a function-local static. The standard data archive linked
 * into the test is restored into the kTemp folder of a temporary directory and then read through
 * nutrition::loadReferenceTable. Failures are reported as test failures rather than thrown, and
 * the table is returned by value into the static before the temporary directory goes away.
 */
#include "ShippedData.h"

#include "archive/Archive.h"
#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "foods/StandardData.h"
#include "nutrition/ReferenceData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace test {

const nutrition::ReferenceTable& shippedReferenceTable() {
    static const nutrition::ReferenceTable table = [] {
        QTemporaryDir dir;
        base::NonInteractivePrompter quiet;
        const QByteArray data = foods::standardDataArchive();
        EXPECT_FALSE(data.isEmpty()) << "the standard data archive is not linked into this test";
        EXPECT_TRUE(
            archive::restore(data, dir.path() + QLatin1Char('/') + base::names::kTemp, quiet));
        auto loaded = nutrition::loadReferenceTable(
            base::ProgramFolder(dir.path()).path(base::names::kReferenceIntakesWorking));
        EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
        // On failure an empty table is returned, so later tests fail on its contents instead of
        // the whole run stopping.
        return loaded.ok() ? *loaded : nutrition::ReferenceTable();
    }();
    return table;
}

}  // namespace test
