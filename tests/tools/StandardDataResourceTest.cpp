#include "StandardDataBuild.h"

#include "ScriptedPrompter.h"
#include "archive/Archive.h"
#include "foods/StandardData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every test program links the resource, as nuca and nuca-cli do.
TEST(StandardDataResource, IsLinkedAndCurrent) {
    const QByteArray carried = foods::standardDataArchive();
    ASSERT_FALSE(carried.isEmpty());

    test::ScriptedPrompter prompter;
    const auto listing = archive::list(carried, prompter);
    ASSERT_TRUE(listing.has_value());
    ASSERT_EQ(listing->entries.size(), 5);
    EXPECT_EQ(listing->entries[0].name, foods::kStandardFoodsMember);
    EXPECT_EQ(listing->entries[1].name, foods::kReferenceIntakesMember);
    EXPECT_EQ(listing->entries[2].name, foods::kProfileMember);
    EXPECT_TRUE(archive::verify(carried, prompter));

    // The build is reproducible, so the carried archive is exactly what data/ gives now.
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.arc"));
    ASSERT_TRUE(datatool::buildStandardData(QStringLiteral(NUCA_SOURCE_DIR "/data"), fresh,
                                            dir.filePath(QStringLiteral("w")), prompter));
    QFile file(fresh);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == carried);
}

}  // namespace
