// SPDX-License-Identifier: GPL-3.0-or-later
// The top window in the whole game booted headless on the demo data: the day flow's
// set-up is played by setting the choices and refreshing.

#include "panels/top_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/message_dlg.h"
#include "panels/panel_ink.h"
#include "platform/gfx/text_renderer.h"
#include "platform/ui/desktop.h"
#include "resources/name_table.h"
#include "script/script_fixtures.h"
#include "view/pict_view.h"

namespace {

using platform::Point;

// Checks the three-row choice window inside a whole running game, driving it with real mouse and
// key events and judging it by state, by pixels and by where the script goes. The fixture starts
// the game and draws its own copy of the window's art as a reference. Most tests begin with
// OfferTopics, which leaves a segment waiting and then sets and refreshes the choices. A press,
// move or key goes through the desktop, and its effect is read from the client bitmap, PressedRow,
// KeyboardChoice or the interpreter's ScriptPos.
constexpr const char* kSection = "TOPIC";
// Left of and above the three rows, so a button let go here picks nothing and the window stays up.
constexpr Point kOffRows{5, 5};

class TopDlgTest : public ::testing::Test {
  protected:
    // Runs before each test. EXPECT is used because GoogleTest's ASSERT macros cannot be used in a
    // constructor. The last check guards the row helpers: if the two looks shared a colour at the
    // sampled pixels, a row would count as normal and pressed at once.
    TopDlgTest() {
        EXPECT_TRUE(game.started()) << game.startError();
        skin.Create(280, 222);
        skin.DrawArchiveImage(game.app().archives.partsArchive, "Part_top", 0, 0);
        EXPECT_NE(skin.GetPixel(2, 184), skin.GetPixel(2, 204)) << "the row looks are alike";
    }

    // Fetched anew on each call from the view's panels, so tests hold no pointer of their own to
    // the window.
    CTopDlg& Top() { return game.view().Panels().Top(); }
    CMessageDlg& Message() { return game.view().Panels().Message(); }

    // A running segment waiting at its first text line, and three topics in it.
    void OfferTopics() {
        // The segment must be waiting before the topics are offered, since a picked topic moves
        // this same script on. The first run of the loop brings it to that wait, the second lets
        // the refreshed window draw.
        const NameTable& names = game.app().names;
        Message().StartSegment(script, kFirstLine,
                               {names.Name(NameTable::kProtagonist), names.Name(0), "", ""});
        game.host().runUntilIdle();
        Top().SetChoices({Cp932("・海の話"), Cp932("・山の話"), Cp932("・町の話")}, {2, 5, 8});
        Top().Refresh();
        game.host().runUntilIdle();
    }
    // Moves the pointer without touching the buttons, so a button pressed earlier stays held. The
    // Shift press, the move and the Shift release are all queued before the loop runs, which makes
    // the move arrive while Shift is down.
    void MoveTo(Point client, bool shiftHeld = false) {
        platform::Desktop& desktop = game.host().desktop();
        if (shiftHeld) desktop.queueKey(platform::Key::Shift, true);
        desktop.queueMouseMove(Top().clientToScreen(client));
        if (shiftHeld) desktop.queueKey(platform::Key::Shift, false);
        game.host().runUntilIdle();
    }
    platform::Color Shown(Point client) { return Top().clientBitmap().pixel(client.x, client.y); }
    // The row background the row r (1..3) shows, read at its left end clear of the text.
    bool RowLooksPressed(int row) {
        // Rows start at x 10 and y 106 and lie 24 apart, so this samples 2 pixels in and 2 down.
        // The pressed look starts at y 202 in the skin, hence 204 there; row 3 is read at y 156.
        return Shown({12, 108 + 24 * (row - 1)}) == skin.GetPixel(2, 204);
    }
    bool RowLooksNormal(int row) {
        return Shown({12, 108 + 24 * (row - 1)}) == skin.GetPixel(2, 184);
    }

