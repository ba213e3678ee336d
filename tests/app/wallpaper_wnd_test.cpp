// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wallpaper_wnd.h"

#include <gtest/gtest.h>

#include "platform/gfx/bmp_writer.h"
#include "resources/recording_reporter.h"
#include "support/scratch_folder.h"

namespace {

using platform::rgb;

constexpr platform::Color kCorner = rgb(250, 0, 0);
constexpr platform::Color kRest = rgb(0, 0, 200);

// A tile as large as the stride, red in its top-left pixel and blue elsewhere.
std::string MarkedTile() {
    platform::testing_bmp::BmpFormat format;
    format.width = CWallpaperWnd::kTileStride.width;
    format.height = -CWallpaperWnd::kTileStride.height;
    format.bitCount = 32;
    for (int i = 0; i < format.width * -format.height; ++i) {
        const platform::Color c = i == 0 ? kCorner : kRest;
        for (int shift : {0, 8, 16, 24}) format.pixels.push_back((c >> shift) & 0xFF);
    }
    const std::vector<std::uint8_t> bytes = platform::testing_bmp::buildBmp(format);
    return {bytes.begin(), bytes.end()};
}

TEST(Wallpaper, TilesBackBmpFromTheClientsTopLeftOverA1024By768Desktop) {
    ScratchFolder data;
    data.write("back.bmp", MarkedTile());  // found whatever its case
    CWallpaperWnd wallpaper({});
    wallpaper.Prepare(data.path(), {1024, 768});

    platform::Bitmap client(1024, 768);
    wallpaper.Paint(client, client.bounds());
    int corners = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) corners += client.pixel(x, y) == kCorner;
    EXPECT_EQ(corners, 15);  // x 0, 437, 874 by y 0, 165, 330, 495, 660
    for (int x : {0, 437, 874})
        for (int y : {0, 165, 330, 495, 660})
            EXPECT_EQ(client.pixel(x, y), kCorner) << x << "," << y;
    EXPECT_EQ(client.pixel(1023, 767), kRest);  // the last column and row cut off

    // A part of the client comes from the same place of the picture.
    platform::Bitmap part(1024, 768);
    wallpaper.Paint(part, {430, 160, 20, 20});
    EXPECT_EQ(part.pixel(437, 165), kCorner);
    EXPECT_EQ(part.pixel(436, 165), kRest);
    EXPECT_EQ(part.pixel(0, 0), 0u);  // outside the area: untouched
}

// Painters store 8-bit pictures with only the colours they use and a count of 0; the
// table is then the space before the pixels. A file that is no picture says only so.
TEST(Wallpaper, TakesAShortColourTableWithoutCountAndSaysNoMoreThanARefusal) {
    platform::testing_bmp::BmpFormat format;
    format.width = CWallpaperWnd::kTileStride.width;
    format.height = -CWallpaperWnd::kTileStride.height;
    format.bitCount = 8;
    format.palette = {kRest, kCorner};
    format.colorsUsed = 0;
    std::vector<std::vector<std::uint8_t>> rows(
        static_cast<std::size_t>(-format.height),
        std::vector<std::uint8_t>(static_cast<std::size_t>(format.width), 0));
    rows[0][0] = 1;
    format.pixels = platform::testing_bmp::paddedRows(rows);
    const std::vector<std::uint8_t> bytes = platform::testing_bmp::buildBmp(format);

    ScratchFolder data;
    data.write("BACK.BMP", std::string(bytes.begin(), bytes.end()));
    RecordingReporter reporter;
    CWallpaperWnd wallpaper({.reporter = &reporter});
    wallpaper.Prepare(data.path(), {1024, 768});
    platform::Bitmap client(1024, 768);
    wallpaper.Paint(client, client.bounds());
    EXPECT_EQ(client.pixel(0, 0), kCorner);
    EXPECT_EQ(client.pixel(437, 165), kCorner);
    EXPECT_EQ(client.pixel(1, 0), kRest);
    EXPECT_TRUE(reporter.messages.empty());

    std::filesystem::remove(data / "BACK.BMP");
    data.write("BACK.BMP", "BM not a picture");
    CWallpaperWnd refused({.reporter = &reporter});
    refused.Prepare(data.path(), {1024, 768});
    // ビットマップの作成に失敗しました。, and no word of memory after it
    EXPECT_EQ(reporter.messages,
              std::vector<std::string>{"\x83\x72\x83\x62\x83\x67\x83\x7D\x83\x62\x83\x76\x82\xCC"
                                       "\x8D\xEC\x90\xAC\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC"
                                       "\x82\xB5\x82\xBD\x81\x42"});
}

TEST(Wallpaper, StaysBlackWithoutBackBmp) {
    ScratchFolder data;
    CWallpaperWnd wallpaper({});
    wallpaper.Prepare(data.path(), {800, 600});
    platform::Bitmap client(800, 600, rgb(1, 2, 3));
    wallpaper.Paint(client, client.bounds());
    EXPECT_EQ(client.pixel(400, 300), 0u);
}

}  // namespace
