// SPDX-License-Identifier: GPL-3.0-or-later
// The photo in the whole game booted on the demo data: the current character's picture
// in the outfit of the selected tab, and the tabs that choose it.

#include "panels/photo_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text_renderer.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

namespace {

using platform::Point;
using platform::Rect;

// Compares the photo window pixel by pixel with images the tests draw themselves from the same
// parts archive. A test sets the current character in the document, refreshes and shows the
// window, then presses and releases on the tabs through the game harness. The blank face taken at
// the start serves as the reference: it carries the selected look on its first tab and the plain
// look on its second, without headings. The chosen outfit lives in the window and outlasts hiding
// and a change of character, so the order of clicks within a test matters.
constexpr int kCharacter = 5;
constexpr Point kNowhere{-40, -40};  // outside the window; a captured release lands here
constexpr Rect kPictureArea{9, 30, 200, 320};

// Tabs stand side by side without a gap: they begin at x 4, 65 and 126, and the last one ends
// before 187.
constexpr Rect TabRect(int tab) {
    return {4 + 61 * tab, 4, 61, 21};
}
constexpr Point OnTab(int tab) {
    return {TabRect(tab).x + 30, 14};
}
// The part of a tab right of its heading.
constexpr Rect TabBesideHeading(int tab) {
    // Headings are looked for within 5 to 35 pixels from a tab's left edge, so the 21 pixels from
    // 40 on show the tab's look alone and can be compared whether or not there are fonts.
    return {TabRect(tab).x + 40, 4, 21, 21};
}

// Returns a copy, so a block taken before some input keeps its pixels while the window is drawn
// again.
platform::Bitmap Block(const platform::Bitmap& from, Rect area) {
    platform::Bitmap block(area.width, area.height);
    platform::copyRect(block, 0, 0, area.width, area.height, from, area.x, area.y,
                       platform::RasterOp::Copy);
    return block;
}

class PhotoDlgTest : public ::testing::Test {
  protected:
    PhotoDlgTest() {
        // The checks here are EXPECTs because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(game.started()) << game.startError();
        CSurface face;
        face.Create(218, 359);
        EXPECT_TRUE(face.DrawArchiveImage(Parts(), "part_pct", 0, 0));
        blankFace = *face.bitmap();
    }

    CPhotoDlg& Photo() { return game.view().Panels().Photo(); }
    const CBindFile& Parts() { return game.app().archives.partsArchive; }

    // As the select window's pick leaves it.
    void Show(int character) {
        // The character has to be set before Refresh, which picks the picture; running until idle
        // then lets the window paint before a test reads it.
        game.document().currentCharacter = character;
        Photo().Refresh();
        Photo().showWithoutActivation();
        game.host().runUntilIdle();
    }
    void Press(Point client) { game.press("CATALOG", client); }
    void Release(Point client) { game.release("CATALOG", client); }
    void Click(Point client) { game.click("CATALOG", client); }

    platform::Bitmap Shown(Rect area) { return Block(Photo().clientBitmap(), area); }
    platform::Bitmap Picture(const std::string& name) {
        CSurface picture;
        picture.Create(kPictureArea.width, kPictureArea.height);
        EXPECT_TRUE(picture.DrawArchiveImage(Parts(), name, 0, 0)) << name;
        return *picture.bitmap();
    }
    // The face shows the outfit's picture, its tab selected and the others not.
    void ExpectOutfit(int character, int outfit) {
        // Character and outfit each take one digit after a zero: character 5 in outfit 1 gives
        // PCT_0501.
        const std::string name = "PCT_0" + std::to_string(character) + "0" + std::to_string(outfit);
        EXPECT_EQ(Photo().Outfit(), outfit);
        EXPECT_EQ(Photo().Picture(), name);
        EXPECT_TRUE(Shown(kPictureArea) == Picture(name));
        for (int tab = 0; tab < 3; ++tab) {
            SCOPED_TRACE(testing::Message() << "tab " << tab);
            // Whichever tab is selected must look like the blank face's tab 0, and the others like
            // its tab 1.
            const Rect look = TabBesideHeading(tab == outfit ? 0 : 1);
            EXPECT_TRUE(Shown(TabBesideHeading(tab)) == Block(blankFace, look));
        }
        // The face around the picture and below the tabs is the blank face.
        EXPECT_TRUE(Shown({0, 25, 9, 334}) == Block(blankFace, {0, 25, 9, 334}));
        // The piece right of the last tab, from x 187 to the window's edge and down to the
        // picture's top at y 30.
        EXPECT_TRUE(Shown({187, 0, 31, 30}) == Block(blankFace, {187, 0, 31, 30}));
    }

