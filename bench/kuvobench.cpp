// Benchmarks on a generated shop (tools/kuvogen.cpp), one file per area (bench/bench_*.cpp). Every program benchmark
// has a twin "Bare" benchmark that runs only the SQL it needs through SQLite's C API on the
// same file; the table printed at the end gives the ratio of the two.
//
//   kuvo-gen --out bench-work/kuvo.sdb
//   KUVO_BENCH_WORK=bench-work kuvo-bench
#include "benchsupport.h"

#include "app/program.h"
#include "platform/dialogs.h"
#include "platform/printer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <map>

namespace Bench {
void loadCodes();
}

namespace {

// Collects each benchmark's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // With repetitions the medians count; a single run counts as it is.
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times[r.run_name.str()] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !times.count(r.run_name.str()))
                times[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

void quiet(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    if (!msg.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quiet);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program::InitApplication();
    Dialogs::Script::enable();
    KPrinter::useCapture({QStringLiteral("BENCH")});
    Bench::g_work = qEnvironmentVariable("KUVO_BENCH_WORK");
    if (Bench::g_work.isEmpty() || !QFile::exists(QDir(Bench::g_work).filePath(QStringLiteral("kuvo.sdb")))) {
        std::fprintf(stderr, "kuvo-bench: set KUVO_BENCH_WORK to a folder holding a generated kuvo.sdb\n");
        return 2;
    }
    Bench::g_work = QDir(Bench::g_work).absolutePath();
    Bench::loadCodes();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-28s %12s %12s %8s   (milliseconds)\n", "benchmark", "program", "bare SQL", "ratio");
    for (const auto &[name, t] : reporter.times) {
        if (name.find("_Bare") != std::string::npos)
            continue;
        const auto bare = reporter.times.find(name + "_Bare");
        if (bare == reporter.times.end())
            continue;
        std::printf("%-28s %12.3f %12.3f %8.2f\n", name.c_str(), t, bare->second, t / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
