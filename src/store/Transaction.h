#pragma once

#include "store/Result.h"

#include <QtGlobal>

namespace store {

class Table;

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

}  // namespace store
