// SPDX-License-Identifier: GPL-3.0-or-later
// Days of the demo played with the mouse alone, as a player would: whatever panel
// waits is clicked, and the order of what waited is checked against the day's plan.
#include "view/day_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/game_harness.h"
#include "panels/message_dlg.h"
#include "platform/text/cp932.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

namespace {

constexpr platform::Millis kLineTime = 6000;  // the longest text line draws in 4 s
constexpr int kStepLimit = 600;

// The plates of the select window, character by character: the corner of each.
constexpr platform::Point kPlateCorner[12] = {{140, 30}, {36, 30},   {140, 54}, {244, 30},
                                              {140, 78}, {244, 54},  {36, 54},  {36, 78},
                                              {244, 78}, {244, 102}, {36, 102}, {140, 102}};

class DayFlowTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(game.started()) << game.startError(); }

    bool Visible(const std::string& section) {
        const auto window = game.window(section);
        return window && window->visible;
    }

    // Clicks whatever waits for the player now, and says what it was.
    std::string Step() {
        CPictDoc& doc = game.document();
        CPictView& view = game.view();
        if (Visible("ANSWER")) return Click("ANSWER", {120, 17}, "answer");
        if (Visible("TICKET")) return Click("TICKET", {220, 116}, "ticket");
        if (Visible("ANOUNCE"))
            return Click("ANOUNCE", {140, 116},
                         "announce " + std::to_string(static_cast<int>(doc.Phase())));
        if (Visible("TOPIC")) return Click("TOPIC", {140, 115}, "topic");
        if (Visible("TIMEISUP")) return Click("TIMEISUP", {140, 120}, "leave");
        if (Visible("POKEBELL")) return Click("POKEBELL", {220, 116}, "pager");
        if (Visible("TWOSHOT")) return Click("TWOSHOT", {60, 20}, "go");
        if (Visible("SELECT")) {
            for (int c = 0; c < 12; ++c) {
                // A free plate the player has not met today.
                if (view.Panels().Select().PlateState(c) != 1) continue;
                const platform::Point corner = kPlateCorner[c];
                return Click("SELECT", {corner.x + 50, corner.y + 11}, "pick " + std::to_string(c));
            }
            return "no plate";
        }
        if (Visible("MESSAGE") && view.Panels().Message().Interpreter().AdvanceReady())
            return Click("MESSAGE", {200, 60}, "text");
        game.advance(kLineTime);
        return "wait";
    }

    std::string Click(const std::string& section, platform::Point at, std::string what) {
        game.advance(100);  // a panel just shown paints before it takes a press
        game.click(section, at);
        game.advance(kLineTime);
        return what;
    }

    // Plays until the day index changes; what waited, without the texts and waits.
    std::vector<std::string> PlayDay() {
        std::vector<std::string> scenes;
        const int day = game.document().dayIndex;
        for (int step = 0; step < kStepLimit && game.document().dayIndex == day; ++step) {
            const std::string what = Step();
            if (what != "text" && what != "wait") scenes.push_back(what);
        }
        return scenes;
    }

    // How many scenes are `scene`, or start with it and a blank ("pick" for "pick 3").
    static int Count(const std::vector<std::string>& scenes, const std::string& scene) {
        int n = 0;
        for (const std::string& s : scenes) n += s == scene || s.starts_with(scene + " ") ? 1 : 0;
        return n;
    }
    static std::size_t IndexOf(const std::vector<std::string>& scenes, const std::string& scene) {
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            if (scenes[i] == scene) return i;
        }
        return scenes.size();
    }

    harness::GameHarness game;
};

