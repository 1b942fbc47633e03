#include "ScriptedPrompter.h"
#include "base/ReportFailure.h"
#include "store/Result.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using store::ErrorCode;
using store::Result;
using store::Status;

const QString kWhy = QStringLiteral("“Nuca0_s.dat”正在被使用");

// A failure is shown once, as an error box with its own text; a success shows nothing (the
// scripted prompter fails the test on any box it was not told to expect).
TEST(ReportFailure, ShowsTheMessageOfAFailureAsAnError) {
    struct Case {
        const char* name;
        bool failed;
        std::function<bool(base::Prompter&)> report;
    } cases[] = {
        {"status ok", false, [](base::Prompter& p) { return base::reportFailure(Status(), p); }},
        {"status failed", true,
         [](base::Prompter& p) {
             return base::reportFailure(Status::failure(ErrorCode::Busy, kWhy), p);
         }},
        {"result with a value", false,
         [](base::Prompter& p) { return base::reportFailure(Result<qint64>(7), p); }},
        {"result failed", true,
         [](base::Prompter& p) {
             return base::reportFailure(Result<qint64>(Status::failure(ErrorCode::Busy, kWhy)), p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedPrompter prompter;
        if (c.failed)
            prompter.expectTell(kWhy);
        EXPECT_EQ(c.report(prompter), c.failed);
        ASSERT_EQ(prompter.shown().size(), c.failed ? 1 : 0);
        if (c.failed) {
            EXPECT_EQ(prompter.shown().front().icon, base::Prompter::Icon::Error);
            EXPECT_EQ(prompter.shown().front().title, QString());
        }
    }
}

}  // namespace
