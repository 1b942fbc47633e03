/*
 * Runs the window's dialogs from a script: expect queues steps in call order, and run matches each
 * dialog by objectName against the front step, shows it without a modal loop, lets the step's
 * answer drive it and returns the result it left. Any step still queued fails the test on
 * destruction.
 */
#include "ScriptedDialogs.h"

#include <QDialog>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace test {

ScriptedDialogs::~ScriptedDialogs() {
    for (const Step& s : script_)
        ADD_FAILURE() << "expected dialog never shown: " << s.name.toStdString();
}

ScriptedDialogs& ScriptedDialogs::expect(const QString& objectName, Answer answer) {
    script_.push_back({objectName, std::move(answer)});
    return *this;
}

int ScriptedDialogs::run(QDialog& dialog) {
    shown_ << dialog.objectName();
    if (script_.empty() || script_.front().name != dialog.objectName()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.objectName().toStdString() << " ("
                      << dialog.windowTitle().toStdString() << ")";
        return QDialog::Rejected;
    }
    // The step is popped before its answer runs, so a dialog that the answer itself opens is
    // matched against the next step.
    const Step step = std::move(script_.front());
    script_.pop_front();
    // If the answer never closes the dialog, the result stays Rejected instead of one left by an
    // earlier run.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        ADD_FAILURE() << "dialog not shown: " << step.name.toStdString();
    if (step.answer)
        step.answer(dialog);
    const int result = dialog.result();
    dialog.hide();
    // As after a modal dialog, the window beneath is active again.
    if (QWidget* below = dialog.parentWidget()) {
        below->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(below->window()))
            ADD_FAILURE() << "the window is not active again after " << step.name.toStdString();
    }
    return result;
}

}  // namespace test
