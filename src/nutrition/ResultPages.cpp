/*
 * Supplies the tab captions, page captions and title bars of the six result pages from one fixed
 * table of Page entries indexed 0 to 5, and formats colours as hex names. Every lookup goes
 * through page(), so any number outside 0 to 5 gives an empty string rather than reading past the
 * table.
 */
#include "nutrition/ResultPages.h"

namespace nutrition {

QString Rgb::name() const {
    // Each channel is padded to two hex digits, so red 11, green 254, blue 190 gives "#0bfebe".
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'));
}

namespace {

struct Page {
    const char* tab;
    const char* caption;
    const char* daySuffix;
    const char* summaryTitle;
};

constexpr std::array<Page, kResultPages> kPages{{
    {"营养素摄入量", "全日营养素摄入量", "每人每日营养素摄入量", "平均每人每日营养素摄入量"},
    {"摄入量占参考值%", "营养素摄入量占推荐值%", "营养素摄入量占参考值的百分比",
     "平均每人每日营养素摄入量占参考值百分比"},
    {"三餐能量比", "三餐能量比", "三餐能量占全日能量百分比",
     "平均每人每日三餐能量占全日能量百分比"},
    {"三大营养素供能比", "三大营养素供能比", "三大营养素供能百分比",
     "平均每人每日三大营养素供能百分比"},
    {"营养素食物来源", "营养素的食物来源", "营养素食物来源", "平均每人每日营养素食物来源"},
    {"宝塔/食物摄入量", "宝塔摄入量及评价", "各类食物摄入量与膳食宝塔的比较",
     "各类食物平均每人每日摄入量与膳食宝塔的比较"},
}};

const Page* page(int n) {
    // Out-of-range numbers return null, which each caller turns into an empty QString.
    return n >= 0 && n < kResultPages ? &kPages.at(static_cast<size_t>(n)) : nullptr;
}

}  // namespace

int resultPageCount(bool labelMode) {
    // The label mode shows pages 0 and 1 only.
    return labelMode ? 2 : kResultPages;
}

QString resultTabCaption(int n) {
    const Page* p = page(n);
    return p ? QString::fromUtf8(p->tab) : QString();
}

QString resultPageCaption(int n) {
    const Page* p = page(n);
    return p ? QString::fromUtf8(p->caption) : QString();
}

QString pageTitle(int n, WorkspaceKind kind, const QString& workspaceCaption) {
    const Page* p = page(n);
    if (!p)
        return QString();
    // The summary has its own fixed title; a day title is the caller's workspace caption followed
    // by the page's suffix.
    if (kind == WorkspaceKind::Summary)
        return QString::fromUtf8(p->summaryTitle);
    return workspaceCaption + QString::fromUtf8(p->daySuffix);
}

}  // namespace nutrition
