#pragma once

#include "store/Messages.h"

#include <QString>

#include <optional>
#include <utility>

// Outcomes of table operations. Nothing in store/ throws: every operation that can fail returns
// a Status or a Result carrying a code for the caller's decision and a message for the user.
namespace store {

enum class ErrorCode {
    None,
    NotFound,      // no such file or row
    UnknownField,  // a field name the table does not have
    NotATable,     // not a table file of this program (other engine, other program, damaged)
    WrongLayout,   // a table file of this program, but not the expected table and fields
    InvalidValue,  // a value refused for its field (too wide, not a number, out of range)
    NotOpen,       // the handle points at no table
    ReadOnly,      // a write on a read-only handle
    Busy,          // the file is locked by another handle or process (there are no lock waits)
    Io,            // the file system or the engine failed
};

class [[nodiscard]] Status {
  public:
    Status() = default;  // success

    static Status failure(ErrorCode code, QString message) {
        Status s;
        s.code_ = code == ErrorCode::None ? ErrorCode::Io : code;
        s.message_ = std::move(message);
        return s;
    }

    bool ok() const { return code_ == ErrorCode::None; }
    explicit operator bool() const { return ok(); }
    ErrorCode code() const { return code_; }
    const QString& message() const { return message_; }

  private:
    ErrorCode code_ = ErrorCode::None;
    QString message_;
};

// A value or the failure that prevented it.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    // `failure` must not be a success; a success without a value would be a bug of the caller.
    Result(Status failure) : status_(std::move(failure)) {
        if (status_.ok())
            status_ = Status::failure(ErrorCode::Io, messages::kNoResult);
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T& operator*() const& { return *value_; }
    T& operator*() & { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }

    const Status& status() const { return status_; }
    ErrorCode code() const { return status_.code(); }
    const QString& message() const { return status_.message(); }

  private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace store
