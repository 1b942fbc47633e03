#pragma once

namespace store {

// A day workspace (周日 ... 周六, or the product of the label mode) or the summary. The two have
// master tables of their own layouts, and the evaluation averages a summary over its days.
enum class WorkspaceKind {
    Day,      // detail + day master
    Summary,  // detail + summary master
};

}  // namespace store
