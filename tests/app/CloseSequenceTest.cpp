#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "app/CloseSequence.h"
#include "record/Meals.h"

#include <gtest/gtest.h>

namespace {

QString dayQuestion(int day) {
    return QStringLiteral("  周") + record::dayCharacter(day) +
           QStringLiteral("数据已更改，要保存吗？");
}

// Day save mode: the answers to the questions for the changed days, what the save hook does,
// and what comes out.
TEST(CloseSequence, DaySaveModeQuestions) {
    enum { kSave = 0, kSaveAll = 1, kDiscard = 2, kCancel = 3 };
    struct Case {
        const char* what;
        QList<int> changed;
        QList<std::pair<int, int>> questions;  // day, answer
        QList<int> saveFails;                  // days whose save does not happen
        bool closes;
        QList<int> saved;
        QList<int> stillChanged;
    };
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
        for (int d = 0; d <= 6; ++d) {
            EXPECT_EQ(options.isChanged(d), c.stillChanged.contains(d)) << "day " << d;
        }
        for (const auto& s : prompter.shown()) EXPECT_EQ(s.title, QStringLiteral("退出提示"));
    }
}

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
        if (c.changed && !c.stillChanged) {
            EXPECT_EQ(options.askFlag(settings::Options::kWeek), 1);
        }
    }
}

// Until documents can be saved there is no save hook: "保存" keeps the program open.
TEST(CloseSequence, WithoutASaveHookSavingKeepsTheProgramOpen) {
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
    for (const auto& [answer, closes] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        test::ScriptedPrompter prompter;
        prompter.expectChoose(question, answer);
        EXPECT_EQ(app::askAboutRunningUpdate(prompter), closes) << answer;
    }
}

}  // namespace
