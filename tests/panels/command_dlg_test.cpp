// SPDX-License-Identifier: GPL-3.0-or-later
// The command bar of the character scene in the whole game booted on the demo data:
// its buttons, their looks, and where go, album and back lead.

#include "panels/command_dlg.h"

#include <gtest/gtest.h>

#include <array>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/album_dlg.h"
#include "panels/announce_dlg.h"
#include "panels/diary_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "panels/select_dlg.h"
#include "platform/gfx/raster.h"
#include "state/pict_doc.h"
#include "support/day_state_for_tests.h"
#include "view/pict_view.h"

namespace {

using platform::Point;
using platform::Rect;

// Index of the character whose plate the tests set and, through kCharacterPlate, click.
constexpr int kCharacter = 5;
// This point and the next two lie well inside their buttons, away from the edges that the
// rectangle test probes.
constexpr Point kGo{60, 20};
constexpr Point kAlbum{170, 20};
constexpr Point kBack{280, 20};
constexpr Point kNowhere{-40, -40};  // outside the window; a captured release lands here
constexpr Point kCharacterPlate{244 + 50, 54 + 11};  // on the select window

// Where each button is drawn and the row of its looks in "part_com".
struct ButtonPlace {
    Rect rect;
    // Top row of this button's looks. The rows are 32 high, the same as a button, so the last one,
    // at 108, ends at the sheet's height of 140.
    int lookY;
};
constexpr ButtonPlace kGoPlace{{14, 6, 96, 32}, 44};
constexpr ButtonPlace kAlbumPlace{{122, 6, 96, 32}, 76};
constexpr ButtonPlace kBackPlace{{230, 6, 96, 32}, 108};

// Cuts an area out into a bitmap of its own, so that a button on the window and a look from the
// sheet can be compared whole with ==, wherever each one lies.
platform::Bitmap Block(const platform::Bitmap& from, Rect area) {
    platform::Bitmap block(area.width, area.height);
    platform::copyRect(block, 0, 0, area.width, area.height, from, area.x, area.y,
                       platform::RasterOp::Copy);
    return block;
}

class CommandDlgTest : public ::testing::Test {
  protected:
    CommandDlgTest() { EXPECT_TRUE(game.started()) << game.startError(); }

    CPictView& View() { return game.view(); }
    CCommandDlg& Command() { return View().Panels().Command(); }
    CSelectDlg& Select() { return View().Panels().Select(); }
    CPictDoc& Doc() { return game.document(); }

    // The character scene as a pick leaves it, for a character whose plate is in this
    // state.
    void ShowScene(int plateState) {
        // The character and the plate state are set before Refresh and show, so the bar is
        // refreshed and drawn for this plate and not for the previous case's.
        Doc().currentCharacter = kCharacter;
        Select().SetPlateState(kCharacter, plateState);
        Command().Refresh();
        View().Panels().Diary().showWithoutActivation();
        View().Panels().Photo().showWithoutActivation();
        View().Panels().Profile().showWithoutActivation();
        // Shown last and with plain show, while the three panels before it are shown without
        // taking activation.
        Command().show();
        game.host().runUntilIdle();
    }

    // The harness's result is dropped here and in Release; the tests judge by the bar's state and
    // looks instead.
    void Press(Point client) { game.press("TWOSHOT", client); }
    void Release(Point client) { game.release("TWOSHOT", client); }
    // The host takes screen coordinates, so the client point is converted first; this also works
    // for points outside the window, such as kNowhere.
    void MoveTo(Point client) { game.host().move(Command().clientToScreen(client)); }

    platform::Bitmap Shown(const ButtonPlace& button) {
        return Block(Command().clientBitmap(), button.rect);
    }
    // A look of the button in "part_com": 0 normal, 1 pressed, 2 disabled (go only).
    platform::Bitmap Look(const ButtonPlace& button, int look) {
        // The sheet is loaded at the first comparison and kept in the fixture for the rest of the
        // test.
        if (!skin.HasBitmap()) {
            skin.Create(340, 140);
            EXPECT_TRUE(skin.DrawArchiveImage(game.app().archives.partsArchive, "part_com", 0, 0));
        }
        // Looks stand side by side, 96 pixels apart: the disabled go, look 2, is cut from x 192, y
        // 44.
        return Block(*skin.bitmap(), {96 * look, button.lookY, 96, 32});
    }

    // True when all four windows are hidden. A false result means that at least one is still up,
    // not that the whole scene is.
    bool CharacterSceneHidden() {
        return !Command().isVisible() && !View().Panels().Diary().isVisible() &&
               !View().Panels().Photo().isVisible() && !View().Panels().Profile().isVisible();
    }

