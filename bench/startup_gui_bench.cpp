// From process start to the first painted main window.
//
// BM_StartToFirstPaint starts the program nuca in a copy of the staged program folder (the real
// shipped data) and, in the same iteration, a bare Qt program that shows an empty QMainWindow of
// the size nuca's window had. Each writes the moment of its first painted frame (app/
// FirstPaintMark.h) and closes; the time counted runs from just before the process is started to
// that mark. Both run under the offscreen platform, with private HOME and XDG folders and a
// single-instance name of their own, so the benchmark neither touches the user's files nor hands
// over to a running program. Counters: nuca_ms, bare_ms and ratio = nuca_ms / bare_ms; quote the
// medians of repetitions (--benchmark_repetitions=9). Goal: ratio at most 1.5.

#include "app/FirstPaintMark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "StagedProgram.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

void die(const char* what) {
    std::fprintf(stderr, "startup_gui_bench: %s\n", what);
    std::exit(1);
}

// A copy of the staged program folder, with the program in it, and a private home.
class Installation {
  public:
    Installation() {
        if (!dir_.isValid() || !home_.isValid())
            die("no temporary folder");
        if (!bench::copyStagedProgram(dir_.path()))
            die("cannot copy the staged program folder");
        if (!QFileInfo(program()).isExecutable())
            die("the staged program folder holds no nuca");
        environment_ = QProcessEnvironment::systemEnvironment();
        // Under xvfb-run both programs draw on its display; otherwise off-screen.
        if (!environment_.contains(QStringLiteral("QT_QPA_PLATFORM")) &&
            !environment_.contains(QStringLiteral("DISPLAY")))
            environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment_.insert(QString::fromLatin1(app::kFirstPaintMarkVariable), QStringLiteral("1"));
        environment_.insert(
            QStringLiteral("NUCA_INSTANCE_NAME"),
            QStringLiteral("nuvora-startup-bench-%1").arg(QCoreApplication::applicationPid()));
        environment_.insert(QStringLiteral("HOME"), home_.path());
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString path = home_.filePath(QString::fromLatin1(v));
            QDir().mkpath(path);
            environment_.insert(QString::fromLatin1(v), path);
        }
    }

    QString program() const { return dir_.filePath(QStringLiteral("nuca")); }
    const QProcessEnvironment& environment() const { return environment_; }

  private:
    QTemporaryDir dir_;
    QTemporaryDir home_;
    QProcessEnvironment environment_;
};

struct FirstPaint {
    double seconds = 0;
    int width = 0;
    int height = 0;
};

// Starts `program` and waits for its first-paint mark and its end.
FirstPaint startAndTime(const QString& program, const QStringList& arguments,
                        const QProcessEnvironment& environment) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const Clock::time_point started = Clock::now();
    p.start(program, arguments);
    QByteArray out;
    while (!out.contains('\n') && p.waitForReadyRead(60000)) out += p.readAllStandardOutput();
    if (!p.waitForFinished(60000))
        die("a program did not end after its first frame");
    out += p.readAllStandardOutput();
    const QList<QByteArray> mark = out.left(out.indexOf('\n')).split(' ');
    if (mark.size() != 4 || mark.at(0) != "first-paint")
        die("a program did not mark its first frame");
    const Clock::time_point painted{std::chrono::nanoseconds(mark.at(1).toLongLong())};
    return {std::chrono::duration<double>(painted - started).count(), mark.at(2).toInt(),
            mark.at(3).toInt()};
}

void BM_StartToFirstPaint(benchmark::State& state) {
    static Installation installation;
    const QString bare = QStringLiteral(BARE_WINDOW_PATH);
    double nucaTotal = 0;
    double bareTotal = 0;
    for (auto _ : state) {
        const FirstPaint nuca =
            startAndTime(installation.program(), {}, installation.environment());
        const FirstPaint baseline =
            startAndTime(bare, {QString::number(nuca.width), QString::number(nuca.height)},
                         installation.environment());
        if (baseline.width != nuca.width || baseline.height != nuca.height)
            die("the bare window has another size than the program's");
        state.SetIterationTime(nuca.seconds);
        nucaTotal += nuca.seconds;
        bareTotal += baseline.seconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["nuca_ms"] = nucaTotal / n * 1000;
    state.counters["bare_ms"] = bareTotal / n * 1000;
    state.counters["ratio"] = bareTotal > 0 ? nucaTotal / bareTotal : 0;
}

BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
