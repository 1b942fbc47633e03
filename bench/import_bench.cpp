// Importing a menu typed elsewhere (`nuca-cli doc import`) over the real standard food table.
//
// BM_MenuImport reads a menu of N lines, enters every line as record entry does (dish, food,
// amount and its computation, each through DietRecord) and writes the one-day document, the
// steps of the command, into a fresh session each time. The menu cycles through the four meals,
// five foods to a dish, every seventh food without dish (the meal's default dish); the dishes
// grow with the menu, so a step that reads every dish or food of the day per line shows.
//
// Baseline, in the same iteration: the same import of a 1,000-line menu. Counters: lines,
// us_per_line (N lines), base_us_per_line (1,000 lines) and ratio = us_per_line /
// base_us_per_line, which stays near 1 while the import is linear (when every line read all
// dishes and foods of the day it was 1.8 at 4,000 lines and about 5 at 16,000). Figures are
// medians of the repetitions; the goal is a ratio under 1.5, which puts 100,000 lines well
// under 30 s.

#include "base/Prompter.h"
#include "foods/FoodTable.h"
#include "foods/StandardData.h"
#include "record/Documents.h"
#include "record/Meals.h"
#include "record/MenuImport.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "settings/WorkspaceSettingsFile.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBaseLines = 1000;

void die(const char* what) {
    std::fprintf(stderr, "import_bench: %s\n", what);
    std::exit(1);
}

void tellToStderr(base::Prompter::Icon, const QString&, const QString& text) {
    std::fprintf(stderr, "import_bench: message: %s\n", text.toUtf8().constData());
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A started session on a program folder of its own, as the command makes one.
class Program {
  public:
    Program() {
        if (!dir_.isValid())
            die("no temporary folder");
        QFile options(dir_.filePath(QStringLiteral("Options.ini")));
        if (!options.open(QIODevice::WriteOnly) ||
            options.write("[Option]\r\nWindowsOnOff=0\r\n") < 0) {
            die("cannot write Options.ini");
        }
        options.close();
        session_ = std::make_unique<record::Session>(base::ProgramFolder(dir_.path()));
        if (!session_->start(foods::standardDataArchive(), prompter_))
            die("session did not start");
    }
    ~Program() { session_->shutDown(); }

    record::Session& session() { return *session_; }
    base::Prompter& prompter() { return prompter_; }
    QString path(const QString& relative) const { return dir_.filePath(relative); }

  private:
    QTemporaryDir dir_;
    base::NonInteractivePrompter prompter_{tellToStderr};
    std::unique_ptr<record::Session> session_;
};

// A menu of `lines` lines of real foods with amounts of 20 ... 219 g.
QByteArray menu(const foods::FoodTable& foods, int lines) {
    QByteArray text = "餐别\t饭菜名称\t食物名称\t用量\n";
    for (int i = 0; i < lines; ++i) {
        const QString& meal = record::meals().at((i / 10) % 4);
        const QString dish = i % 7 == 6 ? QString() : QStringLiteral("菜肴%1").arg(i / 5);
        const foods::Food& food = foods.at((i * 37) % foods.size());
        text += (meal + QLatin1Char('\t') + dish + QLatin1Char('\t') + food.name +
                 QLatin1Char('\t') + QString::number(20 + i % 200) + QLatin1Char('\n'))
                    .toUtf8();
    }
    return text;
}

// The menus, made once for each length.
const QByteArray& menuOf(const foods::FoodTable& foods, int lines) {
    static QHash<int, QByteArray> made;
    auto it = made.find(lines);
    if (it == made.end())
        it = made.insert(lines, menu(foods, lines));
    return *it;
}

// The command's steps on a fresh session; the seconds they took.
double import(int lines) {
    Program p;
    record::Session& session = p.session();
    const QByteArray& bytes = menuOf(session.foods(), lines);
    const auto t0 = Clock::now();
    record::Workspaces& ws = session.workspaces();
    (void)ws.initialiseSettings();
    const record::Menu m =
        record::readMenu(bytes, session.foods(), ws.settings(0).weightUnitName());
    if (!m.problems.isEmpty())
        die(m.problems.first().message.toUtf8().constData());
    if (const std::optional<record::MenuProblem> refused =
            record::enterMenu(m.lines, session.record(), session.foods(), p.prompter())) {
        die(refused->message.toUtf8().constData());
    }
    record::Documents documents(session);
    if (!documents
             .writeDay(p.path(QStringLiteral("menu.Uca")), QStringLiteral("当日"), 0, p.prompter())
             .done) {
        die("document not written");
    }
    const auto t1 = Clock::now();
    if (ws.allFoodRows().size() != lines)
        die("lines missing");
    return seconds(t1 - t0);
}

void BM_MenuImport(benchmark::State& state) {
    const int lines = int(state.range(0));
    double ours = 0;
    double base = 0;
    for (auto _ : state) {
        const double t = import(lines);
        base += import(kBaseLines);
        ours += t;
        state.SetIterationTime(t);
    }
    const double n = double(state.iterations());
    const double perLine = 1e6 * ours / n / lines;
    const double basePerLine = 1e6 * base / n / kBaseLines;
    state.counters["lines"] = lines;
    state.counters["us_per_line"] = perLine;
    state.counters["base_us_per_line"] = basePerLine;
    state.counters["ratio"] = perLine / basePerLine;
}

}  // namespace

BENCHMARK(BM_MenuImport)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
