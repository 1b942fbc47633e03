/*
 * Declares the fixed record layout of each table the program reads or writes. Each layout is built
 * once, as a function-local static, on its first call, and later calls get a reference to that
 * same object. Helpers in the anonymous namespace build the runs of fields that several layouts
 * share: numbered float columns, floats from a name list, and the detail, master and food head and
 * tail blocks. Field order matters, because Layout keeps it and compares it. foodRecord and
 * foodTable, for example, hold the same fields in a different order, so they are not equal. all()
 * gathers copies of every layout.
 */
#include "store/Layouts.h"

namespace store::layouts {

namespace {

// Floats named prefix + number, numbers from..to, two digits when `twoDigits` ("Y01", "y2").
QList<Field> numbered(const QString& prefix, int from, int to, bool twoDigits) {
    // Builds one float per number, from `from` to `to` inclusive. ("Y", 1, 3, true) gives Y01,
    // Y02, Y03, and ("y", 2, 4, false) gives y2, y3, y4. Padding only widens a name to two digits,
    // so 100 would give Y100. When from is greater than to, the list is empty.
    QList<Field> fields;
    for (int i = from; i <= to; ++i) {
        fields << floatField(prefix + (twoDigits
                                           ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))
                                           : QString::number(i)));
    }
    return fields;
}

// Each name becomes a float field, in the order given.
QList<Field> floats(const QStringList& names) {
    QList<Field> fields;
    for (const QString& n : names) fields << floatField(n);
    return fields;
}

// The 37 reference values in position order.
const QStringList& referenceNames() {
    // profile appends these as its own fields, so their order here is their column order in that
    // table. C++ initialises the static once, on first use.
    static const QStringList kNames = {
        QStringLiteral("能量"),       QStringLiteral("蛋白质"),    QStringLiteral("脂肪"),
        QStringLiteral("碳水化合物"), QStringLiteral("膳食纤维"),  QStringLiteral("胆固醇"),
        QStringLiteral("维生素A"),    QStringLiteral("维生素D"),   QStringLiteral("维生素E"),
        QStringLiteral("维生素K"),    QStringLiteral("维生素B1"),  QStringLiteral("维生素B2"),
        QStringLiteral("维生素B6"),   QStringLiteral("维生素B12"), QStringLiteral("维生素C"),
        QStringLiteral("泛酸"),       QStringLiteral("叶酸"),      QStringLiteral("烟酸"),
        QStringLiteral("钙"),         QStringLiteral("磷"),        QStringLiteral("钾"),
        QStringLiteral("钠"),         QStringLiteral("镁"),        QStringLiteral("氯"),
        QStringLiteral("铁"),         QStringLiteral("碘"),        QStringLiteral("锌"),
        QStringLiteral("硒"),         QStringLiteral("铜"),        QStringLiteral("氟"),
        QStringLiteral("铬"),         QStringLiteral("锰"),        QStringLiteral("钼"),
        QStringLiteral("烟酰胺"),     QStringLiteral("胆碱"),      QStringLiteral("生物素"),
        QStringLiteral("大豆异黄酮"),
    };
    return kNames;
}

// The 21 nutrient totals of the meal-planning tables.
const QStringList& mealNutrients() {
    // mealDays and mealDishes each append these after their own integer 能量 field, so energy is not
    // part of this list.
    static const QStringList kNames = {
        QStringLiteral("蛋白质"),   QStringLiteral("脂肪"),    QStringLiteral("碳水化合物"),
        QStringLiteral("膳食纤维"), QStringLiteral("胆固醇"),  QStringLiteral("维生素A"),
        QStringLiteral("硫胺素"),   QStringLiteral("核黄素"),  QStringLiteral("尼克酸"),
        QStringLiteral("维生素C"),  QStringLiteral("维生素E"), QStringLiteral("钙"),
        QStringLiteral("磷"),       QStringLiteral("钾"),      QStringLiteral("钠"),
        QStringLiteral("镁"),       QStringLiteral("铁"),      QStringLiteral("锌"),
        QStringLiteral("硒"),       QStringLiteral("铜"),      QStringLiteral("锰"),
    };
    return kNames;
}

