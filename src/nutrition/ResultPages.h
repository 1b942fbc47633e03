#pragma once

#include "nutrition/Catalogue.h"
#include "store/WorkspaceKind.h"

#include <QString>

#include <array>

// The vocabulary the result pages share: which pages there are, their captions and titles, the
// colours they mark values with and what a cell without a value shows.
namespace nutrition {

// The pages are made for a day workspace or the summary.
using store::WorkspaceKind;

// The 37 values of the current reference set in position order; 0 means none.
using ReferenceValues = std::array<double, kReferencePositions>;

// What a cell without a value shows.
inline const QString kNoEntry = QStringLiteral("－");

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    // "#bcfebe"
    QString name() const;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr int kResultPages = 6;

// Pages shown: all six in the calculation mode, the first two in the label mode.
int resultPageCount(bool labelMode);
// "营养素摄入量", "摄入量占参考值%", ... for pages 0 ... 5; empty for other numbers.
QString resultTabCaption(int page);
// "全日营养素摄入量", "营养素摄入量占推荐值%", ...
QString resultPageCaption(int page);

// The title bar of a page: a day workspace's tab caption followed by the page's suffix, or the
// fixed text of the summary.
QString pageTitle(int page, WorkspaceKind kind, const QString& workspaceCaption);

}  // namespace nutrition
