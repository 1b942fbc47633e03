/*
 * Checks the evaluation result page builders. makeIntakePage lays 28 nutrient panels in a
 * six-block grid with intake, reference and upper-level cells. makeSharePage turns totals and a
 * reference set into judged share rows and chart bars, and pageTitle and the caption helpers name
 * the result pages. Each page is built from a Totals (nullptr for a cleared page), a
 * ReferenceValues set and an energy unit string; the intake page also takes one record of the
 * shipped reference table for its upper levels. The helpers start from the shipped reference set
 * and apply sparse 1-based overrides, so each case changes only the values it names.
 */
#include "nutrition/IntakePage.h"
#include "nutrition/ResultPages.h"
#include "nutrition/SharePage.h"

#include "base/Numbers.h"

#include "ShippedData.h"

#include <gtest/gtest.h>

namespace {

using nutrition::ReferenceValues;
using nutrition::ShareMark;
using store::WorkspaceKind;

// The reference set of the profile row a fresh program folder ships.
ReferenceValues shippedReference() {
    // Positions here are reference positions, not nutrient columns: the tests read energy at
    // position 1, protein at 2, vitamin D at 8, niacin at 18 and calcium at 19, while those
    // nutrients sit in columns 2, 3, 28, 14 and 17. A 0 such as the one at position 6 is a
    // reference that is not set.
    return {2140, 80.3, 59.5, 326.2, 25, 0,   800, 10,   14,   80,  1.4,  1.4, 1.4,
            2.4,  100,  5,    400,   15, 800, 720, 2000, 1500, 330, 2300, 12,  120,
            12.5, 60,   0.8,  1.5,   30, 4.5, 100, 310,  0.8,  500, 55};
}

// Overwrites only the named positions of the shipped set. Positions are 1-based, so {{1, 0}}
// writes element 0, the energy reference, and every other value stays as shipped.
ReferenceValues withReference(std::initializer_list<std::pair<int, double>> set) {
    ReferenceValues r = shippedReference();
    for (const auto& [position, value] : set) r.at(size_t(position - 1)) = value;
    return r;
}

// Keys are 1-based nutrient columns, so {{2, 1980.4}} sets energy. Columns not named keep what a
// default Totals holds, which the intake test reads back as "0".
nutrition::Totals totalsOf(std::initializer_list<std::pair<int, double>> set) {
    nutrition::Totals t;
    for (const auto& [k, value] : set) t.values.at(size_t(k - 1)) = value;
    return t;
}

// The shipped 2013 reference intake table.
const nutrition::ReferenceTable& dris() {
    // Every upper-level expectation below follows this one table's shipped contents.
    return test::shippedReferenceTable();
}

// Record indices into the shipped table; record 22 is also used once below, for "65～".
constexpr int kAdultRecord = 20;  // "18～"
constexpr int kInfantRecord = 1;  // "0～"

// ---- page 0 -------------------------------------------------------------------------------

TEST(EvaluationIntakePage, PanelsSitInSixBlocksWithWaterInTheLast) {
    // A null totals pointer builds the page without intake values; only the layout is checked
    // here.
    const auto page = nutrition::makeIntakePage(
        nullptr, shippedReference(), dris().record(kAdultRecord), QStringLiteral("Kcal"));
    // ASSERT stops the test on a wrong count, because the column lookups below assume all 28
    // panels exist.
    ASSERT_EQ(page.panels.size(), 28);
    // block is 0-based and row is 1-based within a block. Columns 2 to 26 fill blocks 0 to 4 with
    // five rows each, so column 27 opens block 5 and water lands third in it.
    struct Case {
        int k;
        int block;
        int row;
    } cases[] = {
        {2, 0, 1},   // energy
        {6, 0, 5},   // dietary fibre
        {7, 1, 1},   // cholesterol
        {26, 4, 5},  // manganese
        {27, 5, 1},  // iodine
        {28, 5, 2},  // vitamin D
        {1, 5, 3},   // water, where panel 28 would be
    };
    for (const auto& c : cases) {
        const auto& p = page.ofColumn(c.k);
        EXPECT_EQ(p.block, c.block) << c.k;
        EXPECT_EQ(p.row, c.row) << c.k;
        // Only block 0 lacks an upper-level column, so every panel from block 1 on, water
        // included, must report one.
        EXPECT_EQ(p.hasUpperLevel, c.block > 0) << c.k;
    }
    // Grid order: block by block, row by row.
    EXPECT_EQ(page.panels.first().k, 2);
    EXPECT_EQ(page.panels.last().k, 1);
    // Each neighbouring pair must advance in block, or in row within the same block. This proves
    // the panels are stored in grid order with no two in one cell.
    for (qsizetype i = 1; i < page.panels.size(); ++i) {
        const auto& a = page.panels.at(i - 1);
        const auto& b = page.panels.at(i);
        EXPECT_TRUE(a.block < b.block || (a.block == b.block && a.row < b.row)) << b.k;
    }
    // Block 0 has three headers; later blocks add the UL header as their last one.
    EXPECT_EQ(nutrition::intakeBlockHeaders(0),
              (QStringList{QStringLiteral("营养素名称"), QStringLiteral("实际摄入量"),
                           QStringLiteral("参考摄入量")}));
    EXPECT_EQ(nutrition::intakeBlockHeaders(1).last(), QStringLiteral("最高耐受量(UL)"));
}

TEST(EvaluationIntakePage, EnergyCaptionFollowsTheUnit) {
    struct Case {
        const char* unit;
        const char* caption;
    } cases[] = {
        {"Kcal", "能 量 (Kcal)"},
        {"kJ", "能 量 (kJ)"},
        {"Mj", "能 量 (Mj)"},
        {"kj", "能 量 (kJ)"},
    };
    // The lower-case "kj" case expects the caption to read "kJ", while "Mj" is kept exactly as
    // given. The protein caption never depends on the unit.
    for (const auto& c : cases) {
        const auto page =
            nutrition::makeIntakePage(nullptr, shippedReference(), {}, QString::fromUtf8(c.unit));
        EXPECT_EQ(page.ofColumn(2).caption, QString::fromUtf8(c.caption)) << c.unit;
        EXPECT_EQ(page.ofColumn(3).caption, QStringLiteral("蛋白质 (g)"));
    }
}

TEST(EvaluationIntakePage, IntakeCellsShowRoundedTotalsOrStayEmpty) {
    const auto totals = totalsOf({{2, 1980.4}, {14, 14.456}, {15, 45.66}, {1, 512.34}});
    const auto page =
        nutrition::makeIntakePage(&totals, shippedReference(), {}, QStringLiteral("Kcal"));
    // Each total is shown with its column's own decimals: energy 1980.4 → "1980", niacin 14.456 →
    // "14.46", vitamin C 45.66 → "45.7", water 512.34 → "512.3". Column 3 was never set and reads
    // "0".
    EXPECT_EQ(page.ofColumn(2).intake, QStringLiteral("1980"));
    EXPECT_EQ(page.ofColumn(14).intake, QStringLiteral("14.46"));
    EXPECT_EQ(page.ofColumn(15).intake, QStringLiteral("45.7"));
    EXPECT_EQ(page.ofColumn(1).intake, QStringLiteral("512.3"));
    EXPECT_EQ(page.ofColumn(3).intake, QStringLiteral("0"));

    // With no totals every intake cell is empty rather than "0", yet the reference cells are still
    // filled from the reference set.
    const auto cleared =
        nutrition::makeIntakePage(nullptr, shippedReference(), {}, QStringLiteral("Kcal"));
    for (const auto& p : cleared.panels) EXPECT_TRUE(p.intake.isEmpty()) << p.k;
    EXPECT_EQ(cleared.ofColumn(2).reference, QStringLiteral("2140"));
}

TEST(EvaluationIntakePage, ReferenceCellsShowTheStoredValue) {
    struct Case {
        const char* what;
        int k;
        ReferenceValues reference;
        const char* text;
    } cases[] = {
        {"energy as stored", 2, shippedReference(), "2140"},
        {"no rounding", 3, shippedReference(), "80.3"},
        {"fibre 25", 6, shippedReference(), "25"},
        {"fibre stored as 0", 6, withReference({{5, 0}}), "－"},
        {"cholesterol 0", 7, shippedReference(), "－"},
        {"cholesterol set", 7, withReference({{6, 300}}), "300"},
        {"vitamin E 0", 16, withReference({{9, 0}}), "－"},
        {"vitamin E 14", 16, shippedReference(), "14"},
        {"water never has one", 1, withReference({{1, 5}}), "－"},
        // A reference of 0 is one that is not set, whatever the nutrient.
        {"protein not set", 3, withReference({{2, 0}}), "－"},
        {"energy not set", 2, withReference({{1, 0}}), "－"},
        {"niacin position 18", 14, shippedReference(), "15"},
        {"vitamin D position 8", 28, shippedReference(), "10"},
    };
    // referenceCellText maps column k to its reference position and shows the stored value
    // unrounded. Any stored 0, and the water column whatever is stored, gives the full-width dash
    // "－".
    for (const auto& c : cases) {
        EXPECT_EQ(nutrition::referenceCellText(c.k, c.reference), QString::fromUtf8(c.text))
            << c.what;
    }
}

TEST(EvaluationIntakePage, UpperLevelCellsFromTheCurrentRecord) {
    struct Case {
        int k;
        const char* adult;   // record "18～"
        const char* infant;  // record "0～": most ULs missing
    } cases[] = {
        {8, "3000", "600"},    // vitamin A
        {28, "50", "20"},      // vitamin D
        {11, "60", "－"},      // B6: a missing UL shows "－"
        {13, "1000", "－"},    // folate: a UL the table does not set shows "－" too
        {14, "35", "－"},      // niacin
        {15, "2000", "－"},    // vitamin C
        {16, "700", "－"},     // vitamin E
        {17, "2000", "1000"},  // calcium
        {18, "3500", "－"},    // phosphorus
        {22, "42", "－"},      // iron
        {23, "40", "－"},      // zinc
        {24, "400", "55"},     // selenium
        {27, "600", "－"},     // iodine
        {25, "8", "－"},       // copper
        {26, "11", "－"},      // manganese
        {7, "－", "－"},  // no UL: cholesterol, B1, B2, B12, potassium, sodium, magnesium, water
        {9, "－", "－"},      {10, "－", "－"}, {12, "－", "－"},
        {19, "－", "－"},     {20, "－", "－"}, {21, "－", "－"},
        {1, "－", "－"},      {2, "", ""},  // the first block has no UL column
        {6, "", ""},
    };
    // upperLevelCellText reads the UL straight from the given record, and a missing one shows "－".
    // Block 0 columns such as 2 and 6 give an empty string because that block has no UL cell.
    // Water shows "－", since it sits in block 5.
    for (const auto& c : cases) {
        EXPECT_EQ(nutrition::upperLevelCellText(c.k, dris().record(kAdultRecord)),
                  QString::fromUtf8(c.adult))
            << c.k;
        EXPECT_EQ(nutrition::upperLevelCellText(c.k, dris().record(kInfantRecord)),
                  QString::fromUtf8(c.infant))
            << c.k;
    }
    // Without reference data every UL counts as missing.
    EXPECT_EQ(nutrition::upperLevelCellText(8, nutrition::ReferenceRecord()), QStringLiteral("－"));
    EXPECT_EQ(nutrition::upperLevelCellText(11, nutrition::ReferenceRecord()),
              QStringLiteral("－"));
    // The page takes them from the record it is given.
    const auto page = nutrition::makeIntakePage(nullptr, shippedReference(), dris().record(22),
                                                QStringLiteral("Kcal"));
    // Record 22 gives phosphorus 3000, against 3500 in the adult record, so the page reads its
    // record argument.
    EXPECT_EQ(page.ofColumn(18).upperLevel, QStringLiteral("3000"));  // "65～"
}

TEST(EvaluationIntakePage, NotesOnNamesAndReferences) {
    const auto page =
        nutrition::makeIntakePage(nullptr, shippedReference(), {}, QStringLiteral("Kcal"));
    // Columns 7, 11, 12, 13 and 27 share this hint and the message below exactly. Vitamin D keeps
    // the same hint but has its own message text.
    const QString missingHint = QStringLiteral(
        "此营养素在大多数食物中尚无测定值。\n故在食物成分表中，很多食物此营养素含量为零值。");
    const QString missingMessage = QStringLiteral(
        "数值空缺说明：\n___________________________________________________\n\n"
        "此营养素在国内大多数食物中尚无测定值。\n故在食物成分表中，很多食物此营养素含量为零值。");

    const auto& carbohydrate = page.ofColumn(5);
    EXPECT_EQ(carbohydrate.nameHint,
              QStringLiteral("碳水化合物摄入量(g)＝碳水化合物(g)－膳食纤维(g)"));
    EXPECT_EQ(
        carbohydrate.nameMessage,
        QStringLiteral("碳水化合物实际摄入量应按下面公式计算：\n"
                       "碳水化合物摄入量(g)＝成分表中碳水化合物值(g)－成分表中膳食纤维值(g)"));
    for (int k : {7, 11, 12, 13, 27}) {
        EXPECT_EQ(page.ofColumn(k).nameHint, missingHint) << k;
        EXPECT_EQ(page.ofColumn(k).nameMessage, missingMessage) << k;
    }
    const auto& vitaminD = page.ofColumn(28);
    EXPECT_EQ(vitaminD.nameHint, missingHint);
    EXPECT_EQ(vitaminD.nameMessage,
              QStringLiteral("数值空缺说明：\n________________________________________________\n\n"
                             "目前维生素D在国内大多数食物中尚无测定值，\n许多数值都是来自国外的食物"
                             "成分数据。\n    "));
    const auto& vitaminE = page.ofColumn(16);
    EXPECT_EQ(
        vitaminE.nameHint,
        QStringLiteral("单位：mgα-TE（α生育酚当量）\n即：以毫克(mg)为单位的α-生育酚参考摄入量"));
    EXPECT_TRUE(vitaminE.nameMessage.startsWith(QStringLiteral("维生素E单位标注说明：")));
    EXPECT_TRUE(
        vitaminE.nameMessage.contains(QStringLiteral("1毫克α-TE = 1.49IU维生素E(IU:国际单位)")));
    EXPECT_EQ(vitaminE.referenceHint, QStringLiteral("单位：mgα-TE（α生育酚当量）"));
    const auto& vitaminA = page.ofColumn(8);
    EXPECT_EQ(vitaminA.nameHint,
              QStringLiteral("1μgRE=1μg视黄醇\n      =3.33IU维生素A\n      =6μgβ-胡萝卜素"));
    EXPECT_TRUE(vitaminA.nameMessage.isEmpty());
    const auto& niacin = page.ofColumn(14);
    EXPECT_EQ(niacin.nameHint, QStringLiteral("尼克酸"));
    EXPECT_EQ(niacin.referenceHint, QStringLiteral("烟酸当量 mgNE"));
    EXPECT_TRUE(niacin.nameMessage.isEmpty());

    // A non-empty nameMessage counts as a starred panel here, and exactly 8 have one. A hint
    // alone, as for vitamin A and niacin, does not count.
    int stars = 0;
    for (const auto& p : page.panels) stars += p.nameMessage.isEmpty() ? 0 : 1;
    EXPECT_EQ(stars, 8);  // carbohydrate, the five without data, vitamin D, vitamin E
    // Protein carries neither a hint nor a note.
    EXPECT_TRUE(page.ofColumn(3).nameHint.isEmpty());
}

// ---- page 1 -------------------------------------------------------------------------------

TEST(EvaluationSharePage, SharesAndMarks) {
    // The share is rounded to one decimal before the mark is chosen. 2476 of 2250 is 110.04%,
    // shown "110" with no mark; 2477 is 110.09%, shown "110.1" and marked up. So 110 is an
    // inclusive upper edge for energy. Sodium's lower edge of 80 is inclusive too (1200 of 1500).
    // Protein marks 89.9 down, and vitamin C at 120 of 100 stays unmarked, so the edges differ by
    // nutrient.
    struct Case {
        const char* what;
        int k;
        double intake;
        ReferenceValues reference;
        const char* percent;  // "" for no share
        ShareMark mark;
    } cases[] = {
        {"1980 kcal of 2250", 2, 1980, withReference({{1, 2250}}), "88", ShareMark::Down},
        {"2475 kcal: 110.0, no mark", 2, 2475, withReference({{1, 2250}}), "110", ShareMark::None},
        {"2476 kcal: 110.04 rounds to 110.0", 2, 2476, withReference({{1, 2250}}), "110",
         ShareMark::None},
        {"2477 kcal: 110.1", 2, 2477, withReference({{1, 2250}}), "110.1", ShareMark::Up},
        {"sodium 1850 of 1500", 20, 1850, shippedReference(), "123.3", ShareMark::Up},
        {"sodium 1190 of 1500", 20, 1190, shippedReference(), "79.3", ShareMark::Down},
        {"sodium at the lower bound", 20, 1200, shippedReference(), "80", ShareMark::None},
        {"protein at 89.9 is below 90", 3, 72.2, withReference({{2, 80.3}}), "89.9",
         ShareMark::Down},
        {"vitamin C of 100 at 120 is in range", 15, 120, shippedReference(), "120",
         ShareMark::None},
        {"halves go to even: 2.5 -> 2", 17, 2.5, withReference({{19, 1000}}), "0.2",
         ShareMark::Down},
        {"halves go to even: 3.5 -> 4", 17, 3.5, withReference({{19, 1000}}), "0.4",
         ShareMark::Down},
        {"negative intake counts 0", 5, -5, shippedReference(), "0", ShareMark::Down},
        {"reference 0: no share", 3, 70, withReference({{2, 0}}), "", ShareMark::None},
        // A share of an energy reference that is not set would be a share of nothing.
        {"missing energy reference: no share", 2, 1980, withReference({{1, 0}}), "",
         ShareMark::None},
        {"fat needs an energy reference", 4, 60, withReference({{1, 0}}), "", ShareMark::None},
        {"carbohydrate needs an energy reference", 5, 300, withReference({{1, 0}}), "",
         ShareMark::None},
        {"fat with one", 4, 60, shippedReference(), "100.8", ShareMark::None},
    };
    for (const auto& c : cases) {
        // Only column k gets an intake. The intake is rounded to the column's total decimals
        // before dividing: calcium 2.5 rounds half to even to 2, so 2 of 1000 is 0.2%, and 3.5
        // rounds to 4, giving 0.4%. A negative intake counts as 0. Fat 60 against 59.5 at position
        // 3 gives 100.8%, but fat and carbohydrate get no share once the energy reference is 0.
        const auto totals = totalsOf({{c.k, c.intake}});
        const auto page = nutrition::makeSharePage(&totals, c.reference, QStringLiteral("Kcal"));
        // ofColumn returns a pointer that is null for columns the page does not judge; ASSERT_NE
        // stops the case before it is dereferenced.
        const auto* row = page.ofColumn(c.k);
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_EQ(row->percentText(), QString::fromUtf8(c.percent)) << c.what;
        EXPECT_EQ(row->mark, c.mark) << c.what;
    }
    // Up and Down each have an arrow and a colour, and None has no text.
    EXPECT_EQ(nutrition::markText(ShareMark::Up), QStringLiteral("↑"));
    EXPECT_EQ(nutrition::markText(ShareMark::Down), QStringLiteral("↓"));
    EXPECT_EQ(nutrition::markText(ShareMark::None), QString());
    EXPECT_EQ(nutrition::markColour(ShareMark::Up), (nutrition::Rgb{255, 128, 128}));
    EXPECT_EQ(nutrition::markColour(ShareMark::Down), (nutrition::Rgb{128, 128, 192}));
}

// Foods without a measured value make the total a lower bound; beyond a fifth of the weight
// without one no mark can be told, whichever way the known part points.
TEST(EvaluationSharePage, TotalsOfFoodsLackingValuesAreLowerBoundsAndMayBeIncomplete) {
    constexpr int kB12 = 12;  // reference 2.4 μg
    // NutrientCoverage is written as measured rows, all rows, then two weights. The hint's
    // percentage is the third over the fourth, so {2, 3, 50, 300} gives 50/300 ≈ 17%.
    struct Case {
        const char* what;
        double intake;
        nutrition::NutrientCoverage coverage;
        const char* percent;
        const char* markCell;
        const char* hint;
    } cases[] = {
        {"every food measured", 0.4, {3, 3, 0, 300}, "16.7", "↓", ""},
        {"a sixth of the weight unknown: still judged",
         0.4,
         {2, 3, 50, 300},
         "≥16.7",
         "↓",
         "3 种食物中 2 种有数据，无数据的食物占食物重量的 17%"},
        {"exactly a fifth unknown: still judged",
         4.0,
         {4, 5, 60, 300},
         "≥166.7",
         "↑",
         "5 种食物中 4 种有数据，无数据的食物占食物重量的 20%"},
        {"a third unknown: too little to tell low",
         0.4,
         {1, 3, 100, 300},
         "≥16.7",
         "数据不全",
         "3 种食物中 1 种有数据，无数据的食物占食物重量的 33%"},
        {"a third unknown: too little to tell high",
         4.0,
         {1, 3, 100, 300},
         "≥166.7",
         "数据不全",
         "3 种食物中 1 种有数据，无数据的食物占食物重量的 33%"},
    };
    // B12's reference is 2.4, so 0.4 reads 16.7% and 4.0 reads 166.7%. Once some rows lack a value
    // the share gets a "≥" prefix. When more than a fifth of the weight is unmeasured (100 of
    // 300), the mark cell reads "数据不全" in either direction, while 60 of 300 is still marked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto totals = totalsOf({{kB12, c.intake}});
        // Coverage is set after totalsOf, which fills only values; kB12 - 1 is the 0-based index
        // of column 12.
        totals.coverage.at(kB12 - 1) = c.coverage;
        const auto shares =
            nutrition::makeSharePage(&totals, shippedReference(), QStringLiteral("Kcal"));
        const nutrition::ShareRow* row = shares.ofColumn(kB12);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->percentText(), QString::fromUtf8(c.percent));
        EXPECT_EQ(row->markCellText(), QString::fromUtf8(c.markCell));
        EXPECT_EQ(row->coverageHint, QString::fromUtf8(c.hint));
        // The share row's intake carries the same "≥" prefix as the percent whenever the total is
        // a lower bound.
        EXPECT_EQ(row->intake, c.coverage.lowerBound() ? QStringLiteral("≥") + totals.text(kB12)
                                                       : totals.text(kB12));
        // The intake page shows the same total with how many foods have a value.
        const auto intake = nutrition::makeIntakePage(
            &totals, shippedReference(), dris().record(kAdultRecord), QStringLiteral("Kcal"));
        // The intake page shows the identical intake text. Its hint names only the food counts,
        // rows first, without the weight share, and stays empty when every food was measured.
        EXPECT_EQ(intake.ofColumn(kB12).intake, row->intake);
        EXPECT_EQ(intake.ofColumn(kB12).intakeHint, c.coverage.lowerBound()
                                                        ? QStringLiteral("%1 种食物中 %2 种有数据")
                                                              .arg(c.coverage.rows)
                                                              .arg(c.coverage.measured)
                                                        : QString());
    }
}

