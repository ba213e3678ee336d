// SPDX-License-Identifier: GPL-3.0-or-later
// `korva --headless --coverage N` on the demo without its report: N seeded plays spread
// over the cores this process may use. Under `taskset -c A,B`, BM_CoveragePlays/200 is
// the author's wait on a two-core machine.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>

#include "app/drive/route_coverage.h"

namespace {

void BM_CoveragePlays(benchmark::State& state) {
    GameSession::Options game;
    game.dataFolder = KORVA_DEMO_DIR;
    drive::CoverageOptions options;
    options.seeds.resize(static_cast<std::size_t>(state.range(0)));
    std::iota(options.seeds.begin(), options.seeds.end(), std::uint32_t{1});
    for (auto _ : state) {
        drive::RoutesReached reached;
        if (!drive::PlayRoutes(game, options, {1024, 768}, reached) || !reached.faults.empty() ||
            reached.plays != state.range(0)) {
            state.SkipWithError("a play did not finish");
            break;
        }
    }
    state.counters["plays"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_CoveragePlays)
    ->Arg(20)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
