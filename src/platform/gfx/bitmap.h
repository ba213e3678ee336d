// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"

namespace platform {

// A colour as 0x00RRGGBB; the top byte is always zero in a Bitmap.
using Color = std::uint32_t;

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (Color{r} << 16) | (Color{g} << 8) | Color{b};
}
constexpr std::uint8_t redOf(Color c) {
    return (c >> 16) & 0xFF;
}
constexpr std::uint8_t greenOf(Color c) {
    return (c >> 8) & 0xFF;
}
constexpr std::uint8_t blueOf(Color c) {
    return c & 0xFF;
}

// Pixel memory straight from calloc: a large black bitmap costs no writes, and its
// pages are taken from the system only as they are drawn on (a tall off-screen
// picture of which the title shows a part, a window's backing before it is painted).
// Value-initialising an element writes nothing, which holds only because a Bitmap's
// pixels are made once at their full size and never grown.
template <typename T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (void* p = std::calloc(n ? n : 1, sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) { std::free(p); }
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

// A 32-bit XRGB picture in memory, rows top to bottom without padding.
class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Reads outside the bitmap answer black; writes outside it are dropped.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    Color* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Color* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Color* data() { return pixels_.data(); }
    const Color* data() const { return pixels_.data(); }

    void fill(Color c);
    void fillRect(const Rect& r, Color c);  // clipped to the bitmap

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color, ZeroedAllocator<Color>> pixels_;
};

}  // namespace platform
