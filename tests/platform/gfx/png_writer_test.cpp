// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gfx/png_writer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// Checks the PNG writer from both ends: encoded bytes are decoded again with SDL_image and
// compared with the source bitmap, and saved files are compared with the in-memory encoding. Both
// tests start from the same 5x3 picture, whose channels vary with column and row, so swapped
// channels or axes would show. An empty bitmap serves as the input that has no encoding.
Bitmap sample() {
    Bitmap b(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) b.setPixel(x, y, rgb(x * 60, y * 120, 255 - x * 50));
    return b;
}

Bitmap decodePng(const std::vector<std::uint8_t>& bytes) {
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    // Undecodable bytes give an empty bitmap, so the caller's comparison with the sample fails
    // instead of reading a null surface.
    if (loaded == nullptr) return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    Bitmap out(rgb->w, rgb->h);
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // the cast to Color.
    for (int y = 0; y < rgb->h; ++y)
        for (int x = 0; x < rgb->w; ++x)
            out.setPixel(x, y,
                         reinterpret_cast<const Color*>(
                             static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch)[x]);
    SDL_FreeSurface(rgb);
    return out;
}

TEST(PngWriterTest, EncodesThePixelsDeterministically) {
    const std::vector<std::uint8_t> bytes = encodePng(sample());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(encodePng(sample()), bytes);
    EXPECT_EQ(decodePng(bytes), sample());
    EXPECT_TRUE(encodePng(Bitmap()).empty());
}

TEST(PngWriterTest, SavesToAFileOrSaysWhyNot) {
    const std::filesystem::path dir = std::getenv("KORVA_HOME") ? std::getenv("KORVA_HOME") : ".";
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "sample.png";
    ASSERT_TRUE(savePng(sample(), path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> saved{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(saved, encodePng(sample()));
    EXPECT_FALSE(savePng(sample(), (dir / "no-such-folder" / "x.png").string()));
    EXPECT_FALSE(savePng(Bitmap(), (dir / "empty.png").string()));
    // A refused bitmap must not leave even a zero-length file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

}  // namespace
}  // namespace platform
