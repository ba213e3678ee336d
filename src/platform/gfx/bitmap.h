#pragma once

#include <cstdint>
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
    std::vector<Color> pixels_;
};

}  // namespace platform
