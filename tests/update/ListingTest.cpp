#include "update/Listing.h"

#include <gtest/gtest.h>

namespace {

TEST(ListingTest, BuildOfALine) {
    struct Case {
        const char* line;
        std::optional<int> build;
    };
    const Case cases[] = {
        {"nuca_27010_20270115.txt", 27010},
        // Only the text between the first and the second "_" counts.
        {"nuca_27010_2027_01_15.txt", 27010},
        {"v_27008_.txt", 27008},
        // ".txt" anywhere in the line, as the name listing gives it.
        {"nuca_27011_notes.txt.bak", 27011},
        // Not announcements.
        {"nuca_27010_20270115.zip", std::nullopt},
        {"nuca27010.txt", std::nullopt},
        {"nuca_27010.txt", std::nullopt},
        {"readme.txt", std::nullopt},
        // Garbage between the underscores.
        {"nuca__x.txt", std::nullopt},
        {"nuca_abc_1.txt", std::nullopt},
        {"nuca_-27010_1.txt", std::nullopt},
        {"nuca_ 27010_1.txt", std::nullopt},
        {"nuca_27.1_1.txt", std::nullopt},
        {"nuca_99999999999_1.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(update::announcedBuild(QString::fromUtf8(c.line)), c.build) << c.line;
}

TEST(ListingTest, TheLargestBuildIsTheNewest) {
    struct Case {
        const char* name;
        QStringList lines;
        std::optional<int> newest;
        const char* line;  // the announcement's file name
    };
    const Case cases[] = {
        // A later line with an older build does not hide the newer one.
        {"newer first", {"nuca_27010_a.txt", "nuca_27008_b.txt"}, 27010, "nuca_27010_a.txt"},
        {"newer last", {"nuca_27008_b.txt", "nuca_27010_a.txt"}, 27010, "nuca_27010_a.txt"},
        {"garbage between",
         {"nuca_27009_a.txt", "index.html", "nuca_x_y.txt", "\x01\x02", "nuca_27012_c.txt",
          "nuca_99999_a.zip"},
         27012,
         "nuca_27012_c.txt"},
        // Two announcements of one build: the first is taken.
        {"same build twice", {"nuca_27010_a.txt", "nuca_27010_b.txt"}, 27010, "nuca_27010_a.txt"},
        {"no announcement", {"package.nca", "readme"}, std::nullopt, ""},
        {"empty", {}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(update::newestBuild(c.lines), c.newest) << c.name;
        const std::optional<update::NewestLine> line = update::newestLine(c.lines);
        EXPECT_EQ(line.has_value(), c.newest.has_value()) << c.name;
        if (line) {
            EXPECT_EQ(line->build, *c.newest) << c.name;
            EXPECT_EQ(line->line, QString::fromUtf8(c.line)) << c.name;
        }
    }
}

}  // namespace
