// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/gfx/picture_decoder.h"
#include "ratio_report.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds an 8-bit run-length coded BMP in memory and times two decoders on it: the platform's own
// and a plain reference loop. The generator and the reference share these size and offset
// constants, so a change of layout must suit both. Each benchmark makes its picture before timing
// starts and decodes into storage kept between iterations. A ratio check pairs the two results.
constexpr int kWidth = 640, kHeight = 480;
constexpr std::size_t kPaletteOffset = 14 + 40;
// The 14-byte file header and 40-byte info header put the palette at 54; its 256 four-byte entries
// put the pixel codes at 54 + 1024 = 1078.
constexpr std::size_t kPixelOffset = kPaletteOffset + 256 * 4;

// Stores v low byte first, as BMP fields require: 1078 becomes 36 04 00 00 in hex. It overwrites
// in place, so out must already reach at + 4.
void put32(Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 640 x 480 RLE8 picture shaped like a painted background: runs of one colour of
// 1 to 40 pixels mixed with literal stretches of 3 to 20, every row ended by a mark.
Bytes makeRle8Picture() {
    Bytes file(kPixelOffset, 0);
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 10, kPixelOffset);
    put32(file, 14, 40);
    put32(file, 18, kWidth);
    put32(file, 22, kHeight);
    // One plane and 8 bits per pixel are 16-bit fields; their high bytes stay zero from the fill
    // above.
    file[26] = 1;
    file[28] = 8;
    // Compression 1 is BI_RLE8.
    put32(file, 30, 1);
    // Entry 255 comes to 0x010100FD, spilling into the top byte, which the reference decoder masks
    // off.
    for (std::uint32_t i = 0; i < 256; ++i) put32(file, kPaletteOffset + 4 * i, i * 0x010203);
    // The fixed seed gives both benchmarks the same bytes to decode.
    std::mt19937 random(7);
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth;) {
            const int left = kWidth - x;
            // A literal stretch needs at least 3 pixels, because after a zero byte the values 0, 1
            // and 2 are escape codes. With less room left in the row, a run is written instead.
            if (random() % 3 == 0 && left >= 3) {
                const int count = std::min<int>(left, 3 + static_cast<int>(random() % 18));
                file.push_back(0);
                file.push_back(static_cast<std::uint8_t>(count));
                for (int i = 0; i < count; ++i) file.push_back(static_cast<std::uint8_t>(random()));
                // Literals are padded to an even length: 5 pixels take 6 bytes, though x advances
                // by 5.
                if (count % 2) file.push_back(0);
                x += count;
            } else {
                const int count = std::min<int>(left, 1 + static_cast<int>(random() % 40));
                file.push_back(static_cast<std::uint8_t>(count));
                file.push_back(static_cast<std::uint8_t>(random()));
                x += count;
            }
        }
        file.push_back(0);
        file.push_back(0);
    }
    file.push_back(0);
    file.push_back(1);
    return file;
}

// The floor: a decoder that trusts its input, writing runs straight into a buffer it
// keeps, with only the bounds checks that keep it inside that buffer.
void referenceRle8(const Bytes& file, std::vector<std::uint32_t>& pixels) {
    // pixels must already hold kWidth * kHeight elements; nothing here resizes it.
    std::array<std::uint32_t, 256> palette;
    std::memcpy(palette.data(), file.data() + kPaletteOffset, sizeof palette);
    std::fill(pixels.begin(), pixels.end(), 0);
    const std::uint8_t* at = file.data() + kPixelOffset;
    const std::uint8_t* end = file.data() + file.size();
    int x = 0, row = 0;
    while (end - at >= 2 && row < kHeight) {
        const unsigned count = at[0], value = at[1];
        at += 2;
        // BMP rows are stored bottom first, so row 0 lands at index 479 * 640.
        std::uint32_t* dst = pixels.data() + static_cast<std::size_t>(kHeight - 1 - row) * kWidth;
        if (count > 0) {
            // Clips at the row's right edge: a run of 40 at x = 630 writes 10 pixels, and x stops
            // at kWidth.
            const int n = std::min<int>(static_cast<int>(count), kWidth - x);
            std::fill_n(dst + x, n, palette[value] & 0xFFFFFF);
            x += n;
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value >= 3) {
            const int n = std::min<int>(static_cast<int>(value), kWidth - x);
            for (int i = 0; i < n; ++i) dst[x + i] = palette[at[i]] & 0xFFFFFF;
            x += n;
            // Skips the whole padded stretch even when it was clipped: 5 moves on 6 bytes, 20
            // moves on 20.
            at += (value + 1) & ~1u;
        }
    }
}

// What a surface pays to decode a scene picture into the bitmap it keeps.
void BM_DecodeRle8Picture(benchmark::State& state) {
    const Bytes file = makeRle8Picture();
    platform::Bitmap target;
    for (auto _ : state) {
        // A non-empty result means the decoder refused the picture.
        if (!platform::decodePictureInto(file, target).empty()) state.SkipWithError("refused");
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

void BM_ReferenceRle8Decoder(benchmark::State& state) {
    const Bytes file = makeRle8Picture();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (auto _ : state) {
        referenceRle8(file, pixels);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_DecodeRle8Picture);
BENCHMARK(BM_ReferenceRle8Decoder);
const bool decodeChecked = addRatioCheck({"BM_DecodeRle8Picture", "BM_ReferenceRle8Decoder", 1.5});

}  // namespace
