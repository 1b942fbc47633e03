#pragma once

#include "base/Prompter.h"

#include <QList>

#include <deque>

namespace test {

// A Prompter that answers from a script and fails the running test on any message it was not
// told to expect, and on expected messages that never came.
class ScriptedPrompter : public base::Prompter {
  public:
    struct Shown {
        Icon icon;
        QString title;
        QString text;
    };

    ScriptedPrompter() = default;
    ~ScriptedPrompter() override;

    // Expect a message box (OK only) with exactly this text.
    ScriptedPrompter& expectTell(const QString& text);
    // Expect a question with exactly this text and answer it with `answer`.
    ScriptedPrompter& expectAsk(const QString& text, Button answer);
    // Expect a box with own captions and press caption number `index` (-1: close it).
    ScriptedPrompter& expectChoose(const QString& text, int index);
    // Expect a file or folder dialog; answer with a path, or nullopt for Cancel.
    ScriptedPrompter& expectFile(std::optional<QString> answer);

    // Accept any number of messages without failing (for tests that only look at shown()).
    void setLenient(bool lenient) { lenient_ = lenient; }

    const QList<Shown>& shown() const { return shown_; }
    // Every file or folder dialog asked for, in order.
    const QList<FileRequest>& fileRequests() const { return fileRequests_; }
    QStringList shownTexts() const;
    bool done() const { return script_.empty(); }

    void tell(Icon icon, const QString& title, const QString& text) override;
    Button ask(Icon icon, const QString& title, const QString& text, Buttons buttons,
               Button defaultButton) override;
    int choose(Icon icon, const QString& title, const QString& text,
               const QStringList& captions) override;
    std::optional<QString> openFileName(const FileRequest& request) override;
    std::optional<QString> saveFileName(const FileRequest& request) override;
    std::optional<QString> folderName(const FileRequest& request) override;

  private:
    enum class Kind { Tell, Ask, Choose, File };
    struct Step {
        Kind kind;
        QString text;
        Button button = NoButton;
        int index = -1;
        std::optional<QString> file;
    };

    // Pops the next step if it matches; reports a failure otherwise.
    std::optional<Step> next(Kind kind, const QString& text);

    std::deque<Step> script_;
    QList<Shown> shown_;
    QList<FileRequest> fileRequests_;
    bool lenient_ = false;
};

}  // namespace test
