// SPDX-License-Identifier: GPL-3.0-or-later
// The album in the whole game booted on the demo data: its thumbnails, locked and
// unlocked by the pictures seen in this game, the full picture a click shows, and the
// way back to the character scene.

#include "panels/album_dlg.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/command_dlg.h"
#include "panels/diary_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "panels/select_dlg.h"
#include "platform/audio/fake_media_device.h"
#include "platform/gfx/raster.h"
#include "state/pict_doc.h"
#include "support/day_state_for_tests.h"
#include "view/pict_view.h"

namespace {

using platform::Point;
using platform::Rect;

constexpr int kCharacter = 5;
// The middle of kBackRect: 211 + 96 / 2 = 259 and 232 + 32 / 2 = 248.
constexpr Point kBack{259, 248};
constexpr Point kNowhere{-40, -40};  // outside the window; a captured release lands here
constexpr Rect kBackRect{211, 232, 96, 32};
constexpr Point kPlaceholder{192, 272};
constexpr Point kCommandAlbum{170, 20};  // on the command window

// Four columns at a pitch of 68 by 50, so the 64 x 48 thumbnails stand 4 pixels apart across and 2
// down. Slot 5 is column 1, row 1, at (107, 80); slot 15 is at (243, 180).
constexpr Rect SlotRect(int slot) {
    return {39 + 68 * (slot % 4), 30 + 50 * (slot / 4), 64, 48};
}
constexpr Point SlotMiddle(int slot) {
    return {SlotRect(slot).x + 32, SlotRect(slot).y + 24};
}

// Copies the area into a bitmap of its own with its corner at (0, 0), so that blocks taken from
// different places on different surfaces can be compared whole, and a later repaint does not
// change one already taken.
platform::Bitmap Block(const platform::Bitmap& from, Rect area) {
    platform::Bitmap block(area.width, area.height);
    platform::copyRect(block, 0, 0, area.width, area.height, from, area.x, area.y,
                       platform::RasterOp::Copy);
    return block;
}

// The braces start every slot as locked. Slot numbers must lie in 0 to 15, since the index is not
// checked; a repeated number does no harm.
std::array<bool, 16> Only(std::initializer_list<int> slots) {
    std::array<bool, 16> unlocked{};
    for (int slot : slots) unlocked[static_cast<std::size_t>(slot)] = true;
    return unlocked;
}

// gtest builds a new fixture for each test, so every test boots its own game and flags set in one
// do not reach the next. Expected looks are put together from the archives and compared with what
// the album's client bitmap holds.
class AlbumDlgTest : public ::testing::Test {
  protected:
    // EXPECT, because the ASSERT macros return from the function they stand in and so cannot be
    // used in a constructor.
    AlbumDlgTest() { EXPECT_TRUE(game.started()) << game.startError(); }

    CPictView& View() { return game.view(); }
    CAlbumDlg& Album() { return View().Panels().Album(); }
    CPictDoc& Doc() { return game.document(); }
    // Gives the running game's own record, so a write changes what the album finds at its next
    // opening. The cast would turn -1 into a huge index, so "nobody" must not be passed here,
    // although Open takes it.
    CharacterRecord& Record(int character) {
        return Doc().characters[static_cast<std::size_t>(character)];
    }

    // Goes straight to the album without bringing up the scene's panels. The character is set
    // first because the opening works from it, and the host then runs until idle so that the tests
    // compare a finished picture.
    void Open(int character) {
        Doc().currentCharacter = character;
        Album().OpenForCurrentCharacter();
        game.host().runUntilIdle();
    }
    // The character scene as a pick leaves it, left for the album through its button.
    void OpenFromScene(int character) {
        Doc().currentCharacter = character;
        // Set before the command window is refreshed below, since that refresh draws its go button
        // according to the plate.
        View().Panels().Select().SetPlateState(character, CSelectDlg::kFree);
        // These three are shown without activation, which leaves the activation to the command
        // window shown after them.
        for (CPanelDlg* panel : std::initializer_list<CPanelDlg*>{
                 &View().Panels().Profile(), &View().Panels().Diary(), &View().Panels().Photo()}) {
            panel->Refresh();
            panel->showWithoutActivation();
        }
        View().Panels().Command().Refresh();
        View().Panels().Command().show();
        game.host().runUntilIdle();
        game.click("TWOSHOT", kCommandAlbum);
        ASSERT_TRUE(Album().isVisible());
    }

