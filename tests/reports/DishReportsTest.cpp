// The recipe sheet and the food labels as report data, and the fonts they print with.

#include "reports/DishReports.h"

#include "PdfText.h"
#include "reports/Fonts.h"
#include "reports/Pagination.h"
#include "reports/Renderer.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using reports::Band;
using reports::LabelBottom;
using reports::LabelDish;
using reports::LabelOptions;
using reports::Report;
using reports::Text;

// A dish with energy, protein, fat and carbohydrate (nutrients 2 ... 5) and a total weight.
dishes::Dish dish(const QString& name, std::optional<double> total,
                  std::array<std::optional<double>, 4> values = {500, 20, 10, 60}) {
    // Builds a dish whose energy, protein, fat and carbohydrate come from values; nutrients the
    // caller leaves out stay unset, so the label tests can check empty fields.
    dishes::Dish d;
    d.name = name;
    d.category = QStringLiteral("1");
    d.link = QStringLiteral("1") + name;
    d.total = total;
    // Nutrient k is stored at totals[k - 1]; for example, k = 2 (energy) writes totals[1] from
    // values[0], and k = 5 (carbohydrate) writes totals[4] from values[3].
    for (int k = 2; k <= 5; ++k) d.totals[static_cast<size_t>(k - 1)] = values[k - 2];
    return d;
}

// An absent price stays unset rather than 0, so the sheet can print an empty price cell for it.
dishes::Ingredient ingredient(const QString& food, double grams, std::optional<double> price) {
    dishes::Ingredient i;
    i.food = food;
    i.amount = grams;
    i.unitPrice = price;
    return i;
}

// The texts of a band, in order.
QStringList texts(const Band& band) {
    // Skips lines, frames and other non-text items, so the list holds only the strings a band
    // prints, in band order.
    QStringList out;
    for (const reports::Item& item : band.items) {
        if (const auto* t = std::get_if<Text>(&item))
            out << t->text;
    }
    return out;
}

// Returns the first text item with exactly this string, or nullptr if there is none; callers that
// dereference it assume the text exists.
const Text* findText(const Band& band, const QString& text) {
    for (const reports::Item& item : band.items) {
        if (const auto* t = std::get_if<Text>(&item); t && t->text == text)
            return t;
    }
    return nullptr;
}

// The predicate is any callable taking a reports::Item; it is applied to every item of the band,
// and the items it accepts are counted.
int countOf(const Band& band, auto predicate) {
    int n = 0;
    for (const reports::Item& item : band.items) n += predicate(item) ? 1 : 0;
    return n;
}

// ---- recipe sheet ------------------------------------------------------------------------------

TEST(RecipeSheet, ADishWithoutIngredientsHasNoSheet) {
    // With no ingredients there is no report at all (an empty optional), even though the dish
    // itself has a name and a total.
    EXPECT_FALSE(reports::recipeSheet(dish(QStringLiteral("空菜"), 0), {}, QString()));
}

