// SPDX-License-Identifier: GPL-3.0-or-later
// A way out of every screen, played on the demo: the game menu's タイトルへ戻る from the
// title, from a meeting of a changed game (asking first) and from the ending, the
// ending's own click and Enter on its last slide, 終了, the right-click that opens the
// menu, and the message boxes centred on the main frame.

#include <gtest/gtest.h>

#include <string>

#include "app/file_commands.h"
#include "app/first_day_steps.h"
#include "app/frame_menus.h"
#include "app/main_frame.h"
#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "platform/ui/widgets/menu_bar.h"
#include "platform/ui/widgets/message_box.h"
#include "platform/ui/widgets/widget_menu_popup.h"
#include "script/game_messages.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

namespace {

using platform::MessageBoxAnswer;

class GameMenuTest : public DemoTitleTest {
  protected:
    // Alt+G, then T: タイトルへ戻る.
    void ChooseReturnToTitle() {
        ASSERT_TRUE(game.key("Alt+G"));
        ASSERT_EQ(Bar().openMenu(), GameMenuPosition());
        ASSERT_TRUE(game.key("T"));
        game.advance(500);
    }
    // From the title to the meeting with character 0: the morning, the choice scene,
    // go, the meeting's card.
    void PlayIntoMeeting() {
        first_day::StartDay(game);
        first_day::ConfirmCard(game);
        first_day::PlayToChoiceScene(game);
        first_day::PickCharacter(game);
        ASSERT_TRUE(game.click("TWOSHOT", {60, 20}));
        game.advance(3000);
        first_day::ConfirmCard(game);
        ASSERT_TRUE(game.window("MESSAGE")->visible);
    }
    // The title as start-up shows it: its picture, its music, its animation, a fresh
    // game behind it and no panel up.
    void ExpectTitle() {
        const drive::DriveSnapshot state = game.state();
        EXPECT_TRUE(View().TitleShown());
        EXPECT_EQ(View().TitleStep(), 0);
        EXPECT_EQ(View().PictureName(), "Title");
        EXPECT_EQ(View().BgmTrack(), "Title");
        EXPECT_FALSE(View().EndingShown());
        EXPECT_EQ(Doc().dayIndex, 0);
        EXPECT_FALSE(Doc().IsModified());
        for (const drive::WindowFields& w : state.windows) {
            if (w.section != "VIEW") {
                EXPECT_FALSE(w.visible) << w.section;
            }
        }
    }
    // The ending without a partner, run to its last slide.
    void PlayEnding() {
        first_day::StartDay(game);
        Doc().dayIndex = 27;
        View().Panels().Announce().hide();
        View().PrepareEndingScreen();
        View().PostToView(WM_SHOW_ENDING);
        game.advance(100);
        ASSERT_TRUE(View().EndingShown());
    }
};

TEST_F(GameMenuTest, FromTheTitleItShowsTheTitleAgainWithoutAsking) {
    game.advance(12000);  // the first caption is up
    ASSERT_NE(View().TitleStep(), 0);
    ChooseReturnToTitle();
    EXPECT_EQ(game.state().lastMessageBox, "");
    ExpectTitle();
    // The title still starts the game.
    first_day::StartDay(game);
    EXPECT_FALSE(View().TitleShown());
}

TEST_F(GameMenuTest, FromAMeetingOfAChangedGameItOffersToSaveFirst) {
    PlayIntoMeeting();
    Doc().SetModifiedFlag();  // as the end of a day leaves it
    const int affection = Doc().characters[0].affection;
    ASSERT_GT(affection, 0);

    // Cancel: the meeting goes on as it was.
    game.answerNextMessageBox(MessageBoxAnswer::Cancel);
    ChooseReturnToTitle();
    EXPECT_NE(game.state().lastMessageBox.find("保存しますか"), std::string::npos);
    EXPECT_FALSE(View().TitleShown());
    EXPECT_TRUE(game.window("MESSAGE")->visible);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().characters[0].affection, affection);

