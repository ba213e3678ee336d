// SPDX-License-Identifier: GPL-3.0-or-later
// The profile in the whole game booted on the demo data: the character's pages under
// their tabs, composed from the skin and the character's page picture, and the presses
// that choose a tab or do not.

#include "panels/profile_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/panel_ink.h"
#include "platform/gfx/text_renderer.h"
#include "script/script_fixtures.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

namespace {

using platform::Point;
using platform::Rect;

constexpr Point kNowhere{-40, -40};  // outside the window; a captured release lands here
const std::string kHeadings[] = {Cp932("人物"), Cp932("星座"), Cp932("関心事"), Cp932("恋愛観"),
                                 Cp932("人物評")};

Point OnTab(int tab) {
    return {34 + 61 * tab, 14};
}

class ProfileDlgTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const platform::TextRenderer probe;
        fontsInstalled = probe.hasFonts();
    }

    ProfileDlgTest() { EXPECT_TRUE(game.started()) << game.startError(); }

    CProfileDlg& Profile() { return game.view().Panels().Profile(); }
    CPictDoc& Doc() { return game.document(); }

    // The profile as the select window's pick brings it up.
    void Open(int character) {
        Doc().currentCharacter = character;
        Profile().Refresh();
        Profile().showWithoutActivation();
        game.host().runUntilIdle();
    }

    void Press(Point client) { game.press("PROFILE", client); }
    void Release(Point client) { game.release("PROFILE", client); }
    void Click(Point client) { game.click("PROFILE", client); }
    void MoveTo(Point client) { game.host().move(Profile().clientToScreen(client)); }

    // The face without its headings, from "Part_PRF" and the character's "prf_tl"
    // pages: the blank face, the tab selected, and its page under the tabs.
    void ComposeFace(CSurface& face, int character, int tab) {
        const CBindFile& parts = game.app().archives.partsArchive;
        const std::string code = (character < 10 ? "0" : "") + std::to_string(character);
        face.Create(340, 791);
        ASSERT_TRUE(face.DrawArchiveImage(parts, "Part_PRF", 0, 133));
        ASSERT_TRUE(face.DrawArchiveImage(parts, "prf_tl" + code, 0, 266));
        face.CopyRect(0, 0, 340, 133, face, 0, 133);
        for (int k = 0; k < 5; ++k)
            face.CopyRect(4 + 61 * k, 4, 61, 21, face, k == tab ? 4 : 65, 137);
        face.CopyRect(0, 28, 340, 105, face, 0, 266 + 105 * tab);
    }

    // Where the headings are: cells of 7 pixels a byte, 14 rows from y = 8 (the
    // selected one) or 9.
    static std::vector<Rect> Headings() {
        const int bytes[] = {4, 4, 6, 6, 6};
        std::vector<Rect> areas;
        for (int k = 0; k < 5; ++k) areas.push_back({9 + 61 * k, 8, 7 * bytes[k], 15});
        return areas;
    }

    int Ink(const CSurface& face, Rect area, const std::vector<Rect>& skipped = {}) {
        return InkOver(Profile().clientBitmap(), face, area, skipped);
    }

    // The shown face is the character's page under its tab, and with fonts the
    // headings are exactly where they belong: the selected one bold and a row higher.
    void ExpectPage(int character, int tab) {
        CSurface face;
        ComposeFace(face, character, tab);
        EXPECT_EQ(Ink(face, {0, 0, 340, 133}, Headings()), 0);
        if (!fontsInstalled) return;
        platform::TextRenderer renderer;
        CSurface withHeadings({nullptr, &renderer});
        ComposeFace(withHeadings, character, tab);
        for (int k = 0; k < 5; ++k) {
            withHeadings.DrawText(9 + 61 * k, k == tab ? 8 : 9, kHeadings[k], 0,
                                  k == tab ? 700 : 400);
        }
        for (const Rect& heading : Headings()) {
            EXPECT_GT(Ink(face, heading), 0);
            EXPECT_EQ(Ink(withHeadings, heading), 0);
        }
    }

    static bool fontsInstalled;
    harness::GameHarness game;
};