TEST(RecipeSheet, HoldsTheDishItsIngredientsTotalsAndNutrients) {
    dishes::Dish d = dish(QStringLiteral("番茄炒蛋"), 0);
    d.price = QStringLiteral("7.27");
    d.margin = 45;
    // These indices follow the same totals layout as dish(), so they land in the vitamin A,
    // vitamin C and zinc slots of the nutrient box.
    d.totals[7] = 195;    // vitamin A
    d.totals[14] = 12.5;  // vitamin C
    d.totals[22] = 1.25;  // zinc
    // The margins are passed through unchanged and read back as millimetres.
    const std::optional<Report> r =
        reports::recipeSheet(d,
                             {ingredient(QStringLiteral("番茄"), 200, 6.5),
                              ingredient(QStringLiteral("鸡蛋"), 100.5, {})},
                             QStringLiteral("营养科"), QMarginsF(12, 10, 12, 10));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->orientation, QPageLayout::Portrait);
    EXPECT_EQ(r->pageSize, QPageSize::A4);
    EXPECT_EQ(r->marginsMm, QMarginsF(12, 10, 12, 10));
    // Every later dereference of these bands depends on this assertion.
    ASSERT_TRUE(r->title && r->columnHeader && r->summary && r->pageFooter);
    EXPECT_EQ(texts(*r->title), QStringList{QStringLiteral("菜名：番茄炒蛋")});
    const Text* title = findText(*r->title, QStringLiteral("菜名：番茄炒蛋"));
    EXPECT_EQ(title->font.family, QStringLiteral("宋体"));
    EXPECT_EQ(title->font.pixels, 15);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(
        texts(*r->columnHeader),
        (QStringList{QStringLiteral("配料名称"), QStringLiteral("用量"), QStringLiteral("单价")}));
    // Only the two rules are counted; the captions are checked separately above.
    EXPECT_EQ(
        countOf(*r->columnHeader,
                [](const reports::Item& i) { return std::holds_alternative<reports::Line>(i); }),
        2)
        << "a rule above and below the captions";

    // One detail band per ingredient, in order; a price that is not there prints nothing.
    ASSERT_EQ(r->details.size(), 2);
    EXPECT_EQ(texts(r->details.at(0)),
              (QStringList{QStringLiteral("番茄"), QStringLiteral("200"), QStringLiteral("6.5")}));
    EXPECT_EQ(texts(r->details.at(1)),
              (QStringList{QStringLiteral("鸡蛋"), QStringLiteral("100.5"), QString()}));
    // Detail rows use a smaller face than the bold 15-pixel title.
    EXPECT_EQ(findText(r->details.at(0), QStringLiteral("番茄"))->font.pixels, 13);

    // A total of 0 prints as 0.
    const QStringList summary = texts(*r->summary);
    for (const QString& expected :
         {QStringLiteral("菜肴总量：0(克)"), QStringLiteral("菜肴售价:7.27(元)"),
          QStringLiteral("毛利率：45(％)"), QStringLiteral("主要营养素含量表")})
        EXPECT_TRUE(summary.contains(expected)) << expected.toStdString();
    // The box: each caption followed by its value, a nutrient the dish lacks empty.
    const QList<QPair<QString, QString>> box = {
        {QStringLiteral("能量(kcal)"), QStringLiteral("500")},
        {QStringLiteral("碳水化合物(g)"), QStringLiteral("60")},
        {QStringLiteral("膳食纤维(g)"), QString()},
        {QStringLiteral("维生素A(μgRE)"), QStringLiteral("195")},
        {QStringLiteral("维生素C(mg)"), QStringLiteral("12.5")},
        {QStringLiteral("锌(mg)"), QStringLiteral("1.25")},
    };
    for (const auto& [caption, value] : box) {
        const qsizetype at = summary.indexOf(caption);
        ASSERT_GE(at, 0) << caption.toStdString();
        EXPECT_EQ(summary.value(at + 1), value) << caption.toStdString();
    }
    // Of the summary's texts, 4 stand alone (total, price, margin and the table heading); the
    // other 26 are 13 caption and value pairs.
    EXPECT_EQ(summary.count() - 4, 13 * 2) << "thirteen nutrients";
    EXPECT_EQ(
        countOf(*r->summary,
                [](const reports::Item& i) { return std::holds_alternative<reports::Frame>(i); }),
        1);

    // The signature, centred across the page.
    const Text* footer = findText(*r->pageFooter, QStringLiteral("营养科"));
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->align & Qt::AlignHCenter);
    // The footer box is centred on half the printable width, within one unit.
    EXPECT_NEAR(footer->box.center().x(), r->printableSize().width() / 2, 1);
}

// ---- labels ------------------------------------------------------------------------------------

