// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "app/archive_set.h"
#include "resources/surface.h"
#include "script/fortune_lines.h"

namespace {

// What start-up pays for the archives: 17 files opened and their indexes read.
void BM_OpenArchives(benchmark::State& state) {
    for (auto _ : state) {
        ArchiveSet archives(nullptr);
        if (!archives.OpenAll(KORVA_DEMO_DIR)) state.SkipWithError("demo data set missing");
        benchmark::DoNotOptimize(archives.seenArchive.IsOpen());
    }
}

// The main view's first step: every character's fortunes for all 28 days, 336 entries.
void BM_FortuneLinesOfAllCharacters(benchmark::State& state) {
    ArchiveSet archives(nullptr);
    if (!archives.OpenAll(KORVA_DEMO_DIR)) state.SkipWithError("demo data set missing");
    for (auto _ : state) {
        for (int character = 0; character < kCharacterCount; ++character) {
            LineList lines;
            benchmark::DoNotOptimize(BuildFortuneLines(archives.seenArchive, character, lines));
        }
    }
}

// A scene change: one 640 x 480 background read, decoded and drawn into a surface.
void BM_DrawBackground(benchmark::State& state) {
    ArchiveSet archives(nullptr);
    if (!archives.OpenAll(KORVA_DEMO_DIR)) state.SkipWithError("demo data set missing");
    CSurface surface;
    surface.Create(640, 480);
    for (auto _ : state)
        benchmark::DoNotOptimize(surface.DrawArchiveImage(archives.backArchive, "BGRND001", 0, 0));
}

// The slowest lookup, and the common one (most days have no script for most
// characters): a name that is not there, compared with every entry of the index.
void BM_FindMissingEntry(benchmark::State& state) {
    ArchiveSet archives(nullptr);
    if (!archives.OpenAll(KORVA_DEMO_DIR)) state.SkipWithError("demo data set missing");
    for (auto _ : state) benchmark::DoNotOptimize(archives.seenArchive.FindOffset("SC111231.sin"));
}

}  // namespace

BENCHMARK(BM_OpenArchives)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FortuneLinesOfAllCharacters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMissingEntry);
