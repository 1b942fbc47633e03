#pragma once

#include "exchange/Sheet.h"

namespace dishes {
struct LibraryRows;
}

// The dishes of a library category laid out as a worksheet: one block per dish of its
// ingredients, a total row and, in label mode, a row of the values per 100 g.
namespace exchange {

// The number of nutrients exported (energy ... iodine: Y02 ... Y27).
inline constexpr int kDishSheetNutrients = 26;

// The sheet of the dishes of `category` (Categories::kAll: every dish) in table order, each with
// its ingredients in table order; named by the category number. Empty values stay empty cells.
Sheet dishSheet(const dishes::LibraryRows& library, int category, bool labelMode);

}  // namespace exchange
