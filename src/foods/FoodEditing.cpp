/*
 * Validates and applies edits to the food table for the food editor, prompting through the
 * Prompter. userFoodProblem is the check shared with CSV import. FoodEditing holds the table, the
 * standard archive and an EditorState with the current user food file and whether anything changed
 * since the last open or save. Edit methods validate, call the table, warn on a refused status and
 * set the changed flag only on success. The file methods rebuild the table from the standard
 * archive plus a user food file and keep the file name and options in step.
 */
#include "foods/FoodEditing.h"

#include "base/FileNames.h"
#include "base/Gbk.h"
#include "foods/Categories.h"
#include "foods/FoodFiles.h"
#include "foods/FoodSearch.h"
#include "foods/Messages.h"
#include "settings/Options.h"
#include "store/Layouts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace foods {

namespace {

using Icon = base::Prompter::Icon;

}  // namespace

QString userFoodProblem(const Food& food) {
    if (food.name.isEmpty())
        return messages::kFoodNameMissing;
    // Before anything quotes a text: a line break would end the message's line.
    const QStringList& names = Food::recordFieldNames();
    for (int i = 0; i < Food::kFieldCount; ++i) {
        if (Food::isNumberField(i))
            continue;
        // Number fields are skipped here, so value(i) is a string or null, and null reads as empty
        // text.
        const QString text = food.value(i).toString();
        if (std::any_of(text.begin(), text.end(),
                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
            return messages::controlCharacters(names.at(i));
    }
    // A negative byte count from gbkLength is rejected along with names over kMaxNameBytes.
    const qsizetype nameBytes = base::gbkLength(food.name);
    if (nameBytes < 0 || nameBytes > FoodTable::kMaxNameBytes)
        return messages::foodNameTooLong(food.name, FoodTable::kMaxNameBytes);
    const store::Layout& layout = store::layouts::foodRecord();
    for (int i = 0; i < Food::kFieldCount; ++i) {
        const QVariant value = food.value(i);
        if (Food::isNumberField(i)) {
            // Flag values are tiny positive numbers and pass; only negative numbers fail.
            if (value.isValid() && value.toDouble() < 0)
                return messages::negativeNumber(names.at(i));
            continue;
        }
        // Each text's limit comes from the food record layout, and a width of 0 or less sets no
        // limit.
        const int width = layout.field(layout.indexOf(names.at(i))).width;
        const qsizetype bytes = base::gbkLength(value.toString());
        if (bytes < 0 || (width > 0 && bytes > width))
            return messages::fieldTooLong(names.at(i), width);
    }
    if (!food.edibleShare.isEmpty()) {
        bool ok = false;
        const int share = food.edibleShare.toInt(&ok);
        // The edible share must be a whole number from 0 to 100 as text: "85" passes, while "85.5"
        // and "120" fail. An empty share is allowed.
        if (!ok || share < 0 || share > 100)
            return messages::badEdibleShare(food.edibleShare);
    }
    // The category checks run last and in order (main category, its sub-category, then the pagoda
    // group), so the message names the first mismatch.
    const MainCategory* main = findMainCategory(food.category1);
    if (!main)
        return messages::unknownMainCategory(food.category1);
    if (!main->subs.contains(food.category2))
        return messages::unknownSubCategory(food.category2, food.category1);
    if (!pagodaGroups().contains(food.group))
        return messages::unknownPagodaGroup(food.group);
    return QString();
}

FoodEditing::FoodEditing(FoodTable& table, QByteArray standardArchive, base::Prompter& prompter)
    : table_(table), standard_(std::move(standardArchive)), prompter_(prompter) {}

QString FoodEditing::userFolder() const {
    return table_.folders().path(base::names::kUserFile);
}

bool FoodEditing::start() {
    settings::Options options(table_.folders().programFolder());
    QString file = options.userFoodFile();
    // A relative option is resolved through the folders. An empty option means no user food file
    // has been set.
    if (!file.isEmpty() && QFileInfo(file).isRelative())
        file = table_.folders().path(file);
    if (!loadFoodTable(table_, standard_, file, prompter_))
        return false;
    // The state is reset only after the table loaded, so a failed load keeps the previous file
    // name and changed flag.
    state_ = EditorState();
    if (file.isEmpty()) {
        // No file yet: an empty one under the default name (the table holds the standard foods
        // alone now), so that "保存" has a place to go. Saving stores the name.
        const QString fresh = table_.folders().path(base::names::kUserFoodFile);
        QDir().mkpath(QFileInfo(fresh).absolutePath());
        // If saving the fresh file fails, fileName stays empty and save() falls back to saveAs().
        if (saveUserFoodFile(table_, fresh, prompter_))
            state_.fileName = fresh;
    } else if (QFileInfo(file).isFile()) {
        state_.fileName = file;
    }
    return table_.isOpen();
}

Food FoodEditing::newFood(const QString& mainCategory) {
    Food food;
    food.code = Food::kUserCode;
    food.edibleShare = QStringLiteral("100");
    // Every nutrient starts at 0 rather than empty, while extra and further cells stay empty.
    for (auto& cell : food.nutrients) cell = 0.0;
    presetCategories(food, mainCategory);
    return food;
}

void FoodEditing::presetCategories(Food& food, const QString& mainCategory) {
    food.category1 = mainCategory;
    // An unknown main category is still stored, but then the sub-category and group keep whatever
    // the food had.
    if (const MainCategory* c = findMainCategory(mainCategory)) {
        food.category2 = c->presetSub;
        food.group = c->presetGroup;
    }
}

bool FoodEditing::refuse(const store::Status& status) {
    prompter_.warn(status.message(), messages::kOperationTitle);
    return false;
}

// Scans every row except `except`, so an update may keep its own name. The first clash shows the
// message.
bool FoodEditing::nameFree(const QString& name, int except) {
    for (int i = 0; i < table_.size(); ++i) {
        if (i != except && table_.at(i).name == name) {
            prompter_.tell(Icon::Information, messages::kOperationTitle,
                           messages::nameExistsMessage(name));
            return false;
        }
    }
    return true;
}

std::optional<int> FoodEditing::add(const Food& food) {
    // indexOf finds a clash and nameFree then shows the message. An empty name skips this step and
    // fails later in userFoodProblem.
    if (!food.name.isEmpty() && table_.indexOf(food.name) >= 0 && !nameFree(food.name))
        return std::nullopt;
    Food added = food;
    added.code = Food::kUserCode;
    added.searchMark = QString();
    if (const QString problem = userFoodProblem(added); !problem.isEmpty()) {
        prompter_.warn(problem, messages::kOperationTitle);
        return std::nullopt;
    }
    const store::Result<int> at = table_.add(added);
    if (!at) {
        refuse(at.status());
        return std::nullopt;
    }
    state_.changed = true;
    return *at;
}

std::optional<int> FoodEditing::copyAdd(int position) {
    if (position < 0 || position >= table_.size())
        return std::nullopt;
    Food copy = table_.at(position);
    // The '*' prefix keeps the copy's name apart from the original. Copying the same food twice
    // clashes with the first copy and is refused.
    copy.name = QLatin1Char('*') + copy.name;
    return add(copy);
}

bool FoodEditing::update(int position, const Food& food) {
    if (position < 0 || position >= table_.size())
        return false;
    if (food.name != table_.at(position).name && !nameFree(food.name, position))
        return false;
    // Only user foods are validated here; standard foods go straight to the table, whose status
    // may still refuse them.
    if (table_.at(position).isUserFood()) {
        if (const QString problem = userFoodProblem(food); !problem.isEmpty()) {
            prompter_.warn(problem, messages::kOperationTitle);
            return false;
        }
    }
    if (const store::Status s = table_.update(position, food); !s)
        return refuse(s);
    state_.changed = true;
    return true;
}

bool FoodEditing::setFlag(int position, int k, base::ValueFlag flag) {
    if (position < 0 || position >= table_.size() || k < 1 || k > Food::kNutrientCount)
        return false;
    Food food = table_.at(position);
    // Writes the flag's stored value into nutrient k and goes through update, so a user food is
    // checked again.
    food.nutrients[static_cast<size_t>(k - 1)] = base::valueFlagStored(flag);
    return update(position, food);
}

bool FoodEditing::remove(int position) {
    if (const store::Status s = table_.remove(position); !s)
        return refuse(s);
    state_.changed = true;
    return true;
}

bool FoodEditing::removeAsked(int position) {
    if (position < 0 || position >= table_.size())
        return false;
    if (prompter_.ask(Icon::Question, messages::kOperationTitle,
                      messages::deleteFoodQuestion(table_.at(position).name),
                      base::Prompter::Yes | base::Prompter::No,
                      base::Prompter::No) != base::Prompter::Yes) {
        return false;
    }
    return remove(position);
}

bool FoodEditing::clearUserFoods() {
    if (prompter_.ask(Icon::Question, messages::kOperationTitle, messages::kClearUserFoodsQuestion,
                      base::Prompter::Yes | base::Prompter::No,
                      base::Prompter::No) != base::Prompter::Yes) {
        return false;
    }
    // The changed flag is set only when at least one food was removed. Answering yes on a table
    // without user foods changes nothing.
    const store::Result<int> removed = table_.removeUserFoods();
    if (!removed)
        return refuse(removed.status());
    if (*removed > 0)
        state_.changed = true;
    return true;
}

QList<int> FoodEditing::search(const QString& text, const std::function<void(int, int)>& progress) {
    if (text.isEmpty()) {
        prompter_.warn(messages::kEditorSearchTextMissing, messages::kOperationTitle);
        return {};
    }
    // A byte substring of the names: "%", "_" and quotes are characters like any other.
    const QList<int> found = findByFragment(table_, text);
    // Marks are set before the "no such food" message, also for an empty result.
    if (const store::Status s = table_.setSearchMarks(found, progress); !s) {
        refuse(s);
        return {};
    }
    if (found.isEmpty())
        prompter_.inform(messages::kEditorNoSuchFood, messages::kOperationTitle);
    return found;
}

std::optional<QString> FoodEditing::chooseFileToOpen() {
    base::Prompter::FileRequest request;
    request.caption = messages::kOpenFileCaption;
    request.folder = userFolder();
    request.filter = messages::kUserFoodFilter;
    request.defaultSuffix = messages::kUserFoodSuffix;
    return prompter_.openFileName(request);
}

bool FoodEditing::open() {
    const std::optional<QString> file = chooseFileToOpen();
    return file && openFile(*file);
}

bool FoodEditing::openFile(const QString& file) {
    if (!QFileInfo(file).isFile()) {
        prompter_.warn(messages::kFileMissing, messages::kOperationTitle);
        return false;
    }
    // Opening starts over from the standard foods and merges the chosen file into them.
    if (!table_.openStandard(standard_, prompter_))
        return false;
    const MergeResult merged = mergeUserFoodFile(table_, file, MergeMode::Open, prompter_);
    if (merged.outcome == MergeResult::Outcome::Refused) {
        // The file could not be read: the table goes back to what it was built from.
        (void)loadFoodTable(table_, standard_, state_.fileName, prompter_);
        return false;
    }
    // After any outcome other than Refused, the file becomes current and is stored in the options,
    // though only Merged returns true.
    state_.fileName = QFileInfo(file).absoluteFilePath();
    state_.changed = false;
    (void)settings::Options(table_.folders().programFolder()).setUserFoodFile(state_.fileName);
    return merged.outcome == MergeResult::Outcome::Merged;
}

bool FoodEditing::appendOpen() {
    const std::optional<QString> file = chooseFileToOpen();
    return file && appendFile(*file);
}

bool FoodEditing::appendFile(const QString& file) {
    if (!QFileInfo(file).isFile()) {
        prompter_.warn(messages::kFileMissing, messages::kOperationTitle);
        return false;
    }
    const MergeResult merged = mergeUserFoodFile(table_, file, MergeMode::Append, prompter_);
    // Appending keeps the current file name. The table counts as changed only when foods were
    // added.
    if (merged.appended > 0)
        state_.changed = true;
    return merged.outcome == MergeResult::Outcome::Merged;
}

bool FoodEditing::save() {
    if (state_.fileName.isEmpty())
        return saveAs();
    return saveTo(state_.fileName);
}

bool FoodEditing::saveAs() {
    base::Prompter::FileRequest request;
    request.caption = messages::kSaveFileCaption;
    request.folder = userFolder();
    request.filter = messages::kUserFoodFilter;
    request.defaultSuffix = messages::kUserFoodSuffix;
    request.confirmOverwrite = false;  // the question below is the editor's own
    if (!state_.fileName.isEmpty())
        request.fileName = QFileInfo(state_.fileName).fileName();
    std::optional<QString> file = prompter_.saveFileName(request);
    if (!file)
        return false;
    // A name without a suffix gets the user food suffix before the overwrite question, so the
    // question concerns the file actually written.
    if (QFileInfo(*file).suffix().isEmpty())
        *file += QLatin1Char('.') + messages::kUserFoodSuffix;
    if (QFileInfo::exists(*file) &&
        prompter_.ask(Icon::Question, messages::kOperationTitle, messages::kReplaceFileQuestion,
                      base::Prompter::Yes | base::Prompter::No,
                      base::Prompter::No) != base::Prompter::Yes) {
        return false;
    }
    return saveTo(*file);
}

bool FoodEditing::saveTo(const QString& file) {
    if (!saveUserFoodFile(table_, file, prompter_))
        return false;
    state_.fileName = file;
    state_.changed = false;
    return true;
}

bool FoodEditing::confirmClose(const std::function<bool()>& post) {
    // With no changes, closing is allowed at once.
    if (!state_.changed)
        return true;
    const base::Prompter::Button answer =
        prompter_.ask(Icon::Question, messages::kEditorCaption, messages::kSaveChangesQuestion,
                      base::Prompter::Yes | base::Prompter::No, base::Prompter::Yes);
    // Any answer but Yes discards the changes and allows closing. On Yes, a false from `post` or a
    // failed save keeps the editor open.
    if (answer != base::Prompter::Yes)
        return true;
    if (post && !post())
        return false;
    return save();
}

}  // namespace foods