    harness::GameHarness game;
    CSurface skin;
};

// The right and bottom edges count as inside. Go is drawn from 14,6 with size 96 by 32, so its
// last pixel is 109,37, yet 110,38 still presses it while 111,38 and 110,39 do not. The left and
// top edges get no such extra pixel: 13,6 and 14,5 miss.
TEST_F(CommandDlgTest, EachButtonTakesPressesOnItsRectangleAndOnePixelBeyond) {
    ShowScene(CSelectDlg::kFree);
    const struct {
        Point point;
        int button;
    } cases[] = {
        {{14, 6}, CCommandDlg::kGo},
        {{110, 38}, CCommandDlg::kGo},
        {{110, 6}, CCommandDlg::kGo},
        {{14, 38}, CCommandDlg::kGo},
        {{13, 6}, -1},
        {{14, 5}, -1},
        {{111, 38}, -1},
        {{110, 39}, -1},
        {{122, 6}, CCommandDlg::kAlbum},
        {{218, 38}, CCommandDlg::kAlbum},
        {{121, 20}, -1},
        {{219, 38}, -1},
        {{230, 6}, CCommandDlg::kBack},
        {{326, 38}, CCommandDlg::kBack},
        {{229, 20}, -1},
        {{327, 38}, -1},
        {{326, 39}, -1},
        {{230, 5}, -1},
    };
    for (const auto& [point, button] : cases) {
        SCOPED_TRACE(testing::Message() << "at " << point.x << "," << point.y);
        Press(point);
        EXPECT_EQ(Command().PressedButton(), button);
        // The release falls off the buttons, so no command runs and the scene stays as it is for
        // the next point.
        Release(kNowhere);
    }
    EXPECT_TRUE(Command().isVisible());
    EXPECT_EQ(Doc().currentCharacter, kCharacter);
}

TEST_F(CommandDlgTest, GoIsLiveOnlyWhileTheCharactersPlateIsFree) {
    const struct {
        int state;
        bool live;
    } cases[] = {{CSelectDlg::kFree, true},
                 {CSelectDlg::kBusy, false},
                 {CSelectDlg::kMet, false},
                 {CSelectDlg::kAbsent, false}};
    // Kept to show at the end that none of the presses on go moved the day on.
    const DayPhase phase = Doc().Phase();
    for (const auto& [state, live] : cases) {
        SCOPED_TRACE(testing::Message() << "plate state " << state);
        ShowScene(state);
        EXPECT_EQ(Command().GoLive(), live);
        // A live go shows its normal look and a dead one its disabled look; album and back are
        // expected in their normal look for each plate state.
        EXPECT_TRUE(Shown(kGoPlace) == Look(kGoPlace, live ? 0 : 2));
        EXPECT_TRUE(Shown(kAlbumPlace) == Look(kAlbumPlace, 0));
        EXPECT_TRUE(Shown(kBackPlace) == Look(kBackPlace, 0));

        Press(kGo);
        // A press on a dead go is not recorded at all, and the button keeps its disabled look
        // instead of the pressed one.
        EXPECT_EQ(Command().PressedButton(), live ? CCommandDlg::kGo : -1);
        EXPECT_TRUE(Shown(kGoPlace) == Look(kGoPlace, live ? 1 : 2));
        Release(kNowhere);
        // Album and back take presses whatever the plate.
        Press(kAlbum);
        EXPECT_EQ(Command().PressedButton(), CCommandDlg::kAlbum);
        EXPECT_TRUE(Shown(kAlbumPlace) == Look(kAlbumPlace, 1));
        Release(kNowhere);
        Press(kBack);
        EXPECT_EQ(Command().PressedButton(), CCommandDlg::kBack);
        EXPECT_TRUE(Shown(kBackPlace) == Look(kBackPlace, 1));
        Release(kNowhere);
        // Letting go away from the button also puts its normal look back.
        EXPECT_TRUE(Shown(kBackPlace) == Look(kBackPlace, 0));
    }
    // Releases off the buttons performed nothing.
    EXPECT_TRUE(Command().isVisible());
    EXPECT_EQ(Doc().Phase(), phase);
}

TEST_F(CommandDlgTest, ReleasingOffAButtonDoesNothingAndMovingBackOnActs) {
    ShowScene(CSelectDlg::kFree);
    const DayPhase phase = Doc().Phase();
    Press(kGo);
    MoveTo(kNowhere);
    // The button is still down here: moving off already restores the normal look before the
    // release decides anything.
    EXPECT_TRUE(Shown(kGoPlace) == Look(kGoPlace, 0));
    Release(kNowhere);
    EXPECT_EQ(Command().PressedButton(), -1);
    EXPECT_TRUE(Shown(kGoPlace) == Look(kGoPlace, 0));
    EXPECT_TRUE(Command().isVisible());
    EXPECT_EQ(Doc().Phase(), phase);

    Press(kGo);
    MoveTo(kNowhere);
    MoveTo(kGo);
    // The press outlives the trip outside the window, so coming back onto the button shows it
    // pressed again and a release there acts.
    EXPECT_TRUE(Shown(kGoPlace) == Look(kGoPlace, 1));
    Release(kGo);
    // Go sets the Main phase, which makes the phase a sign that the command ran.
    EXPECT_EQ(Doc().Phase(), DayPhase::Main);
}

TEST_F(CommandDlgTest, GoMarksThePlateMetAndAnnouncesTheMeeting) {
    ShowScene(CSelectDlg::kFree);
    // The neighbouring plate is freed as well, so that marking more than the current character's
    // plate would show.
    Select().SetPlateState(kCharacter + 1, CSelectDlg::kFree);
    // Map and guide are put up first; otherwise finding them hidden after go would prove nothing.
    View().Panels().Map().showWithoutActivation();
    View().Panels().Guide().showWithoutActivation();
    // Starts from a phase other than Main, so the value read after the click must have been set by
    // go.
    SetPhase(Doc(), DayPhase::Leaving);

    game.click("TWOSHOT", kGo);
    EXPECT_EQ(Doc().Phase(), DayPhase::Main);
    EXPECT_EQ(Select().PlateState(kCharacter), CSelectDlg::kMet);
    EXPECT_EQ(Select().PlateState(kCharacter + 1), CSelectDlg::kFree);
    // Go keeps the current character, whereas back resets it to -1.
    EXPECT_EQ(Doc().currentCharacter, kCharacter);
    EXPECT_TRUE(CharacterSceneHidden());
    EXPECT_FALSE(Select().isVisible());
    EXPECT_FALSE(View().Panels().Map().isVisible());
    EXPECT_FALSE(View().Panels().Guide().isVisible());
    EXPECT_TRUE(View().Panels().Announce().isVisible());
    EXPECT_TRUE(View().Panels().Announce().isActive());

    // Picked again the same day, the character cannot be met twice.
    View().Panels().Announce().hide();
    // Brings the choice scene back by hand, without touching the plate states, so the plate is
    // still marked met when it is clicked.
    Select().Refresh();
    Select().show();
    game.host().runUntilIdle();
    game.click("SELECT", kCharacterPlate);
    EXPECT_TRUE(Command().isVisible());
    // The plate can still be picked and opens the scene, but its met state leaves go dead.
    EXPECT_FALSE(Command().GoLive());
    EXPECT_TRUE(Shown(kGoPlace) == Look(kGoPlace, 2));
}

TEST_F(CommandDlgTest, BackReturnsToTheChoiceSceneWithThePlatesAsTheyWere) {
    ShowScene(CSelectDlg::kBusy);
    // A second plate in a different state makes the comparison below cover a mixed set rather than
    // one changed plate.
    Select().SetPlateState(0, CSelectDlg::kMet);
    // A copy of all twelve states from before the click, so later changes in the window cannot
    // alter what is expected.
    const std::array<int, 12> states = Select().PlateStates();
    const DayPhase phase = Doc().Phase();

    game.click("TWOSHOT", kBack);
    EXPECT_TRUE(CharacterSceneHidden());
    // -1 stands for no character being viewed.
    EXPECT_EQ(Doc().currentCharacter, -1);
    EXPECT_EQ(Doc().Phase(), phase);
    EXPECT_EQ(Select().PlateStates(), states);
    EXPECT_TRUE(View().Panels().Guide().isVisible());
    EXPECT_TRUE(View().Panels().Map().isVisible());
    EXPECT_TRUE(Select().isVisible());
    EXPECT_TRUE(Select().isActive());

    CSurface background;
    background.Create(640, 480);
    ASSERT_TRUE(background.DrawArchiveImage(game.app().archives.backArchive, "BGRND008", 0, 0));
    // Compares the whole 640 by 480 screen with the picture drawn afresh from the archive, so
    // anything left over from the character scene would fail it.
    EXPECT_TRUE(Block(*View().Screen().bitmap(), {0, 0, 640, 480}) == *background.bitmap());

    // The character just viewed can be picked again.
    game.click("SELECT", kCharacterPlate);
    // Back had reset the character to -1, so this value can come only from the new click. The
    // plate is still busy, which does not stop it from being picked.
    EXPECT_EQ(Doc().currentCharacter, kCharacter);
}

TEST_F(CommandDlgTest, AlbumLeavesTheSceneForTheAlbum) {
    ShowScene(CSelectDlg::kFree);
    game.click("TWOSHOT", kAlbum);
    EXPECT_TRUE(CharacterSceneHidden());
    // Unlike back, album keeps the current character, and unlike go, it leaves the plate free.
    EXPECT_EQ(Doc().currentCharacter, kCharacter);
    EXPECT_EQ(Select().PlateState(kCharacter), CSelectDlg::kFree);
    EXPECT_TRUE(View().Panels().Album().isVisible());
    EXPECT_TRUE(View().Panels().Album().isActive());
}

}  // namespace