// With Y28 the block has 3 + 28 + 3 = 34 fields; without it, 33. Only the width of 关联 (60) and the
// leading fields stay the same as in oldDetail.
QList<Field> detailFields(bool withY28) {
    QList<Field> f = {stringField(QStringLiteral("BH"), 8), stringField(QStringLiteral("Name"), 28),
                      floatField(QStringLiteral("用量"))};
    f += numbered(QStringLiteral("Y"), 1, withY28 ? 28 : 27, true);
    f << stringField(QStringLiteral("类别"), 22) << stringField(QStringLiteral("餐别"), 30)
      << stringField(QStringLiteral("关联"), 60);
    return f;
}

// master and summaryMaster share these four fields. master adds its picture, image and memo fields
// after them.
QList<Field> masterFields() {
    return {stringField(QStringLiteral("饭菜名称"), 20), stringField(QStringLiteral("餐别"), 7),
            floatField(QStringLiteral("用量")), stringField(QStringLiteral("关联"), 60)};
}

// Fields 55 ... 69 of the food record.
QList<Field> foodTail() {
    // 5 floats and 10 strings make 15 fields. After foodHead (3) and the 23 + 28 numbered floats
    // (51) they occupy positions 55 to 69.
    QList<Field> f =
        floats({QStringLiteral("维生素K"), QStringLiteral("泛酸"), QStringLiteral("生物素"),
                QStringLiteral("食物胆碱"), QStringLiteral("大豆异黄酮")});
    f << stringField(QStringLiteral("性味"), 30) << stringField(QStringLiteral("归经"), 30)
      << stringField(QStringLiteral("补益与功效"), 100) << stringField(QStringLiteral("宜"), 100)
      << stringField(QStringLiteral("忌"), 100) << stringField(QStringLiteral("类别1"), 18)
      << stringField(QStringLiteral("类别2"), 16) << stringField(QStringLiteral("类别3"), 10)
      << stringField(QStringLiteral("产地"), 10) << stringField(QStringLiteral("Bji"), 3);
    return f;
}

// Both food layouts start with these three fields.
QList<Field> foodHead() {
    return {stringField(QStringLiteral("编号"), 8), stringField(QStringLiteral("食物名称"), 30),
            stringField(QStringLiteral("SBS"), 4)};
}

}  // namespace

const Layout& detail() {
    // This is the 28-column detail layout: BH, Name, 用量, Y01 to Y28, then 类别, 餐别 and 关联.
    static const Layout kLayout(QStringLiteral("Detail"), detailFields(true));
    return kLayout;
}

const Layout& master() {
    // The fields are appended to the temporary list that masterFields returns, so summaryMaster
    // still gets the plain four.
    static const Layout kLayout(QStringLiteral("Master"),
                                masterFields() << graphicField(QStringLiteral("Picture"))
                                               << blobField(QStringLiteral("Image"))
                                               << memoField(QStringLiteral("Memo")));
    return kLayout;
}

const Layout& summaryMaster() {
    // summaryMaster holds the same four leading fields as master, without the graphic, blob and
    // memo columns.
    static const Layout kLayout(QStringLiteral("SummaryMaster"), masterFields());
    return kLayout;
}

const Layout& oldDetail() {
    // The immediately invoked lambda lets the field list be built in steps and still initialise a
    // const static.
    static const Layout kLayout = [] {
        QList<Field> f = {stringField(QStringLiteral("BH"), 8),
                          stringField(QStringLiteral("Name"), 28),
                          floatField(QStringLiteral("用量"))};
        // Lowercase and unpadded, and starting at 2: y2 to y23 make 22 floats. 餐别 here is 7 wide,
        // not the 30 of detail.
        f += numbered(QStringLiteral("y"), 2, 23, false);
        f << stringField(QStringLiteral("类别"), 22) << stringField(QStringLiteral("餐别"), 7)
          << stringField(QStringLiteral("关联"), 60);
        return Layout(QStringLiteral("OldDetail"), f);
    }();
    return kLayout;
}

