/*
 * Saves a person's reference-intake profile to a profile table on disk and reads it back. Each
 * test makes a temporary program folder with a one-row profile table through emptyProfileTable and
 * fills a nutrition::ProfileUpdate. It then calls saveProfile and reads the row back with
 * readProfile, so every check depends on the save coming first. The boxes helper turns a few
 * position/text pairs into the fixed-size array of box texts that the update carries. The cases
 * cover a missing row, the table method, the height-weight method, the label source and a
 * diners-only save.
 */
#include "nutrition/ReferenceData.h"

#include "TestFolders.h"
#include "store/Layouts.h"
#include "store/Table.h"

#include <gtest/gtest.h>

namespace {

using nutrition::ReferenceSource;

// An empty profile table, as a fresh program folder would not have it: the save appends the row.
QString emptyProfileTable(const test::TempProgramFolder& tmp) {
    const QString path = tmp.path(QStringLiteral("SdbFile/RyRNI.dat"));
    // Puts a file into SdbFile first, so that folder is there when the table is created in it.
    tmp.writeFile(QStringLiteral("SdbFile/.keep"), "");
    store::Table t;
    EXPECT_TRUE(t.create(path, store::layouts::profile()).ok());
    // On a table holding only this row, readProfile reports NotFound with the message checked in
    // the first test.
    EXPECT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("其他")}}).ok());
    return path;
}

std::array<QString, nutrition::kReferencePositions> boxes(
    std::initializer_list<std::pair<int, const char*>> set) {
    std::array<QString, nutrition::kReferencePositions> b;
    // Positions are 1-based, so r - 1 indexes the array, and at() throws std::out_of_range for a
    // position outside 1..kReferencePositions. Positions that are not listed stay empty QStrings.
    for (const auto& [r, text] : set) b.at(static_cast<size_t>(r - 1)) = QString::fromUtf8(text);
    return b;
}

TEST(ReferenceData, MissingProfileRowIsReported) {
    test::TempProgramFolder tmp;
    const QString path = emptyProfileTable(tmp);
    const auto p = nutrition::readProfile(path);
    ASSERT_FALSE(p.ok());
    EXPECT_EQ(p.code(), store::ErrorCode::NotFound);
    EXPECT_EQ(p.message(), QStringLiteral("指定用户名没找到"));
}

TEST(ReferenceData, TableMethodSavesRowAgeAndBoxes) {
    test::TempProgramFolder tmp;
    const QString path = emptyProfileTable(tmp);

    nutrition::ProfileUpdate u;
    u.source = ReferenceSource::Table;
    u.diners = 3;
    u.profile.male = false;
    u.profile.bandAge = 0.5;
    u.profile.labour = QStringLiteral("中体力");
    // Positions are given out of order, and two of them hold " －", which the read-back shows
    // stored as 0.
    u.boxes = boxes({{1, "80"}, {4, " －"}, {6, " －"}, {2, "9"}});
    ASSERT_TRUE(nutrition::saveProfile(path, u).ok());

    auto p = nutrition::readProfile(path);
    ASSERT_TRUE(p.ok()) << p.message().toStdString();
    EXPECT_EQ(p->diners, 3);
    EXPECT_EQ(p->sex, QStringLiteral("女"));
    EXPECT_EQ(p->age, QStringLiteral("0.5"));
    EXPECT_EQ(p->ageBand, QStringLiteral("0.5～"));
    EXPECT_EQ(p->labour, QStringLiteral("中体力"));
    EXPECT_EQ(p->value(1), 80);
    EXPECT_EQ(p->value(2), 9);
    EXPECT_EQ(p->value(4), 0);  // " －" stores 0
    // The upper-level record follows the saved band: 2 here for the 0.5 band, and 26 after the
    // pregnant save below.
    EXPECT_EQ(p->upperLevelRecord(), 2);

    // Empty boxes leave their values; pregnancy stores 18 with the tick and the stage.
    u.profile.pregnancy = {nutrition::Pregnancy::State::Pregnant, QStringLiteral("晚期")};
    // Only position 2 is filled, so position 1 must keep the 80 saved before.
    u.boxes = boxes({{2, "70"}});
    ASSERT_TRUE(nutrition::saveProfile(path, u).ok());
    p = nutrition::readProfile(path);
    // A pregnant save replaces the 0.5 band age with 18, both as the age and as the 18～ band.
    EXPECT_EQ(p->age, QStringLiteral("18"));
    EXPECT_EQ(p->ageBand, QStringLiteral("18～"));
    EXPECT_TRUE(p->pregnant);
    EXPECT_EQ(p->stage, QStringLiteral("晚期"));
    EXPECT_EQ(p->value(1), 80);
    EXPECT_EQ(p->value(2), 70);
    EXPECT_EQ(p->upperLevelRecord(), 26);
}

