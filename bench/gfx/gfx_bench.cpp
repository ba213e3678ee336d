// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gfx/raster.h"
#include "platform/gfx/text_renderer.h"
#include "platform/text/cp932.h"

namespace {

using platform::Bitmap;

// A whole-frame copy between two bitmaps, the view's most common paint.
void BM_CopyRect(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const Bitmap source(width, height, 0x336699);
    Bitmap dest(width, height);
    for (auto _ : state) {
        platform::copyRect(dest, 0, 0, width, height, source, 0, 0, platform::RasterOp::Copy);
        // Together these two calls make the compiler treat the written pixels as observed, so it
        // cannot drop the copy.
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    // At 640 x 480 this counts 1,228,800 bytes per iteration, four per pixel; BM_Memcpy counts the
    // same way, so the two throughputs compare directly.
    state.SetBytesProcessed(state.iterations() * width * height * 4);
}

// The floor for BM_CopyRect: one memcpy of the same bytes.
void BM_Memcpy(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const Bitmap source(width, height, 0x336699);
    Bitmap dest(width, height);
    for (auto _ : state) {
        std::memcpy(dest.data(), source.data(), static_cast<std::size_t>(width) * height * 4);
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * height * 4);
}

// One 40-byte line of the message window, glyphs already cached after the first run.
void BM_DrawTextLine(benchmark::State& state) {
    // Built outside the timed loop, so that glyphs cached by one iteration serve the next.
    platform::TextRenderer renderer;
    if (!renderer.hasFonts()) {
        state.SkipWithError("no Japanese font installed");
        return;
    }
    const std::string line = platform::utf8ToCp932("今日はいい天気ですね。明日も晴れるといいな。");
    // Every character here takes two bytes in CP932, so the 44-byte line is cut after 20 whole
    // characters; an odd length would split one.
    const std::string forty = line.substr(0, 40);
    Bitmap page(640, 32, 0xFFFFFF);
    const platform::TextStyle style{platform::FontFace::Mincho, 14, 0, 0};
    for (auto _ : state) {
        renderer.drawCp932(page, 0, 0, forty, style);
        benchmark::DoNotOptimize(page.data());
    }
}

// The sizes become part of the reported names, as in BM_CopyRect/640/480, and reach the functions
// as range(0) and range(1). Both benchmarks take the same pairs, so each copy has its floor.
BENCHMARK(BM_CopyRect)->Args({640, 480})->Args({1024, 768});
BENCHMARK(BM_Memcpy)->Args({640, 480})->Args({1024, 768});
BENCHMARK(BM_DrawTextLine);

}  // namespace
