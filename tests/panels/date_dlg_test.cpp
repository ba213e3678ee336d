// SPDX-License-Identifier: GPL-3.0-or-later
// The date ticket in the whole game booted headless on the demo data, shown as the
// date command shows it.

#include "panels/date_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/message_dlg.h"
#include "platform/text/cp932.h"
#include "resources/name_table.h"
#include "script/script_fixtures.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

namespace {

using platform::Point;
using platform::Rect;

// Checks what the ticket window draws and how it is dismissed, by comparing its client pixels with
// reference surfaces drawn straight from the parts archive. Show puts the day and the character
// into the document before it asks the panels for a ticket, and Shows then makes the comparison.
// StartDateScript takes the other way in: it runs a script segment that raises the ticket, so a
// dismissal can be checked against the interpreter's position. Both ways run the host until it is
// idle before a test looks at the window.
constexpr const char* kSection = "TICKET";
constexpr Point kOnButton{220, 116};
constexpr Point kFaceOnly{150, 120};  // plain face, clear of the wells, plate and button

class DateDlgTest : public ::testing::Test {
  protected:
    DateDlgTest() {
        EXPECT_TRUE(game.started()) << game.startError();
        for (auto [part, name] : {std::pair{&dateSkin, "PART_DTE"}, {&refusalSkin, "PART_NEG"}}) {
            part->Create(280, 711);
            part->DrawArchiveImage(game.app().archives.partsArchive, name, 0, 0);
        }
        special.Create(170, 180);
        special.DrawArchiveImage(game.app().archives.partsArchive, "DTE_SPCL", 0, 0);
    }

    CDateDlg& Ticket() { return Message().DateDlg(); }
    CMessageDlg& Message() { return game.view().Panels().Message(); }
    CPictDoc& Doc() { return game.document(); }

    void Show(int kind, int day, int character) {
        Doc().dayIndex = day;
        Doc().currentCharacter = character;
        game.view().Panels().ShowDateTicket(kind);
        game.host().runUntilIdle();
    }
    // Whether the window shows the area of the skin at from at the client rectangle to.
    bool Shows(const CSurface& skin, Point from, const Rect& to) {
        // The size comes from the client rectangle alone, and one differing pixel fails the match.
        // Passing the same place for both asks whether the bare face shows there.
        for (int y = 0; y < to.height; ++y)
            for (int x = 0; x < to.width; ++x)
                if (Ticket().clientBitmap().pixel(to.x + x, to.y + y) !=
                    skin.GetPixel(from.x + x, from.y + y))
                    return false;
        return true;
    }
    void StartDateScript() {
        const NameTable& names = game.app().names;
        Doc().currentCharacter = 3;
        Message().StartSegment(script, kFirstLine,
                               {names.Name(NameTable::kProtagonist), names.Name(3), "", ""});
        game.host().runUntilIdle();
        // A failed ASSERT in a helper leaves only the helper, so the calling test would still go
        // on.
        ASSERT_TRUE(Ticket().isVisible());
    }

