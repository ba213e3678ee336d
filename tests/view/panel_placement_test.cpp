// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/panel_placement.h"

#include <gtest/gtest.h>

#include "platform/sys/settings.h"

namespace {

using platform::Point;
using platform::Rect;

const PlacementArea kDesktop1024{{0, 0, 1024, 768}, 18};

// Stands in for the heights of the panels that others are stacked under: Diary's default top is
// 224 + 149 = 373 and Map's is 74 + 216 = 290.
int HeightOf(PlacedPanel panel) {
    return panel == PlacedPanel::Profile ? 149 : panel == PlacedPanel::Guide ? 216 : 0;
}

Point Place(PlacedPanel panel, Rect frame, const platform::Settings& settings) {
    return PlacePanel(PlacementRowFor(panel), frame, kDesktop1024, settings, HeightOf);
}

// The path is meant not to exist, so no stored position can override a default.
platform::Settings EmptySettings() {
    return platform::Settings::open("/nonexistent/korva-settings.ini");
}

TEST(PanelPlacement, DefaultsOnA1024By768Desktop) {
    struct Case {
        PlacedPanel panel;
        Rect frame;
        Point expected;
    };
    // The halves are truncated separately: Announce's top is 768/2 - 18 - 151/2 = 384 - 18 - 75 =
    // 291.
    const Case cases[] = {
        // Centred, one caption height above the middle.
        {PlacedPanel::Announce, {0, 0, 282, 151}, {371, 291}},
        {PlacedPanel::Top, {0, 0, 282, 198}, {371, 267}},
        {PlacedPanel::Date, {0, 0, 282, 151}, {371, 291}},
        // Shares of the desktop shrunk by 10 on each side (1004 x 748), truncated.
        {PlacedPanel::Profile, {0, 0, 342, 149}, {20, 224}},
        {PlacedPanel::Diary, {0, 0, 342, 145}, {20, 373}},
        {PlacedPanel::Photo, {0, 0, 220, 375}, {764, 187}},
        {PlacedPanel::Command, {0, 0, 342, 60}, {351, 523}},
        {PlacedPanel::Message, {0, 0, 427, 157}, {351, 523}},
        {PlacedPanel::Answer, {0, 0, 245, 96}, {451, 413}},
        {PlacedPanel::Guide, {0, 0, 288, 216}, {20, 74}},
        {PlacedPanel::Map, {0, 0, 218, 156}, {20, 290}},
        {PlacedPanel::Album, {0, 0, 326, 288}, {20, 74}},
    };
    const platform::Settings settings = EmptySettings();
    for (const Case& c : cases) {
        EXPECT_EQ(Place(c.panel, c.frame, settings), c.expected)
            << PlacementRowFor(c.panel).section;
    }
}

TEST(PanelPlacement, StoredPositionsInsideTheDesktopAreUsedOthersFallBack) {
    struct Case {
        int left;
        int top;
        Point expected;
    };
    const Case cases[] = {
        {-5000, 300, {20, 300}},  // the left is ignored, the top used
        {10, 758, {10, 758}},     // the edges of the shrunk desktop still count
        {9, 759, {20, 224}},
        {1014, 10, {1014, 10}},  // even though the panel then reaches past the edge
        {1015, 758, {20, 758}},  // one past the right edge, the bottom edge itself
        {1014, 9, {1014, 224}},  // the right edge itself, one above the top edge
    };
    for (const Case& c : cases) {
        platform::Settings settings = EmptySettings();
        settings.setInteger("PROFILE", "LEFT", c.left);
        settings.setInteger("PROFILE", "TOP", c.top);
        EXPECT_EQ(Place(PlacedPanel::Profile, {0, 0, 342, 149}, settings), c.expected)
            << c.left << "," << c.top;
    }
}

TEST(PanelPlacement, EveryPanelIsPlacedAndStoredOnce) {
    for (const PanelPlacementRow& row : kPanelPlacement) {
        // A panel missing from the storing order counts 0 and a repeated one 2, so both fail.
        EXPECT_EQ(std::ranges::count(kPanelStoringOrder, row.panel), 1) << row.section;
    }
}

}  // namespace
