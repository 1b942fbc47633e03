#include "store/Transaction.h"

#include "store/Filter.h"
#include "store/Messages.h"
#include "store/Table.h"

namespace store {

namespace {
// Savepoints rather than BEGIN, so that transactions nest.
const QString kBegin = QStringLiteral("SAVEPOINT nuca_tx");
const QString kRelease = QStringLiteral("RELEASE nuca_tx");
const QString kRollback = QStringLiteral("ROLLBACK TO nuca_tx");
const QString kAbort = QStringLiteral("ROLLBACK");
}  // namespace

Transaction::Transaction(Table& table) : table_(table), serial_(table.serial_) {
    if (!table_.isOpen()) {
        begun_ = table_.notOpen();
        return;
    }
    begun_ = table_.execute(kBegin);
    active_ = begun_.ok();
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::current() const {
    return active_ && table_.isOpen() && table_.serial_ == serial_;
}

Status Transaction::commit() {
    if (!begun_)
        return begun_;
    if (!current()) {
        active_ = false;
        return Status::failure(ErrorCode::NotOpen, messages::kClosedInTransaction);
    }
    Status s = table_.execute(kRelease);
    if (s)
        active_ = false;
    return s;
}

void Transaction::rollback() {
    if (!current()) {
        active_ = false;
        return;
    }
    // ROLLBACK TO keeps the savepoint open; RELEASE then ends it. Only the outermost savepoint
    // can fail to end (its commit needs the file's lock): then the whole transaction goes.
    (void)table_.execute(kRollback);
    if (!table_.execute(kRelease))
        (void)table_.execute(kAbort);
    active_ = false;
}

TransactionGroup::TransactionGroup() = default;

TransactionGroup::~TransactionGroup() = default;

Status TransactionGroup::add(Table& table) {
    // A copy of the file costs little more than copying its pages; reading the rows would turn
    // every value into an object.
    Result<Table::Snapshot> snapshot = table.snapshot();
    if (!snapshot && snapshot.code() != ErrorCode::Busy)
        return snapshot.status();
    auto tx = std::make_unique<Transaction>(table);
    if (!tx->status())
        return tx->status();
    Member member{&table, std::move(tx), nullptr, {}};
    if (snapshot) {
        member.snapshot = std::make_unique<Table::Snapshot>(std::move(*snapshot));
    } else {
        Result<QList<Row>> rows = table.rows(Filter());
        if (!rows)
            return rows.status();
        member.rows = std::move(*rows);
    }
    members_.push_back(std::move(member));
    return Status();
}

Status TransactionGroup::commit() {
    for (size_t i = 0; i < members_.size(); ++i) {
        const Status s = members_[i].tx->commit();
        if (s)
            continue;
        // This table and the ones after it have written nothing yet.
        for (size_t k = i; k < members_.size(); ++k) members_[k].tx->rollback();
        for (size_t k = 0; k < i; ++k) {
            Member& m = members_[k];
            const Status undone =
                m.snapshot ? m.table->restore(*m.snapshot) : m.table->replaceRows(m.rows);
            if (!undone)
                return undone;
        }
        return s;
    }
    members_.clear();
    return Status();
}

}  // namespace store
