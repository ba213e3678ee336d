// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/map_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/game_harness.h"
#include "platform/host/headless_host.h"
#include "resources/bind_file.h"
#include "script/script_fixtures.h"

namespace {

// Covers x 12 to 203 and y 10 to 129 of the 216 by 140 client area. FrameDifferences writes the
// right edge 204 and the bottom edge 130 as plain numbers, so a change here must be made there
// too.
constexpr platform::Rect kViewPort{12, 10, 192, 120};

// The map on its own over the demo's interface parts, with the frame and the whole town
// read the same way for comparison.
class MapDlgTest : public ::testing::Test {
  protected:
    MapDlgTest() {
        EXPECT_TRUE(parts.Open(harness::DemoDataFolder() / "BINDDATA" / "Parts.bid"));
        frame.Create(216, 140);
        frame.DrawArchiveImage(parts, "PART_MAP", 0, 0);
        town.Create(1152, 960);
        town.DrawArchiveImage(parts, "VASK_MAP", 0, 0);
        map.move({100, 100});
        map.showWithoutActivation();
        host.runUntilIdle();
    }

    int SetLocation(std::string_view column, std::string_view row) {
        const int drawn = map.SetLocation(Cp932(column), Cp932(row));
        host.runUntilIdle();
        return drawn;
    }

    // Client pixels of the area that differ from the reference's pixels at `from`.
    int Differences(const platform::Rect& area, const CSurface& reference, platform::Point from) {
        int differences = 0;
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                if (map.clientBitmap().pixel(area.x + x, area.y + y) !=
                    reference.GetPixel(from.x + x, from.y + y))
                    ++differences;
            }
        }
        return differences;
    }
    // Client pixels outside the view port that differ from the frame.
    int FrameDifferences() {
        // Four strips, above, left, right and below, cover the frame around the view port without
        // overlapping, so no pixel is counted twice.
        return Differences({0, 0, 216, kViewPort.y}, frame, {0, 0}) +
               Differences({0, kViewPort.y, kViewPort.x, 120}, frame, {0, kViewPort.y}) +
               Differences({204, kViewPort.y, 12, 120}, frame, {204, kViewPort.y}) +
               Differences({0, 130, 216, 10}, frame, {0, 130});
    }

    std::vector<platform::Color> ClientPixels() {
        const platform::Bitmap& shown = map.clientBitmap();
        std::vector<platform::Color> pixels;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 216; ++x) pixels.push_back(shown.pixel(x, y));
        return pixels;
    }

    platform::HeadlessHost host;
    CBindFile parts;
    CSurface frame;
    CSurface town;
    // Members are built in the order they are declared: context takes the desktop and parts, and
    // map takes context, so both must stay below what they use.
    PanelContext context{host.desktop(), nullptr, {}, parts, nullptr};
    CMapDlg map{context};
};

TEST_F(MapDlgTest, AReferenceShowsItsCutOfTheTownInsideTheFrame) {
    struct Case {
        const char* column;
        const char* row;
        int columnIndex;
        int rowIndex;
        platform::Point cut;  // top left in the town picture
    };
    // A column is 96 pixels wide and a row 60 high: column 10, row 14 cuts at 960, 840, and adding
    // the view port's 192 by 120 ends exactly at 1152, 960.
    const Case cases[] = {
        {"Ａ", "０", 0, 0, {0, 0}},
        {"Ｋ", "１４", 10, 14, {960, 840}},  // the town's bottom-right corner
        {"Ｃ", "３", 2, 3, {192, 180}},
        {"Ｅ", "１", 4, 1, {384, 60}},
        {"Ｅ", "１０", 4, 10, {384, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + c.row);
        EXPECT_EQ(SetLocation(c.column, c.row), 1);
        EXPECT_EQ(map.Column(), c.columnIndex);
        EXPECT_EQ(map.Row(), c.rowIndex);
        EXPECT_EQ(Differences(kViewPort, town, c.cut), 0);
        EXPECT_EQ(FrameDifferences(), 0);
    }
}

TEST_F(MapDlgTest, AReferenceThatNamesNoPlaceChangesNothing) {
    ASSERT_EQ(SetLocation("Ｃ", "３"), 1);
    const std::vector<platform::Color> before = ClientPixels();
    struct Case {
        const char* column;
        const char* row;
    };
    // One past the last column or row, half-width or lower-case forms, empty strings and extra
    // characters, a leading zero or trailing space included, are all refused.
    const Case cases[] = {
        {"Ｌ", "０"}, {"Ａ", "１５"}, {"A", "０"},    {"Ａ", "0"},    {"K", "14"},   {"ａ", "０"},
        {"", "０"},   {"Ａ", ""},     {"ＡＢ", "０"}, {"Ａ", "０１"}, {"Ａ ", "０"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + "/" + c.row);
        EXPECT_EQ(SetLocation(c.column, c.row), 0);
        EXPECT_EQ(map.Column(), 2);
        EXPECT_EQ(map.Row(), 3);
        EXPECT_EQ(ClientPixels(), before);
    }
}

TEST_F(MapDlgTest, AFirstReferenceThatNamesNoPlaceStillLoadsTheFrame) {
    EXPECT_EQ(SetLocation("Ｌ", "０"), 0);
    // Both indices stay at -1 until a reference has named a place.
    EXPECT_EQ(map.Column(), -1);
    EXPECT_EQ(map.Row(), -1);
    EXPECT_EQ(Differences({0, 0, 216, 140}, frame, {0, 0}), 0);
}

TEST_F(MapDlgTest, ClosedAndShownAgainItShowsTheLastPlace) {
    ASSERT_EQ(SetLocation("Ｋ", "１４"), 1);
    map.requestClose();
    EXPECT_FALSE(map.isVisible());
    map.showWithoutActivation();
    host.runUntilIdle();
    EXPECT_EQ(Differences(kViewPort, town, {960, 840}), 0);
}

}  // namespace