const Layout& detail27() {
    // This is the 27-column form: Y01 to Y27, with 33 fields in all.
    static const Layout kLayout(QStringLiteral("Detail27"), detailFields(false));
    return kLayout;
}

const Layout& searchList() {
    // The index names Max and Min must differ, ignoring case, from the table name ListCx and from
    // each other, because check() refuses them otherwise.
    static const Layout kLayout(
        QStringLiteral("ListCx"),
        {stringField(QStringLiteral("BH"), 8), stringField(QStringLiteral("Name"), 28),
         stringField(QStringLiteral("类别1"), 18), stringField(QStringLiteral("类别2"), 16),
         stringField(QStringLiteral("类别3"), 10), floatField(QStringLiteral("MaxYY")),
         floatField(QStringLiteral("MinYY")), stringField(QStringLiteral("类别"), 16)},
        {{QStringLiteral("Max"), {QStringLiteral("MaxYY")}},
         {QStringLiteral("Min"), {QStringLiteral("MinYY")}}});
    return kLayout;
}

const Layout& oldFoodList() {
    static const Layout kLayout = [] {
        QList<Field> f = {stringField(QStringLiteral("BH"), 8),
                          stringField(QStringLiteral("Name"), 28),
                          floatField(QStringLiteral("用量"))};
        // Runs y1 to y23, unpadded, which is 23 floats. The layout has no 关联 field.
        f += numbered(QStringLiteral("y"), 1, 23, false);
        f << stringField(QStringLiteral("类别"), 22) << stringField(QStringLiteral("餐别"), 7);
        return Layout(QStringLiteral("Oldyy"), f);
    }();
    return kLayout;
}

const Layout& foodRecord() {
    // Y24 to Y28 are absent, so the record has 3 + 23 + 28 + 15 = 69 fields.
    static const Layout kLayout(QStringLiteral("FoodRecord"),
                                foodHead() + numbered(QStringLiteral("Y"), 1, 23, true) +
                                    numbered(QStringLiteral("Y"), 29, 56, true) + foodTail());
    return kLayout;
}

const Layout& foodTable() {
    // Holds the same 69 fields as foodRecord, but puts Y29 to Y56 before Y01 to Y23. Copying
    // between the two layouts therefore has to go by field name, not by position. The ByName index
    // is on 食物名称.
    static const Layout kLayout(QStringLiteral("FoodTable"),
                                foodHead() + numbered(QStringLiteral("Y"), 29, 56, true) +
                                    numbered(QStringLiteral("Y"), 1, 23, true) + foodTail(),
                                {{QStringLiteral("ByName"), {QStringLiteral("食物名称")}}});
    return kLayout;
}

const Layout& foodCategories() {
    // Two category strings only, with the same widths as 类别1 and 类别2 in foodTail and searchList.
    static const Layout kLayout(
        QStringLiteral("SWLBLast"),
        {stringField(QStringLiteral("类别1"), 18), stringField(QStringLiteral("类别2"), 16)});
    return kLayout;
}

const Layout& recentFoods() {
    // The category field here is named 分类3 and is 18 wide, unlike 类别3 (10) in the food layouts.
    static const Layout kLayout(
        QStringLiteral("Foodrank"),
        {stringField(QStringLiteral("SWName"), 30), stringField(QStringLiteral("分类3"), 18)});
    return kLayout;
}

