// SPDX-License-Identifier: GPL-3.0-or-later
// The time-up window of the whole game booted on the demo data.

#include "panels/time_up_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "script/script_fixtures.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

namespace {

using platform::Point;

// A press point well inside each button's hit range: the buttons span x 16 to 91, 103 to 178 and
// 190 to 265, all at y 107 to 137.
constexpr Point kFirst{50, 120};
constexpr Point kSecond{140, 120};
constexpr Point kThird{220, 120};
// Above the button row, so a release here chooses nothing and leaves the window up.
constexpr Point kOffButtons{140, 40};
constexpr platform::Size kButtonSize{77, 32};
// The third button's drawn corner; its hit range starts one pixel further right and down, at
// 190,107.
constexpr Point kThirdAt{189, 106};

// Boots the game for each test and drives the time-up window through the host's mouse, in the
// window's client coordinates. What the window paints is compared with the skin picture, and what
// a button leads to is read from the message window's interpreter.
class TimeUpDlgTest : public ::testing::Test {
  protected:
    TimeUpDlgTest() {
        EXPECT_TRUE(game.started()) << game.startError();
        skin.Create(279, 241);
        skin.DrawArchiveImage(game.app().archives.partsArchive, "Part_Tiu", 0, 0);
        // Tests that set no day of their own run on day 3, where the third button closes only once
        // days 5 and 6 both have dates.
        Doc().dayIndex = 3;
    }

    CPictDoc& Doc() { return game.document(); }
    CTimeUpDlg& Window() { return game.view().Panels().TimeUp(); }
    CMessageDlg& Message() { return game.view().Panels().Message(); }

    Point At(Point client) { return Window().clientToScreen(client); }
    void Press(Point client) { game.host().press(At(client)); }
    void Move(Point client) { game.host().move(At(client)); }
    void Release(Point client) { game.host().release(At(client)); }

    void ScheduleDates(const std::vector<int>& days) {
        // Wipes the day flags of every character first, so dates from an earlier call or case
        // cannot count.
        for (CharacterRecord& record : Doc().characters) record.dayFlags.fill(0);
        // A different character each time: any character's date counts.
        int character = 0;
        // For {5, 6}, character 0 gets day 5 and character 1 gets day 6; past twelve days the
        // characters repeat.
        for (const int day : days) Doc().SetDayFlag(kDayFlagDate, character++ % 12, day);
    }

    // Whether the window shows, at `to`, the button look at `from` of the skin.
    bool Shows(Point to, Point from) {
        const platform::Bitmap& shown = Window().clientBitmap();
        for (int y = 0; y < kButtonSize.height; ++y)
            for (int x = 0; x < kButtonSize.width; ++x)
                if (shown.pixel(to.x + x, to.y + y) != skin.GetPixel(from.x + x, from.y + y))
                    return false;
        return true;
    }

