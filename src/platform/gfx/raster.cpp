// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gfx/raster.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr Color kWhite = 0xFFFFFF;

// A pattern row repeats every eight pixels: the eight values of row y from column x,
// each the colour (or the mask) of a set bit or of a clear one. Whole runs of eight
// are then written without looking at a bit.
constexpr int kCycle = 8;
using Cycle = std::array<Color, kCycle>;

Cycle patternCycle(const Pattern& pattern, int x, int y, Color set, Color clear) {
    Cycle cycle;
    for (int i = 0; i < kCycle; ++i) cycle[i] = pattern.isSet(x + i, y) ? set : clear;
    return cycle;
}

// Eight pixels taken into a value of their own: the compiler then knows that what is
// written does not change what was read, and works on all eight at once.
Cycle cycleAt(const Color* pixels) {
    Cycle cycle;
    std::memcpy(cycle.data(), pixels, sizeof cycle);
    return cycle;
}

// One row of the pattern, expanded to colours and aligned to destination column x.
void patternRow(const Pattern& pattern, int x, int y, int count, Color* out) {
    const Cycle cycle = patternCycle(pattern, x, y, kWhite, 0);
    int i = 0;
    for (; i + kCycle <= count; i += kCycle) std::memcpy(out + i, cycle.data(), sizeof cycle);
    for (; i < count; ++i) out[i] = cycle[i % kCycle];
}

// S where the pattern is set, white elsewhere: (S & M) | (white & ~M) with M all ones
// on a set bit.
void sourceOrNotPatternRow(const Pattern& pattern, int x, int y, int count, const Color* src,
                           Color* dst) {
    const Cycle mask = patternCycle(pattern, x, y, ~Color{0}, 0);
    int i = 0;
    for (; i + kCycle <= count; i += kCycle) {
        Cycle run = cycleAt(src + i);
        for (int k = 0; k < kCycle; ++k) run[k] = (run[k] & mask[k]) | (kWhite & ~mask[k]);
        std::memcpy(dst + i, run.data(), sizeof run);
    }
    for (; i < count; ++i) dst[i] = (src[i] & mask[i % kCycle]) | (kWhite & ~mask[i % kCycle]);
}

// S & D, eight at a time.
void andRow(const Color* src, Color* dst, int count) {
    int i = 0;
    for (; i + kCycle <= count; i += kCycle) {
        const Cycle from = cycleAt(src + i);
        Cycle run = cycleAt(dst + i);
        for (int k = 0; k < kCycle; ++k) run[k] &= from[k];
        std::memcpy(dst + i, run.data(), sizeof run);
    }
    for (; i < count; ++i) dst[i] &= src[i];
}

void combineRow(RasterOp op, const Color* src, Color* dst, int count, const Pattern* pattern, int x,
                int y) {
    switch (op) {
        case RasterOp::Copy:
            std::memmove(dst, src, static_cast<std::size_t>(count) * sizeof(Color));
            break;
        case RasterOp::And:
            andRow(src, dst, count);
            break;
        case RasterOp::PatternFill:
            patternRow(*pattern, x, y, count, dst);
            break;
        case RasterOp::SourceOrNotPattern:
            sourceOrNotPatternRow(*pattern, x, y, count, src, dst);
            break;
    }
}

}  // namespace

bool copyRect(Bitmap& dest, int dx, int dy, int width, int height, const Bitmap& source, int sx,
              int sy, RasterOp op, const Pattern* pattern) {
    if (usesPattern(op) && pattern == nullptr) return false;
    if (op == RasterOp::PatternFill) {
        fillPattern(dest, {dx, dy, width, height}, *pattern);
        return true;
    }

    // Clip the block in destination coordinates against the destination and against
    // the source moved to where it lands.
    const Rect block = Rect{dx, dy, width, height}
                           .intersected(dest.bounds())
                           .intersected(source.bounds().translated(dx - sx, dy - sy));
    if (block.empty()) return true;
    const int srcX = block.x - (dx - sx);
    const int srcY = block.y - (dy - sy);

    // Whole rows of equally wide bitmaps lie in one run of memory; memmove copes
    // with any overlap.
    if (op == RasterOp::Copy && block.x == 0 && srcX == 0 && block.width == dest.width() &&
        block.width == source.width()) {
        std::memmove(dest.row(block.y), source.row(srcY),
                     static_cast<std::size_t>(block.width) * block.height * sizeof(Color));
        return true;
    }

    // Within one bitmap, rows go in the order that reads each source row before it
    // is overwritten; a row that overlaps the block it lands on is read whole before
    // it is written.
    const bool sameBitmap = &dest == &source;
    const bool bottomUp = sameBitmap && block.y > srcY;
    const bool overlapping =
        sameBitmap && !block.intersected({srcX, srcY, block.width, block.height}).empty();
    std::vector<Color> scratch;
    if (overlapping && op != RasterOp::Copy) scratch.resize(block.width);

    for (int i = 0; i < block.height; ++i) {
        const int row = bottomUp ? block.height - 1 - i : i;
        const Color* src = source.row(srcY + row) + srcX;
        if (!scratch.empty()) {
            std::copy_n(src, block.width, scratch.begin());
            src = scratch.data();
        }
        combineRow(op, src, dest.row(block.y + row) + block.x, block.width, pattern, block.x,
                   block.y + row);
    }
    return true;
}

void fillPattern(Bitmap& dest, const Rect& area, const Pattern& pattern) {
    const Rect clip = area.intersected(dest.bounds());
    for (int y = clip.y; y < clip.bottom(); ++y)
        patternRow(pattern, clip.x, y, clip.width, dest.row(y) + clip.x);
}

}  // namespace platform