TEST(LabelValues, ScaleRoundHalfToEvenAndKeepEmptyFieldsEmpty) {
    // Each case gives a dish's stored total and four values, an optional set total to scale to,
    // and the four strings expected on the label.
    struct Case {
        const char* what;
        std::optional<double> total;
        std::optional<int> setTotal;
        std::array<std::optional<double>, 4> values;
        std::array<const char*, 4> printed;  // energy, protein, fat, carbohydrate
    };
    // Set total 100 of a 250 g dish scales by 100/250 = 0.4: 500 becomes 200, 20 becomes 8, 10
    // becomes 4 and 60 becomes 24. In the halves-after-scaling case the factor is 0.5: 201 gives
    // 100.5, which prints as 100, and 12.5 gives 6.25, which prints as 6.2.
    const Case cases[] = {
        {"the dish's own values", 250, {}, {500, 20, 10, 60}, {"500", "20", "10", "60"}},
        {"set total 100 of a 250 g dish", 250, 100, {500, 20, 10, 60}, {"200", "8", "4", "24"}},
        {"total 0", 0, {}, {500, 20, 10, 60}, {"0", "0", "0", "0"}},
        {"total 0 with a set total", 0, 100, {500, 20, 10, 60}, {"0", "0", "0", "0"}},
        {"no total", {}, {}, {500, 20, 10, 60}, {"0", "0", "0", "0"}},
        // Halves go to the even neighbour: energy to whole numbers, the others to 0.1.
        {"halves", 100, {}, {100.5, 12.25, 12.75, 0.05}, {"100", "12.2", "12.8", "0"}},
        {"halves up", 100, {}, {101.5, 0.15, 1.5, 2.45}, {"102", "0.2", "1.5", "2.4"}},
        {"halves after scaling", 200, 100, {201, 12.5, 0.5, 1}, {"100", "6.2", "0.2", "0.5"}},
        {"empty fields",
         250,
         100,
         {std::nullopt, 20, std::nullopt, std::nullopt},
         {"", "8", "", ""}},
        {"empty fields, total 0",
         0,
         {},
         {std::nullopt, std::nullopt, 10, std::nullopt},
         {"", "", "0", ""}},
    };
    for (const Case& c : cases) {
        // A missing or zero total prints 0 for every value the dish has, while an unset value
        // always prints as an empty string.
        const reports::LabelValues v =
            reports::labelValues(dish(QStringLiteral("菜"), c.total, c.values), c.setTotal);
        EXPECT_EQ((QStringList{v.energy, v.protein, v.fat, v.carbohydrate}),
                  (QStringList{QString::fromUtf8(c.printed[0]), QString::fromUtf8(c.printed[1]),
                               QString::fromUtf8(c.printed[2]), QString::fromUtf8(c.printed[3])}))
            << c.what;
    }
}

// The first ingredient is named after the dish, and the features text embeds the name, so each
// card's texts can be told apart in the tests below.
LabelDish labelled(const QString& name, std::optional<double> total,
                   std::array<std::optional<double>, 4> values = {500, 20, 10, 60}) {
    dishes::DishText text;
    text.taste = QStringLiteral("咸鲜");
    text.seasonings = QStringLiteral("葱、姜");
    text.features = name + QStringLiteral("的特色");
    return reports::labelDish(dish(name, total, values),
                              {ingredient(name + QStringLiteral("主料"), 100, {}),
                               ingredient(QStringLiteral("盐"), 2, {})},
                              text);
}

TEST(DishLabels, NothingToPrintWithoutDishes) {
    // An empty list of dishes gives no report, matching the recipe sheet's empty case.
    EXPECT_FALSE(reports::dishLabels({}, LabelOptions()));
}

TEST(DishLabels, OneFramedCardPerDishTwoToARowOnLandscapeA4) {
    QList<LabelDish> list;
    // Eight cards of 250 g; without a set total they print the dish's own values.
    for (int i = 1; i <= 8; ++i) list << labelled(QStringLiteral("菜%1").arg(i), 250);
    LabelOptions options;
    options.signature = QStringLiteral("营养科");
    const std::optional<Report> r = reports::dishLabels(list, options);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->orientation, QPageLayout::Landscape);
    EXPECT_EQ(r->pageSize, QPageSize::A4);
    EXPECT_EQ(r->detailColumns, 2);
    // The signature is also used as the document title.
    EXPECT_EQ(r->documentTitle, QStringLiteral("营养科")) << "the job is named by the signature";
    ASSERT_EQ(r->details.size(), 8);

    // Every card is framed, and fits its column.
    const double column = (r->printableSize().width() - r->detailColumnGap) / 2;
    for (const Band& card : r->details) {
        // The frame is expected as each card's last item; the later checks that use its box rely
        // on this.
        ASSERT_TRUE(std::holds_alternative<reports::Frame>(card.items.last()));
        const QRectF frame = std::get<reports::Frame>(card.items.last()).box;
        EXPECT_LE(frame.right(), column + 0.5);
        EXPECT_LE(frame.bottom(), card.height);
    }
    // Pairs of cards share a row, the second to the right of the first; more than one row fits a
    // page.
    const QList<reports::Page> pages = reports::paginate(*r);
    // Eight cards on two pages means four per page, two rows of two.
    ASSERT_EQ(pages.size(), 2);
    for (const reports::Page& page : pages) {
        QList<QPointF> at;
        // Origins are collected in placement order: first the left and right cards of one row,
        // then the next row.
        for (const reports::Placement& p : page.bands) at << p.origin;
        ASSERT_EQ(at.size(), 4);
        EXPECT_EQ(at[0].y(), at[1].y());
        EXPECT_EQ(at[0].x(), 0);
        EXPECT_NEAR(at[1].x(), column + r->detailColumnGap, 0.5);
        EXPECT_GT(at[2].y(), at[0].y());
        EXPECT_EQ(at[2].x(), 0);
    }
}