const Layout& profile() {
    // 15 fixed fields, then the 37 reference floats, then Bji, make 53 fields. 人数 and 身高 are
    // integers, while 体重 and BZTZ are floats.
    static const Layout kLayout = [] {
        QList<Field> f = {
            stringField(QStringLiteral("Name"), 20),
            integerField(QStringLiteral("人数")),
            stringField(QStringLiteral("性别"), 4),
            stringField(QStringLiteral("年龄"), 10),
            stringField(QStringLiteral("年龄段"), 10),
            stringField(QStringLiteral("劳动强度"), 10),
            stringField(QStringLiteral("孕妇"), 4),
            stringField(QStringLiteral("孕期"), 10),
            stringField(QStringLiteral("乳母"), 4),
            integerField(QStringLiteral("身高")),
            floatField(QStringLiteral("体重")),
            floatField(QStringLiteral("BZTZ")),
            stringField(QStringLiteral("BMI"), 10),
            stringField(QStringLiteral("健康评价"), 20),
            stringField(QStringLiteral("身体状况"), 60),
        };
        // Appended in referenceNames() order, so positions 16 to 52 follow that list.
        f += floats(referenceNames());
        f << stringField(QStringLiteral("Bji"), 4);
        return Layout(QStringLiteral("RyRNI"), f);
    }();
    return kLayout;
}

const Layout& referenceIntakes() {
    // 1 + 8 + 4 + 3 + 29 + 27 + 18 = 90 fields. The four fat entries and EPA+DHA are strings;
    // every other value is a float.
    static const Layout kLayout = [] {
        QList<Field> f = {stringField(QStringLiteral("Age"), 6)};
        f += floats({QStringLiteral("能量(男轻)"), QStringLiteral("能量(男中)"),
                     QStringLiteral("能量(男重)"), QStringLiteral("能量(女轻)"),
                     QStringLiteral("能量(女中)"), QStringLiteral("能量(女重)"),
                     QStringLiteral("蛋白质(男)"), QStringLiteral("蛋白质(女)")});
        f << stringField(QStringLiteral("总脂肪"), 8)
          << stringField(QStringLiteral("饱和脂肪酸"), 4)
          << stringField(QStringLiteral("n-6多不饱和脂肪酸"), 12)
          << stringField(QStringLiteral("n-3多不饱和脂肪酸"), 12);
        // Linoleic and alpha-linolenic acid are plain shares of energy, so numbers.
        f << floatField(QStringLiteral("亚油酸")) << floatField(QStringLiteral("α-亚麻酸"))
          << stringField(QStringLiteral("EPA+DHA"), 12);
        f += floats({
            QStringLiteral("维生素A(男)"),  QStringLiteral("维生素A(女)"),
            QStringLiteral("维生素A(UL)"),  QStringLiteral("维生素D"),
            QStringLiteral("维生素D(UL)"),  QStringLiteral("维生素E"),
            QStringLiteral("维生素E(UL)"),  QStringLiteral("维生素K"),
            QStringLiteral("维生素B1(男)"), QStringLiteral("维生素B1(女)"),
            QStringLiteral("维生素B2(男)"), QStringLiteral("维生素B2(女)"),
            QStringLiteral("维生素B6"),     QStringLiteral("维生素B6(UL)"),
            QStringLiteral("维生素B12"),    QStringLiteral("泛酸"),
            QStringLiteral("叶酸"),         QStringLiteral("叶酸(UL)"),
            QStringLiteral("烟酸(男)"),     QStringLiteral("烟酸(女)"),
            QStringLiteral("烟酸(UL)"),     QStringLiteral("烟酰胺"),
            QStringLiteral("烟酰胺(UL)"),   QStringLiteral("胆碱(男)"),
            QStringLiteral("胆碱(女)"),     QStringLiteral("胆碱(UL)"),
            QStringLiteral("生物素"),       QStringLiteral("维生素C"),
            QStringLiteral("维生素C(UL)"),
        });
        f += floats({
            QStringLiteral("钙"),     QStringLiteral("钙(UL)"), QStringLiteral("磷"),
            QStringLiteral("磷(UL)"), QStringLiteral("钾"),     QStringLiteral("钠"),
            QStringLiteral("镁"),     QStringLiteral("氯"),     QStringLiteral("铁(男)"),
            QStringLiteral("铁(女)"), QStringLiteral("铁(UL)"), QStringLiteral("碘"),
            QStringLiteral("碘(UL)"), QStringLiteral("锌(男)"), QStringLiteral("锌(女)"),
            QStringLiteral("锌(UL)"), QStringLiteral("硒"),     QStringLiteral("硒(UL)"),
            QStringLiteral("铜"),     QStringLiteral("铜(UL)"), QStringLiteral("氟"),
            QStringLiteral("氟(UL)"), QStringLiteral("铬"),     QStringLiteral("锰"),
            QStringLiteral("锰(UL)"), QStringLiteral("钼"),     QStringLiteral("钼(UL)"),
        });
        f += floats({
            QStringLiteral("膳食纤维"),
            QStringLiteral("植物甾醇"),
            QStringLiteral("植物甾醇(UL)"),
            QStringLiteral("植物甾醇脂"),
            QStringLiteral("植物甾醇脂(UL)"),
            QStringLiteral("番茄红素"),
            QStringLiteral("番茄红素(UL)"),
            QStringLiteral("叶黄素"),
            QStringLiteral("叶黄素(UL)"),
            QStringLiteral("原花青素"),
            QStringLiteral("原花青素(UL)"),
            QStringLiteral("大豆异黄酮"),
            QStringLiteral("大豆异黄酮(UL)"),
            QStringLiteral("花色苷"),
            QStringLiteral("氨基葡萄糖"),
            QStringLiteral("硫酸氨基葡萄糖"),
            QStringLiteral("姜黄素"),
            QStringLiteral("姜黄素(UL)"),
        });
        return Layout(QStringLiteral("ReferenceIntakes"), f);
    }();
    return kLayout;
}

