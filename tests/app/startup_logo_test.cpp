// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup_logo.h"

#include <gtest/gtest.h>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "view/pict_view.h"

namespace {

// A machine file of a registered player, 山田 花子.
std::string RegisteredPlayer() {
    return "VELNOR\r\n\r\n" + platform::utf8ToCp932("山田") + "\r\n" +
           platform::utf8ToCp932("花子") + "\r\n" + std::string("\x02\x00\x00\x00", 4) +
           std::string(336, '\xFF');
}

harness::GameHarness::Options WithLogo() {
    harness::GameHarness::Options options;
    options.homeFiles = {{"Korva.dat", RegisteredPlayer()}};
    options.startupLogo = true;
    return options;
}

TEST(StartupLogo, ShowsThePlayersNamesCentredForThreeQuartersOfASecond) {
    harness::GameHarness game(WithLogo());
    ASSERT_TRUE(game.started()) << game.startError();
    const CStartupLogoWnd* logo = game.app().StartupLogo();
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->isVisible());
    EXPECT_EQ(platform::cp932ToUtf8(logo->NameLine()), "登録者名：山田花子");
    EXPECT_EQ(logo->screenFrameRect(), (platform::Rect{307, 228, 410, 311}));

    // The name is written in black on the light band of the picture.
    int dark = 0;
    for (int y = 276; y < 290; ++y)
        for (int x = 100; x < 240; ++x) {
            const platform::Point at = logo->clientToScreen({x, y});
            if (platform::redOf(game.picture().pixel(at.x, at.y)) < 80) ++dark;
        }
    EXPECT_GT(dark, 100);

    // Neither a click on it nor a key takes it away.
    game.clickDesktop({512, 384});
    EXPECT_TRUE(game.key("Enter"));
    game.advance(749);
    EXPECT_TRUE(logo->isVisible());
    game.advance(1);
    EXPECT_FALSE(logo->isVisible());
    EXPECT_TRUE(logo->Closed());
    // Where it was, the title shows again, and the click on the logo did not reach it.
    EXPECT_NE(game.pixel("VIEW", {320, 240}), game.picture().pixel(0, 0));
    EXPECT_TRUE(game.view().TitleShown());
}

TEST(StartupLogo, AHarnessRunHasNoneUnlessAsked) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    EXPECT_EQ(game.app().StartupLogo(), nullptr);
}

}  // namespace
