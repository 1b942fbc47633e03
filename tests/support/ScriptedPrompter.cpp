/*
 * Answers prompts from a FIFO script that the expect calls fill in the order the prompts must
 * appear. Every prompt is recorded in shown_, and every file dialog in fileRequests_, before it is
 * matched. next() pops a step only when its kind matches and, except for file dialogs, its text
 * matches too; otherwise it reports a failure unless the prompter is lenient. The destructor
 * reports every step still left in the script.
 */
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace test {

namespace {

const char* kindName(int kind) {
    static const char* const kNames[] = {"message", "question", "choice", "file dialog"};
    // The names follow the order of Kind (Tell, Ask, Choose, File), and the index comes from
    // casting a Kind, so a new Kind needs a name here.
    return kNames[kind];
}

}  // namespace

ScriptedPrompter::~ScriptedPrompter() {
    // Leftover steps are reported even in lenient mode, because lenient_ is not consulted here.
    for (const Step& s : script_) {
        ADD_FAILURE() << "expected " << kindName(static_cast<int>(s.kind))
                      << " never shown: " << s.text.toStdString();
    }
}

ScriptedPrompter& ScriptedPrompter::expectTell(const QString& text) {
    script_.push_back({Kind::Tell, text});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectAsk(const QString& text, Button answer) {
    Step s{Kind::Ask, text};
    s.button = answer;
    script_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectChoose(const QString& text, int index) {
    Step s{Kind::Choose, text};
    s.index = index;
    script_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectFile(std::optional<QString> answer) {
    // File steps carry empty text because next() never compares a file dialog's caption, only its
    // kind.
    Step s{Kind::File, QString()};
    s.file = std::move(answer);
    script_.push_back(s);
    return *this;
}

QStringList ScriptedPrompter::shownTexts() const {
    QStringList out;
    for (const Shown& s : shown_) out << s.text;
    return out;
}

std::optional<ScriptedPrompter::Step> ScriptedPrompter::next(Kind kind, const QString& text) {
    if (script_.empty()) {
        if (!lenient_) {
            ADD_FAILURE() << "unexpected " << kindName(static_cast<int>(kind)) << ": "
                          << text.toStdString();
        }
        return std::nullopt;
    }
    Step s = script_.front();
    // A mismatched step is not popped. It stays at the front, so later prompts are compared
    // against it again and the destructor reports it if it is never matched.
    if (s.kind != kind || (kind != Kind::File && s.text != text)) {
        if (!lenient_) {
            ADD_FAILURE() << "expected " << kindName(static_cast<int>(s.kind)) << " \""
                          << s.text.toStdString() << "\" but got "
                          << kindName(static_cast<int>(kind)) << " \"" << text.toStdString()
                          << "\"";
        }
        return std::nullopt;
    }
    script_.pop_front();
    return s;
}

void ScriptedPrompter::tell(Icon icon, const QString& title, const QString& text) {
    shown_.append({icon, title, text});
    next(Kind::Tell, text);
}

base::Prompter::Button ScriptedPrompter::ask(Icon icon, const QString& title, const QString& text,
                                             Buttons buttons, Button) {
    shown_.append({icon, title, text});
    if (auto s = next(Kind::Ask, text)) {
        // The scripted answer must be one of the offered buttons; it is still returned even when
        // this check fails.
        EXPECT_TRUE(buttons & s->button)
            << "answer is not one of the buttons offered: " << text.toStdString();
        return s->button;
    }
    // An unscripted or mismatched question gets Cancel when that button is offered, and No
    // otherwise.
    return (buttons & Cancel) ? Cancel : No;
}

int ScriptedPrompter::choose(Icon icon, const QString& title, const QString& text,
                             const QStringList& captions) {
    shown_.append({icon, title, text});
    if (auto s = next(Kind::Choose, text)) {
        // Only the upper bound is checked, so the script's -1, meaning close the box, passes
        // through as written.
        EXPECT_LT(s->index, captions.size());
        return s->index;
    }
    return -1;
}

std::optional<QString> ScriptedPrompter::openFileName(const FileRequest& r) {
    fileRequests_.append(r);
    if (auto s = next(Kind::File, r.caption))
        return s->file;
    return std::nullopt;
}

std::optional<QString> ScriptedPrompter::saveFileName(const FileRequest& r) {
    fileRequests_.append(r);
    if (auto s = next(Kind::File, r.caption))
        return s->file;
    return std::nullopt;
}

std::optional<QString> ScriptedPrompter::folderName(const FileRequest& r) {
    fileRequests_.append(r);
    if (auto s = next(Kind::File, r.caption))
        return s->file;
    return std::nullopt;
}

}  // namespace test