    harness::GameHarness game;
    platform::Bitmap blankFace;
};

TEST_F(PhotoDlgTest, TheFirstCharacterOfTheRunIsShownInSummerClothes) {
    Show(kCharacter);
    // Showing the photo must not take the activation away from another window.
    EXPECT_FALSE(Photo().isActive());
    ExpectOutfit(kCharacter, CPhotoDlg::kSummer);
}

TEST_F(PhotoDlgTest, EachTabShowsItsOutfitFromOneEndToTheOther) {
    Show(kCharacter);
    // The clicks go 0, 2, 1, 0, so the selection jumps across the middle tab as well as to a
    // neighbour.
    Click(OnTab(0));
    ExpectOutfit(kCharacter, CPhotoDlg::kWinter);
    Click(OnTab(2));
    ExpectOutfit(kCharacter, CPhotoDlg::kSwimsuit);
    Click(OnTab(1));
    ExpectOutfit(kCharacter, CPhotoDlg::kSummer);
    Click(OnTab(0));
    ExpectOutfit(kCharacter, CPhotoDlg::kWinter);
}

TEST_F(PhotoDlgTest, TheOutfitChosenLastStaysForTheNextCharacterAndWhenShownAgain) {
    Show(kCharacter);
    Click(OnTab(2));
    // The outfit is picked for character 5 and must survive both the hiding and the Refresh for
    // character 3.
    Photo().hide();
    Show(3);
    ExpectOutfit(3, CPhotoDlg::kSwimsuit);
    EXPECT_EQ(Photo().Picture(), "PCT_0302");
    Photo().hide();
    // Shown this time without a Refresh, so the picture drawn earlier has to be still there.
    Photo().showWithoutActivation();
    game.host().runUntilIdle();
    ExpectOutfit(3, CPhotoDlg::kSwimsuit);
}

TEST_F(PhotoDlgTest, TabsReactInsideTheirRectangleLessTheFirstColumnAndRow) {
    Show(kCharacter);
    // The first tab covers x 4 to 64 and y 4 to 24 but reacts only from (5, 5). Its neighbour
    // begins at x 65 and reacts from 66, so x 65 belongs to neither, and the same holds at 126.
    const struct {
        Point point;
        int tab;  // outfit + 1, -1 for none
    } cases[] = {
        {{5, 5}, 1},     {{64, 24}, 1},  {{64, 5}, 1},   {{5, 24}, 1},    {{4, 10}, -1},
        {{30, 4}, -1},   {{30, 25}, -1}, {{65, 10}, -1}, {{66, 5}, 2},    {{125, 24}, 2},
        {{126, 10}, -1}, {{127, 5}, 3},  {{186, 24}, 3}, {{187, 10}, -1}, {{186, 25}, -1},
    };
    for (const auto& [point, tab] : cases) {
        SCOPED_TRACE(testing::Message() << "at " << point.x << "," << point.y);
        Press(point);
        EXPECT_EQ(Photo().PressedTab(), tab);
        // Letting go outside the window ends the press without choosing, so each point starts from
        // the same state and the outfit is still summer at the end.
        Release(kNowhere);
        EXPECT_EQ(Photo().PressedTab(), -1);
    }
    ExpectOutfit(kCharacter, CPhotoDlg::kSummer);
}

TEST_F(PhotoDlgTest, OnlyAReleaseOnThePressedTabChoosesAndAPressDrawsNothing) {
    Show(kCharacter);
    const platform::Bitmap before = Shown({0, 0, 218, 359});
    Press(OnTab(0));
    // Dragging to another tab with the button held must change no pixel.
    game.host().move(Photo().clientToScreen(OnTab(2)));
    EXPECT_TRUE(Shown({0, 0, 218, 359}) == before);
    // Pressed on tab 0 and released on tab 2: neither of the two may be chosen.
    Release(OnTab(2));
    ExpectOutfit(kCharacter, CPhotoDlg::kSummer);

    Press(OnTab(0));
    // The same with a release inside the picture, away from all tabs.
    Release({100, 200});
    ExpectOutfit(kCharacter, CPhotoDlg::kSummer);

    // The selected tab again: the same picture is drawn again.
    Click(OnTab(1));
    ExpectOutfit(kCharacter, CPhotoDlg::kSummer);
    EXPECT_TRUE(Shown({0, 0, 218, 359}) == before);
}

TEST_F(PhotoDlgTest, TheHeadingsAreDrawnOnTheTabs) {
    if (!platform::TextRenderer().hasFonts()) GTEST_SKIP() << "no fonts to draw the text with";
    Show(kCharacter);
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        const Rect heading{TabRect(tab).x + 5, 8, 30, 15};
        // The same spot on the blank face, taken from the tab with the matching look: x 4 for the
        // selected one, 65 for the others. The backgrounds then agree and a difference comes from
        // the heading.
        const Rect plain{(tab == CPhotoDlg::kSummer ? 4 : 65) + 5, 8, 30, 15};
        EXPECT_FALSE(Shown(heading) == Block(blankFace, plain));
    }
}

