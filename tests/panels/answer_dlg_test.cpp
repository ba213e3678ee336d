// SPDX-License-Identifier: GPL-3.0-or-later
// The answer window in the whole game booted headless on the demo data, asked by a
// script's question as the scenario asks it.

#include "panels/answer_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "panels/panel_ink.h"
#include "platform/gfx/text_renderer.h"
#include "platform/ui/desktop.h"
#include "resources/name_table.h"
#include "script/script_fixtures.h"
#include "view/pict_view.h"

namespace {

using platform::Point;

// Name under which the harness finds the answer window for press, release and click; the points
// given with it are client coordinates of that window.
constexpr const char* kSection = "ANSWER";
// Left of and above the first bar's hit area, which begins at 8,8, so a button let go here chooses
// nothing.
constexpr Point kOffBars{3, 3};

class AnswerDlgTest : public ::testing::Test {
  protected:
    // The two looks are compared before a test runs because the drag test tells a held bar from a
    // resting one by a single pixel's colour; equal colours would make those checks pass whatever
    // was drawn. EXPECT is used since googletest's ASSERT macros cannot return from a constructor.
    AnswerDlgTest() {
        EXPECT_TRUE(game.started()) << game.startError();
        skin.Create(243, 120);
        skin.DrawArchiveImage(game.app().archives.partsArchive, "Part_Ans", 0, 0);
        EXPECT_NE(Normal(), Pressed()) << "the bar looks are alike";
    }

    CAnswerDlg& Answer() { return Message().AnswerDlg(); }
    CMessageDlg& Message() { return game.view().Panels().Message(); }

    // Runs a segment up to its question.
    void Ask() {
        const NameTable& names = game.app().names;
        // Starting from the first line each time lets a test ask again after an answer. A failed
        // ASSERT below returns from Ask alone, and the calling test carries on.
        Message().StartSegment(script, kFirstLine,
                               {names.Name(NameTable::kProtagonist), names.Name(0), "", ""});
        game.host().runUntilIdle();
        ASSERT_TRUE(Answer().isVisible());
    }
    // With shiftHeld, the key goes down before the move and up after it in the same queue, so the
    // move is handled while Shift is held and no key stays down for later steps.
    void MoveTo(Point client, bool shiftHeld) {
        platform::Desktop& desktop = game.host().desktop();
        if (shiftHeld) desktop.queueKey(platform::Key::Shift, true);
        desktop.queueMouseMove(Answer().clientToScreen(client));
        if (shiftHeld) desktop.queueKey(platform::Key::Shift, false);
        game.host().runUntilIdle();
    }
    // The look bar 0..2 shows, read at its left end clear of the text.
    platform::Color BarShows(int bar) { return Answer().clientBitmap().pixel(12, 17 + 23 * bar); }
    // Matches the spot BarShows reads: bar 0 starts at 7,7 and is filled from the strip at 0,80,
    // so window pixel 12,17 comes from skin pixel 5,90. The pressed strip starts at row 100, hence
    // 110 below.
    platform::Color Normal() { return skin.GetPixel(5, 90); }
    platform::Color Pressed() { return skin.GetPixel(5, 110); }

