#pragma once

#include "base/Prompter.h"

#include <QString>

#include <concepts>

namespace base {

// An outcome of an operation that can say whether it succeeded and, when not, why: store::Status,
// store::Result<T> and the like.
template <typename Outcome>
concept Reportable = requires(const Outcome& outcome) {
    { outcome.ok() } -> std::convertible_to<bool>;
    { outcome.message() } -> std::convertible_to<QString>;
};

// Shows the message of a failed outcome in an error box and says whether it failed; a success
// shows nothing. For the callers that stop at the first failure:
//     if (base::reportFailure(table.update(row, values), prompter))
//         return false;
template <Reportable Outcome>
bool reportFailure(const Outcome& outcome, Prompter& prompter) {
    if (outcome.ok())
        return false;
    prompter.error(outcome.message());
    return true;
}

}  // namespace base
