// Archive pack and restore against a plain zlib loop over the same 16384-byte blocks.
//
// Each iteration runs both, one after the other, on the same files, so machine load hits
// both alike. Counters: archive_MB/s and plain_MB/s (member bytes per second) and
// ratio = archive throughput / plain throughput. Goal: ratio >= 0.8.

#include "archive/Archive.h"
#include "base/Gbk.h"
#include "base/Prompter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Block size of the plain loop. It is also the capacity of its compressed and restored buffers, so
// no block can grow past it.
constexpr int kBlock = 16384;

// One set of files to pack, with the archive and the plain block file made from it.
struct DataSet {
    QString name;
    QStringList files;
    // Sum of the sizes of files, filled in at the end of the Fixture constructor; report() uses it
    // for throughput.
    qint64 bytes = 0;
};

void die(const char* what) {
    std::fprintf(stderr, "archive_bench: %s\n", what);
    std::exit(1);
}

// Runs one SQL statement and exits with SQLite's error text on failure.
void exec(sqlite3* db, const QByteArray& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        die(error);
}

// A diet-record detail table: food name, amount, meal, link, pagoda group and 29 nutrient
// columns; 34 columns in all.
void writeDetailTable(const QString& path, int rows, unsigned seed) {
    // Removed first, so sqlite3_open creates a fresh database rather than adding to an earlier
    // one.
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        die("sqlite3_open");
    QByteArray create =
        "CREATE TABLE t (食物名称 TEXT, 用量 REAL, 餐别 TEXT, 关联 TEXT, 宝塔 INTEGER";
    // Appends Y01 to Y29, padded to two digits, as REAL columns.
    for (int i = 1; i <= 29; ++i)
        create += QByteArray(", Y") + QByteArray::number(i).rightJustified(2, '0') + " REAL";
    create += ")";
    exec(db, create);
    // All inserts run in one transaction, committed after the last row.
    exec(db, "BEGIN");
    // Five placeholders for the leading columns plus 29 for Y01 to Y29, matching the 34 columns of
    // the table.
    QByteArray insert = "INSERT INTO t VALUES (?, ?, ?, ?, ?";
    for (int i = 0; i < 29; ++i) insert += ", ?";
    insert += ")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, insert.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        die("prepare");
    const char* foods[] = {"稻米(大米)", "小麦粉(标准粉)", "鸡蛋(白皮)", "猪肉(瘦)",
                           "大白菜",     "苹果",           "牛奶",       "豆腐"};
    const char* meals[] = {"早餐", "午餐", "晚餐", "加餐"};
    // Seeded per table, so each file has the same content on every run.
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> value(0.0, 500.0);
    for (int r = 0; r < rows; ++r) {
        const QByteArray food = foods[gen() % 8];
        const QByteArray meal = meals[gen() % 4];
        // Five consecutive rows share a dish number: rows 0 to 4 end in "0", and row 7 ends in
        // "1".
        const QByteArray link = meal + "|番茄炒蛋" + QByteArray::number(r / 5);
        // SQLITE_TRANSIENT makes SQLite copy the text, since food, meal and link are rebuilt on
        // every row.
        sqlite3_bind_text(stmt, 1, food.constData(), -1, SQLITE_TRANSIENT);
        // Amounts from 0 to 299.
        sqlite3_bind_double(stmt, 2, double(gen() % 300));
        sqlite3_bind_text(stmt, 3, meal.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 4, link.constData(), -1, SQLITE_TRANSIENT);
        // Pagoda group from 0 to 8.
        sqlite3_bind_int(stmt, 5, int(gen() % 9));
        for (int c = 0; c < 29; ++c)
            sqlite3_bind_double(stmt, 6 + c, std::round(value(gen) * 10) / 10);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            die("insert");
        // Resets the statement so the next row can bind new values and run it again.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        die("write");
}

// Appends whole text lines until size is reached, then cuts to exactly size bytes, so the last
// line may end partway through.
QByteArray textLike(qsizetype size, unsigned seed) {
    std::mt19937 gen(seed);
    QByteArray out;
    out.reserve(size);
    while (out.size() < size) {
        // The value gen() % 1000 / 10.0 ranges from 0 to 99.9.
        out += "食物 " + QByteArray::number(int(gen() % 5000)) + "\t" +
               QByteArray::number(gen() % 1000 / 10.0) + "\r\n";
    }
    return out.left(size);
}

QByteArray randomBytes(qsizetype size, unsigned seed) {
    std::mt19937 gen(seed);
    QByteArray out(size, '\0');
    // Keeps the low byte of each draw.
    for (char& c : out) c = char(gen() & 0xFF);
    return out;
}

class Fixture {
  public:
    Fixture() {
        // Every data set lives under this folder, so a folder that could not be made ends the run.
        if (!dir_.isValid())
            die("temporary folder");
        // (a) what a saved document holds: the record tables and its settings file.
        const QString docs = dir_.path() + QStringLiteral("/docs");
        QDir().mkpath(docs);
        documents.name = QStringLiteral("documents");
        documents.files = {
            docs + QStringLiteral("/Nuca_S.Dat"), docs + QStringLiteral("/Nuca_M.Dat"),
            docs + QStringLiteral("/Nuca0_s.dat"), docs + QStringLiteral("/Nuca.ini")};
        // Two 200-row detail tables and one of 40 rows, each from its own seed.
        writeDetailTable(documents.files[0], 200, 1);
        writeDetailTable(documents.files[1], 40, 2);
        writeDetailTable(documents.files[2], 200, 3);
        QByteArray ini;
        for (int i = 0; i < 40; ++i) {
            // 40 sections, each with a GBK-encoded name, CRLF line ends.
            ini += "[Section" + QByteArray::number(i) +
                   "]\r\nName=" + base::encodeGbk(QStringLiteral("轻体力劳动")).value() +
                   "\r\nInt=" + QByteArray::number(i) + "\r\n";
        }
        writeFile(documents.files[3], ini);

        // (b) 10 MB of mixed data: four files of 2.5 MB, runs of text and of random bytes.
        const QString mixedDir = dir_.path() + QStringLiteral("/mixed");
        QDir().mkpath(mixedDir);
        mixed.name = QStringLiteral("mixed");
        // Each file is 20 runs of 128 KiB, about 2.5 MB. Even runs are text and odd runs random
        // bytes, and the seed f * 100 + run is distinct for each run.
        for (int f = 0; f < 4; ++f) {
            QByteArray bytes;
            for (int run = 0; run < 20; ++run) {
                bytes += (run % 2 == 0) ? textLike(128 * 1024, f * 100 + run)
                                        : randomBytes(128 * 1024, f * 100 + run);
            }
            const QString path = mixedDir + QStringLiteral("/mixed%1.bin").arg(f);
            writeFile(path, bytes);
            mixed.files << path;
        }
        // Totals the sizes of the files as written on disk.
        for (DataSet* set : {&documents, &mixed}) {
            for (const QString& f : set->files) set->bytes += QFileInfo(f).size();
        }
    }

    // A path inside the fixture's temporary folder, used for the outputs of both benchmarks.
    QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

    DataSet documents;
    DataSet mixed;

  private:
    QTemporaryDir dir_;
};

// Built on the first dataSet() call, which comes before each benchmark's timed loop, so generating
// the files is never timed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// ---- the plain loop: the same reads, compress2 per block, the same writes -------------------

// Writes every file's blocks, length first, into one file.
void plainPack(const DataSet& set, const QString& target) {
    QFile out(target);
    // Truncate so each iteration starts the output from empty.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        die("plain pack");
    // Both buffers are allocated once and reused for every block of every file.
    QByteArray piece(kBlock, '\0');
    QByteArray packed(kBlock, '\0');
    for (const QString& path : set.files) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            die("plain read");
        for (;;) {
            // Reads up to one block; the last block of a file may be shorter, and 0 ends the file.
            const qint64 n = in.read(piece.data(), kBlock);
            if (n <= 0)
                break;
            // The output capacity is one block, so compress2 fails whenever a block does not fit
            // after compression, as random bytes usually do; that block is then stored as it was
            // read.
            uLongf size = kBlock;
            const int rc =
                compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                          reinterpret_cast<const Bytef*>(piece.constData()), uLong(n), 1);
            qint32 length = 0;
            if (rc == Z_OK) {
                length = qint32(size);
                out.write(reinterpret_cast<const char*>(&length), 4);
                out.write(packed.constData(), qint64(size));
            } else {
                // A negative length marks a stored block; its magnitude is the number of raw
                // bytes. Since n > 0, no length is ever 0.
                length = -qint32(n);
                out.write(reinterpret_cast<const char*>(&length), 4);
                out.write(piece.constData(), n);
            }
        }
    }
}

