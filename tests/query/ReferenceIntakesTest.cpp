// The reference intake page: the rules between its choices and the 52 cells of the shipped table.

#include "ShippedData.h"
#include "query/ReferenceIntakes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using query::IntakeChoice;

// What the page shows of its choices.
struct Shown {
    QString sex;
    QString band;
    QString labour;
    // Whether the male choice can be picked.
    bool maleEnabled;
    // Labour levels that can be picked, in the order labourLevels gives them.
    QStringList laboursEnabled;
    // How many age bands can be picked.
    int bandsEnabled;
    bool stageEnabled;
    // The reference table record the choices select.
    int record;
};

// Reads the choices and their enabled states into one value so each case compares them in one
// place.
Shown shown(const IntakeChoice& c) {
    QStringList labours;
    for (const QString& l : query::labourLevels()) {
        if (c.labourEnabled(l))
            labours << l;
    }
    int bands = 0;
    // Counts the enabled bands among all band texts: 18 at the start, 2 in the mothers' group.
    for (const QString& b : nutrition::ageBandTexts()) bands += c.bandEnabled(b) ? 1 : 0;
    return {c.sex(), c.band(), c.labour(),       c.sexEnabled(query::kMale),
            labours, bands,    c.stageEnabled(), c.record()};
}

// Each case applies its steps to a fresh IntakeChoice, so no case sees another's choices. The
// records seen here are 20 at the default, 24 to 26 for the early, middle and late pregnancy
// stages and 27 for lactating.
TEST(IntakeChoice, Rules) {
    const QStringList all = {query::kLight, query::kModerate, query::kHeavy};
    const QStringList moderateOnly = {query::kModerate};
    const QStringList noHeavy = {query::kLight, query::kModerate};
    const struct {
        const char* what;
        std::function<void(IntakeChoice&)> steps;
        Shown expected;
    } cases[] = {
        {"start", [](IntakeChoice&) {}, {"男", "18～", "轻体力", true, all, 18, false, 20}},
        {"young bands keep only moderate labour",
         [](IntakeChoice& c) { EXPECT_TRUE(c.setBand(QStringLiteral("4～"))); },
         {"男", "4～", "中体力", true, moderateOnly, 18, false, 6}},
        {"back from a young band: labour stays, the others come back",
         [](IntakeChoice& c) {
             // 0.5～ forces moderate labour; 6～ enables all three labours again but keeps moderate
             // as the choice.
             c.setBand(QStringLiteral("0.5～"));
             c.setBand(QStringLiteral("6～"));
         },
         {"男", "6～", "中体力", true, all, 18, false, 8}},
        {"65～ turns heavy labour into moderate",
         [](IntakeChoice& c) {
             // Heavy is accepted at 18～; moving to 65～ then turns it into moderate and disables
             // it.
             EXPECT_TRUE(c.setLabour(query::kHeavy));
             c.setBand(QStringLiteral("65～"));
         },
         {"男", "65～", "中体力", true, noHeavy, 18, false, 22}},
        {"80～ keeps light labour",
         [](IntakeChoice& c) { c.setBand(QStringLiteral("80～")); },
         {"男", "80～", "轻体力", true, noHeavy, 18, false, 23}},
        {"heavy labour refused at 65～",
         [](IntakeChoice& c) {
             c.setBand(QStringLiteral("65～"));
             // At 65～ heavy is disabled, so setLabour refuses it and light stays chosen.
             EXPECT_FALSE(c.setLabour(query::kHeavy));
         },
         {"男", "65～", "轻体力", true, noHeavy, 18, false, 22}},
        {"mothers: female, 18～, two bands, pregnant early",
         [](IntakeChoice& c) {
             c.setBand(QStringLiteral("50～"));
             // Ticking the group switches to female and 18～ even from 50～, disables male and
             // enables the stage; only 14～ and 18～ stay enabled, so 11～ is refused.
             c.setMothers(true);
             EXPECT_FALSE(c.setSex(query::kMale));
             EXPECT_FALSE(c.setBand(QStringLiteral("11～")));
         },
         {"女", "18～", "轻体力", false, all, 2, true, 24}},
        {"mothers from a young band get their labour back",
         [](IntakeChoice& c) {
             c.setBand(QStringLiteral("1～"));
             // 1～ had forced moderate; joining the group enables all labours again but keeps
             // moderate chosen.
             c.setMothers(true);
         },
         {"女", "18～", "中体力", false, all, 2, true, 24}},
        {"pregnant, second stage, 14～",
         [](IntakeChoice& c) {
             c.setMothers(true);
             EXPECT_TRUE(c.setBand(QStringLiteral("14～")));
             // The middle stage moves the record from 24 to 25.
             EXPECT_TRUE(c.setStage(query::kMiddle));
         },
         {"女", "14～", "轻体力", false, all, 2, true, 25}},
        {"lactating: no stage",
         [](IntakeChoice& c) {
             c.setMothers(true);
             c.setStage(query::kLate);
             // Lactating disables the stage, so setStage now fails; the record is 27 whatever
             // stage was chosen.
             EXPECT_TRUE(c.setLactating(true));
             EXPECT_FALSE(c.setStage(query::kEarly));
         },
         {"女", "18～", "轻体力", false, all, 2, false, 27}},
        {"pregnant again after lactating keeps the stage",
         [](IntakeChoice& c) {
             c.setMothers(true);
             c.setStage(query::kLate);
             c.setLactating(true);
             // Unticking lactating brings back the late stage chosen before, giving record 26.
             c.setLactating(false);
         },
         {"女", "18～", "轻体力", false, all, 2, true, 26}},
        {"unticking frees sex and bands",
         [](IntakeChoice& c) {
             c.setMothers(true);
             // Unticking enables male and all 18 bands again but leaves female chosen; 0～ then
             // allows moderate labour only, record 1.
             c.setMothers(false);
             EXPECT_TRUE(c.setBand(QStringLiteral("0～")));
         },
         {"女", "0～", "中体力", true, moderateOnly, 18, false, 1}},
        {"lactating needs the group",
         [](IntakeChoice& c) { EXPECT_FALSE(c.setLactating(true)); },
         {"男", "18～", "轻体力", true, all, 18, false, 20}},
        {"unknown choices are refused",
         [](IntakeChoice& c) {
             // 19～ is not a listed band, 极轻体力 is not a labour level and x is not a sex, so each is
             // refused and the defaults remain.
             EXPECT_FALSE(c.setBand(QStringLiteral("19～")));
             EXPECT_FALSE(c.setLabour(QStringLiteral("极轻体力")));
             EXPECT_FALSE(c.setSex(QStringLiteral("x")));
         },
         {"男", "18～", "轻体力", true, all, 18, false, 20}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        IntakeChoice c;
        tc.steps(c);
        const Shown s = shown(c);
        EXPECT_EQ(s.sex, tc.expected.sex);
        EXPECT_EQ(s.band, tc.expected.band);
        EXPECT_EQ(s.labour, tc.expected.labour);
        EXPECT_EQ(s.maleEnabled, tc.expected.maleEnabled);
        EXPECT_EQ(s.laboursEnabled, tc.expected.laboursEnabled);
        EXPECT_EQ(s.bandsEnabled, tc.expected.bandsEnabled);
        EXPECT_EQ(s.stageEnabled, tc.expected.stageEnabled);
        EXPECT_EQ(s.record, tc.expected.record);
    }
}

// Applies the steps to a fresh choice and reads its cells from the shipped reference table.
query::IntakeCells cellsFor(const std::function<void(IntakeChoice&)>& steps) {
    IntakeChoice c;
    steps(c);
    return query::intakeCells(c, test::shippedReferenceTable());
}

// Sex and labour leave the record at 20, as at the start. Values carry a leading space, and －
// marks a cell without a value; the range text holds the unit, sometimes followed by a UL limit
// after a full-width comma.
TEST(IntakeCells, WomanOf18WithModerateLabour) {
    const query::IntakeCells cells = cellsFor([](IntakeChoice& c) {
        c.setSex(query::kFemale);
        c.setLabour(query::kModerate);
    });
    EXPECT_EQ(cells.record, 20);
    ASSERT_EQ(cells.common.size(), 36);
    ASSERT_EQ(cells.other.size(), 16);
    const struct {
        const char* name;
        const char* value;
        const char* range;
    } cases[] = {
        {"能量", " 2100", "kcal/d"},
        {"蛋白质", " 55", "g"},
        {"脂肪", " 20～30", "20～30(%E)"},
        {"碳水化合物", " 304.5", "50～65(%E)"},
        {"膳食纤维", " 25", "g"},
        {"胆固醇", " <300", "mg"},
        {"维生素A", " 700", "μgRAE，UL 3000"},
        {"铁", " 20", "mg，UL 42"},
        {"锌", " 7.5", "mg，UL 40"},
        {"烟酰胺", " 310", "mg，UL 310"},
        {"胆碱", " 400", "mg，UL 3000"},
        {"生物素", " 40", "μg"},
        {"钠", " 1500", "mg"},
        {"植物甾醇", " 0.9", "g，UL 2.4"},
        {"植物甾醇酯", " －", "g"},
        {"原花青素", " －", "mg，UL 800"},
        {"大豆异黄酮", " 55", "mg，UL 120"},
        {"饱和脂肪酸", " <10", "%E"},
        {"EPA+DHA", " 250～2000", "mg"},
        {"n-6多不饱和脂肪酸", " 2.5～9.0", "%E"},
    };
    for (const auto& tc : cases) {
        const query::IntakeCell* cell = cells.find(QString::fromUtf8(tc.name));
        ASSERT_NE(cell, nullptr) << tc.name;
        EXPECT_EQ(cell->value, QString::fromUtf8(tc.value)) << tc.name;
        EXPECT_EQ(cell->range, QString::fromUtf8(tc.range)) << tc.name;
    }
    // Every cell on both tabs must hold a leading space followed by at least one character, so no
    // cell is blank.
    for (const QList<query::IntakeCell>* tab : {&cells.common, &cells.other}) {
        for (const query::IntakeCell& cell : *tab) {
            EXPECT_TRUE(cell.value.startsWith(QLatin1Char(' ')) && cell.value.size() > 1)
                << cell.name.toStdString() << " \"" << cell.value.toStdString() << '"';
        }
    }
}

// Each case reads one cell under a choice: energy follows sex and labour, carbohydrate is derived
// from the energy, infant bands give energy per kg and no carbohydrate or fibre, and the mothers'
// group has its own values.
TEST(IntakeCells, ChoicesPickTheirColumnsAndRecords) {
    const struct {
        const char* what;
        std::function<void(IntakeChoice&)> steps;
        const char* name;
        const char* value;
    } cases[] = {
        {"man, light", [](IntakeChoice&) {}, "能量", " 2250"},
        {"man, heavy", [](IntakeChoice& c) { c.setLabour(query::kHeavy); }, "能量", " 3000"},
        {"man's protein", [](IntakeChoice&) {}, "蛋白质", " 65"},
        {"man's iron", [](IntakeChoice&) {}, "铁", " 12"},
        {"carbohydrate from the man's energy", [](IntakeChoice&) {}, "碳水化合物", " 326.2"},
        {"infant: energy per kg", [](IntakeChoice& c) { c.setBand(QStringLiteral("0～")); }, "能量",
         " 90"},
        {"infant: no carbohydrate", [](IntakeChoice& c) { c.setBand(QStringLiteral("0～")); },
         "碳水化合物", " －"},
        {"infant: fat share", [](IntakeChoice& c) { c.setBand(QStringLiteral("0～")); }, "脂肪",
         " 48"},
        {"infant: no fibre", [](IntakeChoice& c) { c.setBand(QStringLiteral("0～")); }, "膳食纤维",
         " －"},
        {"pregnant, second stage, moderate",
         [](IntakeChoice& c) {
             c.setMothers(true);
             c.setStage(query::kMiddle);
             c.setLabour(query::kModerate);
         },
         "能量", " 2400"},
        {"pregnant protein",
         [](IntakeChoice& c) {
             c.setMothers(true);
             c.setStage(query::kMiddle);
         },
         "蛋白质", " 70"},
        {"lactating iron",
         [](IntakeChoice& c) {
             c.setMothers(true);
             c.setLactating(true);
         },
         "铁", " 24"},
    };
    for (const auto& tc : cases) {
        const query::IntakeCells cells = cellsFor(tc.steps);
        const query::IntakeCell* cell = cells.find(QString::fromUtf8(tc.name));
        ASSERT_NE(cell, nullptr) << tc.what;
        EXPECT_EQ(cell->value, QString::fromUtf8(tc.value)) << tc.what;
    }
    // 0.5～ selects record 2, and its energy unit is per kilogram per day.
    const query::IntakeCells infant =
        cellsFor([](IntakeChoice& c) { c.setBand(QStringLiteral("0.5～")); });
    EXPECT_EQ(infant.find(QStringLiteral("能量"))->range, QStringLiteral("kcal/(kg·d)"));
    EXPECT_EQ(infant.record, 2);
}

}  // namespace
