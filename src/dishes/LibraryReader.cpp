/*
 * Reads a dish library from outside the working library. readLibraryFile unpacks a library file
 * into a private temporary folder and hands that folder to readLibraryFolder. readLibraryFolder
 * imports each table through importMember into a scratch folder and moves its rows into the
 * current layouts (inLayout, converted). It then fills the plain texts of memo-only text tables,
 * takes the category list, drops dishes without a name, turns category names into numbers and
 * checks every value against the current layouts. The first problem stops the read with a message
 * and no rows, so a caller gets either a whole library or nothing.
 */
#include "dishes/LibraryReader.h"

#include "archive/Archive.h"
#include "base/Gbk.h"
#include "dishes/Categories.h"
#include "dishes/DishLibrary.h"
#include "dishes/Messages.h"
#include "dishes/RichText.h"
#include "store/FieldValue.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/TableFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace dishes {

namespace {

namespace names = base::names;
namespace layouts = store::layouts;

// The rows of one imported table, with the layout it was accepted as; isOlder compares that
// layout's fields with the current ones to decide whether the rows need converting.
struct Member {
    store::Layout layout;  // the accepted layout the table had
    QList<store::Row> rows;
};

// Why a table could not be taken, as the user reads it.
QString reasonOf(const store::Status& s, const QString& shownName) {
    // Only these two codes get messages that name the library; any other failure shows the store's
    // own message.
    switch (s.code()) {
        case store::ErrorCode::NotATable:
            return messages::otherEngine(shownName);
        case store::ErrorCode::WrongLayout:
            return messages::wrongTable(shownName);
        default:
            return s.message();
    }
}

// Imports a member into a table of our own and reads its rows; the imported table is deleted.
store::Result<Member> importMember(const QString& path, const QList<store::Layout>& accepted,
                                   const QString& scratch) {
    // The copy takes the member's file name inside `scratch`, so the three tables of one library
    // get three different paths.
    const QString target = scratch + QLatin1Char('/') + QFileInfo(path).fileName();
    store::Result<store::Layout> imported = store::importUntrusted(path, accepted, target);
    if (!imported)
        return imported.status();
    store::Table table;
    // When opening fails, its status becomes the rows result, so the close and delete below still
    // run before the failure is returned.
    store::Status opened = table.open(target, store::OpenMode::Scratch);
    store::Result<QList<store::Row>> rows =
        opened ? table.rows() : store::Result<QList<store::Row>>(opened);
    // The copy is closed and deleted whether or not its rows were read; the delete's own result is
    // not checked.
    table.close();
    (void)store::deleteTable(target);
    if (!rows)
        return rows.status();
    return Member{*imported, std::move(*rows)};
}

// The row in the current layout: each field takes the value of the field of the same name, if
// the row's layout has one.
store::Row inLayout(const store::Row& row, const std::shared_ptr<const store::Layout>& target) {
    // Example: an older dish row has no Y28, so indexOf gives -1 and Y28 gets a null QVariant. A
    // field only the old layout has is dropped. The rowid is kept as it was.
    const store::Layout& from = row.layout();
    QVariantList values;
    values.reserve(target->fieldCount());
    for (const store::Field& f : target->fields()) {
        const int at = from.indexOf(f.name);
        values.append(at >= 0 ? row.value(at) : QVariant());
    }
    return store::Row(target, row.rowid(), values);
}

// Whether the member's table has an older layout than `current`.
bool isOlder(const std::optional<Member>& member, const store::Layout& current) {
    // Only the field lists are compared, so a layout with another name but the same fields counts
    // as current. An absent member is never older.
    return member && member->layout.fields() != current.fields();
}

// The member's rows in the current layout; `step` hears of each row when its table is of an
// older layout.
template <typename Row>
QList<Row> converted(const std::optional<Member>& member, const store::Layout& current,
                     const std::function<void()>& step) {
    // Every row goes through inLayout, even in a current table; `step` is called once per row only
    // for older tables, which matches the total counted by the caller.
    QList<Row> out;
    if (!member)
        return out;
    const bool older = isOlder(member, current);
    // One shared layout serves every converted row of the table.
    const auto target = std::make_shared<const store::Layout>(current);
    out.reserve(member->rows.size());
    for (const store::Row& r : member->rows) {
        out.append(Row::fromRow(inLayout(r, target)));
        if (older && step)
            step();
    }
    return out;
}

// The first value of the rows that the current layout would refuse, as a message.
template <typename Row>
QString firstRefused(const QList<Row>& rows, const store::Layout& layout, const QString& shown) {
    // Each value is tested with storedValue against its field, and the first value refused is
    // reported with a 1-based row number: the row at index 2 shows as row 3. values.value(f) gives
    // a null QVariant when a row has fewer values than the layout.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList values = rows.at(i).toValues();
        for (int f = 0; f < layout.fieldCount(); ++f) {
            const store::Result<QVariant> v = store::storedValue(layout.field(f), values.value(f));
            if (!v) {
                return QStringLiteral("“%1”第 %2 行：%3")
                    .arg(shown, QString::number(i + 1), v.message());
            }
        }
    }
    return QString();
}

