#pragma once

#include "nutrition/ReferenceSet.h"

namespace test {

// The reference intake table as the program ships it: restored from the standard data archive
// compiled into the test, and read through the program's own loader. Loaded once per test run.
const nutrition::ReferenceTable& shippedReferenceTable();

}  // namespace test
