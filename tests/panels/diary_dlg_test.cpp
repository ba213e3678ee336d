// SPDX-License-Identifier: GPL-3.0-or-later
// The diary in the whole game booted on the demo data: the page it composes from its
// skin and the character's records, its tabs and arrows, and the presses it ignores.

#include "panels/diary_dlg.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/panel_ink.h"
#include "panels/select_dlg.h"
#include "platform/gfx/text_renderer.h"
#include "resources/name_table.h"
#include "script/script_fixtures.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

namespace {

using platform::Point;
using platform::Rect;

// Tests the diary by rebuilding the page it should show and comparing that with the window's
// pixels. The fixture blanks one character's records, a test fills in the days it needs, and Open
// sets today, refreshes the diary and shows it. ComposeFace builds the page without text,
// TextAreas tells where the shown texts lie, and ExpectPage joins the two into a full check. Mouse
// input goes through Press, Release, Click and MoveTo in client coordinates. Checks of the drawn
// text depend on fonts being installed and are left out otherwise, while those of the face and the
// stored strings still run.
constexpr int kCharacter = 4;
constexpr Point kNowhere{-40, -40};  // outside the window; a captured release lands here
constexpr int kPreviousArrowItem = 5;
constexpr int kNextArrowItem = 6;
constexpr Point kOnPrevious{18, 38};
constexpr Point kOnNext{142, 38};
const std::string kHeadings[] = {Cp932("第１週"), Cp932("第２週"), Cp932("第３週"),
                                 Cp932("第４週")};
const std::string kMincho = Cp932("ＭＳ明朝");

Point OnTab(int week) {
    // The tabs are 61 pixels apart, so week 2 gives x 30 + 122 = 152, well inside the tab that
    // spans 126 to 186.
    return {30 + 61 * week, 12};
}

// Text is laid out in cells of 7 pixels a byte and 14 rows.
Rect TextCells(int x, int y, std::size_t bytes) {
    return {x, y, 7 * static_cast<int>(bytes), 14};
}

class DiaryDlgTest : public ::testing::Test {
  protected:
    // Runs once before the first fixture is built, which is why the result is kept in a static
    // member.
    static void SetUpTestSuite() {
        const platform::TextRenderer probe;
        fontsInstalled = probe.hasFonts();
    }

    DiaryDlgTest() {
        EXPECT_TRUE(game.started()) << game.startError();
        Doc().currentCharacter = kCharacter;
        // One empty entry for each of the 28 days keeps the demo's own texts off the pages. The
        // free plate matters as well, since a busy one would blank today's record.
        Record().fortuneLines.assign(28, "");
        Record().dayTexts.assign(28, "");
        game.view().Panels().Select().SetPlateState(kCharacter, CSelectDlg::kFree);
    }

    CDiaryDlg& Diary() { return game.view().Panels().Diary(); }
    CPictDoc& Doc() { return game.document(); }
    // Stays with kCharacter even after a test makes another character current.
    CharacterRecord& Record() { return Doc().characters[kCharacter]; }

    // The diary as the select window's pick brings it up, on today's page.
    void Open(int today) {
        Doc().dayIndex = today;
        // The refresh has to follow the change of day, because it is what turns the diary to
        // today's page and binds it to the current character.
        Diary().Refresh();
        Diary().showWithoutActivation();
        game.host().runUntilIdle();
    }

    void Press(Point client) { game.press("DIARY", client); }
    void Release(Point client) { game.release("DIARY", client); }
    void Click(Point client) { game.click("DIARY", client); }
    void MoveTo(Point client) { game.host().move(Diary().clientToScreen(client)); }

