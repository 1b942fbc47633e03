#pragma once

#include "record/ui/DialogRunner.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace test {

// Answers the modal dialogs of the main window without a modal loop: each dialog the window
// opens must be the next one expected (by objectName). It is shown, the test's answer works it
// as a user would (keys, clicks), and its result is what the window gets. Any other dialog, and
// an expected one that never came, fails the test.
class ScriptedDialogs : public record::DialogRunner {
  public:
    using Answer = std::function<void(QDialog& dialog)>;

    ~ScriptedDialogs() override;

    ScriptedDialogs& expect(const QString& objectName, Answer answer);
    int run(QDialog& dialog) override;

    // objectNames of the dialogs run, in order.
    const QStringList& shown() const { return shown_; }

  private:
    struct Step {
        QString name;
        Answer answer;
    };
    std::deque<Step> script_;
    QStringList shown_;
};

}  // namespace test