TEST(EvaluationSharePage, WaterFibreCholesterolAndManganeseAreNotJudged) {
    const auto totals = totalsOf({{1, 800}, {6, 20}, {7, 300}, {26, 4}});
    const auto page =
        nutrition::makeSharePage(&totals, withReference({{6, 300}}), QStringLiteral("Kcal"));
    // 24 rows are the 28 columns less water, fibre, cholesterol and manganese. These four get no
    // row even with intakes, and cholesterol also has a reference of 300 at position 6.
    EXPECT_EQ(page.rows.size(), 24);
    for (int k : {1, 6, 7, 26}) EXPECT_EQ(page.ofColumn(k), nullptr) << k;
}

TEST(EvaluationSharePage, NumericAndDetailViews) {
    // Energy in kJ: 8786 of 9414 is 93.3%, and sodium 1850 of 1500 is 123.3%. Protein's reference
    // at position 2 is cleared to check the empty detail cells.
    const auto totals = totalsOf({{2, 8786}, {3, 70.04}, {20, 1850}});
    const auto page =
        nutrition::makeSharePage(&totals, withReference({{1, 9414}, {2, 0}}), QStringLiteral("kJ"));
    QStringList names;
    QStringList detailNames;
    // Short names are display labels, some with inner spaces. Detail names carry units, and energy
    // uses the unit passed to the page, here kJ.
    for (const auto& r : page.rows) {
        names << r.name;
        detailNames << r.detailName;
    }
    EXPECT_EQ(
        names.join(QLatin1Char('|')),
        QStringLiteral(
            "能  量|蛋白质|脂肪|碳水化合物|维生素A|硫胺素(VB1)|核黄素(BV2)|维生素B6|维生素B12|叶  "
            "酸|"
            "烟酸|维生素C|维生素E|钙|磷|钾|钠|镁|铁|锌|硒|铜|碘|维生素D"));
    EXPECT_EQ(
        detailNames.join(QLatin1Char('|')),
        QStringLiteral(
            "能量(kJ)|蛋白质(g)|脂肪(g)|碳水化合物(g)|维生素A(μg)|硫胺素(mg)|核黄素(mg)|"
            "维生素B6(mg)|维生素B12(μg)|叶酸(μg)|烟酸(mg)|维生素C(mg)|维生素E(mg)|钙(mg)|"
            "磷(mg)|钾(mg)|钠 (mg)|镁 (mg)|铁 (mg)|锌 (mg)|硒(μg)|铜 (mg)|碘 (μg)|维生素D(μg)"));

    const auto* energy = page.ofColumn(2);
    EXPECT_EQ(energy->intake, QStringLiteral("8786"));
    EXPECT_EQ(energy->reference, QStringLiteral("9414"));
    EXPECT_EQ(energy->percentText(), QStringLiteral("93.3"));
    const auto* sodium = page.ofColumn(20);
    EXPECT_EQ(sodium->intake, QStringLiteral("1850"));
    EXPECT_EQ(sodium->reference, QStringLiteral("1500"));
    EXPECT_EQ(sodium->percentText(), QStringLiteral("123.3"));
    // Without a reference the detail cells stay empty too.
    const auto* protein = page.ofColumn(3);
    // Protein has an intake of 70.04, yet its intake cell is empty, so detail cells are filled
    // only alongside a share.
    EXPECT_TRUE(protein->intake.isEmpty());
    EXPECT_TRUE(protein->reference.isEmpty());
    EXPECT_TRUE(protein->percentText().isEmpty());

    EXPECT_EQ(nutrition::shareNumericHeaders(),
              (QStringList{QStringLiteral("营养素名称"), QStringLiteral("占参考值百分比")}));
    EXPECT_EQ(nutrition::shareDetailHeaders(),
              (QStringList{QStringLiteral("营养素"), QStringLiteral("摄入量"),
                           QStringLiteral("参考值"), QStringLiteral("百分比%")}));
}