const Layout& standardWeights() {
    // Holds only numbers and has no string fields: three integers and two floats.
    static const Layout kLayout(
        QStringLiteral("RyNT18"),
        {integerField(QStringLiteral("Age0")), integerField(QStringLiteral("Age1")),
         floatField(QStringLiteral("SG_SD")), floatField(QStringLiteral("TZ_SD")),
         integerField(QStringLiteral("NL_SD"))});
    return kLayout;
}

const Layout& dishes() {
    // Has Y01 to Y28, a 类别 only 2 wide, and CxBJ, and is indexed ByName on Name. dishes27 differs
    // in all of these.
    static const Layout kLayout = [] {
        QList<Field> f = {stringField(QStringLiteral("Name"), 30),
                          stringField(QStringLiteral("类别"), 2),
                          stringField(QStringLiteral("关联"), 60)};
        f += numbered(QStringLiteral("Y"), 1, 28, true);
        // 毛利率 is an integer while 售价 is stored as 8-wide text.
        f << floatField(QStringLiteral("总量")) << integerField(QStringLiteral("毛利率"))
          << stringField(QStringLiteral("售价"), 8) << stringField(QStringLiteral("PrintBJ"), 2)
          << stringField(QStringLiteral("CxBJ"), 2);
        return Layout(QStringLiteral("CYBaseM"), f,
                      {{QStringLiteral("ByName"), {QStringLiteral("Name")}}});
    }();
    return kLayout;
}

const Layout& ingredients() {
    // The ByLink index on 关联 uses the same name as the index in dishTexts. check() compares index
    // names only within one layout, so that is allowed.
    static const Layout kLayout = [] {
        QList<Field> f = {stringField(QStringLiteral("BH"), 8),
                          stringField(QStringLiteral("原料名称"), 30),
                          floatField(QStringLiteral("用量"))};
        f += numbered(QStringLiteral("Y"), 1, 28, true);
        f << floatField(QStringLiteral("单价")) << stringField(QStringLiteral("关联"), 60)
          << stringField(QStringLiteral("类别3"), 18) << stringField(QStringLiteral("类别"), 30);
        return Layout(QStringLiteral("CYBaseS"), f,
                      {{QStringLiteral("ByLink"), {QStringLiteral("关联")}}});
    }();
    return kLayout;
}