// Older text tables kept only the memo forms; the program edits the plain ones.
QString fillPlainTexts(QList<DishText>& texts, const QString& shown) {
    // For each text row, each memo form that is not null is turned into plain text and must fit
    // the GBK width of its Field_ column. The fourth pair fills methodText from method. A null
    // memo leaves its plain field as conversion left it.
    const store::Layout& layout = layouts::dishTexts();
    struct Pair {
        QString DishText::*memo;
        QString DishText::*plain;
        const char* caption;
        QString field;
    };
    const Pair pairs[] = {
        {&DishText::seasoningsMemo, &DishText::seasonings, "辅料", QStringLiteral("Field_辅料")},
        {&DishText::featuresMemo, &DishText::features, "特点", QStringLiteral("Field_特点")},
        {&DishText::effectsMemo, &DishText::effects, "功效", QStringLiteral("Field_功效")},
        {&DishText::method, &DishText::methodText, "做法", QStringLiteral("Field_做法")},
    };
    for (DishText& t : texts) {
        for (const Pair& p : pairs) {
            if ((t.*p.memo).isNull())
                continue;
            const QString plain = plainTextOf(t.*p.memo);
            const int width = layout.field(layout.indexOf(p.field)).width;
            // A negative GBK length is refused like an over-long one. The first refusal ends the
            // loop, and the caller then fails the whole read.
            if (base::gbkLength(plain) < 0 || base::gbkLength(plain) > width)
                return messages::textTooLongIn(shown, t.link, QString::fromUtf8(p.caption));
            t.*p.plain = plain;
        }
    }
    return QString();
}

// Dishes whose category is not a number carry its name: each gets the number of the name's line
// (a line is added for a name the list lacks), and its links follow. Returns the problem.
QString numberCategories(LibraryRows& rows, const QString& shown) {
    QStringList lines = rows.categories.lines();
    struct Relink {
        QString link;
        QString category;
    };
    QHash<QString, Relink> relinked;  // old link -> new
    for (Dish& d : rows.dishes) {
        if (d.category.isEmpty() || categoryNumber(d.category))
            continue;
        // Only the first kMaxCount lines are searched, and a name can be appended only while the
        // list is shorter than kMaxCount.
        qsizetype n = lines.mid(0, Categories::kMaxCount).indexOf(d.category);
        if (n < 0) {
            if (lines.size() >= Categories::kMaxCount)
                return messages::tooManyCategoryNames(shown);
            lines.append(d.category);
            n = lines.size() - 1;
        }
        // The old link is the dish's own, or, when it has none, the link dishLink would make from
        // the category name and the dish name. Ingredient and text rows under that link are moved
        // to the new one. When two dishes share an old link, the later one wins.
        const QString oldLink = d.link.isEmpty() ? dishLink(d.category, d.name) : d.link;
        d.category = QString::number(n);
        d.link = dishLink(d.category, d.name);
        relinked.insert(oldLink, Relink{d.link, d.category});
    }
    if (relinked.isEmpty())
        return QString();
    // Ingredients take both the new link and the new category number; text rows carry only the
    // link.
    for (Ingredient& i : rows.ingredients) {
        const auto r = relinked.constFind(i.link);
        if (r != relinked.constEnd()) {
            i.link = r->link;
            i.category = r->category;
        }
    }
    for (DishText& t : rows.texts) {
        const auto r = relinked.constFind(t.link);
        if (r != relinked.constEnd())
            t.link = r->link;
    }
    // The list, now with any added names, replaces the categories only after every row has been
    // relinked.
    rows.categories = Categories(lines);
    return QString();
}

}  // namespace

