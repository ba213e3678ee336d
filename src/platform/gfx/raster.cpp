#include "platform/gfx/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr Color kWhite = 0xFFFFFF;

// One row of the pattern, expanded to colours and aligned to destination column x.
void patternRow(const Pattern& pattern, int x, int y, int count, Color* out) {
    for (int i = 0; i < count; ++i) out[i] = pattern.colorAt(x + i, y);
}

void combineRow(RasterOp op, const Color* src, Color* dst, int count, const Pattern* pattern, int x,
                int y) {
    switch (op) {
        case RasterOp::Copy:
            std::memmove(dst, src, static_cast<std::size_t>(count) * sizeof(Color));
            break;
        case RasterOp::And:
            for (int i = 0; i < count; ++i) dst[i] &= src[i];
            break;
        case RasterOp::PatternFill:
            patternRow(*pattern, x, y, count, dst);
            break;
        case RasterOp::SourceOrNotPattern:
            for (int i = 0; i < count; ++i) dst[i] = pattern->isSet(x + i, y) ? src[i] : kWhite;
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
    // is overwritten; a row is read whole before it is written.
    const bool sameBitmap = &dest == &source;
    const bool bottomUp = sameBitmap && block.y > srcY;
    std::vector<Color> scratch;
    if (sameBitmap && op != RasterOp::Copy) scratch.resize(block.width);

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
