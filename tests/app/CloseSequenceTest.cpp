/*
 * Table-driven tests of the questions asked before closing the program or replacing workspaces.
 * Each case builds Options in a temporary program folder and sets change flags. A ScriptedPrompter
 * is given the exact question texts and the scripted answers. SaveHooks record which days were
 * saved or report a failed save. The tests then compare the return value, the saves and the flags
 * left set with the table.
 */
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "app/CloseSequence.h"
#include "record/Meals.h"

#include <gtest/gtest.h>

namespace {

// The exact text of a day's question; a case's expectation only matches if it is built from the
// same parts.
QString dayQuestion(int day) {
    return QStringLiteral("  周") + record::dayCharacter(day) +
           QStringLiteral("数据已更改，要保存吗？");
}

// Day save mode: the answers to the questions for the changed days, what the save hook does,
// and what comes out.
TEST(CloseSequence, DaySaveModeQuestions) {
    // The button indexes of the four-button day question; -1 stands for a box closed without an
    // answer.
    enum { kSave = 0, kSaveAll = 1, kDiscard = 2, kCancel = 3 };
    struct Case {
        const char* what;
        QList<int> changed;
        QList<std::pair<int, int>> questions;  // day, answer
        // A day listed here makes the hook return false and stay out of the saved list.
        QList<int> saveFails;                  // days whose save does not happen
        bool closes;
        QList<int> saved;
        QList<int> stillChanged;
    };
    // "A later save makes up for it": day 2's save fails, day 5's works, so the program closes
    // with only 5 saved and day 2 still flagged. With a discard after the failure, it stays open.
    const Case cases[] = {
        {"nothing changed", {}, {}, {}, true, {}, {}},
        {"save then cancel", {2, 5}, {{2, kSave}, {5, kCancel}}, {}, false, {2}, {5}},
        {"save all stops asking", {1, 3, 6}, {{1, kSaveAll}}, {}, true, {1, 3, 6}, {}},
        {"discard", {0, 4}, {{0, kDiscard}, {4, kDiscard}}, {}, true, {}, {}},
        {"a failed save keeps it open", {2, 5}, {{2, kSave}, {5, kDiscard}}, {2}, false, {}, {2}},
        {"a later save makes up for it", {2, 5}, {{2, kSave}, {5, kSave}}, {2}, true, {5}, {2}},
        {"box closed", {3}, {{3, -1}}, {}, false, {}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempProgramFolder folder;
        settings::Options options(folder.folder());
        for (int d : c.changed) options.setChangeFlag(d, 1);
        test::ScriptedPrompter prompter;
        for (const auto& [day, answer] : c.questions)
            prompter.expectChoose(dayQuestion(day), answer);
        QList<int> saved;
        app::SaveHooks hooks;
        hooks.saveDay = [&](int day) {
            if (c.saveFails.contains(day))
                return false;
            saved << day;
            return true;
        };
        EXPECT_EQ(app::askAboutUnsavedWork(options, prompter, hooks), c.closes);
        EXPECT_EQ(saved, c.saved);
        // All seven days are checked, so a flag set or cleared on a day outside the case also
        // fails the test.
        for (int d = 0; d <= 6; ++d) {
            EXPECT_EQ(options.isChanged(d), c.stillChanged.contains(d)) << "day " << d;
        }
        // Every box shown, whatever its answer, carries the exit title.
        for (const auto& s : prompter.shown()) EXPECT_EQ(s.title, QStringLiteral("退出提示"));
    }
}

// In week save mode there is one question for the week: 0 saves, 1 does not save, 2 cancels, and
// -2 means no question is expected.
TEST(CloseSequence, WeekSaveModeAsksOnceForTheWeek) {
    struct Case {
        const char* what;
        bool changed;
        int answer;  // -2: no question
        bool saveWorks;
        bool closes;
        bool stillChanged;
    };
    const Case cases[] = {
        {"unchanged", false, -2, true, true, false},
        {"saved", true, 0, true, true, false},
        {"save cancelled in its file dialog", true, 0, false, false, true},
        {"not saved", true, 1, true, true, false},
        {"cancel", true, 2, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempProgramFolder folder;
        settings::Options options(folder.folder());
        options.setSaveMode(settings::SaveMode::Week);
        // A day flag does not count in week save mode.
        options.setChangeFlag(3, 1);
        if (c.changed)
            options.setChangeFlag(settings::Options::kWeek, 1);
        test::ScriptedPrompter prompter;
        if (c.answer != -2)
            prompter.expectChoose(QStringLiteral("  数据已更改，要保存吗？"), c.answer);
        app::SaveHooks hooks;
        hooks.saveWeek = [&] { return c.saveWorks; };
        EXPECT_EQ(app::askAboutUnsavedWork(options, prompter, hooks), c.closes);
        EXPECT_EQ(options.isChanged(settings::Options::kWeek), c.stillChanged);
        // Once the week's flag is cleared, whether by saving or by not saving, its ask flag is
        // expected to be 1.
        if (c.changed && !c.stillChanged) {
            EXPECT_EQ(options.askFlag(settings::Options::kWeek), 1);
        }
    }
}

// Before a document replaces workspaces: the changed days among them are asked about, in the
// exit's words; "取消" or a save that does not happen stop the document; "不保存" leaves the
// flags to it.
TEST(CloseSequence, QuestionsBeforeADocumentReplacesWork) {
    // With only one day concerned, the question has three buttons, so these indexes differ from
    // the day-mode test above.
    enum { kSave = 0, kDiscard = 1, kCancel = 2 };  // one day: 保存, 不保存, 取消
    struct Case {
        const char* what;
        settings::SaveMode mode;
        QList<int> changed;   // days, or kWeek
        QList<int> replaced;  // the workspaces the document replaces
        QList<std::pair<QString, int>> questions;
        QList<int> saveFails;  // days whose save does not happen; -1 the week's
        bool replaces;
        QList<int> saved;  // days; -1 the week
    };
    const int week = settings::Options::kWeek;
    const QString weekQuestion = QStringLiteral("  数据已更改，要保存吗？");
    const auto day = settings::SaveMode::Day;
    const auto weekMode = settings::SaveMode::Week;
    // Week document case: days 1, 4 and 6 changed; day 1 gets 不保存 (2) and day 4 gets 全部保存 (1), so
    // 4 and 6 are saved and day 6 is not asked.
    const Case cases[] = {
        {"unchanged day", day, {3}, {0}, {}, {}, true, {}},
        {"save", day, {0}, {0}, {{dayQuestion(0), kSave}}, {}, true, {0}},
        {"discard", day, {0}, {0}, {{dayQuestion(0), kDiscard}}, {}, true, {}},
        {"cancel", day, {0}, {0}, {{dayQuestion(0), kCancel}}, {}, false, {}},
        {"box closed", day, {0}, {0}, {{dayQuestion(0), -1}}, {}, false, {}},
        {"save not done", day, {0}, {0}, {{dayQuestion(0), kSave}}, {0}, false, {}},
        // A week replaces every day: 保存, 全部保存, 不保存, 取消.
        {"week document, save all",
         day,
         {1, 4, 6},
         {0, 1, 2, 3, 4, 5, 6, 7},
         {{dayQuestion(1), 2}, {dayQuestion(4), 1}},
         {},
         true,
         {4, 6}},
        {"week save mode", weekMode, {week}, {2}, {{weekQuestion, kSave}}, {}, true, {-1}},
        {"week save mode, cancel", weekMode, {week}, {7}, {{weekQuestion, kCancel}}, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempProgramFolder folder;
        settings::Options options(folder.folder());
        options.setSaveMode(c.mode);
        for (int n : c.changed) options.setChangeFlag(n, 1);
        test::ScriptedPrompter prompter;
        for (const auto& [text, answer] : c.questions) prompter.expectChoose(text, answer);
        QList<int> saved;
        app::SaveHooks hooks;
        hooks.saveDay = [&](int day) {
            if (c.saveFails.contains(day))
                return false;
            saved << day;
            return true;
        };
        hooks.saveWeek = [&] {
            saved << -1;
            return true;
        };
        EXPECT_EQ(app::askBeforeReplacing(options, prompter, hooks, c.replaced), c.replaces);
        EXPECT_EQ(saved, c.saved);
        // The flags are the document's and the saves' to change.
        for (int n : c.changed) EXPECT_TRUE(options.isChanged(n)) << n;
        for (const auto& shown : prompter.shown())
            EXPECT_EQ(shown.title, QStringLiteral("操作提示"));
    }
}

// Until documents can be saved there is no save hook: "保存" keeps the program open.
TEST(CloseSequence, WithoutASaveHookSavingKeepsTheProgramOpen) {
    // Empty hooks: answering 保存 (0) has no save to run, so the function returns false and day 0
    // stays flagged.
    test::TempProgramFolder folder;
    settings::Options options(folder.folder());
    options.setChangeFlag(0, 1);
    test::ScriptedPrompter prompter;
    prompter.expectChoose(dayQuestion(0), 0);
    EXPECT_FALSE(app::askAboutUnsavedWork(options, prompter, {}));
    EXPECT_TRUE(options.isChanged(0));
}

TEST(CloseSequence, RunningUpdateCheck) {
    const QString question = QStringLiteral("  正在升级验证中，建议稍后再退出。");
    // Only answer 1 lets the program close; 0, 2 and a closed box (-1) keep it running.
    for (const auto& [answer, closes] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        test::ScriptedPrompter prompter;
        prompter.expectChoose(question, answer);
        EXPECT_EQ(app::askAboutRunningUpdate(prompter), closes) << answer;
    }
}

}  // namespace
