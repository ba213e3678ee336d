// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/bitmap.h"

namespace platform {

// An 8x8 monochrome pattern: rows top to bottom, the most significant bit of each
// row byte is the leftmost pixel. A set bit paints white, a clear bit black, as the
// desktop's default pattern brush colours do. Patterns tile from the destination's
// (0, 0): pixel (x, y) uses bit (x mod 8) of row (y mod 8).
struct Pattern {
    std::array<std::uint8_t, 8> rows{};

    bool isSet(int x, int y) const { return (rows[y & 7] >> (7 - (x & 7))) & 1; }
    Color colorAt(int x, int y) const { return isSet(x, y) ? 0xFFFFFF : 0x000000; }
    friend bool operator==(const Pattern&, const Pattern&) = default;
};

// The raster operations the game combines pictures with. S is the source pixel,
// D the destination pixel, P the pattern pixel at the destination position.
enum class RasterOp {
    Copy,                // S
    And,                 // S & D
    PatternFill,         // P (the source is not read)
    SourceOrNotPattern,  // S | ~P: the source where the pattern is set, white elsewhere
};

// True for operations that read the pattern.
constexpr bool usesPattern(RasterOp op) {
    return op == RasterOp::PatternFill || op == RasterOp::SourceOrNotPattern;
}

// Copies the width x height block at (sx, sy) of `source` to (dx, dy) of `dest` with
// `op`. The block is clipped to both bitmaps: pixels whose source or destination lies
// outside are left alone. `source` may be `dest` itself, with overlapping blocks.
// Answers false (drawing nothing) when `op` needs a pattern and none is given;
// a block clipped away entirely is a successful copy of nothing.
bool copyRect(Bitmap& dest, int dx, int dy, int width, int height, const Bitmap& source, int sx,
              int sy, RasterOp op, const Pattern* pattern = nullptr);

// Fills `area` of `dest` (clipped) with the pattern anchored at the bitmap's origin.
void fillPattern(Bitmap& dest, const Rect& area, const Pattern& pattern);

}  // namespace platform