bool ProfileDlgTest::fontsInstalled = false;

TEST_F(ProfileDlgTest, TabsTakePressesWithinTheirHitAreas) {
    Open(2);
    const struct {
        Point point;
        int tab;  // -1: none
    } cases[] = {
        {{5, 5}, 0},    {{64, 24}, 0},  {{4, 10}, -1},   {{65, 10}, -1},  {{5, 4}, -1},
        {{64, 25}, -1}, {{66, 5}, 1},   {{125, 24}, 1},  {{126, 24}, -1}, {{127, 5}, 2},
        {{186, 24}, 2}, {{187, 5}, -1}, {{188, 5}, 3},   {{247, 24}, 3},  {{248, 5}, -1},
        {{249, 5}, 4},  {{308, 24}, 4}, {{309, 24}, -1}, {{308, 25}, -1}, {{170, 80}, -1},
    };
    for (const auto& [point, tab] : cases) {
        SCOPED_TRACE(testing::Message() << "at " << point.x << "," << point.y);
        Profile().SelectTab(tab == 0 ? 4 : 0);
        const int before = Profile().Page();
        Press(point);
        EXPECT_EQ(Profile().PressedTab(), tab < 0 ? -1 : tab + 1);
        Release(point);
        EXPECT_EQ(Profile().PressedTab(), -1);
        EXPECT_EQ(Profile().Page(), tab < 0 ? before : tab);
    }
}

TEST_F(ProfileDlgTest, EachTabShowsItsPageOfTheCharactersPicture) {
    Open(7);
    EXPECT_EQ(Profile().Character(), 7);
    EXPECT_EQ(Profile().Page(), 0);  // the first character shown opens on the person
    ExpectPage(7, 0);
    for (int tab : {1, 2, 3, 4, 3, 0}) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        Click(OnTab(tab));
        EXPECT_EQ(Profile().Page(), tab);
        ExpectPage(7, tab);
    }
}

TEST_F(ProfileDlgTest, TheChosenTabStaysForTheNextCharacter) {
    Open(0);
    Click(OnTab(3));
    for (int character : {11, 5}) {
        SCOPED_TRACE(testing::Message() << "character " << character);
        Open(character);
        EXPECT_EQ(Profile().Page(), 3);
        ExpectPage(character, 3);
    }
    Profile().hide();
    Profile().showWithoutActivation();
    game.host().runUntilIdle();
    ExpectPage(5, 3);
}

TEST_F(ProfileDlgTest, OnlyAPressAndReleaseOnTheSameTabChoosesIt) {
    Open(9);
    Click(OnTab(1));
    // Released on another tab, or off the tabs: nothing changes.
    Press(OnTab(1));
    Release(OnTab(2));
    EXPECT_EQ(Profile().Page(), 1);
    Press(OnTab(4));
    Release(kNowhere);
    EXPECT_EQ(Profile().Page(), 1);
    ExpectPage(9, 1);

    // A held tab has no look of its own, however the pointer moves.
    Press(OnTab(3));
    EXPECT_EQ(Profile().PressedTab(), 4);
    MoveTo(kNowhere);
    MoveTo(OnTab(3));
    ExpectPage(9, 1);
    Release(OnTab(3));
    EXPECT_EQ(Profile().Page(), 3);

    // A press off the tabs is no press, even released on one.
    Press({170, 80});
    EXPECT_EQ(Profile().PressedTab(), -1);
    Release(OnTab(0));
    EXPECT_EQ(Profile().Page(), 3);
}

TEST_F(ProfileDlgTest, EnterDoesNothingAndEscapeClosesOnlyWhenPlayingByKeyboard) {
    Open(1);
    Click(OnTab(2));
    Profile().show();
    game.key("Enter");
    EXPECT_TRUE(Profile().isVisible());
    EXPECT_EQ(Profile().Page(), 2);
    game.key("Escape");
    EXPECT_TRUE(Profile().isVisible());
    game.app().Comforts().options.keyboardPlay = true;
    game.key("Escape");
    EXPECT_FALSE(Profile().isVisible());
}

}  // namespace
