/*
 * Checks that the version text and the build number 27008 follow the project version.
 */
#include "base/Version.h"

#include <gtest/gtest.h>

TEST(Version, TextAndBuildNumberComeFromTheProjectVersion) {
    EXPECT_EQ(base::versionText(), QStringLiteral("V2.70.08"));
    EXPECT_EQ(base::kBuildNumber, 27008);
}