    // The face of a page without any text, composed from "Part_Dia" as drawn below the
    // shown rows: the blank face, the week's tab selected, the marks that are on and the
    // two arrows, each in its normal look or unavailable.
    void ComposeFace(CSurface& face, int week, std::array<bool, 3> marks, bool previousLive,
                     bool nextLive) {
        // The surface is created afresh, so one face can be composed again for another page. Its
        // 278 rows are the 129 shown ones plus 149 for the skin below them, and skin row y
        // therefore lies at 129 + y. The blank face has to be copied up first, or it would cover
        // the tabs, marks and arrows.
        face.Create(340, 278);
        ASSERT_TRUE(face.DrawArchiveImage(game.app().archives.partsArchive, "Part_Dia", 0, 129));
        face.CopyRect(0, 0, 340, 129, face, 0, 129);
        for (int k = 0; k < 4; ++k)
            face.CopyRect(4 + 61 * k, 4, 61, 21, face, k == week ? 4 : 65, 133);
        for (int i = 0; i < 3; ++i)
            if (marks[static_cast<std::size_t>(i)])
                face.CopyRect(171 + 56 * i, 29, 48, 18, face, 48 * i, 258);
        // The arrow looks lie side by side, 20 pixels each, after the three marks of 48: normal,
        // pressed and unavailable at 144, 164 and 184 for the previous arrow, and at 204, 224 and
        // 244 for the next.
        face.CopyRect(9, 28, 20, 20, face, previousLive ? 144 : 184, 258);
        face.CopyRect(133, 28, 20, 20, face, nextLive ? 204 : 244, 258);
    }

    // Where the shown page has text: the four headings, the date, and the lines of the
    // fortune and the record, 17 rows apart.
    std::vector<Rect> TextAreas() {
        // The areas are measured from the diary's current strings, so the page under test has to
        // be open already.
        std::vector<Rect> areas;
        // A heading is three wide characters, 6 bytes or 42 pixels. The 15 rows are one more than
        // the text needs, because the selected heading sits at row 8 and the others at row 9.
        for (int k = 0; k < 4; ++k) areas.push_back({9 + 61 * k, 8, 42, 15});
        // A label such as that of May 29 has 13 bytes, so it covers 91 pixels, x 40 to 130, and
        // ends just before the next arrow at 133.
        areas.push_back(TextCells(40, 31, Diary().DateLabel().size()));
        // The top row is taken by value, so each text counts its lines from its own start. An
        // empty text adds no area.
        const auto addLines = [&](int y, const std::string& text) {
            if (text.empty()) return;
            for (const std::string& line : WrapCp932Lines(text, 34)) {
                areas.push_back(TextCells(74, y, line.size()));
                y += 17;
            }
        };
        addLines(52, Diary().FortuneText());
        addLines(90, Diary().RecordText());
        return areas;
    }

    int Ink(const CSurface& face, Rect area, const std::vector<Rect>& skipped = {}) {
        return InkOver(Diary().clientBitmap(), face, area, skipped);
    }
    // Ink pixels of the area that moved from the face towards red (or towards blue).
    int Tinted(const CSurface& face, Rect area, bool towardsRed) {
        int count = 0;
        for (int y = area.y; y < area.bottom(); ++y) {
            for (int x = area.x; x < area.right(); ++x) {
                const platform::Color shown = Diary().clientBitmap().pixel(x, y);
                const platform::Color under = face.GetPixel(x, y);
                // The shifts are taken against the face because its own colour counts too. On a
                // white pixel, red text of 240, 0, 0 shifts red by -15 and blue by -255, so it
                // counts as red. Equal shifts, such as those of an unchanged pixel, count for
                // neither.
                const int redShift = platform::redOf(shown) - platform::redOf(under);
                const int blueShift = platform::blueOf(shown) - platform::blueOf(under);
                if (towardsRed ? redShift > blueShift : blueShift > redShift) ++count;
            }
        }
        return count;
    }

