#pragma once

#include "store/Result.h"
#include "store/Row.h"
#include "store/Table.h"

#include <QList>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace store {

// One transaction on a table for bulk work: everything between construction and commit() is
// written at once, or not at all. Without commit() the destructor rolls back. Transactions nest
// (an inner one commits into the outer one).
//
//     Transaction tx(table);
//     for (...) if (!table.append(...)) return ...;   // rolled back
//     return tx.commit();
class Transaction {
  public:
    explicit Transaction(Table& table);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether the transaction began; commit() returns this failure again.
    const Status& status() const { return begun_; }
    Status commit();
    void rollback();

  private:
    bool current() const;

    Table& table_;
    quint64 serial_ = 0;
    bool active_ = false;
    Status begun_;
};

// Transactions on several tables (files) that end together: every table is written, or none.
// Each file commits on its own, so when a commit fails after others have succeeded, those are
// put back to the rows they held when they joined the group. Without commit() the destructor
// rolls every table back.
//
//     TransactionGroup tx;
//     if (!tx.add(master) || !tx.add(detail)) return ...;
//     ... write both ...                                    // a failure: both rolled back
//     return tx.commit();                                   // both written, or neither
class TransactionGroup {
  public:
    TransactionGroup();
    ~TransactionGroup();
    TransactionGroup(const TransactionGroup&) = delete;
    TransactionGroup& operator=(const TransactionGroup&) = delete;

    // Begins a transaction on `table` and keeps a copy of it as it is now.
    Status add(Table& table);
    // Commits the tables in the order they were added. On a failure the tables committed
    // before are put back and the failure is returned; if one of them cannot be put back, that
    // failure is returned instead.
    Status commit();

  private:
    struct Member {
        Table* table = nullptr;
        std::unique_ptr<Transaction> tx;
        // The table before: a copy of its file, or (when it had written in a transaction of
        // its own already) its rows.
        std::unique_ptr<Table::Snapshot> snapshot;
        QList<Row> rows;
    };
    std::vector<Member> members_;
};

}  // namespace store
