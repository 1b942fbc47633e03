// The value type of the calculation settings dialog: the age bands of a stored age, the rules of
// the profile sub-pages, and the keys it writes into a settings file.
#include "nutrition/SettingsDialogModel.h"

#include "ShippedData.h"
#include "TestFolders.h"
#include "settings/Ini.h"

#include <gtest/gtest.h>

namespace {

using nutrition::ReferenceSource;
using nutrition::SettingsDialogModel;

TEST(SettingsDialogModel, StoredAgeSelectsTheBandOfTheTableSubPage) {
    // The same bands as the reference and upper-level lookups: 60 is "50～" and 70 is "65～"
    // (the 2013 bands), and a child falls in the band with the largest lower bound not above
    // the age (12 and 13 in "11～", 17 in "14～").
    struct Case {
        const char* age;
        const char* band;  // nullptr: no age, the band stays as it is
    } cases[] = {
        {"0", "0～"},   {"0.5", "0.5～"},  {"1", "1～"},   {"3", "3～"},   {"6", "6～"},
        {"11", "11～"}, {"12", "11～"},    {"13", "11～"}, {"14", "14～"}, {"17", "14～"},
        {"18", "18～"}, {"49", "18～"},    {"50", "50～"}, {"60", "50～"}, {"64", "50～"},
        {"65", "65～"}, {"70", "65～"},    {"79", "65～"}, {"80", "80～"}, {"95", "80～"},
        {"", nullptr},  {"十八", nullptr},
    };
    // An empty age or text that is not a number yields an empty optional. Where a band is expected
    // but missing, value_or puts "none" into the failure message.
    for (const Case& c : cases) {
        const std::optional<QString> band = nutrition::bandOfStoredAge(QString::fromUtf8(c.age));
        if (c.band)
            EXPECT_EQ(band.value_or(QStringLiteral("none")), QString::fromUtf8(c.band)) << c.age;
        else
            EXPECT_FALSE(band.has_value()) << c.age;
    }

    // A stored 70-year-old is shown in "65～", the band whose reference judges the day.
    nutrition::StoredProfile stored;
    stored.age = QStringLiteral("70");
    SettingsDialogModel s;
    s.table.band = QStringLiteral("50～");
    // loadProfile replaces the band chosen earlier (50～) with the band of the stored age, and
    // copies the age as a number to the height-weight sub-page.
    s.loadProfile(stored);
    EXPECT_EQ(s.table.band, QStringLiteral("65～"));
    EXPECT_EQ(s.heightWeight.age, 70);
}

TEST(SettingsDialogModel, AgeBandDecidesTheLabourLevels) {
    struct Case {
        const char* band;
        const char* chosen;   // labour level chosen before the band
        const char* result;   // what the band leaves
        const char* allowed;  // 轻/中/重 that can be chosen
    } cases[] = {
        {"0～", "轻体力", "中体力", "中"},     {"5～", "重体力", "中体力", "中"},
        {"6～", "重体力", "重体力", "轻中重"}, {"50～", "重体力", "重体力", "轻中重"},
        {"65～", "重体力", "中体力", "轻中"},  {"80～", "轻体力", "轻体力", "轻中"},
    };
    for (const Case& c : cases) {
        SettingsDialogModel s;
        s.chooseTableLabour(QString::fromUtf8(c.chosen));
        // The labour level is chosen before the band, so each case shows how chooseBand changes a
        // level it no longer allows. 0～ and 5～ leave only 中体力, 65～ and 80～ turn 重体力 into 中体力, and
        // 6～ and 50～ keep all three.
        s.chooseBand(QString::fromUtf8(c.band));
        EXPECT_EQ(s.table.labour, QString::fromUtf8(c.result)) << c.band;
        QString allowed;
        for (const QString& level :
             {QStringLiteral("轻"), QStringLiteral("中"), QStringLiteral("重")}) {
            if (s.tableLabourAllowed(level + QStringLiteral("体力")))
                allowed += level;
        }
        EXPECT_EQ(allowed, QString::fromUtf8(c.allowed)) << c.band;
    }
    SettingsDialogModel s;
    s.chooseBand(QStringLiteral("0.5～"));
    EXPECT_TRUE(s.infantBand());
    s.chooseBand(QStringLiteral("1～"));
    EXPECT_FALSE(s.infantBand());
    // Not a band: nothing changes.
    s.chooseBand(QStringLiteral("12～"));
    // The band stays at 1～ from the previous choice, and infantBand keeps its last answer.
    EXPECT_EQ(s.table.band, QStringLiteral("1～"));
}

TEST(SettingsDialogModel, PregnancyGroupTakesAdultWomenOnly) {
    SettingsDialogModel s;
    s.table.male = true;
    s.chooseBand(QStringLiteral("50～"));
    // Turning the group on for a man in 50～ sets the band to 18～ and the sex to female.
    s.choosePregnancyGroup(true);
    EXPECT_EQ(s.table.band, QStringLiteral("18～"));
    EXPECT_FALSE(s.table.male);

    // 孕妇 and 乳母 exclude each other.
    s.choosePregnant(true);
    // Ticking 乳母 clears 孕妇, and ticking 孕妇 again clears 乳母, so at most one is set.
    s.chooseLactating(true);
    EXPECT_FALSE(s.table.pregnant);
    EXPECT_TRUE(s.table.lactating);
    s.choosePregnant(true);
    EXPECT_TRUE(s.table.pregnant);
    EXPECT_FALSE(s.table.lactating);

    // The group stays with "14～", not with a child's band.
    s.chooseBand(QStringLiteral("14～"));
    EXPECT_TRUE(s.table.pregnancyGroup);
    // Moving to 11～ turns the group off and clears the pregnant tick, while 14～ kept it.
    s.chooseBand(QStringLiteral("11～"));
    EXPECT_FALSE(s.table.pregnancyGroup);
    EXPECT_FALSE(s.table.pregnant);
    // Without the group the boxes cannot be ticked.
    s.choosePregnant(true);
    EXPECT_FALSE(s.table.pregnant);
}

TEST(SettingsDialogModel, StoredProfileFillsBothSubPages) {
    nutrition::StoredProfile stored;
    stored.diners = 4;
    stored.sex = QStringLiteral("男");
    stored.age = QStringLiteral("55");
    stored.labour = QStringLiteral("极轻体力");
    stored.height = 172;
    stored.weight = 68.44;
    stored.standardWeight = 67;
    stored.bmi = QStringLiteral("23.1");
    stored.assessment = QStringLiteral("体重正常");
    SettingsDialogModel s;
    // The stored labour 极轻体力 is kept on the height-weight page but shows as 轻体力 on the table page.
    // The weight 68.44 is read as 68.4, the standard weight becomes the text "67", and diners and
    // sex fill both pages.
    s.loadProfile(stored);
    EXPECT_EQ(s.heightWeight.diners, 4);
    EXPECT_EQ(s.table.diners, 4);
    EXPECT_EQ(s.heightWeight.age, 55);
    EXPECT_EQ(s.heightWeight.labour, QStringLiteral("极轻体力"));
    EXPECT_EQ(s.table.labour, QStringLiteral("轻体力"));
    EXPECT_EQ(s.table.band, QStringLiteral("50～"));
    EXPECT_EQ(s.heightWeight.height, 172);
    EXPECT_DOUBLE_EQ(s.heightWeight.weight, 68.4);
    EXPECT_EQ(s.heightWeight.standardWeight, QStringLiteral("67"));
    EXPECT_TRUE(s.heightWeight.male);
    EXPECT_TRUE(s.table.male);

    // A lactating mother: the group with 乳母, "18～" and a woman.
    stored.sex = QStringLiteral("女");
    stored.age = QStringLiteral("18");
    stored.lactating = true;
    // loadProfile runs again on the same model, so the lactating profile must replace the man's
    // state from the first load; profile() turns the ticks back into a Pregnancy state.
    s.loadProfile(stored);
    EXPECT_TRUE(s.table.pregnancyGroup);
    EXPECT_TRUE(s.table.lactating);
    EXPECT_FALSE(s.table.pregnant);
    EXPECT_EQ(s.table.band, QStringLiteral("18～"));
    EXPECT_EQ(s.profile().pregnancy.state, nutrition::Pregnancy::State::Lactating);
}

// The keys a confirm writes, read back from the file as text.
TEST(SettingsDialogModel, WorkspaceKeysOfEachSource) {
    struct Case {
        ReferenceSource source;
        const char* band;
        bool group;
        // section|key=value lines expected; "-" values mean the key is missing.
        std::vector<std::pair<const char*, const char*>> keys;
    } cases[] = {
        {ReferenceSource::Table,
         "65～",
         false,
         {{"年龄段|Int", "65"},
          {"年龄段|Name", "65～"},
          {"孕妇Box|Name", "False"},
          {"孕妇|YQ", "-"},
          {"乳母|Name", "-"},
          {"参考摄入量方式|Int", "2"},
          {"性别|Name", "男"}}},
        {ReferenceSource::Table,
         "0.5～",
         false,
         {{"年龄段|Int", "0.5"}, {"年龄段|Name", "0.5～"}, {"劳动强度|Name", "中体力"}}},
        {ReferenceSource::Table,
         "18～",
         true,
         {{"孕妇Box|Name", "True"}, {"孕妇|YQ", "无"}, {"乳母|Name", "True"}, {"性别|Name", "女"}}},
        {ReferenceSource::HeightWeight,
         "18～",
         false,
         {{"年龄段|Int", "30"},
          {"年龄段|Name", "30"},
          {"体重评价|Name", "超重"},
          {"孕妇Box|Name", "-"},
          {"参考摄入量方式|Int", "1"}}},
        {ReferenceSource::Label,
         "18～",
         false,
         {{"年龄段|Int", "-"},
          {"就餐人数|Int", "-"},
          {"性别|Name", "-"},
          {"参考摄入量方式|Int", "3"},
          {"能量单位|Name", "kJ"},
          {"能量单位|Int", "1"},
          {"重量单位|Name", "斤"},
          {"重量属性|Name", "毛重"},
          {"三餐能量比|EditSP", "30～35 "},
          {"Option|AutoRNI", "0"},
          {"NucaOption|Page", "3"},
          {"NucaOption|alter", "1"},
          {"NucaOption|Works", "10"}}},
    };
    // Each case gets a fresh folder and settings file, and writeWorkspaceKeys runs inside edit
    // with 3 as its second argument; the file is then read back as text. The source is written as
    // 2 for table, 1 for height-weight and 3 for label. The label source writes no age, diners or
    // sex keys. Height-weight writes the numeric age 30 as both Int and Name. The 0.5～ band forces
    // 中体力 although no labour was chosen.
    for (const Case& c : cases) {
        test::TempProgramFolder tmp;
        SettingsDialogModel s;
        s.source = c.source;
        s.energyUnit = nutrition::EnergyUnit::KJ;
        s.weightUnit = 3;
        s.weightAttribute = QStringLiteral("毛重");
        s.autoReference = false;
        s.chooseBand(QString::fromUtf8(c.band));
        if (c.group) {
            s.choosePregnancyGroup(true);
            s.chooseLactating(true);
        }
        s.heightWeight.age = 30;
        s.heightWeight.assessment = QStringLiteral("超重");
        settings::Ini file(tmp.path(QStringLiteral("Nuca3.ini")));
        ASSERT_TRUE(file.edit([&](settings::IniDocument& d) {
            s.writeWorkspaceKeys(d, 3);
            return true;
        }));
        const settings::IniDocument d = file.load();
        for (const auto& [where, value] : c.keys) {
            const QStringList parts = QString::fromUtf8(where).split(QLatin1Char('|'));
            const std::optional<QString> stored = d.value(parts.at(0), parts.at(1));
            // A "-" value marks a key that must be absent, so it is checked with has_value rather
            // than compared as text.
            if (QByteArray(value) == "-")
                EXPECT_FALSE(stored.has_value()) << int(c.source) << " " << where;
            else
                EXPECT_EQ(stored.value_or(QStringLiteral("<missing>")), QString::fromUtf8(value))
                    << int(c.source) << " " << where;
        }
    }
}

TEST(SettingsDialogModel, BoxesThatAreNotNumbersAreNamed) {
    SettingsDialogModel s;
    // A box counts as valid when it is a number, empty or " －". With positions 2 and 9 both bad,
    // invalidBox reports 2; once 2 holds a number, the message names 维生素E at 9. "1,4" is not taken
    // as a number.
    EXPECT_EQ(s.invalidBox(), 0);
    s.setBox(1, QStringLiteral("2100"));
    s.setBox(4, QStringLiteral(" －"));
    s.setBox(5, QString());
    EXPECT_EQ(s.invalidBoxMessage(), QString());
    s.setBox(2, QStringLiteral("七十"));
    s.setBox(9, QStringLiteral("1,4"));
    EXPECT_EQ(s.invalidBox(), 2);
    EXPECT_EQ(s.invalidBoxMessage(), QStringLiteral("“蛋白质”不是数字，不能保存。"));
    s.setBox(2, QStringLiteral("70"));
    EXPECT_EQ(s.invalidBoxMessage(), QStringLiteral("“维生素E”不是数字，不能保存。"));
}

// Hand-set boxes are told apart from the computation on the positions that count for the source.
TEST(SettingsDialogModel, HandSetBoxesDifferFromTheComputation) {
    // No standard weights are passed, only the shipped table.
    const nutrition::ReferenceInputs inputs{&test::shippedReferenceTable(), nullptr};
    struct Case {
        ReferenceSource source;
        int r;
        bool differs;
    } cases[] = {
        {ReferenceSource::Table, 2, true},   {ReferenceSource::Table, 30, true},
        {ReferenceSource::Table, 31, false}, {ReferenceSource::Label, 24, false},
        {ReferenceSource::Label, 29, true},  {ReferenceSource::Label, 30, false},
    };
    for (const Case& c : cases) {
        SettingsDialogModel s;
        s.source = c.source;
        // Each case recomputes first, so the boxes equal the automatic values. The table source
        // then counts a change at 2 and 30 but not at 31, and the label source counts one at 29
        // but not at 24 or 30.
        s.recomputeBoxes(inputs);
        EXPECT_FALSE(s.boxesDifferFromAutomatic(inputs));
        // Appending "1" always changes the text, so a false result means this position is not
        // compared for the source.
        s.setBox(c.r, s.box(c.r) + QStringLiteral("1"));
        EXPECT_EQ(s.boxesDifferFromAutomatic(inputs), c.differs) << int(c.source) << " " << c.r;
    }
}

}  // namespace