    harness::GameHarness game;
    CSurface dateSkin;
    CSurface refusalSkin;
    CSurface special;
    LineList script = ScriptList({"□ＤＴＥ　2", "約束だよ", "またね", "□ＥＸＴ"});
};

const Rect kPortrait{14, 8, 80, 80};
const Rect kPlate{13, 106, 100, 22};
const Rect kLabel{106, 65, 118, 16};
const Rect kButton{184, 106, 80, 22};

TEST_F(DateDlgTest, ShowsTheCharactersPortraitPlateAndTheDayOfTheKind) {
    struct Case {
        int kind;
        int day;
        int character;
        Point portrait;
        Point plate;
    };
    // Portraits lie three to a row from y 135 and plates two to a row from y 455. Character 11
    // gives portrait x 80 * (11 % 3) = 160, y 135 + 80 * (11 / 3) = 375, and plate x 100 * (11 %
    // 2) = 100, y 455 + 22 * (11 / 2) = 565.
    const Case cases[] = {
        {2, 10, 4, {80, 215}, {0, 499}},
        {0, 0, 0, {0, 135}, {0, 455}},
        {4, 26, 11, {160, 375}, {100, 565}},
        {1, 5, 7, {80, 295}, {100, 521}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Show(c.kind, c.day, c.character);
        EXPECT_TRUE(Ticket().isVisible());
        EXPECT_TRUE(Shows(dateSkin, c.portrait, kPortrait));
        EXPECT_TRUE(Shows(dateSkin, c.plate, kPlate));
        // The label follows the kind and not the day: kind 4 takes row 631 + 64 = 695, whose 16
        // rows end at the skin's height of 711.
        EXPECT_TRUE(Shows(dateSkin, {0, 631 + 16 * c.kind}, kLabel));
        EXPECT_TRUE(Shows(dateSkin, kFaceOnly, {kFaceOnly.x, kFaceOnly.y, 1, 1}));
        // The button in its normal look before any press: the face carries it.
        EXPECT_TRUE(Shows(dateSkin, {0, 609}, kButton));
    }
}

TEST_F(DateDlgTest, TheLastDayShowsNoDayLabel) {
    // Day 27 leaves the bare face in the label's place, whereas day 26 still gets a label in the
    // test above.
    for (const int kind : {0, 3}) {
        Show(kind, 27, 2);
        EXPECT_TRUE(Shows(dateSkin, {kLabel.x, kLabel.y}, kLabel)) << kind;
    }
}

TEST_F(DateDlgTest, ARefusalUsesItsOwnSkinAndTheNextTicketIsADateAgain) {
    Show(CDateDlg::kRefusalTicket, 8, 4);
    // This strip lies right of the portrait and above the label, so it shows the face of the skin
    // in use.
    EXPECT_TRUE(Shows(refusalSkin, {100, 0}, {100, 0, 180, 60}));
    EXPECT_TRUE(Shows(refusalSkin, {80, 215}, kPortrait));
    EXPECT_TRUE(Shows(refusalSkin, {0, 499}, kPlate));
    EXPECT_TRUE(Shows(refusalSkin, {kLabel.x, kLabel.y}, kLabel)) << "a refusal names no day";
    EXPECT_TRUE(Shows(refusalSkin, {0, 609}, kButton));
    ASSERT_TRUE(game.click(kSection, kOnButton));
    EXPECT_FALSE(Ticket().isVisible());

    Show(1, 8, 4);
    EXPECT_TRUE(Shows(dateSkin, {100, 0}, {100, 0, 180, 60}));
    EXPECT_TRUE(Shows(dateSkin, {80, 215}, kPortrait));
    EXPECT_TRUE(Shows(dateSkin, {0, 647}, kLabel));
}

TEST_F(DateDlgTest, TheSpecialTicketShowsTheFootOfItsOverlayAndGoesAwayWithIt) {
    Show(CDateDlg::kSpecialTicket, 26, 6);
    // The overlay's rows from 127 down lie in the skin and reach the face's top right.
    EXPECT_TRUE(Shows(special, {0, 127}, {104, 0, 170, 53}));
    EXPECT_TRUE(Shows(dateSkin, {104, 53}, {104, 53, 170, 1}));
    EXPECT_TRUE(Shows(dateSkin, {kLabel.x, kLabel.y}, kLabel)) << "it names no day";
    ASSERT_TRUE(game.key("Enter"));
    EXPECT_FALSE(Ticket().isVisible());
    Show(0, 3, 6);
    EXPECT_TRUE(Shows(dateSkin, {104, 0}, {104, 0, 170, 53}));
}

TEST_F(DateDlgTest, NoCurrentCharacterAsksWhoAndDrawsNoCard) {
    Show(0, 3, -1);
    EXPECT_EQ(game.state().lastMessageBox, "誰？？？");
    EXPECT_TRUE(Ticket().isVisible());
    // The window still opens, but the wells for portrait and plate keep the bare face.
    EXPECT_TRUE(Shows(dateSkin, {kPortrait.x, kPortrait.y}, kPortrait));
    EXPECT_TRUE(Shows(dateSkin, {kPlate.x, kPlate.y}, kPlate));
}

TEST_F(DateDlgTest, TheButtonStaysPressedUntilTheReleaseAndOnlyAReleaseOnItDismisses) {
    StartDateScript();
    const Rect button{184, 106, 80, 22};
    ASSERT_TRUE(game.press(kSection, {185, 107}));
    EXPECT_TRUE(Shows(dateSkin, {80, 609}, button));
    game.host().desktop().queueMouseMove(Ticket().clientToScreen({20, 20}));
    game.host().runUntilIdle();
    EXPECT_TRUE(Shows(dateSkin, {80, 609}, button)) << "a move changed the look";
    // The button covers x 184 to 263, so 264 is the first column off it. The look goes back to
    // normal, but the ticket stays and the script still waits at position 1.
    ASSERT_TRUE(game.release(kSection, {264, 127}));
    EXPECT_TRUE(Shows(dateSkin, {0, 609}, button));
    EXPECT_TRUE(Ticket().isVisible());
    EXPECT_EQ(Message().Interpreter().ScriptPos(), 1u);
}

TEST_F(DateDlgTest, DismissingResumesTheScriptOnceByButtonOrEnter) {
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter);
        StartDateScript();
        EXPECT_FALSE(Message().isVisible());
        EXPECT_NE(Doc().characters[3].dayFlags[6] & 8, 0);
        if (byEnter) {
            ASSERT_TRUE(game.key("Enter"));
        } else {
            // The last pixel of the button, 184 + 79 and 106 + 21, still counts as on it.
            ASSERT_TRUE(game.click(kSection, {263, 127}));
        }
        game.host().runUntilIdle();
        EXPECT_FALSE(Ticket().isVisible());
        // Position 2 is one step on from the 1 held while the ticket is up; a second resume would
        // move it further.
        EXPECT_EQ(Message().Interpreter().ScriptPos(), 2u);
        EXPECT_EQ(Message().TextLine(), script[2]);
    }
}

}  // namespace
