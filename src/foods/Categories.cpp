/*
 * Builds the fixed food classification once from a static table and serves it by reference. Each
 * main category gets its number from its row position, its sub-categories from a '|'-separated
 * list, and the presets for new foods. treeOrder reorders pointers into that same vector, and the
 * lookups scan it by name. Returned pointers therefore stay valid for the program's life.
 */
#include "foods/Categories.h"

namespace foods {

namespace {

QStringList split(const char* text) {
    // Splits on '|' only, so a comma inside a name such as 小米，黄米 stays within one sub-category.
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

std::vector<MainCategory> build() {
    struct Row {
        const char* name;
        const char* subs;
        const char* presetSub;
        const char* presetGroup;
    };
    static const Row kRows[] = {
        {"谷类及制品", "小麦|稻米|玉米|大麦|小米，黄米|其它谷类", "小麦", "谷类"},
        {"薯类、淀粉及制品", "薯类|淀粉类", "薯类", "薯类"},
        {"干豆类及制品", "大豆|绿豆|赤豆|芸豆|蚕豆|其它干豆", "大豆", "大豆类"},
        {"蔬菜类及其制品",
         "根菜类|鲜豆类|茄果、瓜菜类|葱蒜类|嫩茎、叶、花菜类|水生蔬菜类|薯芋类|野生蔬菜类",
         "根菜类", "蔬菜类"},
        {"菌藻类", "菌类|藻类", "菌类", "蔬菜类"},
        {"水果类及制品", "仁果类|核果类|浆果类|柑橘类|热带、亚热带水果|瓜果类", "仁果类", "水果类"},
        {"坚果、种子类", "树坚果|种子", "树坚果", "坚果类"},
        {"畜肉类及制品", "猪|牛|羊|驴|马|其它畜肉", "猪", "畜禽肉类"},
        {"禽肉类及制品", "鸡|鸭|鹅|火鸡|其它禽肉", "鸡", "畜禽肉类"},
        {"乳类及制品", "液态乳|奶粉|酸奶|奶酪|奶油|其它乳品", "液态乳", "奶类"},
        {"蛋类及制品", "鸡蛋|鸭蛋|鹅蛋|鹌鹑蛋", "鸡蛋", "蛋类"},
        {"鱼虾蟹贝类", "鱼|虾|蟹|贝|其它水产", "鱼", "鱼虾类"},
        {"婴幼儿食品", "婴幼儿配方乳品|婴幼儿补充谷物", "婴幼儿配方乳品", "谷类"},
        {"小吃、甜饼", "小吃|蛋糕、甜点", "小吃", "谷类"},
        {"速食食品", "方便食品|休闲食品", "方便食品", "谷类"},
        {"饮料类",
         "碳酸饮料|果汁及果汁饮料|蔬菜汁饮料|含乳饮料|植物蛋白饮料|茶叶及茶饮料|固体饮料|"
         "冰棒、冰激凌类|"
         "其它软饮料",
         "碳酸饮料", "(其他)"},
        {"含酒精饮料", "发酵酒|蒸馏酒|露酒", "发酵酒", "(其他)"},
        {"糖、蜜饯类", "糖|糖果|蜜饯", "糖", "糖类"},
        {"油脂类", "动物油脂|植物油", "植物油", "油脂类"},
        {"调味品类", "酱油|醋|酱|腐乳|咸菜类|香辛料|盐、味精及其它", "酱油", "(其他)"},
        {"药食两用食物及其它", "药食两用植物|其他", "药食两用植物", "(其他)"},
    };
    std::vector<MainCategory> out;
    int n = 0;
    for (const Row& r : kRows) {
        // Numbers follow table order: the first row gets 1 and the last of the 21 rows gets 21.
        // Moving a row renumbers every row after it.
        out.push_back({++n, QString::fromUtf8(r.name), split(r.subs),
                       QString::fromUtf8(r.presetSub), QString::fromUtf8(r.presetGroup)});
    }
    return out;
}

}  // namespace

const std::vector<MainCategory>& mainCategories() {
    // A function-local static: built on the first call and then shared by every later call.
    static const std::vector<MainCategory> kCategories = build();
    return kCategories;
}

std::vector<const MainCategory*> treeOrder() {
    const auto& all = mainCategories();
    std::vector<const MainCategory*> out;
    for (const MainCategory& c : all) {
        // Numbers 16 and 17 are held back and placed right after 18. Because number n sits at
        // index n - 1, all[15] and all[16] are those two, so the order runs ..., 15, 18, 16, 17,
        // 19, ...
        if (c.number == 16 || c.number == 17)
            continue;  // the drinks follow 糖、蜜饯类
        if (c.number == 18) {
            out.push_back(&c);
            out.push_back(&all[15]);
            out.push_back(&all[16]);
            continue;
        }
        out.push_back(&c);
    }
    return out;
}

const MainCategory* findMainCategory(const QString& name) {
    for (const MainCategory& c : mainCategories()) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

const QStringList& pagodaGroups() {
    static const QStringList kGroups = split(
        "谷类|薯类|杂豆类|蔬菜类|水果类|畜禽肉类|鱼虾类|大豆类|坚果类|蛋类|奶类|油脂类|盐类|糖类|("
        "其他)");
    return kGroups;
}

bool isKnownPair(const QString& main, const QString& sub) {
    const MainCategory* c = findMainCategory(main);
    // False both for an unknown main category and for a sub-category that is not among its subs.
    return c && c->subs.contains(sub);
}

}  // namespace foods