LibraryRead readLibraryFolder(const QString& folder, const QString& shownName,
                              const QString& scratch, bool tablesRequired,
                              const Categories& fallback, const ConversionProgress& progress) {
    LibraryRead out;
    LibraryRows rows;
    // The scratch folder must exist before the first import writes its copy there.
    QDir().mkpath(scratch);
    // The file name is resolved within `folder`; an empty string means the folder has no such
    // file.
    const auto member = [&](const QString& file) {
        const QString path = base::resolveInFolder(folder, file);
        return QFileInfo(path).isFile() ? path : QString();
    };
    using Wrap = QString (*)(const QString&);
    // Reads one table into `into` (left empty when the table is missing and not required);
    // false after setting the problem.
    const auto read = [&](const QString& file, const QList<store::Layout>& accepted, Wrap wrap,
                          bool required, std::optional<Member>& into) {
        // A missing table is a problem only when required. Otherwise the lambda returns true and
        // leaves `into` empty, which later reads as a table without rows.
        const QString path = member(file);
        if (path.isEmpty()) {
            if (required)
                out.problem = wrap(messages::noLibraryTables(shownName));
            return !required;
        }
        store::Result<Member> m = importMember(path, accepted, scratch);
        if (!m) {
            out.problem = wrap(reasonOf(m.status(), shownName));
            return false;
        }
        into = std::move(*m);
        return true;
    };

    std::optional<Member> dishes;
    std::optional<Member> ingredients;
    std::optional<Member> texts;
    // The || chain stops at the first table that fails. Dishes and ingredients are accepted in the
    // current or the 27 layout, texts in the current or the memo layout. The text table is never
    // required.
    if (!read(names::kDishesFile, {layouts::dishes(), layouts::dishes27()}, messages::dishesNotRead,
              tablesRequired, dishes) ||
        !read(names::kIngredientsFile, {layouts::ingredients(), layouts::ingredients27()},
              messages::ingredientsNotRead, tablesRequired, ingredients) ||
        !read(names::kDishTextsFile, {layouts::dishTexts(), layouts::dishTextsMemo()},
              messages::textsNotRead, false, texts)) {
        return out;
    }

    // The rows of older tables are converted one by one, which the caller may show.
    int total = 0;
    // Only the rows of older tables are counted. Example: older dishes with 100 rows, current
    // ingredients with 400 and older texts with 50 give a total of 150; progress hears (0, 150)
    // and then 1 to 150.
    for (const auto& [m, current] :
         {std::pair{&dishes, &layouts::dishes()}, std::pair{&ingredients, &layouts::ingredients()},
          std::pair{&texts, &layouts::dishTexts()}}) {
        if (isOlder(*m, *current))
            total += static_cast<int>((*m)->rows.size());
    }
    int done = 0;
    std::function<void()> step;
    if (total > 0 && progress) {
        progress(0, total);
        // `step` holds `done` and `total` by reference, which is fine because it is used only
        // inside this call.
        step = [&] { progress(++done, total); };
    }
    rows.dishes = converted<Dish>(dishes, layouts::dishes(), step);
    rows.ingredients = converted<Ingredient>(ingredients, layouts::ingredients(), step);
    rows.texts = converted<DishText>(texts, layouts::dishTexts(), step);
    // Text tables are recognised by the memo layout's name. Their plain fields are filled only
    // after conversion, once the rows have the current fields.
    const bool oldTexts = texts && texts->layout.name() == layouts::dishTextsMemo().name();
    if (oldTexts) {
        if (const QString p = fillPlainTexts(rows.texts, shownName); !p.isEmpty()) {
            out.problem = messages::textsNotRead(p);
            return out;
        }
    }

    const QString categoryFile = member(names::kDishCategoriesFile);
    if (!categoryFile.isEmpty()) {
        const std::optional<Categories> read = Categories::read(categoryFile);
        // A category file that is missing, cannot be read or is empty gives `fallback`.
        rows.categories = read && !read->isEmpty() ? *read : fallback;
    } else {
        rows.categories = fallback;
    }

    // Dishes without a name cannot be found, listed or saved.
    QList<Dish> named;
    named.reserve(rows.dishes.size());
    for (const Dish& d : rows.dishes) {
        if (d.name.isEmpty())
            continue;
        if (base::gbkLength(d.name) > kMaxDishNameBytes) {
            out.problem = messages::dishesNotRead(
                messages::dishNameTooLongIn(shownName, d.name, kMaxDishNameBytes));
            return out;
        }
        named.append(d);
    }
    rows.dishes = named;
    // Numbering comes after the category list is chosen, because it appends to that list.
    if (const QString p = numberCategories(rows, shownName); !p.isEmpty()) {
        out.problem = messages::dishesNotRead(p);
        return out;
    }

    // Every value must fit the current layouts, or the library could not be written.
    if (QString p = firstRefused(rows.dishes, layouts::dishes(), shownName); !p.isEmpty()) {
        out.problem = messages::dishesNotRead(p);
        return out;
    }
    if (QString p = firstRefused(rows.ingredients, layouts::ingredients(), shownName);
        !p.isEmpty()) {
        out.problem = messages::ingredientsNotRead(p);
        return out;
    }
    if (QString p = firstRefused(rows.texts, layouts::dishTexts(), shownName); !p.isEmpty()) {
        out.problem = messages::textsNotRead(p);
        return out;
    }
    // `rows` is set only here; every earlier return leaves it empty, with `problem` set.
    out.rows = std::move(rows);
    return out;
}