    // The page matches the face everywhere but in its texts, which are drawn where they
    // belong when there are fonts.
    void ExpectPage(int week, std::array<bool, 3> marks, bool previousLive, bool nextLive) {
        CSurface face;
        ComposeFace(face, week, marks, previousLive, nextLive);
        const std::vector<Rect> texts = TextAreas();
        // This part holds without fonts too: outside the text areas, nothing may differ from the
        // composed face.
        EXPECT_EQ(Ink(face, {0, 0, 340, 129}, texts), 0);
        if (!fontsInstalled) return;
        for (const Rect& text : texts) EXPECT_GT(Ink(face, text), 0) << text.x << "," << text.y;

        // With the texts drawn as the page draws them, every pixel is accounted for.
        platform::TextRenderer renderer;
        CSurface page({nullptr, &renderer});
        ComposeFace(page, week, marks, previousLive, nextLive);
        // The selected week's heading is drawn one row higher and at weight 600 instead of 400.
        for (int k = 0; k < 4; ++k)
            page.DrawText(9 + 61 * k, k == week ? 8 : 9, kHeadings[k], 0, k == week ? 600 : 400);
        // Day 0 is a Monday, so a remainder of 6 marks a Sunday: day 13 gives 13 % 7 = 6.
        const bool sunday = Diary().Day() % 7 == 6;
        page.DrawText(40, 31, Diary().DateLabel(),
                      sunday ? platform::rgb(240, 0, 0) : platform::rgb(0, 0, 240), 0);
        page.DrawWrappedText(74, 52, Diary().FortuneText(), 0, 14, 0, 3, 34, kMincho);
        page.DrawWrappedText(74, 90, Diary().RecordText(), 0, 14, 0, 3, 34, kMincho);
        EXPECT_EQ(Ink(page, {0, 0, 340, 129}), 0);
    }

