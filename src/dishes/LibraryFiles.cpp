/*
 * Handles the dish library's files: new and clear, opening a saved library into the working
 * tables, reading a second library to copy its dishes into a category, and saving. Opening goes
 * through readLibraryFile and DishLibrary::replaceAll; merging keeps the read rows in second_
 * until copyFromSecond copies chosen dishes. Saving has two stages: writeLibrary stages the
 * working rows as fresh files in a temporary folder and swaps them into CYLib with replaceFiles,
 * then saveTo packs the CYLib files into the target archive. Only on success do the file name,
 * remembered path and flags change.
 */
#include "dishes/LibraryFiles.h"

#include "archive/Archive.h"
#include "base/ReportFailure.h"
#include "dishes/DishFields.h"
#include "dishes/LibraryReader.h"
#include "dishes/Messages.h"
#include "foods/FoodFiles.h"
#include "foods/Messages.h"
#include "settings/Options.h"
#include "store/Layouts.h"
#include "store/TableFiles.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <utility>

namespace dishes {

namespace {

namespace names = base::names;

// Staged file -> the file it replaces.
using Replacement = std::pair<QString, QString>;

// What the engine may leave beside a table file; it must not be played back into a new one.
void removeCompanions(const QString& path) {
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// Puts each staged file in the place of its target. First every staged file is copied beside its
// target ("<target>.new"); a failure there leaves every target as it was. Then each target is
// renamed aside ("<target>.old") and its new file renamed in; a failure there puts back the
// targets renamed so far. The old files go at the end.
store::Status replaceFiles(const QList<Replacement>& files) {
    // The copy beside a target, named "<target>.new".
    const auto fresh = [](const QString& target) { return target + QStringLiteral(".new"); };
    // Where an existing target is moved during the swap, named "<target>.old".
    const auto aside = [](const QString& target) { return target + QStringLiteral(".old"); };
    const auto failure = [](const QString& file) {
        return store::Status::failure(store::ErrorCode::Io,
                                      messages::cannotWrite(QFileInfo(file).fileName()));
    };
    // The target's folder is made first; a failure on any file removes every ".new" made so far,
    // before any target is touched.
    for (const auto& [staged, target] : files) {
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !store::copyFile(staged, fresh(target))) {
            for (const auto& f : files) QFile::remove(fresh(f.second));
            return failure(target);
        }
    }
    struct Moved {
        QString target;
        QString old;  // where the file it replaced went; empty when there was none
    };
    QList<Moved> moved;
    for (const Replacement& file : files) {
        const QString& target = file.second;
        // A target that did not exist has nothing to move aside, so its entry in moved keeps an
        // empty old path.
        const bool existed = QFileInfo::exists(target);
        removeCompanions(target);
        bool movedAside = true;
        if (existed) {
            // A leftover ".old" is removed first, since QFile::rename does not overwrite an
            // existing file.
            QFile::remove(aside(target));
            movedAside = QFile::rename(target, aside(target));
        }
        // Rollback: this target gets its old file back, then the targets already swapped are put
        // back in reverse order; those that did not exist before are only removed.
        if (!movedAside || !QFile::rename(fresh(target), target)) {
            if (movedAside && existed)
                QFile::rename(aside(target), target);
            for (auto it = moved.crbegin(); it != moved.crend(); ++it) {
                QFile::remove(it->target);
                if (!it->old.isEmpty())
                    QFile::rename(it->old, it->target);
            }
            for (const auto& f : files) QFile::remove(fresh(f.second));
            return failure(target);
        }
        moved.append({target, existed ? aside(target) : QString()});
    }
    // The old files are removed only after every rename succeeded; a failed removal is ignored.
    for (const Moved& m : moved) {
        if (!m.old.isEmpty())
            QFile::remove(m.old);
    }
    return store::Status();
}

// The dish name list of the saved dishes: Name, 类别, 总量.
store::Status writeDishNames(const QString& path, const QList<Dish>& dishes) {
    // A scratch table holding one row per dish, all appended in one transaction; a missing total
    // stays a null cell.
    store::Table table;
    if (store::Status s = table.create(path, store::layouts::dishNames(), store::OpenMode::Scratch);
        !s) {
        return s;
    }
    store::Transaction tx(table);
    for (const Dish& d : dishes) {
        store::Result<qint64> id =
            table.append({{fields::kName, d.name},
                          {fields::kCategory, d.category},
                          {fields::kTotal, d.total ? QVariant(*d.total) : QVariant()}});
        if (!id)
            return id.status();
    }
    store::Status s = tx.commit();
    table.close();
    return s;
}

// A file of the library at rest.
QString inLibrary(const store::Folders& folders, const QString& file) {
    // The path of a file under the CYLib folder.
    return folders.path(names::kCYLib + QLatin1Char('/') + file);
}

}  // namespace

// second_ uses the same folders as the library and holds the library read for merging.
LibraryFiles::LibraryFiles(DishLibrary& library) : library_(library), second_(library.folders()) {}

// The folder of the last library when it still exists, otherwise the UserFile folder.
QString LibraryFiles::startFolder() const {
    const QString last = library_.options().dishLibraryName();
    if (!last.isEmpty() && QFileInfo(QFileInfo(last).absolutePath()).isDir())
        return QFileInfo(last).absolutePath();
    return library_.folders().path(names::kUserFile);
}

// Example: "d/menu" becomes "d/menu." plus the library extension, while a name already ending in
// that extension, in any letter case, is kept.
QString LibraryFiles::libraryFile(const QString& path) {
    if (QFileInfo(path).suffix().compare(names::kDishLibraryExtension, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + names::kDishLibraryExtension;
}

std::optional<QString> LibraryFiles::askOpenFile(const QString& caption,
                                                 base::Prompter& prompter) const {
    base::Prompter::FileRequest request;
    request.caption = caption + messages::kFileCaptionSuffix;
    request.folder = startFolder();
    request.filter = messages::kFileFilter;
    request.defaultSuffix = names::kDishLibraryExtension;
    const std::optional<QString> chosen = prompter.openFileName(request);
    // A cancelled or empty choice gives nullopt, which askAndRead reports as cancelled.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    const QFileInfo info(*chosen);
    return base::resolveInFolder(info.absolutePath(), info.fileName());
}

// ---- new and clear ----------------------------------------------------------------------------

FileOutcome LibraryFiles::confirmAndClear(const QString& text, base::Prompter& prompter,
                                          std::optional<Categories> categories) {
    FileOutcome r;
    // Asks only when the library holds dishes in some category; an empty library is cleared
    // without asking. No is the default answer.
    if (library_.dishCount(Categories::kAll) > 0 &&
        prompter.ask(base::Prompter::Icon::Question, QString(), messages::clearQuestion(text),
                     base::Prompter::Yes | base::Prompter::No,
                     base::Prompter::No) != base::Prompter::Yes) {
        r.cancelled = true;
        return r;
    }
    LibraryRows empty;
    // newLibrary passes the default categories; clear keeps the current ones.
    empty.categories = categories ? *categories : library_.categories();
    Edit cleared = library_.replaceAll(empty, prompter);
    // When replaceAll fails the outcome is neither done nor cancelled.
    if (!cleared.ok)
        return r;
    (void)library_.options().setDishLibraryName(QString());
    r.done = true;
    r.change = std::move(cleared.change);
    return r;
}

FileOutcome LibraryFiles::newLibrary(base::Prompter& prompter) {
    FileOutcome r = confirmAndClear(messages::kNewText, prompter, Categories::defaults());
    if (!r.done)
        return r;
    // Flagged new, so the next save goes to saveAs; named after the new-library file and marked
    // changed.
    library_.setNew(true);
    library_.setFileName(library_.folders().path(names::kNewDishLibraryFile));
    library_.setChanged(true);
    r.path = library_.fileName();
    return r;
}

FileOutcome LibraryFiles::clear(base::Prompter& prompter) {
    return confirmAndClear(messages::kClearText, prompter, std::nullopt);
}

// ---- open ---------------------------------------------------------------------------------------

FileOutcome LibraryFiles::open(base::Prompter& prompter) {
    return askAndRead(messages::kOpenCaption, &LibraryFiles::openFile, prompter);
}

FileOutcome LibraryFiles::askAndRead(const QString& caption, Reader read,
                                     base::Prompter& prompter) {
    const std::optional<QString> chosen = askOpenFile(caption, prompter);
    if (!chosen) {
        FileOutcome r;
        r.cancelled = true;
        return r;
    }
    // read is openFile or mergeOpenFile, called on this object.
    return (this->*read)(*chosen, prompter);
}

FileOutcome LibraryFiles::openFile(const QString& path, base::Prompter& prompter) {
    FileOutcome r;
    r.path = path;
    const std::optional<LibraryRows> rows =
        readLibraryFile(path, library_.folders(), prompter, conversion_);
    if (!rows)
        return r;
    Edit opened = library_.replaceAll(*rows, prompter);
    if (!opened.ok)
        return r;
    // File name and remembered path change only after replaceAll succeeds, so a failed open keeps
    // the previous name.
    library_.setFileName(path);
    library_.setNew(false);
    (void)library_.options().setDishLibraryName(path);
    r.done = true;
    r.change = std::move(opened.change);
    return r;
}

FileOutcome LibraryFiles::mergeOpen(base::Prompter& prompter) {
    return askAndRead(messages::kMergeCaption, &LibraryFiles::mergeOpenFile, prompter);
}

FileOutcome LibraryFiles::mergeOpenFile(const QString& path, base::Prompter& prompter) {
    FileOutcome r;
    r.path = path;
    const std::optional<LibraryRows> rows =
        readLibraryFile(path, library_.folders(), prompter, conversion_);
    if (!rows)
        return r;
    // Merging leaves the working library untouched; the rows stay in second_ for copyFromSecond.
    if (base::reportFailure(second_.create(*rows), prompter))
        return r;
    r.done = true;
    return r;
}

FileOutcome LibraryFiles::copyFromSecond(int from, int to, base::Prompter& prompter) {
    FileOutcome r;
    // The target category must lie in 0 ... kMaxCount - 1; from is not checked here.
    if (to < 0 || to >= Categories::kMaxCount) {
        prompter.warn(messages::noSuchCategory(to));
        return r;
    }
    if (!second_.isOpen() && !second_.reopen(prompter))
        return r;
    // Names already in the target category; names copied in this call are added too, so a second
    // source dish of the same name also meets the question.
    QSet<QString> present;
    for (const DishEntry& d : library_.dishList(to)) present.insert(d.name);
    const QString category = QString::number(to);
    LibraryRows copies;
    bool askAgain = true;
    for (const Dish& d : second_.dishes(from)) {
        if (present.contains(d.name)) {
            if (!askAgain)
                continue;
            // Choice 0 skips this dish, 1 skips it and every later duplicate without asking,
            // anything else stops the loop.
            const int choice =
                prompter.choose(base::Prompter::Icon::Question, QString(),
                                messages::dishExists(d.name), messages::kDishExistsButtons);
            if (choice == 0)
                continue;
            if (choice == 1) {
                askAgain = false;
                continue;
            }
            break;  // "取消": what was chosen so far is copied
        }
        // The copy gets a link made from the target category and its name; its ingredients and
        // text are found by the source link and relinked, and ingredient rows without a food are
        // dropped.
        const QString link = dishLink(category, d.name);
        for (Ingredient i : second_.ingredients(d.link)) {
            if (!i.hasFood())
                continue;
            i.link = link;
            i.category = category;
            copies.ingredients.append(i);
        }
        if (std::optional<DishText> t = second_.text(d.link)) {
            t->link = link;
            copies.texts.append(*t);
        }
        Dish copy = d;
        copy.link = link;
        copy.category = category;
        copies.dishes.append(copy);
        present.insert(d.name);
    }
    // The rows are appended even when nothing was copied; the count message appears only when at
    // least one dish was.
    Edit added = library_.appendRows(copies, prompter);
    if (!added.ok)
        return r;
    if (!copies.dishes.isEmpty())
        prompter.inform(messages::dishesMerged(static_cast<int>(copies.dishes.size())));
    r.done = true;
    r.change = std::move(added.change);
    return r;
}

// ---- save ---------------------------------------------------------------------------------------

FileOutcome LibraryFiles::save(base::Prompter& prompter) {
    // A library that was never saved has no file yet, so the user is asked for one.
    if (library_.isNew())
        return saveAs(prompter);
    return saveTo(library_.fileName(), prompter);
}

FileOutcome LibraryFiles::saveAs(base::Prompter& prompter) {
    base::Prompter::FileRequest request;
    request.caption = messages::kSaveCaption;
    request.folder = library_.folders().path(names::kUserFile);
    request.filter = messages::kFileFilter;
    request.defaultSuffix = names::kDishLibraryExtension;
    // Proposes the current file name in the UserFile folder.
    request.fileName = QFileInfo(library_.fileName()).fileName();
    const std::optional<QString> chosen = prompter.saveFileName(request);
    if (!chosen || chosen->isEmpty()) {
        FileOutcome r;
        r.cancelled = true;
        return r;
    }
    // libraryFile adds the library extension when it is missing.
    return saveTo(libraryFile(*chosen), prompter);
}

bool LibraryFiles::writeLibrary(base::Prompter& prompter) {
    // The files of CYLib/ are about to be replaced: the library must not be read from them.
    if (!library_.ensureWorking(prompter))
        return false;
    const store::Folders& folders = library_.folders();
    std::optional<LibraryRows> rows = library_.rows();
    // With no rows to read, nothing is staged and no file is touched.
    if (!rows) {
        prompter.error(messages::libraryNotOpened(names::kWorking));
        return false;
    }
    const QString temp = folders.path(names::kTemp);
    QDir().mkpath(temp);
    // QTemporaryDir removes itself when it goes out of scope, so replaceFiles copies the staged
    // files rather than moving them.
    QTemporaryDir staging(temp + QStringLiteral("/cys-save-XXXXXX"));
    const auto fail = [&](const QString& why) {
        prompter.error(messages::libraryNotSaved(why));
        return false;
    };
    if (!staging.isValid())
        return fail(messages::cannotWrite(names::kTemp));
    const auto staged = [&](const QString& file) { return staging.filePath(file); };

    // Only dishes that can be found again go into the library.
    QList<Dish> kept;
    for (const Dish& d : rows->dishes) {
        if (!d.name.isEmpty() && !d.link.isEmpty())
            kept.append(d);
    }
    // Only the dish rows are filtered; ingredient and text rows are written as they are.
    rows->dishes = kept;
    {
        LibraryTables out;
        store::Status s = out.create({staged(names::kDishesFile), staged(names::kIngredientsFile),
                                      staged(names::kDishTextsFile)},
                                     store::OpenMode::Scratch);
        if (s)
            s = out.replace(*rows);
        out.close();
        if (!s)
            return fail(s.message());
    }
    // The name list is staged under the file name of kDishNames and replaces folders.dishNames().
    const QString nameList = staged(QFileInfo(names::kDishNames).fileName());
    if (store::Status s = writeDishNames(nameList, kept); !s)
        return fail(s.message());
    if (store::Status s = rows->categories.write(staged(names::kDishCategoriesFile)); !s)
        return fail(s.message());

    // All five files go through one replaceFiles call, so either every one is replaced or every
    // target is put back.
    const QList<Replacement> replacements = {
        {staged(names::kDishesFile), inLibrary(folders, names::kDishesFile)},
        {staged(names::kIngredientsFile), inLibrary(folders, names::kIngredientsFile)},
        {staged(names::kDishTextsFile), inLibrary(folders, names::kDishTextsFile)},
        {staged(names::kDishCategoriesFile), inLibrary(folders, names::kDishCategoriesFile)},
        {nameList, folders.dishNames()},
    };
    if (store::Status s = replaceFiles(replacements); !s)
        return fail(s.message());
    return true;
}

FileOutcome LibraryFiles::saveTo(const QString& target, base::Prompter& prompter) {
    FileOutcome r;
    r.path = target;
    if (!writeLibrary(prompter))
        return r;

    // The members in their order, from the library just written; the index and blob files of
    // older versions do not exist here and are skipped.
    const store::Folders& folders = library_.folders();
    QList<archive::Source> sources;
    // Each member is named by the working folder, a backslash and the file name.
    const QString member = names::kWorking + QLatin1Char('\\');
    // Files missing from CYLib are left out; the others keep this order in the archive.
    for (const QString& file :
         {names::kDishesFile, names::kDishesIndexFile, names::kIngredientsFile,
          names::kIngredientsIndexFile, names::kDishTextsFile, names::kDishTextsIndexFile,
          names::kDishTextsBlobFile, names::kDishCategoriesFile}) {
        const QString path = inLibrary(folders, file);
        if (QFileInfo(path).isFile())
            sources.append({path, member + file});
    }
    // UserFile/ of a fresh folder, say; a folder that cannot be made fails as the file does.
    QDir().mkpath(QFileInfo(target).absolutePath());
    archive::PackOptions options;
    options.title = messages::kArchiveTitle;
    options.volumeLimit = foods::volumeLimitFor(target);
    // A failed pack reports two errors and leaves the name and flags as they were, although CYLib
    // already holds the newly written files.
    if (!archive::pack(sources, target, options, prompter)) {
        prompter.error(foods::messages::kDiskError);
        prompter.error(messages::kSaveFailed);
        return r;
    }
    (void)library_.options().setDishLibraryName(target);
    library_.setFileName(target);
    library_.setNew(false);
    library_.setChanged(false);
    r.done = true;
    return r;
}

}  // namespace dishes