// Reads the blocks back into one file per source, knowing the sizes.
void plainRestore(const DataSet& set, const QString& source, const QString& folder) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        die("plain restore");
    QByteArray block(kBlock, '\0');
    QByteArray out(kBlock, '\0');
    for (const QString& path : set.files) {
        // Output is named by file name alone inside folder, so the files of a set need distinct
        // names.
        QFile file(folder + QLatin1Char('/') + QFileInfo(path).fileName());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            die("plain write");
        // Counts down the original file size and moves to the next file once that many bytes are
        // written. The blocks must therefore come in the same file order that plainPack wrote.
        for (qint64 left = QFileInfo(path).size(); left > 0;) {
            qint32 length = 0;
            in.read(reinterpret_cast<char*>(&length), 4);
            // The number of bytes that follow the length, whether compressed or stored.
            const qint32 stored = length > 0 ? length : -length;
            in.read(block.data(), stored);
            if (length > 0) {
                // A block decompresses to at most kBlock bytes, the size it was read at.
                uLongf size = kBlock;
                if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                               reinterpret_cast<const Bytef*>(block.constData()),
                               uLong(stored)) != Z_OK) {
                    die("uncompress");
                }
                file.write(out.constData(), qint64(size));
                left -= qint64(size);
            } else {
                file.write(block.constData(), stored);
                left -= stored;
            }
        }
    }
}