const Layout& dishTexts() {
    // Each long text appears twice, as a memo and as a Field_ string of limited width (200, 200,
    // 250, 100). Only 口味, 性味, 宜 and 忌 have no memo twin.
    static const Layout kLayout(
        QStringLiteral("CYBaseT"),
        {stringField(QStringLiteral("关联"), 60), memoField(QStringLiteral("辅料")),
         stringField(QStringLiteral("Field_辅料"), 200), stringField(QStringLiteral("口味"), 30),
         memoField(QStringLiteral("特点")), stringField(QStringLiteral("Field_特点"), 200),
         memoField(QStringLiteral("做法")), stringField(QStringLiteral("Field_做法"), 250),
         stringField(QStringLiteral("性味"), 50), memoField(QStringLiteral("功效")),
         stringField(QStringLiteral("Field_功效"), 100), stringField(QStringLiteral("宜"), 100),
         stringField(QStringLiteral("忌"), 100), graphicField(QStringLiteral("Picture"))},
        {{QStringLiteral("ByLink"), {QStringLiteral("关联")}}});
    return kLayout;
}

const Layout& dishes27() {
    // This is the 27-column form of dishes: 类别 is 30 wide, CxBJ is left out and there is no index.
    static const Layout kLayout = [] {
        QList<Field> f = {stringField(QStringLiteral("Name"), 30),
                          stringField(QStringLiteral("类别"), 30),
                          stringField(QStringLiteral("关联"), 60)};
        f += numbered(QStringLiteral("Y"), 1, 27, true);
        f << floatField(QStringLiteral("总量")) << integerField(QStringLiteral("毛利率"))
          << stringField(QStringLiteral("售价"), 8) << stringField(QStringLiteral("PrintBJ"), 2);
        return Layout(QStringLiteral("CYBaseM27"), f);
    }();
    return kLayout;
}

const Layout& ingredients27() {
    // Has the same fields as ingredients except that it stops at Y27, and it has no index.
    static const Layout kLayout = [] {
        QList<Field> f = {stringField(QStringLiteral("BH"), 8),
                          stringField(QStringLiteral("原料名称"), 30),
                          floatField(QStringLiteral("用量"))};
        f += numbered(QStringLiteral("Y"), 1, 27, true);
        f << floatField(QStringLiteral("单价")) << stringField(QStringLiteral("关联"), 60)
          << stringField(QStringLiteral("类别3"), 18) << stringField(QStringLiteral("类别"), 30);
        return Layout(QStringLiteral("CYBaseS27"), f);
    }();
    return kLayout;
}

const Layout& dishTextsMemo() {
    // Like dishTexts without the Field_ string copies and without an index: 10 fields.
    static const Layout kLayout(
        QStringLiteral("CYBaseTMemo"),
        {stringField(QStringLiteral("关联"), 60), memoField(QStringLiteral("辅料")),
         stringField(QStringLiteral("口味"), 30), memoField(QStringLiteral("特点")),
         memoField(QStringLiteral("做法")), stringField(QStringLiteral("性味"), 50),
         memoField(QStringLiteral("功效")), stringField(QStringLiteral("宜"), 100),
         stringField(QStringLiteral("忌"), 100), graphicField(QStringLiteral("Picture"))});
    return kLayout;
}

const Layout& dishNames() {
    // Name here is 20 wide against the 30 of dishes, and the flag field is named Bj.
    static const Layout kLayout(
        QStringLiteral("UserCYName"),
        {stringField(QStringLiteral("Name"), 20), stringField(QStringLiteral("类别"), 2),
         floatField(QStringLiteral("总量")), stringField(QStringLiteral("Bj"), 4)});
    return kLayout;
}