TEST_F(PhotoDlgTest, TheSelectedTabsHeadingIsBoldAndAPixelHigher) {
    if (!platform::TextRenderer().hasFonts()) GTEST_SKIP() << "no fonts to draw the text with";
    Show(kCharacter);
    // The tabs drawn by a renderer of the test's own on the looks of the blank face,
    // which lies below the shown one.
    platform::TextRenderer renderer;
    CSurface tabs({nullptr, &renderer});
    // Two faces high: the upper one is drawn on, the lower one stays untouched as the source of
    // the looks.
    tabs.Create(218, 2 * 359);
    ASSERT_TRUE(tabs.DrawArchiveImage(Parts(), "part_pct", 0, 0));
    ASSERT_TRUE(tabs.DrawArchiveImage(Parts(), "part_pct", 0, 359));
    const std::string_view headings[] = {"\x93\x7E\x95\x9E", "\x89\xC4\x95\x9E",
                                         "\x90\x85\x92\x85"};  // 冬服 夏服 水着
    for (int tab = 0; tab < 3; ++tab) {
        const bool selected = tab == Photo().Outfit();
        const Rect place = TabRect(tab);
        // Row 363 is the tab row of the lower face, 359 + 4. Copying within the upper face would
        // fail: with tab 1 selected, tab 0 gets the plain look first, and the selected look at x 4
        // would be gone when tab 1 needs it.
        tabs.CopyRect(place.x, place.y, place.width, place.height, tabs, selected ? 4 : 65, 363);
    }
    for (int tab = 0; tab < 3; ++tab) {
        const bool selected = tab == Photo().Outfit();
        // The selected heading is drawn at y 8 in weight 700, the others at y 9 in weight 400. All
        // looks are laid down before the first heading, so no later copy can cut into a text.
        tabs.DrawText(TabRect(tab).x + 5, selected ? 8 : 9, headings[tab], 0, selected ? 700 : 400);
    }
    const Rect row{4, 4, 3 * 61, 21};
    EXPECT_TRUE(Shown(row) == Block(*tabs.bitmap(), row));
}

TEST_F(PhotoDlgTest, WithNobodyCurrentTheFaceHasItsTabsAndNoPicture) {
    // With -1 as the current character, Refresh must leave the picture area as it is on the blank
    // face.
    Show(-1);
    EXPECT_EQ(Photo().Picture(), "");
    EXPECT_TRUE(Shown(kPictureArea) == Block(blankFace, kPictureArea));
    EXPECT_EQ(game.state().lastMessageBox, "");
}

}  // namespace
