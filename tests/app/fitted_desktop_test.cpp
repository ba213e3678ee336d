// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop a fitted window gets on common screens, played on the demo: the game
// window and every panel of the first day lie whole on the desktop, and the panels at
// the sides (town guide, map, profile, diary, photo) stand clear of the picture.

#include <gtest/gtest.h>

#include <string>

#include "app/first_day_steps.h"
#include "harness/game_harness.h"
#include "platform/host/screen_fit.h"

namespace {

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return !a.intersected(b).empty();
}

std::string Text(const platform::Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Every window up now lies on the desktop; the side panels up miss the picture.
void ExpectLaidOutClear(harness::GameHarness& game, platform::Size desktop) {
    const platform::Rect bounds{0, 0, desktop.width, desktop.height};
    const platform::Rect picture = game.window("VIEW")->frame;
    for (const drive::WindowFields& w : game.state().windows) {
        if (!w.visible) continue;
        EXPECT_EQ(w.frame.intersected(bounds), w.frame) << w.section << " " << Text(w.frame);
    }
    for (const char* side : {"PLACE", "MAP", "PROFILE", "DIARY", "CATALOG"}) {
        const drive::WindowFields w = *game.window(side);
        if (w.visible) {
            EXPECT_FALSE(Overlap(w.frame, picture)) << side << " " << Text(w.frame);
        }
    }
}

TEST(FittedDesktop, ThePanelsAtTheSidesStandClearOfThePictureOnCommonScreens) {
    for (const platform::Size screen :
         {platform::Size{1280, 1024}, platform::Size{1920, 1080}, platform::Size{3840, 2160}}) {
        const platform::Size desktop = platform::FittedDesktopSize(screen);
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        harness::GameHarness::Options options;
        options.desktopSize = desktop;
        harness::GameHarness game(options);
        ASSERT_TRUE(game.started()) << game.startError();
        game.advance(1000);
        first_day::StartDay(game);
        first_day::ConfirmCard(game);
        first_day::PlayToChoiceScene(game);
        // The choice scene: the town guide and the map.
        ASSERT_TRUE(game.window("PLACE")->visible);
        ASSERT_TRUE(game.window("MAP")->visible);
        ExpectLaidOutClear(game, desktop);
        // The character scene: the profile, the diary and the photo.
        first_day::PickCharacter(game);
        ASSERT_TRUE(game.window("PROFILE")->visible);
        ASSERT_TRUE(game.window("CATALOG")->visible);
        ExpectLaidOutClear(game, desktop);
    }
}

}  // namespace
