/*
 * Maps food categories to eight quick-entry list files, and reads, rewrites, shortens and extends
 * those files. A table built once on first use gives each list its number, file name, headings,
 * group name, missing-file message and the category names that send a food to it. listOf walks
 * that table to pick a list, path places the list's file under the kSdbFile folder, and read and
 * write convert between GBK bytes and names. remove and add each read the whole file, change the
 * names in memory and write them all back through write, so nothing is kept between calls.
 */
#include "foods/QuickLists.h"

#include "base/FileNames.h"
#include "base/Gbk.h"
#include "foods/Messages.h"

#include <QFile>
#include <QSaveFile>

namespace foods {

namespace {

// An empty text gives an empty list rather than a list holding one empty name, so a list with no
// categories of one kind has nothing on that side for listOf to match.
QStringList split(const char* text) {
    return text[0] ? QString::fromUtf8(text).split(QLatin1Char('|')) : QStringList();
}

// List i + 1 comes from row i, and its file name carries the same number, so the files run from
// QLr1.txt to QLr8.txt.
std::array<QuickLists::List, QuickLists::kCount> build() {
    struct Row {
        const char* heading;
        const char* subHeading;
        const char* groupName;
        const char* category1;
        const char* category2;
    };
    // Each row fills only one of the two category columns: lists 2 to 4 take foods by 类别2 alone,
    // and the other lists take them by 类别1 alone.
    static const Row kRows[QuickLists::kCount] = {
        {"谷薯豆类", "", "谷薯豆类", "谷类及制品|薯类、淀粉及制品|干豆类及制品|小吃、甜饼|速食食品",
         ""},
        {"蔬菜类1", "（嫩茎叶花菜）", "嫩茎叶花菜类", "", "嫩茎、叶、花菜类|水生蔬菜类|野生蔬菜类"},
        {"蔬菜类2", "（茄果瓜菜）", "茄果瓜菜类", "", "茄果、瓜菜类|鲜豆类"},
        {"蔬菜类3", "（根茎菌藻）", "根茎菌藻类", "", "根菜类|葱蒜类|薯芋类|菌类|藻类"},
        {"干鲜果品类", "", "干鲜果品类", "水果类及制品|坚果、种子类", ""},
        {"畜禽肉类", "", "畜禽肉类", "畜肉类及制品|禽肉类及制品", ""},
        {"蛋奶水产类", "", "水产蛋奶类", "乳类及制品|蛋类及制品|鱼虾蟹贝类|婴幼儿食品", ""},
        {"油糖调味品及其他", "", "油糖调味品及其他类",
         "饮料类|含酒精饮料|糖、蜜饯类|油脂类|调味品类|药食两用食物及其它", ""},
    };
    // The missing-file messages are indexed by list, so their count must equal kCount, or the
    // build stops here.
    static_assert(std::tuple_size_v<decltype(messages::kQuickListMissing)> == QuickLists::kCount);
    std::array<QuickLists::List, QuickLists::kCount> out;
    for (int i = 0; i < QuickLists::kCount; ++i) {
        const Row& r = kRows[i];
        out[static_cast<size_t>(i)] = {i + 1,
                                       QStringLiteral("QLr%1.txt").arg(i + 1),
                                       QString::fromUtf8(r.heading),
                                       QString::fromUtf8(r.subHeading),
                                       QString::fromUtf8(r.groupName),
                                       messages::kQuickListMissing[static_cast<size_t>(i)],
                                       split(r.category1),
                                       split(r.category2)};
    }
    return out;
}

}  // namespace

// A function-local static: it is built on the first call and then shared by every caller, and C++
// makes that first initialisation thread-safe.
const std::array<QuickLists::List, QuickLists::kCount>& QuickLists::lists() {
    static const std::array<List, kCount> kLists = build();
    return kLists;
}

// Numbers out of range are clamped, not rejected: 0 or below gives list 1, and 9 or above gives
// list 8, so at() never throws here.
const QuickLists::List& QuickLists::list(int number) {
    return lists().at(static_cast<size_t>(qBound(1, number, kCount) - 1));
}

// Tries lists 1 to 8 in order and returns the first list whose 类别1 set holds category1 or whose
// 类别2 set holds category2; an empty argument never matches. Example: listOf("", "鲜豆类") fails on
// lists 1 and 2, then matches list 3 by its 类别2 set and returns 3.
int QuickLists::listOf(const QString& category1, const QString& category2) {
    for (const List& l : lists()) {
        if ((!category1.isEmpty() && l.category1.contains(category1)) ||
            (!category2.isEmpty() && l.category2.contains(category2))) {
            return l.number;
        }
    }
    return 0;
}

QuickLists::QuickLists(const base::ProgramFolder& folder) : folder_(folder) {}

// The number passes through list(), so it is clamped to 1 ... 8 here as well.
QString QuickLists::path(int number) const {
    return folder_.path(base::names::kSdbFile + QLatin1Char('/') + list(number).fileName);
}

// CR LF is turned into LF before lone CRs are, so a CR LF pair does not become two line ends;
// files with any of the three line-end styles give the same names.
std::optional<QStringList> QuickLists::read(int number) const {
    QFile file(path(number));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = base::fromGbk(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Blank lines inside the file stay as empty names. An empty file splits into one empty piece,
    // which the step below removes, leaving an empty list.
    QStringList names = text.split(QLatin1Char('\n'));
    // The line end after the last name does not start another line.
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

// Every name, the last included, gets CR LF, so read drops exactly the one empty piece this
// leaves. Example: {"小米"} is written as "小米\r\n".
bool QuickLists::write(int number, const QStringList& names) const {
    QString text;
    for (const QString& name : names) text += name + QStringLiteral("\r\n");
    // Encoding happens before the file is opened, so a name with no GBK form leaves the old file
    // untouched.
    const std::optional<QByteArray> bytes = base::encodeGbk(text);
    if (!bytes)
        return false;
    QSaveFile file(path(number));
    // QSaveFile writes to a temporary file and replaces the list only on commit, so a failed open
    // or a short write returns false and keeps the old file.
    return file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit();
}

// A missing file or an index outside 0 ... size-1 returns false before anything is written, so
// remove never creates a list.
bool QuickLists::remove(int number, int index) const {
    std::optional<QStringList> names = read(number);
    if (!names || index < 0 || index >= names->size())
        return false;
    names->removeAt(index);
    return write(number, *names);
}

QuickLists::AddOutcome QuickLists::add(const QString& name, const QString& category1,
                                       const QString& category2, bool warn,
                                       base::Prompter& prompter) const {
    // An empty name, or a food that no list takes, stops here before any file is touched.
    const int number = listOf(category1, category2);
    if (name.isEmpty() || number == 0)
        return AddOutcome::NoList;
    std::optional<QStringList> names = read(number);
    // A missing or unreadable file is reported only when warn is set, and it is never created.
    if (!names) {
        if (warn)
            prompter.tell(base::Prompter::Icon::None, QString(), list(number).missingMessage);
        return AddOutcome::FileMissing;
    }
    for (const QString& line : *names) {
        // The duplicate check ignores letter case; the first matching line ends the search and
        // leaves the file unchanged.
        if (line.compare(name, Qt::CaseInsensitive) == 0) {
            if (warn) {
                prompter.warn(messages::alreadyInListWarning(name, list(number).groupName));
            }
            return AddOutcome::AlreadyThere;
        }
    }
    // The new name goes last and the whole list is rewritten; a failed write returns Failed.
    names->append(name);
    return write(number, *names) ? AddOutcome::Added : AddOutcome::Failed;
}

}  // namespace foods