TEST(EvaluationSharePage, ChartBarsInOrderAndColour) {
    // Position 21, the potassium reference, is cleared. The chart drops fat, carbohydrate, niacin
    // and vitamin E from the 24 rows, leaving 20 bars in row order.
    const auto totals = totalsOf({{2, 1980}, {3, 70}, {19, 2000}});
    const auto page = nutrition::makeSharePage(&totals, withReference({{1, 2250}, {21, 0}}),
                                               QStringLiteral("Kcal"));
    QStringList labels;
    for (const auto& b : page.bars) labels << b.label;
    EXPECT_EQ(
        labels.join(QLatin1Char(' ')),
        QStringLiteral("能量 蛋白质 VA VB1 VB2 VB6 VB12 叶酸 VC 钙 磷 钾 钠 镁 铁 锌 硒 铜 碘 VD"));
    ASSERT_EQ(page.bars.size(), 20);
    // Colours come in fixed runs by bar index: 3 red, 4 magenta, 4 green, then 9 cyan.
    const auto colourOf = [&](int i) { return page.bars.at(i).colour; };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(colourOf(i), nutrition::kBarRed) << i;
    for (int i = 3; i < 7; ++i) EXPECT_EQ(colourOf(i), nutrition::kBarMagenta) << i;
    for (int i = 7; i < 11; ++i) EXPECT_EQ(colourOf(i), nutrition::kBarGreen) << i;
    for (int i = 11; i < 20; ++i) EXPECT_EQ(colourOf(i), nutrition::kBarCyan) << i;
    // Bar values are shares rounded to one decimal: 1980 of 2250 gives 88, and 70 of 80.3 is
    // 87.17, giving 87.2. A missing reference or intake gives a 0 bar rather than dropping it.
    EXPECT_DOUBLE_EQ(page.bars.at(0).value, 88);
    EXPECT_DOUBLE_EQ(page.bars.at(1).value, 87.2);  // 70 of 80.3
    EXPECT_DOUBLE_EQ(page.bars.at(11).value, 0);    // potassium without a reference
    EXPECT_DOUBLE_EQ(page.bars.at(12).value, 0);    // sodium: no intake
}