std::optional<LibraryRows> readLibraryFile(const QString& path, const store::Folders& folders,
                                           base::Prompter& prompter,
                                           const ConversionProgress& progress) {
    const QString shown = QFileInfo(path).fileName();
    // The reason, if any, is shown as an error and is followed by the open-failed warning; an
    // empty reason shows only the warning.
    const auto fail = [&](const QString& why) -> std::optional<LibraryRows> {
        if (!why.isEmpty())
            prompter.error(why);
        prompter.warn(messages::kOpenFailed);
        return std::nullopt;
    };
    const QString temp = folders.path(names::kTemp);
    QDir().mkpath(temp);
    // QTemporaryDir removes the unpacked folder, with the scratch folder inside it, when it goes
    // out of scope on every return path.
    QTemporaryDir unpacked(temp + QStringLiteral("/cys-XXXXXX"));
    if (!unpacked.isValid())
        return fail(messages::cannotWrite(names::kTemp));
    // A path that is not a file, or an archive that cannot be restored, gives the
    // not-a-library-file reason.
    if (!QFileInfo(path).isFile() || !archive::restore(path, unpacked.path(), prompter))
        return fail(messages::notALibraryFile(shown));
    // In a library file the dish and ingredient tables are required, and the default category list
    // stands in for a missing or empty category file.
    const LibraryRead read =
        readLibraryFolder(unpacked.path(), shown, unpacked.path() + QStringLiteral("/imported"),
                          true, Categories::defaults(), progress);
    if (!read.rows)
        return fail(read.problem);
    return read.rows;
}

}  // namespace dishes