    harness::GameHarness game;
    CSurface skin;
    // Three topics of a label and two lines each. OfferTopics ties them to positions 2, 5 and 8.
    LineList script =
        ScriptList({"いつもの道", "□ＬＢＬ　海", "海の話をした", "波の音", "□ＬＢＬ　山",
                    "山の話をした", "風の音", "□ＬＢＬ　町", "町の話をした", "□ＥＸＴ"});
};

// The padding is half of what the marked caption leaves of 28 bytes, rounded down. "**" and twenty
// letters make 22, so 3 spaces; with 25 letters it is 27, and the odd byte gives none. A caption
// of one or two bytes is emptied and shows 13 spaces, and a longer one is neither padded nor cut.
TEST_F(TopDlgTest, RefreshDropsTheMarkAndCentresEachCaptionInTwentyEightBytes) {
    struct Case {
        std::string caption;
        std::string shown;
    };
    const std::string twenty(20, 'a');
    const Case cases[] = {
        {"**" + twenty, "   " + twenty},
        {"**" + std::string(22, 'b'), "  " + std::string(22, 'b')},
        {"**" + std::string(24, 'c'), " " + std::string(24, 'c')},
        {"**" + std::string(25, 'd'), std::string(25, 'd')},
        {"**" + std::string(26, 'e'), std::string(26, 'e')},
        {"**" + std::string(30, 'f'), std::string(30, 'f')},
        {"**", std::string(13, ' ')},
        {"*", std::string(13, ' ')},
        {Cp932("・海の話"), std::string(10, ' ') + Cp932("海の話")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Top().SetChoices({c.caption, c.caption, c.caption}, {1, 1, 1});
        Top().Refresh();
        EXPECT_EQ(Top().Captions()[0], c.shown);
        EXPECT_EQ(Top().Captions()[2], c.shown);
    }
    // A second refresh drops two more bytes, so the day flow sets the choices each time.
    const std::string thirty(30, 'g');
    // The first refresh takes the two stars and leaves 30 letters, the second takes two letters
    // and leaves 28.
    Top().SetChoices({"**" + thirty, "", ""}, {1, 1, 1});
    Top().Refresh();
    Top().Refresh();
    EXPECT_EQ(Top().Captions()[0], thirty.substr(2));
}

TEST_F(TopDlgTest, RefreshShowsTheWindowActiveWithTheRowsDrawn) {
    OfferTopics();
    EXPECT_TRUE(Top().isVisible());
    EXPECT_EQ(game.host().desktop().activeWindow(), &Top());
    for (int row = 1; row <= 3; ++row) EXPECT_TRUE(RowLooksNormal(row)) << row;
    // The face above the rows is the skin's.
    EXPECT_EQ(Shown({140, 40}), skin.GetPixel(140, 40));
}

// A row reacts strictly inside its 260 by 20 box: x 11 to 269, and y 107 to 125 for the first row,
// with 24 added for each further one. The cases sit on both sides of these edges and in the gaps
// between rows.
TEST_F(TopDlgTest, RowsArePressedInsideTheirHitRangesOnly) {
    OfferTopics();
    struct Case {
        Point at;
        int row;
    };
    const Case cases[] = {
        {{11, 107}, 1},   {{269, 107}, 1},  {{11, 125}, 1},   {{269, 125}, 1},  {{10, 107}, -1},
        {{270, 125}, -1}, {{11, 106}, -1},  {{140, 126}, -1}, {{140, 130}, -1}, {{11, 131}, 2},
        {{269, 149}, 2},  {{140, 150}, -1}, {{11, 155}, 3},   {{269, 173}, 3},  {{269, 174}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        ASSERT_TRUE(game.press(kSection, c.at));
        EXPECT_EQ(Top().PressedRow(), c.row);
        if (c.row > 0) {
            EXPECT_TRUE(RowLooksPressed(c.row));
        }
        // Letting go off the rows cancels the press, so the window and the waiting script serve
        // the next case too.
        ASSERT_TRUE(game.release(kSection, kOffRows));
        EXPECT_EQ(Top().PressedRow(), -1);
        if (c.row > 0) {
            EXPECT_TRUE(RowLooksNormal(c.row));
        }
    }
    EXPECT_TRUE(Top().isVisible());
    EXPECT_EQ(Message().Interpreter().ScriptPos(), 1u);
}

// Row 2 takes the press at y 140 and is the only one that can light up until the release. Row 3,
// at y 160, stays normal while the pointer is over it, and letting go there neither hides the
// window nor moves the script.
TEST_F(TopDlgTest, DraggingToAnotherRowPicksNothingAndLeavesTheFirstReleased) {
    OfferTopics();
    ASSERT_TRUE(game.press(kSection, {100, 140}));
    MoveTo({100, 160});
    EXPECT_TRUE(RowLooksNormal(2));
    EXPECT_TRUE(RowLooksNormal(3));
    MoveTo({100, 140});
    EXPECT_TRUE(RowLooksPressed(2));
    // The row follows the pointer whenever the left button is held, modifiers or not.
    MoveTo({100, 60}, true);
    EXPECT_TRUE(RowLooksNormal(2));
    ASSERT_TRUE(game.release(kSection, {100, 160}));
    EXPECT_TRUE(RowLooksNormal(2));
    EXPECT_TRUE(RowLooksNormal(3));
    EXPECT_TRUE(Top().isVisible());
    EXPECT_EQ(Message().Interpreter().ScriptPos(), 1u);
}

// The click lands at y 115, 139 or 163, well inside each row. Each round offers the topics again,
// because the pick before it hid the window and moved the script on.
TEST_F(TopDlgTest, ReleasingARowHidesTheWindowAndGoesOnOnceFromItsTopic) {
    for (const int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        OfferTopics();
        ASSERT_TRUE(game.click(kSection, {140, 115 + 24 * (row - 1)}));
        game.host().runUntilIdle();
        EXPECT_FALSE(Top().isVisible());
        EXPECT_EQ(Top().PressedRow(), -1);
        // One step ran: the topic's first line shows and waits for the player.
        const LinePosition first = static_cast<LinePosition>(3 * row);
        EXPECT_EQ(Message().Interpreter().ScriptPos(), first);
        EXPECT_EQ(Message().TextLine(), script[first]);
        EXPECT_TRUE(Message().isVisible());
    }
}

// The rows as the window draws them, against the skin with each caption drawn on its
// row's look by a renderer of the test's own: after a refresh in the refreshed colour,
// a held row pressed with its text a pixel down and right in the tracking colour.
TEST_F(TopDlgTest, TheRowsShowTheirCaptionsInTheirColoursAndAPressedOneShifted) {
    OfferTopics();
    platform::TextRenderer renderer;
    // Builds the wanted picture from the skin and the captions the window reports. pressedRow
    // counts from 0 here, unlike the row helpers, and -1 means that no row is held.
    const auto expected = [&](bool withText, int pressedRow) {
        auto rows = std::make_unique<CSurface>(SurfaceServices{nullptr, &renderer});
        rows->Create(280, 222);
        rows->DrawArchiveImage(game.app().archives.partsArchive, "Part_top", 0, 0);
        for (int r = 0; r < 3; ++r) {
            const bool pressed = r == pressedRow;
            const int top = 106 + 24 * r;
            // Source and target are the same surface. The rows end at y 174 and the looks begin at
            // 182, so no copy overwrites a look that a later row needs.
            rows->CopyRect(10, top, 260, 20, *rows, 0, pressed ? 202 : 182);
            const int shift = pressed ? 1 : 0;
            rows->DrawText(10 + 37 + shift, top + 3 + shift,
                           withText ? Top().Captions()[static_cast<std::size_t>(r)] : std::string(),
                           pressed ? platform::rgb(0, 0, 203) : platform::rgb(0, 0, 187), 400);
        }
        return rows;
    };
    // Compares only the strip of the three rows with their gaps, y 106 to 177, so the face above
    // plays no part.
    const auto differing = [&](const CSurface& want) {
        return InkOver(Top().clientBitmap(), want, {10, 106, 260, 3 * 24});
    };
    // Shows that the comparison can fail: against rows without text the window must differ
    // clearly. Otherwise the zero below could come from captions missing on both sides.
    ASSERT_GT(differing(*expected(false, -1)), 100) << "no text drawn";
    EXPECT_EQ(differing(*expected(true, -1)), 0) << "refreshed";
    ASSERT_TRUE(game.press(kSection, {140, 106 + 24 + 10}));
    game.host().runUntilIdle();
    EXPECT_EQ(differing(*expected(true, 1)), 0) << "the second row held";
}

// KeyboardChoice counts from 0. With nothing chosen yet, Down or Right gives 0 and Up or Left
// gives 2. Down then Up goes 0, 2, and four Downs go 0, 1, 2, 0.
TEST_F(TopDlgTest, TheArrowsPickRowsForwardAndBackWrappingAround) {
    const struct {
        std::vector<std::string> keys;
        int picked;
    } cases[] = {
        {{"Down"}, 0},       {{"Right"}, 0},      {{"Down", "Down"}, 1},
        {{"Up"}, 2},         {{"Left"}, 2},       {{"Up", "Up"}, 1},
        {{"Down", "Up"}, 2}, {{"Up", "Down"}, 0}, {{"Down", "Down", "Down", "Down"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        // The expected picks count from no choice at all, so the window is hidden and offered
        // afresh for each case.
        Top().hide();
        OfferTopics();
        ASSERT_TRUE(Top().isActive());
        for (const std::string& key : c.keys) ASSERT_TRUE(game.key(key));
        EXPECT_EQ(Top().KeyboardChoice(), c.picked);
    }
}

}  // namespace