    void Press(Point client) { game.press("ALBUM", client); }
    void Release(Point client) { game.release("ALBUM", client); }
    // The host takes desktop coordinates, so the client point is converted. That also works for
    // points outside the window, such as kNowhere.
    void MoveTo(Point client) { game.host().move(Album().clientToScreen(client)); }

    platform::Bitmap Shown(Rect area) { return Block(Album().clientBitmap(), area); }
    // "PART_ALB" with a character's strip below it, as the album lays its surface out.
    platform::Bitmap Skin(int character) {
        // The face takes the top 320 rows and the strip starts at row 320. Its four rows of 48 end
        // at 512, the height of the surface. Character 5 uses "ALB_AL05".
        CSurface skin;
        skin.Create(324, 512);
        const CBindFile& parts = game.app().archives.partsArchive;
        EXPECT_TRUE(skin.DrawArchiveImage(parts, "PART_ALB", 0, 0));
        EXPECT_TRUE(
            skin.DrawArchiveImage(parts, "ALB_AL" + std::string(TwoDigit(character)), 0, 320));
        // Returned by value: the surface that owns the bitmap goes away with this function.
        return *skin.bitmap();
    }
    // Works for 0 to 99, so 5 gives "05" and 11 gives "11". Beyond that the first character would
    // no longer be a digit.
    static std::string TwoDigit(int n) {
        return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    }
    // The strip packs its thumbnails without the gaps the window has, so the steps here are 64 and
    // 48. Slot 5 comes from (64, 368) in the skin but shows at (107, 80).
    platform::Bitmap Thumbnail(int character, int slot) {
        return Block(Skin(character), {64 * (slot % 4), 320 + 48 * (slot / 4), 64, 48});
    }
    // The placeholder covers rows 272 to 319, just above the strip, so it belongs to the shared
    // face and character 0's skin serves for everyone.
    platform::Bitmap Locked() { return Block(Skin(0), {kPlaceholder.x, kPlaceholder.y, 64, 48}); }
    // The pressed look is the thumbnail combined with the locked placeholder by a bitwise And: a
    // bit stays set where both have it, so F0 over 3C gives 30.
    platform::Bitmap PressedThumbnail(int character, int slot) {
        platform::Bitmap look = Thumbnail(character, slot);
        platform::copyRect(look, 0, 0, 64, 48, Locked(), 0, 0, platform::RasterOp::And);
        return look;
    }
    // The archive is a parameter because character pictures come from that character's archive and
    // the backgrounds from backArchive.
    platform::Bitmap Background(const std::string& name, const CBindFile& archive) {
        CSurface picture;
        picture.Create(640, 480);
        EXPECT_TRUE(picture.DrawArchiveImage(archive, name, 0, 0)) << name;
        return *picture.bitmap();
    }
    // Takes the visible 640 x 480 corner alone, as the view's surface can hold more below row 480,
    // such as the title's caption strips.
    platform::Bitmap Screen() { return Block(*View().Screen().bitmap(), {0, 0, 640, 480}); }

    // Each slot as the player sees it: its thumbnail where unlocked, else locked.
    void ExpectThumbnails(int character, const std::array<bool, 16>& unlocked) {
        // Checks the pixels of all sixteen slots and, after the loop, the album's own record of
        // them, so neither can go stale while the other is right.
        for (int slot = 0; slot < 16; ++slot) {
            SCOPED_TRACE(testing::Message() << "slot " << slot);
            EXPECT_TRUE(
                Shown(SlotRect(slot)) ==
                (unlocked[static_cast<std::size_t>(slot)] ? Thumbnail(character, slot) : Locked()));
        }
        EXPECT_EQ(Album().UnlockedSlots(), unlocked);
    }

