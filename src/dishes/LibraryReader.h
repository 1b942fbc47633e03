#pragma once

#include "base/Prompter.h"
#include "dishes/Categories.h"
#include "dishes/Change.h"
#include "store/Folders.h"

#include <QString>

#include <functional>
#include <optional>

// Reading the tables of a dish library that come from outside the working library: the members
// of a library file (.Cys) and the library at rest in CYLib/. Their tables are never used as they
// are: each is imported into a table this program creates (store::importUntrusted: read-only,
// the schema checked, exactly one table of an accepted layout, no trigger or view), and the rows
// of older layouts are converted to the current ones.
namespace dishes {

struct LibraryRead {
    std::optional<LibraryRows> rows;
    // Why the library could not be read; one of the messages of Messages.h.
    QString problem;
};

// Hears (rows converted, rows to convert) while the rows of tables of an older layout are
// converted: (0, total) first, then after each row. Not called for a library of the current
// layouts.
using ConversionProgress = std::function<void(int done, int total)>;

// Reads the tables and the category file of a library in `folder` (file names ignoring case):
// CYBaseM.dat, CYBaseS.dat, CYBaseT.dat and CyLBID.lbs. `shownName` names the library in
// messages; `scratch` is a folder for the imported tables. With `tablesRequired` a missing dish
// or ingredient table is a problem, otherwise missing tables read as empty; a missing text table
// is always empty.
//
// Conversions: a dish or ingredient table without Y28 gets Y28 (and CxBJ) empty; a text table
// without the Field_ forms gets them as the plain text of its memo fields 辅料, 特点 and 功效, and
// Field_做法 as the plain text of 做法. Without a category file the dishes carry category names:
// `fallback` is taken (the default list for library files), each name becomes the number of its
// line (a name the list lacks is added to it) and the links of the dish, its ingredients and its
// text row follow. An empty category file is replaced by `fallback`. Dish rows without a name
// are left out.
LibraryRead readLibraryFolder(const QString& folder, const QString& shownName,
                              const QString& scratch, bool tablesRequired,
                              const Categories& fallback, const ConversionProgress& progress = {});

// Reads a library file: unpacks it into a private folder of Temp_/ and reads it as above. After
// a failure the archive's message (if any) and the reason have been shown, followed by the
// message that the file could not be opened; nullopt then.
std::optional<LibraryRows> readLibraryFile(const QString& path, const store::Folders& folders,
                                           base::Prompter& prompter,
                                           const ConversionProgress& progress = {});

}  // namespace dishes
