// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ratio_report.h"

namespace {

// Runs the registered benchmarks, then prints each check's CPU time ratio against its peer and
// turns the result into the exit code. Checks arrive through addRatioCheck, possibly during static
// initialization of other source files, so the list is a function-local static, built on first use
// whatever the initialization order. The reporter collects the times that main looks up by name
// afterwards.
std::vector<RatioCheck>& checks() {
    static std::vector<RatioCheck> all;
    return all;
}

// The console report, remembering each benchmark's CPU time per iteration.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> cpuTimes;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows and failed runs are left out. Repetitions share a name, so the last
            // one wins. The time is scaled to the benchmark's own unit, so a benchmark and its
            // peer need the same one.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

bool addRatioCheck(const RatioCheck& check) {
    checks().push_back(check);
    return true;
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool allWithin = true;
    std::printf("\n%-44s %-36s %8s %6s\n", "benchmark", "peer", "ratio", "limit");
    for (const RatioCheck& check : checks()) {
        const auto name = reporter.cpuTimes.find(check.name);
        const auto peer = reporter.cpuTimes.find(check.peer);
        // A skipped pair leaves allWithin untouched; the test on the peer's time also prevents
        // division by zero.
        if (name == reporter.cpuTimes.end() || peer == reporter.cpuTimes.end() || peer->second <= 0)
            continue;  // filtered out or skipped
        // With times 30 and 20 the ratio is 1.5: a limit of 1.25 marks it OVER and makes the exit
        // code 1.
        const double ratio = name->second / peer->second;
        const bool within = ratio <= check.limit;
        allWithin = allWithin && within;
        std::printf("%-44s %-36s %8.2f %6.2f%s\n", check.name, check.peer, ratio, check.limit,
                    within ? "" : "  OVER");
    }
    return allWithin ? 0 : 1;
}
