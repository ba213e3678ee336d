// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/game_harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/pict_app.h"

namespace harness {
namespace {

using platform::Point;

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string,
// because the iterator starts at its end, so a caller's search fails and no error is raised.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// True when the view shows the 470 x 130 block of its own picture strip at
// (0, stripY) at (92, 96), checked on a grid of points.
bool ViewShowsCaption(GameHarness& game, int stripY) {
    // With no screen bitmap the answer is false, the same as for a caption that is not shown, so a
    // false result alone does not prove that the strip was loaded.
    const platform::Bitmap* screen = game.view().Screen().bitmap();
    if (!screen) return false;
    // The steps give ten rows and ten columns, 100 points from (0, 0) to (423, 117) within the
    // block. One differing point is enough to fail.
    for (int y = 0; y < 130; y += 13)
        for (int x = 0; x < 470; x += 47)
            if (game.pixel("VIEW", {92 + x, 96 + y}) != screen->pixel(x, stripY + y)) return false;
    return true;
}

TEST(GameHarness, BootsTheDemoToTheTitleScreen) {
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    const auto state = game.state();
    EXPECT_EQ(state.view.titleShown, 1);
    EXPECT_EQ(state.view.titleStep, 0);
    EXPECT_EQ(state.game.dayIndex, 0);
    EXPECT_EQ(state.game.affection.size(), 12u);
    const auto view = game.window("VIEW");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->frame.width, 640);
    EXPECT_EQ(view->frame.height, 480);
    const auto message = game.window("MESSAGE");
    ASSERT_TRUE(message);
    EXPECT_FALSE(message->visible);
    EXPECT_FALSE(game.window("NOPE"));
}

TEST(GameHarness, TitleCaptionsFollowTheVirtualClock) {
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    game.advance(9'999);
    EXPECT_EQ(game.state().view.titleStep, 0);
    EXPECT_FALSE(ViewShowsCaption(game, 480));
    game.advance(1);
    EXPECT_EQ(game.state().view.titleStep, 1);
    EXPECT_TRUE(ViewShowsCaption(game, 480));
    // A single advance spans two steps here: titleStep goes from 1 to 3. The strip expected then
    // is the second one, 130 rows below the first, at row 610.
    game.advance(2'000 + 10'000);
    EXPECT_EQ(game.state().view.titleStep, 3);
    EXPECT_TRUE(ViewShowsCaption(game, 480 + 130));
}

TEST(GameHarness, AClickOnTheTitleStartsTheGame) {
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    ASSERT_TRUE(game.click("VIEW", {320, 240}));
    EXPECT_EQ(game.state().view.titleShown, 0);
    // The captions had reached step 3 after 22,000 in the test above, so a title clock still
    // running after the click would have moved titleStep by now.
    game.advance(30'000);
    EXPECT_EQ(game.state().view.titleStep, 0);
}

TEST(GameHarness, RefusesUnknownWindowsAndKeys) {
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    EXPECT_FALSE(game.click("NOPE", {1, 1}));
    EXPECT_FALSE(game.key("Hyper+Q"));
}

TEST(GameHarness, RecordsTheLastMessageBox) {
    // A desktop below 800 x 600 is warned about at start-up; nobody answers, so the
    // box backs out and the game goes on to its title.
    GameHarness::Options options;
    // Set before the harness is constructed, because the game starts, and warns, during
    // construction.
    options.desktopSize = {640, 480};
    GameHarness game(options);
    ASSERT_TRUE(game.started()) << game.startError();
    EXPECT_NE(game.state().lastMessageBox.find("800X600"), std::string::npos);
    EXPECT_EQ(game.state().view.titleShown, 1);
}

TEST(GameHarness, QuittingWritesTheMachineFileAndPanelPositionsIntoItsOwnHome) {
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    const auto home = game.home();
    EXPECT_NE(home, std::filesystem::path());
    game.quit();
    EXPECT_TRUE(std::filesystem::exists(home / "Korva.dat"));
    const std::string settings = ReadFile(home / "settings.ini");
    EXPECT_NE(settings.find("[MESSAGE]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("[MAINVIEW]"), std::string::npos) << settings;
}

TEST(GameHarness, EachHarnessHasAFreshHomeRemovedAfterwards) {
    std::filesystem::path first;
    {
        // The inner scope ends this harness before the check below, while the path declared
        // outside outlives it. Destruction has to remove the directory.
        GameHarness game;
        first = game.home();
        EXPECT_TRUE(std::filesystem::is_directory(first));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    GameHarness second;
    EXPECT_NE(second.home(), first);
    EXPECT_TRUE(second.started()) << second.startError();
}

}  // namespace
}  // namespace harness