    harness::GameHarness game;
};

TEST_F(AlbumDlgTest, ANewGameShowsSixteenLockedSlotsOnTheAlbumFace) {
    Open(kCharacter);
    EXPECT_TRUE(Album().isVisible());
    EXPECT_TRUE(Album().isActive());
    ExpectThumbnails(kCharacter, {});
    const platform::Bitmap skin = Skin(kCharacter);
    EXPECT_TRUE(Shown({0, 0, 324, 30}) == Block(skin, {0, 0, 324, 30}));
    EXPECT_TRUE(Shown(kBackRect) == Block(skin, {0, 272, 96, 32}));

    // A locked slot takes no press and shows nothing.
    View().ShowPicture("BGRND009");
    Press(SlotMiddle(0));
    EXPECT_EQ(Album().PressedItem(), -1);
    EXPECT_TRUE(Shown(SlotRect(0)) == Locked());
    Release(SlotMiddle(0));
    // The picture put up before the press serves as a marker: had the release shown anything, the
    // name would have changed.
    EXPECT_EQ(View().PictureName(), "BGRND009");
    EXPECT_TRUE(Album().isVisible());
}

TEST_F(AlbumDlgTest, EachSeenPictureUnlocksTheSlotItsCharactersRowGivesIt) {
    const struct {
        int character;
        bool secondSeries;
        int picture;
        // The slot is not the picture's number and depends on the character: picture 3 of
        // character 5 sits in slot 5, while picture 7 of character 11 does sit in slot 7.
        // Second-series pictures can land in the upper half, as character 5's picture 7 does in
        // slot 8.
        int slot;
    } cases[] = {
        {5, false, 3, 5}, {5, true, 7, 8},  {0, false, 0, 0}, {0, true, 6, 9},
        {3, true, 6, 15}, {9, true, 0, 8},  {9, true, 7, 9},  {11, false, 7, 7},
        {1, true, 6, 5},  {8, true, 6, 11}, {2, false, 4, 2}, {6, true, 5, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character << " picture "
                                        << (c.secondSeries ? 20 : 0) + c.picture);
        CharacterRecord& record = Record(c.character);
        // Some characters come up twice in the table, so the flag of an earlier case has to go or
        // it would unlock a second slot.
        record.firstSeriesFlags.fill(kPictureNotSeen);
        record.secondSeriesFlags.fill(kPictureNotSeen);
        (c.secondSeries ? record.secondSeriesFlags[static_cast<std::size_t>(c.picture)]
                        : record.firstSeriesFlags[static_cast<std::size_t>(c.picture)]) =
            kPictureSeen;
        // The album is still open from the previous case, so this also covers opening it again
        // without hiding it first.
        Open(c.character);
        ExpectThumbnails(c.character, Only({c.slot}));
        // For character 5, second series, picture 7 this makes "WXCG" + "05" + "0" + "7", which is
        // "WXCG0507".
        EXPECT_EQ(Album().SlotPicture(c.slot), (c.secondSeries ? "WXCG" : "YTCG") +
                                                   TwoDigit(c.character) + "0" +
                                                   std::to_string(c.picture));
    }
}

TEST_F(AlbumDlgTest, OnlyAFlagOfExactlyOneCountsAsSeenAndPicturesPastTheEighthHaveNoSlot) {
    CharacterRecord& record = Record(kCharacter);
    record.firstSeriesFlags[1] = 0;
    record.firstSeriesFlags[4] = 2;
    // Each series fills eight of the sixteen slots, so indexes 8 and 19 unlock nothing even when
    // seen. Of the five flags written here, just the second series' picture 0 counts, and for this
    // character it sits in slot 9.
    record.firstSeriesFlags[8] = kPictureSeen;
    record.firstSeriesFlags[19] = kPictureSeen;
    record.secondSeriesFlags[0] = kPictureSeen;
    Open(kCharacter);
    ExpectThumbnails(kCharacter, Only({9}));
}

TEST_F(AlbumDlgTest, TheStripFollowsTheCurrentCharacterAtEveryOpening) {
    Record(kCharacter).firstSeriesFlags.fill(kPictureSeen);
    Record(kCharacter).secondSeriesFlags.fill(kPictureSeen);
    Record(2).firstSeriesFlags[0] = kPictureSeen;
    Open(kCharacter);
    std::array<bool, 16> all;
    all.fill(true);
    ExpectThumbnails(kCharacter, all);
    Album().hide();
    Open(2);
    // Going from sixteen unlocked slots to one shows up both kinds of leftover: an old strip would
    // spoil slot 0, and old unlocks would spoil the other fifteen.
    ExpectThumbnails(2, Only({0}));
}

TEST_F(AlbumDlgTest, SlotsReactStrictlyInsideTheirThumbnailsAndBackOnItsEdges) {
    // Every slot is unlocked, because a locked one takes no press and would report -1 even at its
    // middle.
    Record(kCharacter).firstSeriesFlags.fill(kPictureSeen);
    Record(kCharacter).secondSeriesFlags.fill(kPictureSeen);
    Open(kCharacter);
    const struct {
        Point point;
        // Slot 0 starts at (39, 30) and is 64 x 48, so it reacts from x 40 to 102 and y 31 to 77;
        // 39, 103, 30 and 78 are outside. Back includes its edges, from (211, 232) to (307, 264),
        // which is one pixel more each way than its 96 x 32 face.
        int item;
    } cases[] = {
        {{40, 31}, 0},
        {{102, 77}, 0},
        {{102, 31}, 0},
        {{40, 77}, 0},
        {{39, 50}, -1},
        {{60, 30}, -1},
        {{103, 50}, -1},
        {{60, 78}, -1},
        {{108, 31}, 1},
        {{107, 31}, -1},
        {{244, 181}, 15},
        {{306, 227}, 15},
        {{243, 200}, -1},
        {{307, 200}, -1},
        {{300, 228}, -1},
        {{244, 180}, -1},
        {{211, 232}, CAlbumDlg::kBackButton},
        {{307, 264}, CAlbumDlg::kBackButton},
        {{211, 264}, CAlbumDlg::kBackButton},
        {{307, 232}, CAlbumDlg::kBackButton},
        {{210, 248}, -1},
        {{259, 231}, -1},
        {{308, 248}, -1},
        {{259, 265}, -1},
    };
    for (const auto& [point, item] : cases) {
        SCOPED_TRACE(testing::Message() << "at " << point.x << "," << point.y);
        Press(point);
        EXPECT_EQ(Album().PressedItem(), item);
        // Released off every item, so that no press in the table turns into a click. A completed
        // press on Back would hide the album and spoil the cases after it.
        Release(kNowhere);
        EXPECT_EQ(Album().PressedItem(), -1);
    }
    EXPECT_TRUE(Album().isVisible());
}

TEST_F(AlbumDlgTest, AThumbnailShowsPressedWhileHeldOnItAndOnlyAReleaseOnItShowsThePicture) {
    Record(kCharacter).firstSeriesFlags[1] = kPictureSeen;  // slot 1
    Open(kCharacter);
    View().ShowPicture("BGRND009");

    Press(SlotMiddle(1));
    EXPECT_EQ(Album().PressedItem(), 1);
    EXPECT_TRUE(Shown(SlotRect(1)) == PressedThumbnail(kCharacter, 1));
    // Slot 2 is locked. Moving onto it restores slot 1's normal look, and the release there shows
    // nothing.
    MoveTo(SlotMiddle(2));
    EXPECT_TRUE(Shown(SlotRect(1)) == Thumbnail(kCharacter, 1));
    Release(SlotMiddle(2));
    EXPECT_EQ(View().PictureName(), "BGRND009");
    EXPECT_TRUE(Shown(SlotRect(1)) == Thumbnail(kCharacter, 1));

    // Released straight off it, with no move between, it shows unpressed all the same.
    Press(SlotMiddle(1));
    Release(kNowhere);
    EXPECT_EQ(View().PictureName(), "BGRND009");
    EXPECT_TRUE(Shown(SlotRect(1)) == Thumbnail(kCharacter, 1));

    Press(SlotMiddle(1));
    MoveTo(kNowhere);
    // Leaving the thumbnail does not end the press: coming back with the button still held shows
    // it pressed again, and the release then counts.
    MoveTo(SlotMiddle(1));
    EXPECT_TRUE(Shown(SlotRect(1)) == PressedThumbnail(kCharacter, 1));
    Release(SlotMiddle(1));
    EXPECT_EQ(View().PictureName(), "YTCG0501");
    // Compares the pixels as well as the name, against the picture drawn afresh from this
    // character's own archive.
    EXPECT_TRUE(Screen() == Background("YTCG0501", game.app().archives.cgArchives[kCharacter]));
    EXPECT_TRUE(Shown(SlotRect(1)) == Thumbnail(kCharacter, 1));
    EXPECT_EQ(Album().PressedItem(), -1);
    // The album stays for the next picture.
    EXPECT_TRUE(Album().isVisible());
}

TEST_F(AlbumDlgTest, TheBackButtonTogglesWithTheDragAndOnlyAReleaseOnItGoesBack) {
    Open(kCharacter);
    const platform::Bitmap skin = Skin(kCharacter);
    const platform::Bitmap normal = Block(skin, {0, 272, 96, 32});
    // The pressed face lies directly right of the normal one in the skin, 96 pixels further on.
    const platform::Bitmap pressed = Block(skin, {96, 272, 96, 32});

    Press(kBack);
    EXPECT_TRUE(Shown(kBackRect) == pressed);
    MoveTo(kNowhere);
    EXPECT_TRUE(Shown(kBackRect) == normal);
    MoveTo(kBack);
    EXPECT_TRUE(Shown(kBackRect) == pressed);
    // The drag ends on a slot. The release belongs to the item that was pressed, so neither Back
    // nor the slot acts.
    MoveTo(SlotMiddle(0));
    Release(SlotMiddle(0));
    EXPECT_TRUE(Shown(kBackRect) == normal);
    EXPECT_TRUE(Album().isVisible());
    EXPECT_FALSE(View().Panels().Command().isVisible());
}

TEST_F(AlbumDlgTest, BackShowsTheSceneAgainWithoutRefreshingItAndLetsTheFaceGo) {
    const char* const backgrounds[] = {"BGRND009", "BGRND010", "BGRND011"};
    // Slots 0 to 2 each have a background of their own. Slot 3 has none, so the "BGRND008" put up
    // below must stay.
    for (int timeSlot = 0; timeSlot <= 3; ++timeSlot) {
        SCOPED_TRACE(testing::Message() << "time slot " << timeSlot);
        SetTimeSlot(Doc(), timeSlot);
        OpenFromScene(kCharacter);
        View().Panels().Map().showWithoutActivation();
        View().Panels().Guide().showWithoutActivation();
        View().ShowPicture("BGRND008");
        // Met since the scene was drawn: a refresh would draw go disabled.
        View().Panels().Select().SetPlateState(kCharacter, CSelectDlg::kMet);
        // Set so that the check after the click can see Back clearing it.
        Album().userClosed = true;

        game.click("ALBUM", kBack);
        EXPECT_FALSE(Album().isVisible());
        // A click on Back releases the album's surface, whereas Enter, in the next test, keeps it
        // loaded.
        EXPECT_FALSE(Album().SurfaceLoaded());
        EXPECT_FALSE(Album().userClosed);
        EXPECT_FALSE(View().Panels().Map().isVisible());
        EXPECT_FALSE(View().Panels().Guide().isVisible());
        const char* const background = timeSlot < 3 ? backgrounds[timeSlot] : "BGRND008";
        EXPECT_EQ(View().PictureName(), background);
        EXPECT_TRUE(Screen() == Background(background, game.app().archives.backArchive));
        for (CPanelDlg* panel : {static_cast<CPanelDlg*>(&View().Panels().Diary()),
                                 static_cast<CPanelDlg*>(&View().Panels().Photo()),
                                 static_cast<CPanelDlg*>(&View().Panels().Profile())}) {
            EXPECT_TRUE(panel->isVisible());
            EXPECT_FALSE(panel->isActive());
        }
        CCommandDlg& command = View().Panels().Command();
        EXPECT_TRUE(command.isVisible());
        EXPECT_TRUE(command.isActive());
        CSurface commandSkin;
        commandSkin.Create(340, 140);
        ASSERT_TRUE(
            commandSkin.DrawArchiveImage(game.app().archives.partsArchive, "part_com", 0, 0));
        // The plate now says met, so a refreshed window would differ here. Finding the face from
        // skin row 44 unchanged proves that the window was shown again as it stood.
        EXPECT_TRUE(Block(command.clientBitmap(), {14, 6, 96, 32}) ==
                    Block(*commandSkin.bitmap(), {0, 44, 96, 32}));
        EXPECT_EQ(Doc().currentCharacter, kCharacter);
    }
}

TEST_F(AlbumDlgTest, EnterGoesBackAsTheButtonDoesKeepingTheFace) {
    OpenFromScene(kCharacter);
    ASSERT_TRUE(game.key("Enter"));
    EXPECT_FALSE(Album().isVisible());
    EXPECT_TRUE(Album().SurfaceLoaded());
    EXPECT_EQ(View().PictureName(), "BGRND009");
    EXPECT_TRUE(View().Panels().Command().isVisible());
    EXPECT_TRUE(View().Panels().Command().isActive());
    EXPECT_TRUE(View().Panels().Photo().isVisible());
}

TEST_F(AlbumDlgTest, TheCloseBoxOrEscapeOnlyHidesTheAlbumAndRemembersThePlayerClosedIt) {
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "close box");
        OpenFromScene(kCharacter);
        // The first pass leaves this true, which would let the second pass succeed without Escape
        // having set it.
        Album().userClosed = false;
        if (byEscape) {
            // Escape closes only for a player who plays by keyboard.
            ASSERT_TRUE(game.key("Escape"));
            EXPECT_TRUE(Album().isVisible());
            game.app().Comforts().options.keyboardPlay = true;
            ASSERT_TRUE(game.key("Escape"));
        } else {
            Album().requestClose();
            game.host().runUntilIdle();
        }
        EXPECT_FALSE(Album().isVisible());
        EXPECT_TRUE(Album().userClosed);
        EXPECT_TRUE(Album().SurfaceLoaded());
        // The album button had put the scene's panels away. Closing this way does not run Back's
        // return, so they stay hidden.
        EXPECT_FALSE(View().Panels().Command().isVisible());
        EXPECT_FALSE(View().Panels().Photo().isVisible());
        EXPECT_FALSE(View().Panels().Diary().isVisible());
        EXPECT_FALSE(View().Panels().Profile().isVisible());
    }
}

