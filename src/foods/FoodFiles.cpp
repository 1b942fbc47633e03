#include "foods/FoodFiles.h"

#include "archive/Archive.h"
#include "base/Gbk.h"
#include "base/ReportFailure.h"
#include "foods/FoodColumns.h"
#include "foods/Messages.h"
#include "settings/Options.h"
#include "store/Layouts.h"
#include "store/TableFiles.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

namespace foods {

namespace {

using Icon = base::Prompter::Icon;

// The scratch table that holds the user foods while a user food file is written or read.
const QString kUserFoodScratch = QStringLiteral("Temp_/TempFoodb.dat");
const QString kUserFoodMember = QStringLiteral("TempFoodb.dat");
const QString kUserFoodIndex = QStringLiteral("TempFoodb.idx");

// Lets the archive code ask its disk questions, but keeps its error boxes: the caller says what
// failed in its own words, once.
class ArchivePrompter : public base::ForwardingPrompter {
  public:
    using ForwardingPrompter::ForwardingPrompter;

    void tell(Icon, const QString&, const QString& text) override { reported_ << text; }

    // The error texts the archive code gave; empty when it failed silently (a cancelled disk
    // question, a missing file).
    const QStringList& reported() const { return reported_; }

  private:
    QStringList reported_;
};

// What a merge leaves behind: 产地 and the search mark, and the traditional texts where they are
// empty.
const QStringList kNotMerged = {QStringLiteral("产地"), QStringLiteral("Bji")};
const QStringList kMergedUnlessEmpty = {QStringLiteral("性味"), QStringLiteral("归经"),
                                        QStringLiteral("补益与功效"), QStringLiteral("宜"),
                                        QStringLiteral("忌")};

// The fields of the food record a merge copies.
const QStringList& mergedFields() {
    static const QStringList kFields = [] {
        QStringList fields = Food::recordFieldNames();
        for (const QString& f : kNotMerged) fields.removeAll(f);
        return fields;
    }();
    return kFields;
}

// A food as a merge appends it.
Food mergedCopy(Food food) {
    static const auto positions = [](const QStringList& fields) {
        QList<int> at;
        for (const QString& f : fields) at << Food::recordFieldNames().indexOf(f);
        return at;
    };
    static const QList<int> notMerged = positions(kNotMerged);
    static const QList<int> unlessEmpty = positions(kMergedUnlessEmpty);
    for (const int at : notMerged) food.setValue(at, QVariant());
    for (const int at : unlessEmpty) {
        if (food.value(at).toString().isEmpty())
            food.setValue(at, QVariant());
    }
    return food;
}

// A user food file as read: its foods, and when their values are all as this program stores
// them, the table they are in (kept open, with its folder) and their rowids, so that the rows
// can move into the working table as the engine stores them.
struct UserFoods {
    QList<Food> foods;
    QList<qint64> rowids;
    std::unique_ptr<QTemporaryDir> unpacked;
    std::unique_ptr<store::Table> table;
};

// The foods of the user food table `member` as a table of this program would hold them. The
// file is never adopted: it is read through a read-only, checked handle, and when any value
// would need converting or checking, its rows go through a table of our own at `scratch` first.
store::Status readUserFoods(const QString& member, const QString& scratch, UserFoods& out) {
    const store::Layout& layout = store::layouts::foodRecord();
    const FoodColumns columns(layout);
    auto in = std::make_unique<store::Table>();
    if (store::Status s = in->open(member, store::OpenMode::ReadOnly); !s)
        return s;
    if (in->layout().name() != layout.name() || in->layout().fields() != layout.fields()) {
        return store::Status::failure(store::ErrorCode::WrongLayout,
                                      messages::notUserFoodTable(QFileInfo(member).fileName()));
    }
    if (const store::Result<qint64> count = in->count(store::Filter()); count) {
        out.foods.reserve(*count);
        out.rowids.reserve(*count);
    }
    const store::Result<bool> stored = in->scanStored([&](const store::ScanRow& row) {
        out.foods.append(columns.read(row));
        out.rowids.append(row.rowid());
        return true;
    });
    if (stored && *stored) {
        out.table = std::move(in);
        return store::Status();
    }
    out.foods.clear();
    out.rowids.clear();
    in.reset();

    store::Result<store::Layout> imported = store::importUntrusted(member, {layout}, scratch);
    if (!imported)
        return imported.status();
    store::Table copy;
    const store::Status opened = copy.open(scratch, store::OpenMode::Scratch);
    store::Result<QList<store::Row>> rows =
        opened ? copy.rows() : store::Result<QList<store::Row>>(opened);
    copy.close();
    (void)store::deleteTable(scratch);
    if (!rows)
        return rows.status();
    out.foods.reserve(rows->size());
    for (const store::Row& row : *rows) out.foods.append(columns.read(row));
    return store::Status();
}

// The foods of a user food file, unpacked and read; nullopt after the message.
std::optional<UserFoods> readUserFoodFile(const FoodTable& table, const QString& userFile,
                                          base::Prompter& prompter) {
    const QString shownName = QFileInfo(userFile).fileName();
    const auto refuse = [&](const QString& why) -> std::optional<UserFoods> {
        prompter.tell(Icon::Error, QString(), messages::userFoodsNotOpened(why));
        return std::nullopt;
    };
    if (!QFileInfo(userFile).isFile()) {
        prompter.tell(Icon::Error, QString(), messages::kFileLost);
        return std::nullopt;
    }

    // Unpacked into a folder of its own: whatever members the file has, none can replace the
    // working table or another file of Temp_/.
    const QString temp = table.folders().path(base::names::kTemp);
    QDir().mkpath(temp);
    UserFoods read;
    read.unpacked = std::make_unique<QTemporaryDir>(temp + QStringLiteral("/cfk-XXXXXX"));
    if (!read.unpacked->isValid())
        return refuse(messages::notUnpackedWhy(shownName));
    ArchivePrompter archivePrompter(prompter);
    if (!archive::restore(userFile, read.unpacked->path(), archivePrompter)) {
        if (archivePrompter.reported().isEmpty())
            return std::nullopt;  // the user cancelled a disk question
        return refuse(messages::notUserFoodFileWhy(shownName));
    }
    const QString member = base::resolveInFolder(read.unpacked->path(), kUserFoodMember);
    if (!QFileInfo(member).isFile())
        return refuse(messages::noUserFoodsWhy(shownName));

    const store::Status status =
        readUserFoods(member, table.folders().path(kUserFoodScratch), read);
    if (!status) {
        switch (status.code()) {
            case store::ErrorCode::NotATable:
                return refuse(messages::foreignFoodsWhy(shownName));
            case store::ErrorCode::WrongLayout:
                return refuse(messages::notUserFoodLayoutWhy(shownName));
            default:
                return refuse(status.message());
        }
    }
    return read;
}

}  // namespace

MergeResult mergeUserFoodFile(FoodTable& table, const QString& userFile, MergeMode mode,
                              base::Prompter& prompter) {
    MergeResult result;
    if (!table.isOpen()) {
        prompter.tell(Icon::Error, QString(), messages::kFoodTableNotOpened);
        return result;
    }
    std::optional<UserFoods> source = readUserFoodFile(table, userFile, prompter);
    if (!source)
        return result;

    // Names met in this merge count as present too, so the file cannot bring a name twice
    // unnoticed.
    QSet<QString> taken;
    QList<Food> toAppend;
    QList<qint64> rowsToAppend;
    taken.reserve(source->foods.size());
    toAppend.reserve(source->foods.size());
    rowsToAppend.reserve(source->rowids.size());
    bool asking = true;
    bool cancelled = false;
    int newFoods = 0;
    for (qsizetype i = 0; i < source->foods.size(); ++i) {
        const Food& food = source->foods.at(i);
        if (food.name.isEmpty())
            continue;
        if (base::gbkLength(food.name) > FoodTable::kMaxNameBytes) {
            result.tooLong.append(food.name);
            continue;
        }
        const bool present = table.indexOf(food.name) >= 0 || taken.contains(food.name);
        if (!present) {
            ++newFoods;
        } else if (mode == MergeMode::Append) {
            if (asking) {
                const int choice = prompter.choose(Icon::Question, messages::kOperationTitle,
                                                   messages::foodExistsQuestion(food.name),
                                                   messages::kAppendChoices);
                if (choice == 1)
                    asking = false;
                else if (choice == 2)
                    cancelled = true;
            }
            if (cancelled)
                break;
            continue;
        } else if (asking) {
            const int choice = prompter.choose(Icon::Warning, messages::kDuplicateTitle,
                                               messages::duplicateFoodWarning(food.name),
                                               messages::kDuplicateChoices);
            if (choice == 1)
                asking = false;
        }
        taken.insert(food.name);
        if (source->table)
            rowsToAppend.append(source->rowids.at(i));
        // Tens of thousands of foods: moved, not copied.
        toAppend.append(mergedCopy(std::move(source->foods[i])));
    }

    const FoodTable::Appended appended =
        source->table ? table.appendFrom(*source->table, rowsToAppend, mergedFields(),
                                         kMergedUnlessEmpty, std::move(toAppend))
                      : table.appendAll(std::move(toAppend));
    result.appended = appended.count;
    if (base::reportFailure(appended.status, prompter)) {
        result.outcome = MergeResult::Outcome::Failed;
    } else if (cancelled) {
        result.outcome = MergeResult::Outcome::Cancelled;
    } else {
        result.outcome = MergeResult::Outcome::Merged;
        if (mode == MergeMode::Append && newFoods > 0) {
            prompter.tell(Icon::Information, messages::kOperationTitle,
                          messages::appendedMessage(newFoods));
        }
    }
    if (!result.tooLong.isEmpty()) {
        prompter.tell(Icon::Warning, messages::kOperationTitle,
                      messages::namesTooLongWarning(FoodTable::kMaxNameBytes) +
                          result.tooLong.join(QLatin1Char('\n')));
    }
    return result;
}

bool loadFoodTable(FoodTable& table, const QByteArray& standardArchive, const QString& userFile,
                   base::Prompter& prompter) {
    if (!table.openStandard(standardArchive, prompter))
        return false;
    if (userFile.isEmpty())
        return true;
    QString path = userFile;
    if (QFileInfo(path).isRelative())
        path = table.folders().path(path);
    if (QFileInfo(path).isFile())
        (void)mergeUserFoodFile(table, path, MergeMode::Open, prompter);
    return true;
}

qint64 volumeLimitFor(const QString& target) {
    return target.startsWith(QLatin1String("A:"), Qt::CaseInsensitive) ? kFloppyVolumeLimit : 0;
}

bool saveUserFoodFile(const FoodTable& table, const QString& target, base::Prompter& prompter) {
    return saveUserFoodFile(table, target, volumeLimitFor(target), prompter);
}

bool saveUserFoodFile(const FoodTable& table, const QString& target, qint64 volumeLimit,
                      base::Prompter& prompter) {
    const auto diskError = [&] {
        prompter.tell(Icon::Error, QString(), messages::kDiskError);
        return false;
    };
    if (!table.isOpen()) {
        prompter.tell(Icon::Error, QString(), messages::kFoodTableNotOpened);
        return false;
    }
    const store::Folders& folders = table.folders();
    const QString scratch = folders.path(kUserFoodScratch);
    QDir().mkpath(QFileInfo(scratch).absolutePath());

    {
        store::Table out;
        if (!out.create(scratch, store::layouts::foodRecord(), store::OpenMode::Scratch))
            return diskError();
        const FoodColumns columns(store::layouts::foodRecord());
        store::Transaction tx(out);
        for (const Food& food : table.foods()) {
            // A user food without a code is saved too, or it would be lost with the next start.
            if (food.isUserFood() && !out.appendByPosition(columns.values(food))) {
                tx.rollback();
                out.close();
                (void)store::deleteTable(scratch);
                return diskError();
            }
        }
        if (!tx.commit()) {
            out.close();
            (void)store::deleteTable(scratch);
            return diskError();
        }
    }

    const base::ProgramFolder& folder = folders.programFolder();
    QList<archive::Source> sources = {archive::sourceIn(folder, scratch)};
    // Only the engine of the older program kept an index file beside the table.
    const QString index = base::resolveInFolder(QFileInfo(scratch).absolutePath(), kUserFoodIndex);
    if (QFileInfo(index).isFile())
        sources.append(archive::sourceIn(folder, index));
    archive::PackOptions options;
    options.volumeLimit = volumeLimit;
    ArchivePrompter archivePrompter(prompter);
    const bool packed = archive::pack(sources, target, options, archivePrompter);
    (void)store::deleteTable(scratch);
    if (!packed) {
        if (!archivePrompter.reported().isEmpty())
            diskError();
        return false;
    }
    settings::Options(folder).setUserFoodFile(target);
    return true;
}

}  // namespace foods
