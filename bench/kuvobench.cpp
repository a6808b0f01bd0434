// Benchmarks on a generated shop (tools/kuvogen.cpp), one file per area (bench/bench_*.cpp). Every program benchmark
// has a twin "Bare" benchmark that runs only the SQL it needs through SQLite's C API on the
// same file and checks that its result equals the program's; the table printed at the end gives
// the ratio of the two. A benchmark that fails, or a twin that differs, fails the run.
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
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <map>

namespace Bench {
void loadCodes();
int runStation(const QString &prefix, bool bare);
int journalMemory(const QString &period);
}

namespace {

// Collects each benchmark's time per iteration to print the ratios at the end, and the runs
// that failed.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;
    std::map<std::string, std::string> failed;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // With repetitions the medians count; a single run counts as it is.
        for (const Run &r : runs) {
            const std::string name = r.run_name.str();
            if (r.error_occurred)
                failed.emplace(name, r.error_message);
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !times.count(name))
                times[name] = r.GetAdjustedRealTime();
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

// The bare twin of the start-up: a process of the same build that opens the database, reads
// what the start-up reads (the schema step's probes and its check of the kept tables, the
// users) and exits; 1 when any of it failed, so a start that did nothing is never timed.
int bareStart(const char *work)
{
    sqlite3 *db = nullptr;
    const std::string path = std::string(work) + "/kuvo.sdb";
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    for (const char *sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    for (const char *sql : {"select * from transact_item limit 0,1", "select * from contacts limit 0,1",
                            "select count(*) from sqlite_master where type='trigger'", "select * from usropr order by username"}) {
        sqlite3_stmt *st = nullptr;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        }
        sqlite3_finalize(st);
    }
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "kuvo-bench: bare start: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (const char *work = std::getenv("KUVO_BENCH_BARE_START"))
        return bareStart(work);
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
    if (qEnvironmentVariableIsSet("KUVO_BENCH_STATION"))
        return Bench::runStation(qEnvironmentVariable("KUVO_BENCH_STATION"), qEnvironmentVariable("KUVO_BENCH_STATION_BARE") == QLatin1String("1"));
    if (qEnvironmentVariableIsSet("KUVO_BENCH_JOURNAL_MEMORY"))
        return Bench::journalMemory(qEnvironmentVariable("KUVO_BENCH_JOURNAL_MEMORY"));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-44s %12s %12s %8s   (milliseconds)\n", "benchmark", "program", "bare SQL", "ratio");
    for (const auto &[name, t] : reporter.times) {
        if (name.find("_Bare") != std::string::npos)
            continue;
        // "Name/args" has its twin "Name_Bare/args".
        const size_t slash = name.find('/');
        const std::string twin = slash == std::string::npos ? name + "_Bare" : name.substr(0, slash) + "_Bare" + name.substr(slash);
        const auto bare = reporter.times.find(twin);
        if (bare == reporter.times.end())
            std::printf("%-44s %12.3f %12s %8s\n", name.c_str(), t, "-", "-");
        else
            std::printf("%-44s %12.3f %12.3f %8.2f\n", name.c_str(), t, bare->second, t / bare->second);
    }
    benchmark::Shutdown();
    // A failure is no measurement: none of it is in the table, and the run fails.
    for (const auto &[name, why] : reporter.failed)
        std::printf("FAILED %s: %s\n", name.c_str(), why.c_str());
    return reporter.failed.empty() ? 0 : 1;
}