TEST_F(DayFlowTest, DayZeroPlaysFromTheMorningCardToTheNextDay) {
    game.click("VIEW", {320, 240});
    game.advance(1000);
    EXPECT_EQ(game.view().PictureName(), "BGRND012");  // the quiet morning

    const std::vector<std::string> scenes = PlayDay();
    ASSERT_EQ(game.document().dayIndex, 1) << ::testing::PrintToString(scenes);

    // The morning card first, then three meetings, each with its announcement, a topic
    // and a leave-taking, then the evening card.
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), "announce 11");
    EXPECT_EQ(Count(scenes, "pick"), 3);
    EXPECT_EQ(Count(scenes, "go"), 3);
    EXPECT_EQ(Count(scenes, "announce 1"), 3);  // the meetings
    EXPECT_EQ(Count(scenes, "topic"), 3);
    EXPECT_EQ(Count(scenes, "leave"), 3);
    const std::size_t evening = IndexOf(scenes, "announce 8");
    ASSERT_LT(evening, scenes.size());
    EXPECT_GT(evening, IndexOf(scenes, "leave"));
    EXPECT_EQ(
        Count(scenes, "pick"),
        Count(std::vector(scenes.begin(), scenes.begin() + static_cast<std::ptrdiff_t>(evening)),
              "pick"));
    // The next day has begun: its scripts are loaded and its morning card waits.
    EXPECT_EQ(game.document().Phase(), DayPhase::DayStart);
    game.advance(1000);
    EXPECT_TRUE(Visible("ANOUNCE"));
}

TEST_F(DayFlowTest, EachMeetingAddsAffectionAndMarksThePlateMet) {
    game.click("VIEW", {320, 240});
    game.advance(1000);
    std::string what;
    for (int step = 0; step < kStepLimit && !what.starts_with("pick"); ++step) what = Step();
    ASSERT_TRUE(what.starts_with("pick"));
    const int met = std::stoi(what.substr(5));
    EXPECT_EQ(game.document().currentCharacter, met);
    EXPECT_TRUE(Visible("TWOSHOT"));
    EXPECT_FALSE(Visible("SELECT"));

    const int before = game.document().characters[static_cast<std::size_t>(met)].affection;
    EXPECT_EQ(Step(), "go");
    EXPECT_EQ(game.view().Panels().Select().PlateState(met), 4);
    EXPECT_EQ(Step(), "announce 1");
    EXPECT_EQ(game.document().characters[static_cast<std::size_t>(met)].affection, before + 5);
    EXPECT_EQ(game.document().TimeSlot(), 1);
    EXPECT_TRUE(game.document().TestDayFlag(0x80, met, 0));
}

TEST_F(DayFlowTest, ADateDayRunsTheDateAtOnceAndSkipsTheMeetings) {
    game.document().SetDayFlag(0x08, 0, 0);  // a date with 春菜 on the first day
    game.click("VIEW", {320, 240});
    game.advance(1000);
    EXPECT_NE(game.view().PictureName(), "BGRND012");  // no quiet morning
    EXPECT_EQ(game.document().currentCharacter, 0);
    EXPECT_TRUE(game.document().TestDayFlag(0x40, 0, 0));

    const std::vector<std::string> scenes = PlayDay();
    ASSERT_EQ(game.document().dayIndex, 1) << ::testing::PrintToString(scenes);
    EXPECT_EQ(Count(scenes, "pick"), 0);
    EXPECT_EQ(Count(scenes, "topic"), 0);
    EXPECT_EQ(Count(scenes, "leave"), 0);
    EXPECT_EQ(Count(scenes, "announce 8"), 0);
}

}  // namespace

namespace {

// A segment played again and again from a drive file loads the day's script afresh
// each time instead of adding it to what the last one loaded.
TEST(SegmentPlayTest, PlayingASegmentAgainLoadsItsScriptOnce) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    game.click("VIEW", {320, 240});
    game.advance(3000);
    const std::string reunion = platform::utf8ToCp932("再会");
    ASSERT_TRUE(game.startSegment(0, reunion));
    const std::size_t once = game.document().characters[0].scriptLines.size();
    ASSERT_GT(once, 0u);
    for (int again = 0; again < 3; ++again) ASSERT_TRUE(game.startSegment(0, reunion));
    EXPECT_EQ(game.document().characters[0].scriptLines.size(), once);
}

}  // namespace
