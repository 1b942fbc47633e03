// A 300-row report of thirteen columns, as the intake report prints a canteen day, painted into
// a PDF file through the report engine (pagination, fonts, the PDF writer). Goal: under a second.
// Counters: pages, ms (median of the repetitions is what to read).

#include "reports/IntakeReport.h"
#include "reports/Renderer.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Both benchmarks use this row count. In the intake report, row i goes to meal i*4/kRows, so rows
// 0–74 are breakfast and row 150 (600/300 = 2) is dinner.
constexpr int kRows = 300;
// Column edges of a landscape table, report pixels.
constexpr double kEdges[] = {12, 230, 297, 365, 424, 490, 560, 636, 712, 784, 843, 904, 966};

// Builds a title band, a ruled column header and 300 detail bands of 20 px, each with thirteen
// cells, plus a page footer. Pagination is left to the renderer.
reports::Report tableReport() {
    using namespace reports;
    Report r;
    r.orientation = QPageLayout::Landscape;
    // The orientation is set first, so this width is the landscape printable width used for the
    // title, the rules and the footer.
    const double width = r.printableSize().width();
    Band title{60, {}};
    title.add(Text{QRectF(0, 0, width, 30), QStringLiteral(" 周一营养素摄入量"),
                   Font{QStringLiteral("宋体"), 20, true}, Qt::AlignCenter});
    r.title = title;
    Band header{40, {}};
    header.add(Line{QLineF(0, 1, width, 1)});
    const char16_t* captions[] = {u"食物名称",   u"用 量",   u"能量",     u"蛋白质",   u"脂肪",
                                  u"碳水化合物", u"维生素A", u"维生素B1", u"维生素B2", u"维生素C",
                                  u"钙",         u"铁",      u"锌"};
    // Each caption starts at its column edge in a 70 px wide box, under the rule at y 1 and above
    // the rule at y 39.
    for (int c = 0; c < 13; ++c)
        header.add(Text{QRectF(kEdges[c], 4, 70, 32), QString::fromUtf16(captions[c]), Font{}});
    header.add(Line{QLineF(0, 39, width, 39)});
    r.columnHeader = header;
    for (int i = 0; i < kRows; ++i) {
        Band detail{20, {}};
        // A dashed rule opens rows 0, 60, 120, 180 and 240, so five rules in all.
        if (i % 60 == 0)
            detail.add(Line{QLineF(0, 1, 1028, 1), 1, Qt::DashLine});
        detail.add(Text{QRectF(kEdges[0], 2, 210, 18), QStringLiteral("馒头（标准粉）%1").arg(i),
                        Font{QStringLiteral("宋体"), 13}});
        for (int c = 1; c < 13; ++c) {
            // Cell values are i*1.25+c with up to six significant digits; for example row 3,
            // column 2 gives 5.75.
            detail.add(Text{QRectF(kEdges[c], 2, 60, 18), QString::number(i * 1.25 + c, 'g', 6),
                            Font{QStringLiteral("宋体"), 13}});
        }
        r.details << detail;
    }
    Band footer{24, {}};
    footer.add(
        Text{QRectF(0, 2, width, 20), QStringLiteral("某某医院营养科"), Font{}, Qt::AlignCenter});
    r.pageFooter = footer;
    return r;
}

void BM_ReportToPdf(benchmark::State& state) {
    // The report is built once outside the loop, so only writePdf is timed, and each iteration
    // writes over the same file.
    QTemporaryDir dir;
    const reports::Report report = tableReport();
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!reports::writePdf(report, pdf).ok()) {
            std::fprintf(stderr, "the PDF was not written\n");
            std::exit(1);
        }
        const auto t1 = std::chrono::steady_clock::now();
        // Each iteration overwrites the counter, so it holds the time of the last iteration of
        // each repetition.
        state.counters["ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
    }
    // The pages come from a separate paginate call after the timed loop, so counting them adds no
    // time.
    state.counters["pages"] = double(reports::paginate(report).size());
}
BENCHMARK(BM_ReportToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The intake report itself: 300 rows over four meals, laid out and written.
void BM_IntakeReportToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    reports::IntakeReportData data;
    data.title = QStringLiteral("周一营养素摄入量");
    data.documentName = QStringLiteral("食堂食谱");
    data.date = QStringLiteral("2026年1月5日");
    data.signature = QStringLiteral("某某医院营养科");
    data.amountUnit = QStringLiteral("(g)");
    data.energyUnit = QStringLiteral("(千卡)");
    data.summaryLabel = QStringLiteral("营养素汇总");
    const QStringList meals = {QStringLiteral("早餐"), QStringLiteral("午餐"),
                               QStringLiteral("晚餐"), QStringLiteral("加餐")};
    for (int i = 0; i < kRows; ++i) {
        reports::IntakeReportRow row;
        row.meal = meals.at(i * 4 / kRows);
        // A separator opens each meal after the first, at rows 75, 150 and 225.
        row.separator = i > 0 && i % (kRows / 4) == 0;
        row.name = QStringLiteral("馒头（标准粉）%1").arg(i);
        row.amount = QString::number(50 + i % 200);
        // One value is written for every column that row.values holds, with the same formula as
        // the table report.
        for (size_t c = 0; c < row.values.size(); ++c)
            row.values.at(c) = QString::number(i * 1.25 + double(c), 'g', 6);
        data.rows << row;
    }
    const QString pdf = dir.filePath(QStringLiteral("intake.pdf"));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // intakeReport is called inside the timed region, so laying out the data is timed together
        // with writing the PDF.
        if (!reports::writePdf(reports::intakeReport(data), pdf).ok()) {
            std::fprintf(stderr, "the PDF was not written\n");
            std::exit(1);
        }
        const auto t1 = std::chrono::steady_clock::now();
        state.counters["ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
    }
}
BENCHMARK(BM_IntakeReportToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen unless one is already set, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication is created before any benchmark runs, since fonts and PDF painting need it.
    // It also strips its own arguments before benchmark::Initialize reads the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
