// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "ratio_report.h"
#include "resources/bind_file.h"
#include "script/day_script_loader.h"
#include "script/fortune_lines.h"
#include "state/calendar.h"
#include "state/character_record.h"

namespace {

// Times getting day entries out of the demo's Seen archive at three depths: building fortune
// lines, reading entries through CBindFile, and fetching bytes with bare pread. Each benchmark
// opens the archive before its timed loop, so that cost stays out of the figures. The ratio checks
// at the end pair each of the first two with the pread loop.
const std::string kSeenArchive = std::string(KORVA_DEMO_DIR) + "/BINDDATA/Seen.bid";

// Every character's fortunes for the whole calendar, as the main view builds them.
void BM_FortuneLinesOfAllCharacters(benchmark::State& state) {
    CBindFile archive;
    if (!archive.Open(kSeenArchive)) state.SkipWithError("demo data set missing");
    for (auto _ : state) {
        for (int character = 0; character < kCharacterCount; ++character) {
            // A new list for each character, so its construction and destruction fall inside the
            // timed loop.
            LineList lines;
            benchmark::DoNotOptimize(BuildFortuneLines(archive, character, lines));
        }
    }
}

// The reads alone, through the archive: the first 1000 bytes of every day's entry.
void BM_FortuneEntryReads(benchmark::State& state) {
    CBindFile archive;
    if (!archive.Open(kSeenArchive)) state.SkipWithError("demo data set missing");
    std::array<char, 1000> buffer;
    for (auto _ : state) {
        for (int character = 0; character < kCharacterCount; ++character) {
            for (int day = 0; day < kDayCount; ++day) {
                benchmark::DoNotOptimize(archive.ReadEntry(DayScriptEntryName(character, day),
                                                           buffer.data(), buffer.size()));
            }
        }
    }
}

// The floor: the same byte ranges read with pread on one open file, positions known.
void BM_PreadOnOneOpenFile(benchmark::State& state) {
    CBindFile archive;
    if (!archive.Open(kSeenArchive)) state.SkipWithError("demo data set missing");
    struct Range {
        off_t position;
        std::size_t size;
    };
    std::vector<Range> ranges;
    for (int character = 0; character < kCharacterCount; ++character) {
        for (int day = 0; day < kDayCount; ++day) {
            const std::string name = DayScriptEntryName(character, day);
            // A negative offset marks a day with no entry in the archive; it gets no range, so the
            // timed loop holds real reads alone.
            if (archive.FindOffset(name) < 0) continue;
            // The cap matches the 1000-byte buffer below: an entry of 300 bytes gives a range of
            // 300, one of 2500 gives 1000.
            ranges.push_back(
                {archive.FindOffset(name), std::min<std::size_t>(1000, archive.FindLength(name))});
        }
    }
    // Opened once, outside the timing. pread takes the position as an argument, so the loop needs
    // no seeks.
    const int fd = ::open(kSeenArchive.c_str(), O_RDONLY | O_CLOEXEC);
    std::array<char, 1000> buffer;
    for (auto _ : state) {
        for (const Range& range : ranges)
            benchmark::DoNotOptimize(::pread(fd, buffer.data(), range.size, range.position));
    }
    if (fd >= 0) ::close(fd);
}

BENCHMARK(BM_FortuneLinesOfAllCharacters);
BENCHMARK(BM_FortuneEntryReads);
BENCHMARK(BM_PreadOnOneOpenFile);
// Initialising the constant is what makes the call, before main runs. The strings repeat the
// function names BENCHMARK registers, so rename them together.
const bool linesChecked =
    addRatioCheck({"BM_FortuneLinesOfAllCharacters", "BM_PreadOnOneOpenFile", 2.0});
const bool readsChecked = addRatioCheck({"BM_FortuneEntryReads", "BM_PreadOnOneOpenFile", 2.0});

}  // namespace