TEST_F(AlbumDlgTest, AlbumWithNobodyCurrentShowsLockedSlotsAndNoPicture) {
    // Character 0 gets every picture, so an album that fell back to the first record when nobody
    // is current would show unlocked slots.
    Record(0).firstSeriesFlags.fill(kPictureSeen);
    Open(-1);
    ExpectThumbnails(0, {});
    EXPECT_EQ(Album().SlotPicture(0), "");
    EXPECT_EQ(game.state().lastMessageBox, "");
}

// The first character's meeting on the first day, played from the title: its second
// line shows her first picture.
TEST_F(AlbumDlgTest, APictureShownInPlayUnlocksItsThumbnailAndClickingItShowsItAgain) {
    constexpr std::string_view kReunion = "\x8D\xC4\x89\xEF";  // 再会
    constexpr int kHeroine = 0;
    game.click("VIEW", {320, 240});
    ASSERT_TRUE(game.startSegment(kHeroine, kReunion));
    CMessageDlg& message = View().Panels().Message();
    const auto& line = (*message.Interpreter().ScriptList())[message.Interpreter().ScriptPos()];
    // The line is in a double-byte encoding, two bytes to a character, so half its size is the
    // number of characters: 40 bytes would take 20 periods. Once the text is out, the click moves
    // on to the next line.
    game.advance(CMessageDlg::kTextPeriod * static_cast<platform::Millis>(line.size() / 2));
    game.click("MESSAGE", {200, 60});
    game.host().runUntilIdle();
    ASSERT_EQ(View().PictureName(), "YTCG0000");
    // One past the clip's length, so that its end has been reached and the view no longer holds
    // back input.
    game.advance(game.soundDevice().length() + 1);  // the voice clip after it
    ASSERT_FALSE(View().InputHeld());

    Open(kHeroine);
    ExpectThumbnails(kHeroine, Only({0}));
    game.click("ALBUM", SlotMiddle(1));  // locked
    EXPECT_EQ(View().PictureName(), "YTCG0000");
    // The picture is replaced first; otherwise the same name would already be there and the click
    // on slot 0 would prove nothing.
    View().ShowPicture("BGRND009");

    game.click("ALBUM", SlotMiddle(0));
    EXPECT_EQ(View().PictureName(), "YTCG0000");
    EXPECT_TRUE(Screen() == Background("YTCG0000", game.app().archives.cgArchives[kHeroine]));
    game.click("ALBUM", kBack);
    EXPECT_FALSE(Album().isVisible());
    EXPECT_EQ(View().PictureName(), "BGRND009");
    EXPECT_TRUE(Screen() == Background("BGRND009", game.app().archives.backArchive));
}

}  // namespace