    harness::GameHarness game;
    CSurface skin;
    LineList script =
        ScriptList({"□ＳＬＴ　海へ行く　山へ行く　家にいる", "そうしよう", "行こうか", "□ＥＸＴ"});
};

// The expected padding is (28 - length) / 2 - 1 leading blanks, never below zero, and nothing is
// added at the end. Ten bytes give 9 - 1 = 8 blanks, 24 give 1, 25 give none, and an empty answer
// gives 13. Text over 28 bytes is kept whole.
TEST_F(AnswerDlgTest, RefreshCentresTheAnswersInTwentyEightBytesAndDoesNotShow) {
    struct Case {
        std::string text;
        std::string stored;
    };
    const Case cases[] = {
        {std::string(10, 'a'), std::string(8, ' ') + std::string(10, 'a')},
        {std::string(22, 'b'), std::string(2, ' ') + std::string(22, 'b')},
        {std::string(24, 'c'), " " + std::string(24, 'c')},
        {std::string(25, 'd'), std::string(25, 'd')},
        {std::string(26, 'e'), std::string(26, 'e')},
        {std::string(40, 'f'), std::string(40, 'f')},
        {"", std::string(13, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Refresh writes the padded text back into choices, so each case must store fresh text
        // first; otherwise the blanks of the previous round would be measured as part of the
        // answer.
        Answer().choices = {c.text, c.text, c.text};
        Answer().Refresh();
        EXPECT_EQ(Answer().choices[0], c.stored);
        EXPECT_EQ(Answer().choices[2], c.stored);
    }
    EXPECT_FALSE(Answer().isVisible());
}

// A hit area spans x 8 to 236 and y 8 + 23 * bar to 26 + 23 * bar, both ends included. Bar 1
// therefore takes rows 31 to 49, and rows 27 to 30 between bars 0 and 1 belong to neither.
TEST_F(AnswerDlgTest, BarsArePressedInsideTheirHitAreasOnly) {
    Ask();
    struct Case {
        Point at;
        int bar;
    };
    const Case cases[] = {
        {{8, 8}, 0},     {{236, 8}, 0},   {{8, 26}, 0},  {{236, 26}, 0}, {{7, 8}, -1},
        {{237, 26}, -1}, {{8, 7}, -1},    {{8, 27}, -1}, {{8, 30}, -1},  {{8, 31}, 1},
        {{236, 49}, 1},  {{236, 50}, -1}, {{8, 54}, 2},  {{236, 72}, 2}, {{236, 73}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        ASSERT_TRUE(game.press(kSection, c.at));
        EXPECT_EQ(Answer().PressedItem(), c.bar);
        // Letting go off the bars clears the press without answering, which keeps the question up
        // for the next case.
        ASSERT_TRUE(game.release(kSection, kOffBars));
        EXPECT_EQ(Answer().PressedItem(), -1);
    }
    EXPECT_TRUE(Answer().isVisible());
    EXPECT_EQ(Message().Interpreter().ScriptPos(), 1u);
}

TEST_F(AnswerDlgTest, DraggingFollowsOnlyTheLeftButtonAloneAndAReleaseElsewhereChoosesNothing) {
    Ask();
    // A known code set beforehand; choosing the pressed bar 0 would turn it into "00".
    Answer().answerCode = "01";
    ASSERT_TRUE(game.press(kSection, {100, 15}));
    EXPECT_EQ(BarShows(0), Pressed());
    // With a modifier held the bar keeps its look.
    MoveTo({100, 40}, true);
    EXPECT_EQ(BarShows(0), Pressed());
    // The same point as before, now without Shift, so the modifier alone explains the different
    // result. Bar 0 loses its pressed look, but bar 1 under the pointer does not gain one, as the
    // press began on bar 0.
    MoveTo({100, 40}, false);
    EXPECT_EQ(BarShows(0), Normal());
    EXPECT_EQ(BarShows(1), Normal());
    ASSERT_TRUE(game.release(kSection, {100, 40}));
    for (int bar = 0; bar < 3; ++bar) EXPECT_EQ(BarShows(bar), Normal()) << bar;
    EXPECT_EQ(Answer().answerCode, "01");
    // The window still up and the script still at position 1 also rule out a choice of bar 1,
    // which lies under the release.
    EXPECT_TRUE(Answer().isVisible());
    EXPECT_EQ(Message().Interpreter().ScriptPos(), 1u);

    // A release with no press in the window (it came up under a held button).
    ASSERT_TRUE(game.release(kSection, {100, 40}));
    EXPECT_EQ(Answer().answerCode, "01");
    EXPECT_TRUE(Answer().isVisible());
}

TEST_F(AnswerDlgTest, ChoosingABarSetsTheAnswerAndTheScriptGoesOnOneLine) {
    const std::string codes[] = {"00", "01", "02"};
    for (int bar = 0; bar < 3; ++bar) {
        SCOPED_TRACE(bar);
        // Each round restarts the segment, bringing the script back to its question before the
        // next bar is tried.
        Ask();
        // The answer is four double-byte characters, 8 bytes in code page 932, so (28 - 8) / 2 - 1
        // = 9 blanks go in front.
        EXPECT_EQ(Answer().choices[1], std::string(9, ' ') + Cp932("山へ行く"));
        ASSERT_TRUE(game.click(kSection, {120, 17 + 23 * bar}));
        game.host().runUntilIdle();
        EXPECT_EQ(Answer().answerCode, codes[bar]);
        EXPECT_FALSE(Answer().isVisible());
        EXPECT_EQ(Answer().PressedItem(), -1);
        // One resume: the line after the question shows and waits for the player.
        EXPECT_EQ(Message().Interpreter().ScriptPos(), 2u);
        EXPECT_EQ(Message().TextLine(), script[2]);
        EXPECT_EQ(game.host().desktop().activeWindow(), &Message());
    }
}

TEST_F(AnswerDlgTest, AnAnswerGivesTheKeyboardBackToTheMessageWindowWhateverHadItBefore) {
    Ask();
    // The player had gone to the town map before answering.
    CMapDlg& map = game.view().Panels().Map();
    map.showWithoutActivation();
    map.activate();
    game.host().runUntilIdle();
    // Needed for the last check to mean anything: with the map active beforehand, the message
    // window can end up active only if something in the answering hands activation over.
    ASSERT_EQ(game.host().desktop().activeWindow(), &map);
    ASSERT_TRUE(game.click(kSection, {120, 17}));
    game.host().runUntilIdle();
    EXPECT_FALSE(Answer().isVisible());
    EXPECT_EQ(game.host().desktop().activeWindow(), &Message());
}

// The bars as the window draws them, against the skin with each answer drawn on its
// bar's look by a renderer of the test's own: bold red, a held bar's text a pixel down
// and right.
TEST_F(AnswerDlgTest, TheBarsShowTheirAnswersInBoldRedAndAHeldOneShifted) {
    Ask();
    platform::TextRenderer renderer;
    // Builds the whole window picture for a given held bar, or for none with -1. With withText
    // false the bars get empty strings, giving the textless picture used as a control.
    const auto expected = [&](bool withText, int pressedBar) {
        auto bars = std::make_unique<CSurface>(SurfaceServices{nullptr, &renderer});
        bars->Create(243, 120);
        bars->DrawArchiveImage(game.app().archives.partsArchive, "Part_Ans", 0, 0);
        for (int b = 0; b < 3; ++b) {
            const bool pressed = b == pressedBar;
            const int top = 7 + 23 * b;
            // The surface is its own source. The bars end at row 72 and the look strips start at
            // row 80, so no copy overwrites a strip that a later bar still needs.
            bars->CopyRect(7, top, 230, 20, *bars, 0, pressed ? 100 : 80);
            const int shift = pressed ? 1 : 0;
            // For the third bar held, top is 53 and the text lands at 18,57 instead of 17,56. The
            // centring blanks are already part of the stored answer, so the left position is the
            // same for each bar.
            bars->DrawText(7 + 10 + shift, top + 3 + shift,
                           withText ? Answer().choices[static_cast<std::size_t>(b)] : std::string(),
                           platform::rgb(255, 0, 0), 700);
        }
        return bars;
    };
    const auto differing = [&](const CSurface& want) {
        return InkOver(Answer().clientBitmap(), want, {7, 7, 230, 3 * 23});
    };
    // Guards the zero comparisons below, which would also hold if neither the window nor the
    // test's renderer drew any text.
    ASSERT_GT(differing(*expected(false, -1)), 100) << "no text drawn";
    EXPECT_EQ(differing(*expected(true, -1)), 0) << "offered";
    // Row 63, within the third bar's rows 54 to 72. The button is not released, so the bar is
    // still held when its picture is compared.
    ASSERT_TRUE(game.press(kSection, {120, 7 + 23 * 2 + 10}));
    game.host().runUntilIdle();
    EXPECT_EQ(differing(*expected(true, 2)), 0) << "the third bar held";
}

}  // namespace