// ---- the measurements ----------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void report(benchmark::State& state, const DataSet& set, double ours, double plain) {
    // Bytes of all iterations together, divided by the total seconds of each side.
    const double mb = double(set.bytes) * double(state.iterations()) / 1e6;
    state.counters["archive_MB/s"] = mb / ours;
    state.counters["plain_MB/s"] = mb / plain;
    // Time of plain over time of ours, which equals archive throughput over plain throughput. For
    // example, plain 0.8 s against ours 1.0 s gives 0.8.
    state.counters["ratio"] = plain / ours;
    // Lets the library report bytes per second from its own iteration times, which here are the
    // archive's.
    state.SetBytesProcessed(int64_t(set.bytes) * state.iterations());
    state.SetLabel(set.name.toStdString());
}

const DataSet& dataSet(const benchmark::State& state) {
    // Argument 0 selects the documents set, and any other value the mixed set.
    return state.range(0) == 0 ? fixture().documents : fixture().mixed;
}

void BM_Pack(benchmark::State& state) {
    const DataSet& set = dataSet(state);
    QList<archive::Source> sources;
    for (const QString& f : set.files)
        sources.append({f, QStringLiteral("Temp_\\") + QFileInfo(f).fileName()});
    const QString target = fixture().path(QStringLiteral("bench.uca"));
    const QString plainTarget = fixture().path(QStringLiteral("bench.plain"));
    base::NonInteractivePrompter prompter;
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // The archive runs first and the plain loop second in each iteration, on the same sources.
        if (!archive::pack(sources, target, {}, prompter))
            die("pack");
        const double archiveTime = seconds(start);
        ours += archiveTime;
        start = Clock::now();
        plainPack(set, plainTarget);
        plain += seconds(start);
        // Only the archive's time becomes the iteration time; the plain time goes into the
        // counters.
        state.SetIterationTime(archiveTime);
    }
    report(state, set, ours, plain);
    // Sizes of the last outputs written, for comparing compressed size.
    state.counters["archive_bytes"] = double(QFileInfo(target).size());
    state.counters["plain_bytes"] = double(QFileInfo(plainTarget).size());
}

void BM_Restore(benchmark::State& state) {
    const DataSet& set = dataSet(state);
    QList<archive::Source> sources;
    for (const QString& f : set.files)
        sources.append({f, QStringLiteral("Temp_\\") + QFileInfo(f).fileName()});
    const QString archivePath = fixture().path(QStringLiteral("restore.uca"));
    const QString plainPath = fixture().path(QStringLiteral("restore.plain"));
    base::NonInteractivePrompter prompter;
    // Both packed forms are made once, before the loop, so only restoring is timed.
    if (!archive::pack(sources, archivePath, {}, prompter))
        die("pack");
    plainPack(set, plainPath);
    const QString out = fixture().path(QStringLiteral("out"));
    const QString plainOut = fixture().path(QStringLiteral("plain-out"));
    // Created here because plainRestore opens its files inside the folder without creating it.
    QDir().mkpath(plainOut);
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // Each iteration restores into the same folder.
        if (!archive::restore(archivePath, out, prompter))
            die("restore");
        const double archiveTime = seconds(start);
        ours += archiveTime;
        start = Clock::now();
        plainRestore(set, plainPath, plainOut);
        plain += seconds(start);
        state.SetIterationTime(archiveTime);
    }
    report(state, set, ours, plain);
}

// Iteration time is the archive's; the plain loop's is in the counters.
BENCHMARK(BM_Pack)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// The argument selects the data set. UseManualTime makes the reported time the archive's time from
// SetIterationTime.
BENCHMARK(BM_Restore)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