    static bool fontsInstalled;
    harness::GameHarness game;
};

bool DiaryDlgTest::fontsInstalled = false;

TEST_F(DiaryDlgTest, TabsAndArrowsTakePressesWithinTheirHitAreas) {
    // The hit areas leave out the first row and column of what is drawn. Tab k spans x 4 + 61k to
    // 64 + 61k but takes presses from 5 + 61k, and only in rows 5 to 20, although its picture
    // reaches row 24. The arrows are drawn from x 9 and 133 and take presses from 10 and 134, down
    // to their last row, 47.
    const struct {
        Point point;
        int item;
    } cases[] = {
        {{5, 5}, 1},     {{64, 20}, 1},   {{4, 5}, -1},    {{5, 4}, -1},    {{64, 21}, -1},
        {{65, 20}, -1},  {{66, 5}, 2},    {{125, 20}, 2},  {{127, 5}, 3},   {{186, 20}, 3},
        {{188, 5}, 4},   {{247, 20}, 4},  {{248, 20}, -1}, {{10, 29}, 5},   {{28, 47}, 5},
        {{9, 29}, -1},   {{10, 28}, -1},  {{29, 47}, -1},  {{28, 48}, -1},  {{134, 29}, 6},
        {{152, 47}, 6},  {{133, 29}, -1}, {{134, 28}, -1}, {{153, 47}, -1}, {{152, 48}, -1},
        {{200, 80}, -1},
    };
    // Day 10 has a day on either side, so both arrows are live and can be hit.
    Open(10);
    for (const auto& [point, item] : cases) {
        SCOPED_TRACE(testing::Message() << "at " << point.x << "," << point.y);
        Press(point);
        EXPECT_EQ(Diary().PressedButton(), item);
        Release(kNowhere);
        EXPECT_EQ(Diary().PressedButton(), -1);
        // Released off its control, a press changes no page.
        EXPECT_EQ(Diary().Day(), 10);
    }
}

TEST_F(DiaryDlgTest, ThePageIsTheSkinWithTheDaysMarksAndTexts) {
    // The three closing characters switch the marks and are cut from the text shown: 101 turns on
    // the first and the third.
    Record().fortuneLines[10] = Cp932("東の空に注意。") + "101";
    Record().dayTexts[10] = Cp932("公園で話した。");
    Open(10);
    EXPECT_EQ(Diary().Day(), 10);
    EXPECT_EQ(Diary().Tab(), 1);
    EXPECT_EQ(Diary().Character(), kCharacter);
    EXPECT_EQ(Diary().DateLabel(), Cp932("5月29日（木）"));
    EXPECT_EQ(Diary().FortuneText(), Cp932("東の空に注意。"));
    EXPECT_EQ(Diary().RecordText(), Cp932("公園で話した。"));
    ExpectPage(1, {true, false, true}, true, true);

    // The first and the last day have one arrow unavailable.
    Open(0);
    EXPECT_EQ(Diary().Tab(), 0);
    EXPECT_EQ(Diary().FortuneText(), "");
    ExpectPage(0, {false, false, false}, false, true);
    Open(27);
    EXPECT_EQ(Diary().Tab(), 3);
    ExpectPage(3, {false, false, false}, true, false);
}

TEST_F(DiaryDlgTest, EachMarkIsOnWhereTheFortuneEndsInOneForIt) {
    // The fortune line ends in one character per mark: affection, dating, intimacy. The
    // day's flags play no part.
    const struct {
        std::string entry;
        std::array<bool, 3> marks;
        std::string fortune;
    } cases[] = {
        {Cp932("晴れ") + "100", {true, false, false}, Cp932("晴れ")},
        {Cp932("晴れ") + "010", {false, true, false}, Cp932("晴れ")},
        {Cp932("晴れ") + "001", {false, false, true}, Cp932("晴れ")},
        {Cp932("晴れ") + "111", {true, true, true}, Cp932("晴れ")},
        {Cp932("晴れ") + "000", {false, false, false}, Cp932("晴れ")},
        {"a1x1", {true, false, true}, "a"},
        {"101", {false, false, false}, ""},  // too short: neither marks nor text
        {"", {false, false, false}, ""},
    };
    for (const auto& [entry, marks, fortune] : cases) {
        SCOPED_TRACE(entry);
        Record().fortuneLines[3] = entry;
        // Sets three flag bits for the day, so that a page taking its marks from the flags would
        // fail the cases with a mark off.
        Doc().SetDayFlag(0x01 | 0x02 | 0x04, kCharacter, 3);
        Open(3);
        EXPECT_EQ(Diary().Marks(), marks);
        EXPECT_EQ(Diary().FortuneText(), fortune);
        ExpectPage(0, marks, true, true);
    }
}

TEST_F(DiaryDlgTest, TheDateNamesMonthDayAndWeekdaySundaysInRed) {
    const struct {
        int day;
        const char* label;
        bool sunday;
    } cases[] = {
        {0, "5月19日（月）", false},  {5, "5月24日（土）", false}, {6, "5月25日（日）", true},
        {12, "5月31日（土）", false}, {13, "6月1日（日）", true},  {20, "6月8日（日）", true},
        {24, "6月12日（木）", false}, {27, "6月15日（日）", true},
    };
    for (const auto& [day, label, sunday] : cases) {
        SCOPED_TRACE(label);
        Open(day);
        EXPECT_EQ(Diary().DateLabel(), Cp932(label));
        if (!fontsInstalled) continue;
        CSurface face;
        ComposeFace(face, day / 7, {}, day > 0, day < 27);
        const Rect date = TextCells(40, 31, Diary().DateLabel().size());
        // Exactly one tint may appear: red on Sundays and blue on the other days.
        EXPECT_EQ(Tinted(face, date, true) > 0, sunday);
        EXPECT_EQ(Tinted(face, date, false) > 0, !sunday);
    }
}

TEST_F(DiaryDlgTest, AWeekTabKeepsTheWeekday) {
    // Day 10 is the Thursday of the second week.
    const struct {
        int week;
        int day;
    } cases[] = {{3, 24}, {0, 3}, {1, 10}, {2, 17}};
    for (const auto& [week, day] : cases) {
        SCOPED_TRACE(testing::Message() << "week " << week);
        Open(10);
        Click(OnTab(week));
        EXPECT_EQ(Diary().Day(), day);
        EXPECT_EQ(Diary().Tab(), week);
        // The weekday in its wide brackets is three characters of two bytes each, the last 6 bytes
        // of the label.
        EXPECT_EQ(Diary().DateLabel().substr(Diary().DateLabel().size() - 6), Cp932("（木）"));
    }

    // From the first day of a week, a tab turns to the first day of its week.
    Open(7);
    Click(OnTab(2));
    EXPECT_EQ(Diary().Day(), 14);
    Click(OnTab(0));
    EXPECT_EQ(Diary().Day(), 0);
}

TEST_F(DiaryDlgTest, TheArrowsStepADayAndStopAtTheEnds) {
    Open(0);
    for (int day = 1; day <= 27; ++day) {
        Click(kOnNext);
        ASSERT_EQ(Diary().Day(), day);
        // Stepping across a week's end moves the tab too: day 6 is still on tab 0 and day 7 is on
        // tab 1.
        EXPECT_EQ(Diary().Tab(), day / 7);
    }
    // The next arrow of the last day is unavailable: a press on it is no press.
    CSurface face;
    ComposeFace(face, 3, {}, true, false);
    Press(kOnNext);
    EXPECT_EQ(Diary().PressedButton(), -1);
    // The arrow has to keep its unavailable look while the mouse button is down.
    EXPECT_EQ(Ink(face, {133, 28, 20, 20}), 0);
    Release(kOnNext);
    EXPECT_EQ(Diary().Day(), 27);

    for (int day = 26; day >= 0; --day) {
        Click(kOnPrevious);
        ASSERT_EQ(Diary().Day(), day);
    }
    ComposeFace(face, 0, {}, false, true);
    Press(kOnPrevious);
    EXPECT_EQ(Diary().PressedButton(), -1);
    EXPECT_EQ(Ink(face, {9, 28, 20, 20}), 0);
    Release(kOnPrevious);
    EXPECT_EQ(Diary().Day(), 0);
}

TEST_F(DiaryDlgTest, AHeldArrowShowsPressedUntilDraggedOff) {
    CSurface face;
    ComposeFace(face, 1, {}, true, true);
    CSurface pressed;
    ComposeFace(pressed, 1, {}, true, true);
    // Both arrows are put in their pressed look on one surface, which works because each check
    // below reads the area of a single arrow.
    pressed.CopyRect(133, 28, 20, 20, pressed, 224, 258);
    pressed.CopyRect(9, 28, 20, 20, pressed, 164, 258);
    const Rect next{133, 28, 20, 20};
    const Rect previous{9, 28, 20, 20};

    Open(10);
    Press(kOnNext);
    EXPECT_EQ(Diary().PressedButton(), kNextArrowItem);
    EXPECT_EQ(Ink(pressed, next), 0);
    MoveTo(kNowhere);
    EXPECT_EQ(Ink(face, next), 0);
    MoveTo(kOnNext);
    EXPECT_EQ(Ink(pressed, next), 0);
    MoveTo(kNowhere);
    Release(kNowhere);
    EXPECT_EQ(Diary().Day(), 10);
    EXPECT_EQ(Ink(face, next), 0);

    // A drag with another button held as well leaves the look alone.
    Press(kOnPrevious);
    EXPECT_EQ(Diary().PressedButton(), kPreviousArrowItem);
    // The press itself survives the second button: after the right one is released and the pointer
    // is back on the arrow, the left release still steps from day 10 to 9.
    game.host().press(Diary().clientToScreen(kOnPrevious), platform::MouseButton::Right);
    MoveTo(kNowhere);
    EXPECT_EQ(Ink(pressed, previous), 0);
    game.host().release(Diary().clientToScreen(kNowhere), platform::MouseButton::Right);
    MoveTo(kOnPrevious);
    Release(kOnPrevious);
    EXPECT_EQ(Diary().Day(), 9);
    EXPECT_EQ(Ink(face, previous), 0);
}

TEST_F(DiaryDlgTest, ATabReleasedElsewhereKeepsTheDayButDrawsThePageAgain) {
    Record().dayTexts[10] = Cp932("前の記録。");
    Open(10);
    // Changing the stored record behind the open page makes a redraw visible, since the day alone
    // would not tell.
    Record().dayTexts[10] = Cp932("後の記録。");
    Press(OnTab(3));
    Release(kNowhere);
    EXPECT_EQ(Diary().Day(), 10);
    EXPECT_EQ(Diary().RecordText(), Cp932("後の記録。"));
}

TEST_F(DiaryDlgTest, TheRecordShowsThePlayersNamesInTwoLinesAtMost) {
    const NameTable& names = game.view().Names();
    // The stored record holds the default names, and the diary puts the player's in their place
    // when it shows the text.
    Doc().playerGivenName = Cp932("太郎");
    Doc().playerSurname = Cp932("山田");
    const std::string given = names.DefaultGivenName();
    const std::string surname = names.DefaultSurname();
    std::string long70;
    for (int i = 0; i < 35; ++i) long70 += Cp932("森");
    std::string halfThenWide = "a";
    for (int i = 0; i < 34; ++i) halfThenWide += Cp932("森");  // 69 bytes

    const struct {
        const char* name;
        std::string record;
        std::string shown;
    } cases[] = {
        {"names", surname + given + Cp932("と") + given + Cp932("。"), Cp932("山田太郎と太郎。")},
        {"70 bytes", long70, long70.substr(0, 68)},
        {"68 bytes", long70.substr(0, 68), long70.substr(0, 68)},
        {"no half character", halfThenWide, halfThenWide.substr(0, 67)},
    };
    for (const auto& [name, record, shown] : cases) {
        SCOPED_TRACE(name);
        Record().dayTexts[5] = record;
        Open(5);
        EXPECT_EQ(Diary().RecordText(), shown);
        ExpectPage(0, {}, true, true);
    }
}

TEST_F(DiaryDlgTest, TodaysRecordOfABusyCharacterIsBlank) {
    Record().dayTexts[8] = Cp932("今日の記録。");
    Record().dayTexts[7] = Cp932("昨日の記録。");
    const struct {
        int plate;
        int day;
        // Only the busy plate together with today's page blanks the record. The day before stays
        // readable, and so does today for a free or met character.
        bool shown;
    } cases[] = {{CSelectDlg::kBusy, 8, false},
                 {CSelectDlg::kBusy, 7, true},
                 {CSelectDlg::kFree, 8, true},
                 {CSelectDlg::kMet, 8, true}};
    for (const auto& [plate, day, shown] : cases) {
        SCOPED_TRACE(testing::Message() << "plate " << plate << " day " << day);
        game.view().Panels().Select().SetPlateState(kCharacter, plate);
        Open(8);
        // Opening leads to today's page, so yesterday's is reached by paging back from it.
        if (day == 7) Click(kOnPrevious);
        ASSERT_EQ(Diary().Day(), day);
        EXPECT_EQ(Diary().RecordText().empty(), !shown);
        ExpectPage(1, {}, true, true);
    }
}

TEST_F(DiaryDlgTest, ARefreshOpensTheCurrentCharactersPageOfToday) {
    Record().dayTexts[2] = Cp932("四番の記録。");
    Doc().characters[6].dayTexts.assign(28, "");
    Doc().characters[6].dayTexts[2] = Cp932("六番の記録。");
    Open(2);
    Click(kOnNext);
    EXPECT_EQ(Diary().Day(), 3);

    // Paging reads the character bound at the refresh, until the next refresh.
    Doc().currentCharacter = 6;
    Click(kOnPrevious);
    EXPECT_EQ(Diary().RecordText(), Cp932("四番の記録。"));
    // Moves off day 2 first, so the refresh has to bring back the day as well as change the
    // character.
    Click(kOnNext);
    Open(2);
    EXPECT_EQ(Diary().Character(), 6);
    EXPECT_EQ(Diary().Day(), 2);
    EXPECT_EQ(Diary().RecordText(), Cp932("六番の記録。"));
}

TEST_F(DiaryDlgTest, ShortListsReadAsEmptyDays) {
    // Day 20 now lies past the end of both lists: the fortunes stop at day 4 and the records have
    // no entry. Paging has to go on working there too.
    Record().fortuneLines.resize(5);
    Record().dayTexts.clear();
    Open(20);
    EXPECT_EQ(Diary().Day(), 20);
    EXPECT_EQ(Diary().FortuneText(), "");
    EXPECT_EQ(Diary().RecordText(), "");
    Click(kOnNext);
    EXPECT_EQ(Diary().Day(), 21);
}

TEST_F(DiaryDlgTest, EnterDoesNothingAndEscapeClosesOnlyWhenPlayingByKeyboard) {
    Open(10);
    // Open shows the window without activating it, so it is shown again normally before keys are
    // sent.
    Diary().show();
    game.key("Enter");
    EXPECT_TRUE(Diary().isVisible());
    EXPECT_EQ(Diary().Day(), 10);
    game.key("Escape");
    EXPECT_TRUE(Diary().isVisible());
    // The same key closes the diary once this option is on, so the option alone makes the
    // difference.
    game.app().Comforts().options.keyboardPlay = true;
    game.key("Escape");
    EXPECT_FALSE(Diary().isVisible());
}

}  // namespace
