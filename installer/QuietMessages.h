#pragma once

#include "base/Prompter.h"

namespace installer {

// Messages of the quiet modes go to standard error, one per line; nobody answers questions.
class QuietPrompter : public base::NonInteractivePrompter {
  public:
    QuietPrompter();
};

}  // namespace installer
