#pragma once

class QDialog;

namespace record {

// Runs the modal dialogs the record windows open (choice list, food move, calculator, food
// picker). The program runs them with exec(); tests answer them without a modal loop.
class DialogRunner {
  public:
    virtual ~DialogRunner() = default;
    // Shows the dialog modally until it closes; returns its result (QDialog::Accepted or
    // QDialog::Rejected).
    virtual int run(QDialog& dialog) = 0;
};

class ModalDialogRunner : public DialogRunner {
  public:
    int run(QDialog& dialog) override;
};

}  // namespace record