const Layout& dishCards() {
    // 4 leading fields plus Y01 to Y28 make 32 fields. The layout has no index.
    static const Layout kLayout = [] {
        QList<Field> f = {
            stringField(QStringLiteral("Name"), 30), floatField(QStringLiteral("用量")),
            stringField(QStringLiteral("类别"), 30), stringField(QStringLiteral("关联"), 60)};
        f += numbered(QStringLiteral("Y"), 1, 28, true);
        return Layout(QStringLiteral("CYPrintEdit"), f);
    }();
    return kLayout;
}

const Layout& mealDays() {
    // 2 + 5 staple + 30 side-dish + 1 energy + 21 nutrients = 59 fields. The names are built with
    // arg(), so they run 主食1 to 主食5 and 副食1 to 副食30.
    static const Layout kLayout = [] {
        QList<Field> f = {stringField(QStringLiteral("BH"), 40),
                          stringField(QStringLiteral("性别"), 4)};
        for (int i = 1; i <= 5; ++i) f << stringField(QStringLiteral("主食%1").arg(i), 20);
        for (int i = 1; i <= 30; ++i) f << stringField(QStringLiteral("副食%1").arg(i), 20);
        f << integerField(QStringLiteral("能量"));
        f += floats(mealNutrients());
        return Layout(QStringLiteral("FoodID"), f);
    }();
    return kLayout;
}

const Layout& mealFoodNames() {
    static const Layout kLayout(
        QStringLiteral("FoodYyMc"),
        {stringField(QStringLiteral("编号"), 8), stringField(QStringLiteral("食物名称"), 30),
         stringField(QStringLiteral("SwName"), 20), stringField(QStringLiteral("NameBIG5"), 20),
         stringField(QStringLiteral("性味"), 30), stringField(QStringLiteral("禁忌"), 30),
         stringField(QStringLiteral("类别3"), 10), stringField(QStringLiteral("Bji"), 3)});
    return kLayout;
}

const Layout& mealDishes() {
    // 4 + 21 + 2 = 27 fields. 能量 is an integer, as in mealDays.
    static const Layout kLayout = [] {
        QList<Field> f = {
            stringField(QStringLiteral("编号"), 20), stringField(QStringLiteral("名称"), 20),
            stringField(QStringLiteral("季节"), 5), integerField(QStringLiteral("能量"))};
        f += floats(mealNutrients());
        // The link is as wide as the ingredient tables' (50, not the 30 of older databases):
        // a file name of 20 bytes and a dish name of 20 always fit.
        f << stringField(QStringLiteral("关联"), 50) << stringField(QStringLiteral("BJs"), 2);
        return Layout(QStringLiteral("Food_M"), f);
    }();
    return kLayout;
}

const Layout& mealIngredients() {
    // 关联 is 50 wide, the same as in mealDishes.
    static const Layout kLayout(
        QStringLiteral("Food_S"),
        {stringField(QStringLiteral("关联"), 50), stringField(QStringLiteral("原料名称"), 40),
         floatField(QStringLiteral("用量")), stringField(QStringLiteral("单位"), 8),
         stringField(QStringLiteral("原料简称"), 30)});
    return kLayout;
}

QList<Layout> all() {
    // Returns 26 layouts by value, in the order listed. Calling this builds any layout not yet
    // made.
    return {detail(),           master(),          summaryMaster(), oldDetail(),
            detail27(),         searchList(),      oldFoodList(),   foodRecord(),
            foodTable(),        foodCategories(),  recentFoods(),   profile(),
            referenceIntakes(), standardWeights(), dishes(),        ingredients(),
            dishTexts(),        dishNames(),       dishCards(),     dishes27(),
            ingredients27(),    dishTextsMemo(),   mealDays(),      mealFoodNames(),
            mealDishes(),       mealIngredients()};
}

}  // namespace store::layouts
