// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gfx/bitmap.h"

#include <algorithm>
#include <cstring>

namespace platform {

// Creates pictures and writes colours into them, masking each colour with 0xFFFFFF so that the top
// byte stays zero. Negative sizes become 0, and a black fill is skipped here because the allocator
// already hands out zeroed memory.
Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_) {
    if ((fill & 0xFFFFFF) != 0) this->fill(fill);
}

Color Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return row(y)[x];
}

void Bitmap::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = c & 0xFFFFFF;
}

void Bitmap::fill(Color c) {
    c &= 0xFFFFFF;
    // Black, the usual clear, is all zero bytes, which memset writes many at a time.
    if (c == 0) {
        std::memset(pixels_.data(), 0, pixels_.size() * sizeof(Color));
        return;
    }
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Bitmap::fillRect(const Rect& r, Color c) {
    // Clipping once up front lets the rows be filled without a check per pixel.
    const Rect clip = r.intersected(bounds());
    for (int y = clip.y; y < clip.bottom(); ++y)
        std::fill_n(row(y) + clip.x, clip.width, c & 0xFFFFFF);
}

}  // namespace platform
