/*
 * Manages a second set of dish tables and their category file in the working folder. create writes
 * them from scratch, reopen opens files written before, and close shuts the tables and deletes
 * every file. All three take their names from paths() and categoriesPath(), so they address the
 * same files.
 */
#include "dishes/SecondLibrary.h"

#include "base/ReportFailure.h"
#include "dishes/Messages.h"
#include "store/TableFiles.h"

#include <QFileInfo>

namespace dishes {

namespace {
namespace names = base::names;
}

SecondLibrary::SecondLibrary(const store::Folders& folders) : folders_(folders) {}

TablePaths SecondLibrary::paths() const {
    const QString working = names::kWorking + QLatin1Char('/');
    return {folders_.path(working + names::kSecondDishesFile),
            folders_.path(working + names::kSecondIngredientsFile),
            folders_.path(working + names::kSecondDishTextsFile)};
}

QString SecondLibrary::categoriesPath() const {
    return folders_.path(names::kWorking + QLatin1Char('/') + names::kSecondDishCategoriesFile);
}

store::Status SecondLibrary::create(const LibraryRows& rows) {
    // Closing first deletes the files of any earlier second library before the scratch tables are
    // made.
    close();
    store::Status s = tables_.create(paths(), store::OpenMode::Scratch);
    if (s)
        s = tables_.replace(rows);
    if (s)
        s = rows.categories.write(categoriesPath());
    // A failed step closes the library, which deletes the files that were partly written.
    if (!s) {
        close();
        return s;
    }
    categories_ = rows.categories;
    return s;
}

bool SecondLibrary::reopen(base::Prompter& prompter) {
    const TablePaths p = paths();
    if (!QFileInfo(p.ingredients).isFile()) {
        prompter.error(messages::kSecondIngredientsMissing);
        return false;
    }
    if (!QFileInfo(p.dishes).isFile()) {
        prompter.error(messages::kSecondDishesMissing);
        return false;
    }
    if (base::reportFailure(tables_.open(p, store::OpenMode::Scratch), prompter))
        return false;
    // A categories file that is missing or cannot be read gives the default categories.
    categories_ = Categories::read(categoriesPath()).value_or(Categories::defaults());
    return true;
}

void SecondLibrary::close() {
    tables_.close();
    const TablePaths p = paths();
    // Deletion results are ignored, so close also works when the files are already gone.
    for (const QString& file : {p.dishes, p.ingredients, p.texts}) (void)store::deleteTable(file);
    QFile::remove(categoriesPath());
    categories_ = Categories();
}

}  // namespace dishes