    // No: the play is given up for the title.
    game.answerNextMessageBox(MessageBoxAnswer::No);
    ChooseReturnToTitle();
    ExpectTitle();
    EXPECT_EQ(Doc().characters[0].affection, 0);
}

TEST_F(GameMenuTest, TheEndingsLastSlideGoesBackToTheTitleOnAClickOrEnter) {
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick ? "click" : "Enter");
        PlayEnding();
        // Before the last slide the ending goes on undisturbed.
        game.advance(3000);
        ASSERT_TRUE(game.click("VIEW", {320, 240}));
        ASSERT_TRUE(game.key("Enter"));
        EXPECT_TRUE(View().EndingShown());
        EXPECT_FALSE(View().Scenes().EndingAtLastSlide());

        game.advance(60000);
        ASSERT_TRUE(View().Scenes().EndingAtLastSlide());
        if (byClick) {
            ASSERT_TRUE(game.click("VIEW", {320, 240}));
        } else {
            ASSERT_TRUE(game.key("Enter"));
        }
        game.advance(100);
        ExpectTitle();
        EXPECT_TRUE(game.state().view.bgmFile.find("Title") != std::string::npos);
    }
}

TEST_F(GameMenuTest, FromTheEndingTheMenuGoesBackToTheTitle) {
    PlayEnding();
    game.advance(5000);
    ChooseReturnToTitle();
    ExpectTitle();
}

TEST_F(GameMenuTest, ARightClickAnywhereOpensTheGameMenuWhereItWasMade) {
    PlayIntoMeeting();
    const drive::WindowFields message = *game.window("MESSAGE");
    const platform::Point places[] = {
        {5, 700},                                                              // the wallpaper
        {message.frame.x + 100, message.frame.y + 60},                         // a panel
        {game.window("VIEW")->frame.x + 5, game.window("VIEW")->frame.y + 5},  // the picture
    };
    for (const platform::Point at : places) {
        platform::Desktop& desktop = game.host().desktop();
        desktop.queueMouseButton(platform::MouseButton::Right, true, at);
        desktop.queueMouseButton(platform::MouseButton::Right, false, at);
        game.advance(100);
        ASSERT_EQ(Bar().openMenu(), GameMenuPosition()) << at.x << "," << at.y;
        EXPECT_EQ(Bar().popup().clientToScreen({0, 0}).x, at.x + 1);
        ASSERT_TRUE(game.key("Escape"));
        EXPECT_EQ(Bar().openMenu(), -1);
    }
    // The menu's last entry ends the program as the file menu's exit does.
    ASSERT_TRUE(game.key("Alt+G"));
    ASSERT_TRUE(game.key("Up"));
    ASSERT_TRUE(game.key("Enter"));
    game.advance(100);
    EXPECT_TRUE(game.host().loop().quitRequested());
}

// The main frame fills the desktop, so its centre is the desktop's; moved, the box
// follows it.
TEST_F(GameMenuTest, MessageBoxesOpenCentredOnTheMainFrame) {
    CMainFrame& frame = *game.app().MainFrame();
    for (const platform::Point to : {platform::Point{0, 0}, platform::Point{-100, 40}}) {
        frame.move(to);
        platform::Rect box;
        game.host().whenWaiting([&](platform::HeadlessHost& h) {
            box = h.desktop().modalWindow()->screenFrameRect();
            h.pressKey(platform::Key::Enter);
        });
        platform::MessageBox::ask(game.host().desktop(), "x", "centred",
                                  platform::MessageBoxButtons::Ok);
        const platform::Rect main = frame.screenFrameRect();
        // Halving rounds each side down on its own: a pixel either way.
        EXPECT_NEAR(box.x + box.width / 2, main.x + main.width / 2, 1) << to.x;
        EXPECT_NEAR(box.y + box.height / 2, main.y + main.height / 2, 1) << to.x;
    }
}

}  // namespace