// The age reaches the save only as the text "55", and the record read back is 21, the record of
// the 50～ band.
TEST(ReferenceData, HeightWeightPersonOf55UsesTheFiftyBandForUpperLevels) {
    test::TempProgramFolder tmp;
    const QString path = emptyProfileTable(tmp);
    nutrition::ProfileUpdate u;
    u.source = ReferenceSource::HeightWeight;
    u.profile.male = true;
    u.profile.labour = QStringLiteral("轻体力");
    u.profile.height = 170;
    u.profile.weight = 90;
    u.ageText = QStringLiteral("55");
    u.standardWeightText = QStringLiteral("65");
    u.bmi = QStringLiteral("31.1");
    u.assessment = QStringLiteral("肥胖");
    ASSERT_TRUE(nutrition::saveProfile(path, u).ok());
    const auto p = nutrition::readProfile(path);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->upperLevelRecord(), 21);
    EXPECT_EQ(p->height, 170.0);
    EXPECT_EQ(p->standardWeight, 65.0);
    EXPECT_EQ(p->assessment, QStringLiteral("肥胖"));
    EXPECT_FALSE(p->pregnant);
}

TEST(ReferenceData, LabelSourceKeepsTheProfileAndRefusesNonNumbers) {
    test::TempProgramFolder tmp;
    const QString path = emptyProfileTable(tmp);
    nutrition::ProfileUpdate u;
    u.source = ReferenceSource::Table;
    u.profile.male = true;
    u.profile.bandAge = 65;
    u.profile.labour = QStringLiteral("轻体力");
    ASSERT_TRUE(nutrition::saveProfile(path, u).ok());

    // The label save changes the sex to female, yet the row still reads 男 and 65～ afterwards, so
    // this source writes only the box values.
    u.source = ReferenceSource::Label;
    u.profile.male = false;
    u.boxes = boxes({{1, "8400"}});
    ASSERT_TRUE(nutrition::saveProfile(path, u).ok());
    auto p = nutrition::readProfile(path);
    EXPECT_EQ(p->sex, QStringLiteral("男"));
    EXPECT_EQ(p->ageBand, QStringLiteral("65～"));
    EXPECT_EQ(p->value(1), 8400);

    // Position 5 holds text that is not a number, so the whole save is refused with InvalidValue
    // and a message naming 膳食纤维. Position 1 still reads 8400 afterwards, so the valid 9000 was not
    // written either.
    u.boxes = boxes({{1, "9000"}, {5, "abc"}});
    const store::Status refused = nutrition::saveProfile(path, u);
    EXPECT_EQ(refused.code(), store::ErrorCode::InvalidValue);
    EXPECT_TRUE(refused.message().contains(QStringLiteral("膳食纤维")))
        << refused.message().toStdString();
    EXPECT_EQ(nutrition::readProfile(path)->value(1), 8400);  // nothing written

    // saveDiners writes only the diners count on the existing row.
    ASSERT_TRUE(nutrition::saveDiners(path, 12).ok());
    EXPECT_EQ(nutrition::readProfile(path)->diners, 12);
}

}  // namespace
