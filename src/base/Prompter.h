#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace base {

// How operations tell and ask the user. The GUI answers with message boxes and file dialogs,
// tests with a script, nuca-cli without asking anybody.
class Prompter {
  public:
    enum class Icon { None, Information, Warning, Error, Question };

    // Standard buttons; combine with |.
    enum Button : unsigned {
        NoButton = 0,
        Ok = 1u << 0,
        Cancel = 1u << 1,
        Yes = 1u << 2,
        No = 1u << 3,
        Abort = 1u << 4,
        Retry = 1u << 5,
        Ignore = 1u << 6,
    };
    using Buttons = unsigned;

    struct FileRequest {
        QString caption;
        QString folder;         // where the dialog starts
        QString filter;         // "Name (*.Uca)" style, ";;" between filters
        QString fileName;       // proposed name
        QString defaultSuffix;  // added to a typed name without extension ("Uca")
        // A save dialog asks before an existing file is chosen, unless the caller asks itself.
        bool confirmOverwrite = true;
    };

    virtual ~Prompter() = default;

    // A message box with only an OK button.
    virtual void tell(Icon icon, const QString& title, const QString& text) = 0;

    // A message box with the given buttons; returns the button pressed (Cancel or No when the
    // box was closed without a choice).
    virtual Button ask(Icon icon, const QString& title, const QString& text, Buttons buttons,
                       Button defaultButton) = 0;

    // A box with buttons of its own captions; returns the index of the caption chosen, or -1
    // when the box was closed.
    virtual int choose(Icon icon, const QString& title, const QString& text,
                       const QStringList& captions) = 0;

    virtual std::optional<QString> openFileName(const FileRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileRequest& request) = 0;
    virtual std::optional<QString> folderName(const FileRequest& request) = 0;

    // Shortcuts for the common boxes.
    void inform(const QString& text, const QString& title = QString()) {
        tell(Icon::Information, title, text);
    }
    void warn(const QString& text, const QString& title = QString()) {
        tell(Icon::Warning, title, text);
    }
    void error(const QString& text, const QString& title = QString()) {
        tell(Icon::Error, title, text);
    }
};

// The filter with each pattern matching any case of its letters ("数据文件(*.Uca)" also lists
// *.uca and *.UCA files): the label stays as written and the patterns follow it in brackets,
// "数据文件(*.Uca) (*.[Uu][Cc][Aa])". A dialog that hides filter details shows the label only.
QString caseInsensitiveFilter(const QString& filter);

// Hands everything on to another prompter. A subclass answers some of it itself: most often it
// keeps the messages of an operation whose caller reports what failed in its own words.
class ForwardingPrompter : public Prompter {
  public:
    explicit ForwardingPrompter(Prompter& inner) : inner_(inner) {}

    void tell(Icon icon, const QString& title, const QString& text) override;
    Button ask(Icon icon, const QString& title, const QString& text, Buttons buttons,
               Button defaultButton) override;
    int choose(Icon icon, const QString& title, const QString& text,
               const QStringList& captions) override;
    std::optional<QString> openFileName(const FileRequest& request) override;
    std::optional<QString> saveFileName(const FileRequest& request) override;
    std::optional<QString> folderName(const FileRequest& request) override;

  protected:
    Prompter& inner() { return inner_; }

  private:
    Prompter& inner_;
};

// Answers nothing: every question is cancelled (Cancel, No, -1, no file) and messages go to a
// callback, if any. Used where nobody can answer (command-line tools, fuzzing).
class NonInteractivePrompter : public Prompter {
  public:
    using Sink = void (*)(Icon, const QString& title, const QString& text);
    explicit NonInteractivePrompter(Sink sink = nullptr) : sink_(sink) {}

    void tell(Icon icon, const QString& title, const QString& text) override;
    Button ask(Icon icon, const QString& title, const QString& text, Buttons buttons,
               Button defaultButton) override;
    int choose(Icon icon, const QString& title, const QString& text,
               const QStringList& captions) override;
    std::optional<QString> openFileName(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> folderName(const FileRequest&) override { return std::nullopt; }

    // Every text shown, in order.
    const QStringList& shown() const { return shown_; }

  private:
    Sink sink_;
    QStringList shown_;
};

}  // namespace base