TEST(EvaluationSharePage, ClearedPageHasNoSharesAndZeroBars) {
    // Null totals still yield all 24 rows and every bar, but no row holds a percent and each bar
    // is 0.
    const auto page = nutrition::makeSharePage(nullptr, shippedReference(), QStringLiteral("Kcal"));
    EXPECT_EQ(page.rows.size(), 24);
    for (const auto& r : page.rows) {
        EXPECT_FALSE(r.percent.has_value()) << r.k;
        EXPECT_TRUE(r.intake.isEmpty() && r.reference.isEmpty()) << r.k;
    }
    for (const auto& b : page.bars) EXPECT_DOUBLE_EQ(b.value, 0) << b.k;
}

// ---- titles -------------------------------------------------------------------------------

TEST(EvaluationPages, TitlesForDaysAndTheSummary) {
    struct Case {
        int page;
        WorkspaceKind kind;
        const char* caption;
        const char* title;
    } cases[] = {
        {0, WorkspaceKind::Day, "周一", "周一每人每日营养素摄入量"},
        {1, WorkspaceKind::Day, "周日", "周日营养素摄入量占参考值的百分比"},
        {2, WorkspaceKind::Day, "周二", "周二三餐能量占全日能量百分比"},
        {3, WorkspaceKind::Day, "周三", "周三三大营养素供能百分比"},
        {4, WorkspaceKind::Day, "周四", "周四营养素食物来源"},
        {5, WorkspaceKind::Day, "周六", "周六各类食物摄入量与膳食宝塔的比较"},
        {0, WorkspaceKind::Day, "产品名称", "产品名称每人每日营养素摄入量"},
        {0, WorkspaceKind::Summary, "汇总", "平均每人每日营养素摄入量"},
        {1, WorkspaceKind::Summary, "汇总", "平均每人每日营养素摄入量占参考值百分比"},
        {2, WorkspaceKind::Summary, "汇总", "平均每人每日三餐能量占全日能量百分比"},
        {3, WorkspaceKind::Summary, "汇总", "平均每人每日三大营养素供能百分比"},
        {4, WorkspaceKind::Summary, "汇总", "平均每人每日营养素食物来源"},
        {5, WorkspaceKind::Summary, "汇总", "各类食物平均每人每日摄入量与膳食宝塔的比较"},
        {6, WorkspaceKind::Day, "周一", ""},
    };
    // Day pages put the workspace caption before the page's phrase. Summary pages ignore the
    // caption and use averaged wording, which reorders the phrase for page 5. A page index outside
    // 0 to 5 gives an empty title.
    for (const auto& c : cases) {
        EXPECT_EQ(nutrition::pageTitle(c.page, c.kind, QString::fromUtf8(c.caption)),
                  QString::fromUtf8(c.title))
            << c.page << " " << c.caption;
    }
    // resultPageCount gives 6 pages for false and 2 for true. Tab captions and page captions are
    // separate texts for the same index, as page 1 shows.
    EXPECT_EQ(nutrition::resultPageCount(false), 6);
    EXPECT_EQ(nutrition::resultPageCount(true), 2);
    EXPECT_EQ(nutrition::resultTabCaption(1), QStringLiteral("摄入量占参考值%"));
    EXPECT_EQ(nutrition::resultPageCaption(1), QStringLiteral("营养素摄入量占推荐值%"));
    EXPECT_EQ(nutrition::resultTabCaption(5), QStringLiteral("宝塔/食物摄入量"));
    EXPECT_EQ(nutrition::resultPageCaption(4), QStringLiteral("营养素的食物来源"));
}

}  // namespace