    harness::GameHarness game;
    CSurface skin;
    LineList script;  // a list the message window runs
};

TEST_F(TimeUpDlgTest, StayingOnIsOpenWhileTheWeeksReferenceDayHasNoDate) {
    struct Case {
        int day;
        std::vector<int> dates;
        int endingCharacter;
        bool available;
    };
    // Through day 4, both 5 and 6 must be taken to close the button, while on day 5 only 6
    // matters. From day 6 the reference day is 13, from 13 it is 20, and from 20 it is 26. A date
    // on the current day closes it only on day 26; on 13 or 27 it does not.
    const Case cases[] = {
        {3, {}, -1, true},
        {3, {5}, -1, true},
        {3, {6}, -1, true},
        {3, {5, 6}, -1, false},
        {0, {5, 6}, -1, false},
        {4, {5, 6}, -1, false},
        {5, {5}, -1, true},
        {5, {6}, -1, false},
        {6, {13}, -1, false},
        {12, {13}, -1, false},
        {12, {6, 20}, -1, true},
        {13, {13}, -1, true},
        {13, {20}, -1, false},
        {19, {20}, -1, false},
        {20, {26}, -1, false},
        {26, {26}, -1, false},
        {26, {27}, -1, true},
        {27, {27, 26}, -1, true},
        {27, {}, 3, false},
        // The ending counts on the last day only; character 0's ending is an ending too.
        {26, {27}, 3, true},
        {27, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " ending " << c.endingCharacter);
        Doc().dayIndex = c.day;
        Doc().endingCharacter = c.endingCharacter;
        ScheduleDates(c.dates);
        // Hidden first, so the visibility check below proves that Refresh itself brings the window
        // up.
        Window().hide();
        Window().Refresh();

        EXPECT_EQ(Window().ThirdAvailable(), c.available);
        EXPECT_TRUE(Window().isVisible());
        EXPECT_TRUE(Window().Painted()) << "painted at once";
        EXPECT_TRUE(Shows(kThirdAt, c.available ? Point{0, 209} : Point{154, 209}));
        EXPECT_TRUE(Shows({15, 106}, {0, 145}));
        EXPECT_TRUE(Shows({102, 106}, {0, 177}));

        // An unavailable button takes no press and keeps its look; an available one is held as
        // item 2 and shows its pressed form.
        Press(kThird);
        EXPECT_EQ(Window().PressedItem(), c.available ? 2 : -1);
        EXPECT_TRUE(Shows(kThirdAt, c.available ? Point{77, 209} : Point{154, 209}));
        Release(kOffButtons);
    }
}

// The rule is asked again at the press: a date arranged while the window is up closes
// the way at once.
TEST_F(TimeUpDlgTest, TheThirdButtonIsCheckedAgainAtEachPress) {
    ScheduleDates({5});
    Window().Refresh();
    ScheduleDates({5, 6});
    // No Refresh comes between the new dates and this press, so the refusal cannot come from the
    // state stored when the window was shown.
    Press(kThird);
    EXPECT_EQ(Window().PressedItem(), -1);
    Release(kThird);
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(TimeUpDlgTest, EachButtonReactsInsideItsRangeOnly) {
    struct Case {
        Point at;
        int pressed;
    };
    // The hit range leaves out the drawn rectangle's top row and left column. The first button is
    // drawn from 15,106 to 91,137, so 15,107 and 16,106 miss while 91,137 still hits.
    const Case cases[] = {
        {{16, 107}, 0},   {{91, 107}, 0},   {{16, 137}, 0},   {{91, 137}, 0},   {{15, 107}, -1},
        {{16, 106}, -1},  {{92, 137}, -1},  {{91, 138}, -1},  {{103, 107}, 1},  {{178, 107}, 1},
        {{103, 137}, 1},  {{178, 137}, 1},  {{102, 107}, -1}, {{179, 137}, -1}, {{178, 138}, -1},
        {{103, 106}, -1}, {{190, 107}, 2},  {{265, 107}, 2},  {{190, 137}, 2},  {{265, 137}, 2},
        {{189, 107}, -1}, {{266, 137}, -1}, {{265, 138}, -1}, {{190, 106}, -1},
    };
    Window().Refresh();
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        Press(c.at);
        EXPECT_EQ(Window().PressedItem(), c.pressed);
        // Letting go off the buttons ends the hold without choosing, so the window is still up for
        // the next case.
        Release(kOffButtons);
    }
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(TimeUpDlgTest, DraggingOffAButtonAndReleasingLeavesTheWindowAsItWas) {
    script = {"header", Cp932("a line"), Cp932("another line")};
    Message().Interpreter().Start(script, kFirstLine);
    // All three targets point at a real line, so a button wrongly chosen would show the message
    // window and fail the checks below.
    Window().SetTargets({1, 1, 1});
    Window().Refresh();

    Press(kSecond);
    EXPECT_TRUE(Shows({102, 106}, {77, 177}));
    Move(kOffButtons);
    EXPECT_TRUE(Shows({102, 106}, {0, 177}));
    Move(kSecond);
    EXPECT_TRUE(Shows({102, 106}, {77, 177}));
    // x 179 is one pixel past the second button's last column, 178, so the release just misses.
    Move({179, 120});
    Release({179, 120});

    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Shows({102, 106}, {0, 177}));
    EXPECT_EQ(Window().PressedItem(), -1);
    EXPECT_EQ(Message().Interpreter().ScriptPos(), kFirstLine);
    EXPECT_FALSE(Message().isVisible());
}

TEST_F(TimeUpDlgTest, EachButtonGoesOnAtItsOwnTarget) {
    struct Case {
        Point at;
        LinePosition target;
    };
    // Button 1 takes the third segment, 2 the first, 3 the second.
    const Case cases[] = {{kFirst, 5}, {kSecond, 1}, {kThird, 3}};
    // The town map and the guide stand beside the scene, as the choice scene left them;
    // the keyboard goes to the message window all the same.
    game.view().Panels().Map().showWithoutActivation();
    game.view().Panels().Guide().showWithoutActivation();
    // The interpreter keeps the address of this list, as the ScriptList check shows, so it has to
    // outlive the run.
    script = {"header",
              "first",
              Cp932("first segment"),
              "second",
              Cp932("second segment"),
              "third",
              Cp932("third segment")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Message().hide();
        // Restarted for each case, since the previous click moved the interpreter on.
        Message().Interpreter().Start(script, kFirstLine);
        Message().Interpreter().SetAdvanceReady(false);
        Window().SetTargets({1, 3, 5});
        EXPECT_EQ(Window().Targets(), (std::array<LinePosition, 3>{1, 3, 5}));
        Window().Refresh();

        game.host().click(At(c.at));
        EXPECT_FALSE(Window().isVisible());
        EXPECT_TRUE(Message().isVisible());
        EXPECT_EQ(game.view().desktop().activeWindow(), &Message());
        EXPECT_EQ(Message().Interpreter().ScriptList(), &script);
        // The target names the marker line and the text shown is the one after it: the first
        // button's target 5 is "third", so script[6] is expected. A second resume would run past
        // it.
        EXPECT_EQ(Message().TextLine(), script[c.target + 1]) << "one resume from the target";
    }
}

TEST_F(TimeUpDlgTest, EnterAndEscapeDoNothing) {
    Window().Refresh();
    game.host().pressKey(platform::Key::Enter);
    game.host().pressKey(platform::Key::Escape);
    // Choosing a button hides the window, so staying visible also shows that Enter did not pick
    // one.
    EXPECT_TRUE(Window().isVisible());
}

}  // namespace
