// `nuca-cli analyze FOLDER --csv OUT.csv` over a folder of 1,000 diet-record documents.
//
// BM_AnalyzeFolder runs the staged nuca-cli as a user runs it, on a folder of 1,000 documents:
// the shipped sample documents (one-day documents of every kind of person) copied round-robin
// under new names. Counters: documents, seconds (the whole run) and ms_per_document. Goal: the
// 1,000 documents under a minute; quote the median of the repetitions.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kDocuments = 1000;

void die(const char* what) {
    std::fprintf(stderr, "batch_bench: %s\n", what);
    std::exit(1);
}

// The folder of documents, made once.
const QString& documentFolder() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        if (!dir.isValid())
            die("no temporary folder");
        const QString staged = QStringLiteral(NUCA_PROGRAM_DIR);
        QStringList samples;
        QDirIterator it(staged + QStringLiteral("/UserFile"), {QStringLiteral("*.Uca")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) samples << it.next();
        samples.sort();
        if (samples.isEmpty())
            die("no sample documents in the staged program folder");
        const QString out = dir.filePath(QStringLiteral("documents"));
        QDir().mkpath(out);
        for (int i = 0; i < kDocuments; ++i) {
            const QString name =
                QStringLiteral("%1/%2.Uca").arg(out).arg(i, 4, 10, QLatin1Char('0'));
            if (!QFile::copy(samples.at(i % samples.size()), name))
                die("cannot copy a sample document");
        }
        return out;
    }();
    return folder;
}

void BM_AnalyzeFolder(benchmark::State& state) {
    const QString folder = documentFolder();
    const QString csv = QDir(folder).filePath(QStringLiteral("../result.csv"));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QProcess cli;
        cli.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        cli.setStandardErrorFile(QProcess::nullDevice());  // the progress lines
        cli.start(QStringLiteral(NUCA_PROGRAM_DIR "/nuca-cli"),
                  {QStringLiteral("analyze"), folder, QStringLiteral("--csv"), csv,
                   QStringLiteral("--program"), QStringLiteral(NUCA_PROGRAM_DIR)});
        if (!cli.waitForFinished(-1) || cli.exitCode() != 0)
            die("nuca-cli analyze failed");
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += t;
        state.SetIterationTime(t);
    }
    QFile result(csv);
    if (!result.open(QIODevice::ReadOnly) || result.readAll().count('\n') != kDocuments + 1)
        die("the table has not a row per document");
    const double n = double(state.iterations());
    state.counters["documents"] = kDocuments;
    state.counters["seconds"] = total / n;
    state.counters["ms_per_document"] = 1000 * total / n / kDocuments;
}

BENCHMARK(BM_AnalyzeFolder)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
