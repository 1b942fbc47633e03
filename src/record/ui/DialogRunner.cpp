/*
 * Runs a dialog modally with QDialog::exec and returns its result code.
 */
#include "record/ui/DialogRunner.h"

#include <QDialog>

namespace record {

int ModalDialogRunner::run(QDialog& dialog) {
    return dialog.exec();
}

}  // namespace record