TEST(DishLabels, ACardShowsNameIngredientsTextsValuesAndTheChosenBottomLine) {
    LabelOptions options;
    options.nameFont = QStringLiteral("楷体");
    options.nameSize = 30;
    options.textFont = QStringLiteral("黑体");
    options.signature = QStringLiteral("营养科");
    // Set total 100 of a 250 g dish gives a factor of 0.4, so energy 500 becomes 200 and protein
    // 20 becomes 8.
    options.setTotal = 100;
    const QList<LabelDish> list = {
        labelled(QStringLiteral("红烧肉"), 250),
        labelled(QStringLiteral("白粥"), 250, {std::nullopt, 2, std::nullopt, 11.05})};

    const std::optional<Report> features = reports::dishLabels(list, options);
    ASSERT_TRUE(features);
    const QStringList first = texts(features->details.at(0));
    EXPECT_EQ(first, (QStringList{QStringLiteral("红烧肉"), QStringLiteral("主料："),
                                  QStringLiteral("红烧肉主料"), QStringLiteral("口味："),
                                  QStringLiteral("咸鲜"), QStringLiteral("配料："),
                                  QStringLiteral("葱、姜"), QStringLiteral("营养成分："),
                                  QStringLiteral("能量 200(kcal)"), QStringLiteral("蛋白质 8(g)"),
                                  QStringLiteral("脂肪 4(g)"), QStringLiteral("碳水化合物 24(g)"),
                                  QStringLiteral("菜肴特色："), QStringLiteral("红烧肉的特色")}));
    // The second card's empty fields print empty values, not the first card's.
    const QStringList second = texts(features->details.at(1));
    // The second dish's values scale the same way: 2 × 0.4 = 0.8 and 11.05 × 0.4 = 4.42, printed
    // to one decimal as 4.4. Its missing energy and fat leave a blank before the unit.
    for (const QString& value : {QStringLiteral("能量 (kcal)"), QStringLiteral("蛋白质 0.8(g)"),
                                 QStringLiteral("脂肪 (g)"), QStringLiteral("碳水化合物 4.4(g)")})
        EXPECT_TRUE(second.contains(value)) << value.toStdString();

    // Fonts: the name in its own face, size in points as report pixels, bold; the rest in the
    // other face.
    const Band& card = features->details.at(0);
    const Text* name = findText(card, QStringLiteral("红烧肉"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->font.family, QStringLiteral("楷体"));
    // 30 points become 40 report pixels, a 4/3 ratio; the 48-point name in a later test likewise
    // becomes 64.
    EXPECT_EQ(name->font.pixels, 40);
    EXPECT_TRUE(name->font.bold);
    EXPECT_TRUE(name->align & Qt::AlignHCenter);
    // The name is centred on the frame's centre, not only on its own box.
    EXPECT_NEAR(name->box.center().x(),
                std::get<reports::Frame>(card.items.last()).box.center().x(), 0.5)
        << "centred in the frame";
    // Every text other than the name must use the text face, including captions, values and the
    // features text.
    for (const reports::Item& item : card.items) {
        if (const auto* t = std::get_if<Text>(&item); t && t != name) {
            EXPECT_EQ(t->font.family, QStringLiteral("黑体")) << t->text.toStdString();
        }
    }

    // The signature line: a rule above it; with an empty signature the line stays empty.
    options.bottom = LabelBottom::Signature;
    for (const QString& signature : {QStringLiteral("营养科"), QString()}) {
        options.signature = signature;
        const std::optional<Report> r = reports::dishLabels(list, options);
        ASSERT_TRUE(r);
        const Band& signed_ = r->details.at(0);
        const QStringList t = texts(signed_);
        EXPECT_FALSE(t.contains(QStringLiteral("菜肴特色："))) << signature.toStdString();
        EXPECT_EQ(t.last(), signature);
        const auto rule = std::find_if(
            signed_.items.begin(), signed_.items.end(),
            [](const reports::Item& i) { return std::holds_alternative<reports::Line>(i); });
        ASSERT_NE(rule, signed_.items.end()) << signature.toStdString();
        // The rule lies at or above the top of the signature's box, so it is drawn over the line.
        EXPECT_LE(std::get<reports::Line>(*rule).line.y1(),
                  findText(signed_, signature)->box.top());
    }
}

TEST(DishLabels, TheStoredFontNamesMapToInstalledFacesOfTheirStyle) {
    // 楷体 is a Kai face when one is installed (tools/deps.sh installs AR PL UKai).
    if (!QFontDatabase::families().contains(QStringLiteral("AR PL UKai CN")))
        GTEST_SKIP() << "no Kai face installed";
    // The stored face name 楷体 must resolve to the installed Kai family, and the 宋体 name must
    // resolve to some other family.
    EXPECT_EQ(QFontInfo(reports::qtFont(reports::Font{QStringLiteral("楷体"), 36, true})).family(),
              QStringLiteral("AR PL UKai CN"));
    EXPECT_NE(QFontInfo(reports::qtFont(reports::Font{QStringLiteral("宋体"), 14})).family(),
              QStringLiteral("AR PL UKai CN"));
}

// A name too wide for its card at the chosen size is set smaller, to fit on one line.
TEST(DishLabels, ANameTooWideForTheCardIsSetSmaller) {
    // At 48 points the short name fits its card, while the long name does not and has to shrink.
    LabelOptions options;
    options.nameSize = 48;
    const QString wide = QStringLiteral("特制秘方红烧猪蹄膀");
    const std::optional<Report> r =
        reports::dishLabels({labelled(QStringLiteral("米饭"), 250), labelled(wide, 250)}, options);
    ASSERT_TRUE(r);
    const Text* narrow = findText(r->details.at(0), QStringLiteral("米饭"));
    const Text* shrunk = findText(r->details.at(1), wide);
    ASSERT_TRUE(narrow && shrunk);
    EXPECT_EQ(narrow->font.pixels, 64) << "48 points";
    EXPECT_LT(shrunk->font.pixels, 64);
    // The shrunk size is checked by measuring the name in the resolved Qt font, which must fit
    // within the text box's width.
    EXPECT_LE(QFontMetricsF(reports::qtFont(shrunk->font)).horizontalAdvance(wide),
              shrunk->box.width());
    // Only the font shrinks; the box height stays that of the short name, so both cards keep the
    // same layout.
    EXPECT_EQ(shrunk->box.height(), narrow->box.height()) << "the cards stay alike";
}

// Font names of another machine that are not installed here still print, in a face of the system.
TEST(DishLabels, FontsThatAreNotInstalledStillPrint) {
    // The PDF goes into a temporary directory that is removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LabelOptions options;
    // Neither face name is expected on the test machine, so both must fall back to a system face.
    options.nameFont = QStringLiteral("华文行楷");
    options.textFont = QStringLiteral("No Such Face");
    const std::optional<Report> r =
        reports::dishLabels({labelled(QStringLiteral("红烧肉"), 250)}, options);
    ASSERT_TRUE(r);
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    ASSERT_TRUE(reports::writePdf(*r, pdf).ok());
    // Reading the text back from the PDF shows the name, a value line and the features text were
    // actually drawn with the fallback faces.
    const QString text = test::pdfText(pdf);
    for (const QString& shown : {QStringLiteral("红烧肉"), QStringLiteral("能量 500(kcal)"),
                                 QStringLiteral("红烧肉的特色")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
}

}  // namespace
