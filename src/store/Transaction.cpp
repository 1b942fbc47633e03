#include "store/Transaction.h"

#include "store/Table.h"

namespace store {

namespace {
// Savepoints rather than BEGIN, so that transactions nest.
const QString kBegin = QStringLiteral("SAVEPOINT nuca_tx");
const QString kRelease = QStringLiteral("RELEASE nuca_tx");
const QString kRollback = QStringLiteral("ROLLBACK TO nuca_tx");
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
        return Status::failure(ErrorCode::NotOpen, QStringLiteral("事务结束前数据表已关闭"));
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
    // ROLLBACK TO keeps the savepoint open; RELEASE then ends it.
    (void)table_.execute(kRollback);
    (void)table_.execute(kRelease);
    active_ = false;
}

}  // namespace store
