// SPDX-License-Identifier: GPL-3.0-or-later
// The select window in the whole game booted on the demo data: the plates it draws and
// takes presses on, the day's availability it reads, and the character scene a pick
// brings up.

#include "panels/select_dlg.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/command_dlg.h"
#include "panels/diary_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "platform/gfx/raster.h"
#include "platform/text/cp932.h"
#include "resources/bind_writer.h"
#include "state/pict_doc.h"
#include "support/day_state_for_tests.h"
#include "support/scratch_folder.h"
#include "view/pict_view.h"

namespace {

using platform::Point;
using platform::Rect;

constexpr int kFree = CSelectDlg::kFree;
constexpr int kBusy = CSelectDlg::kBusy;
constexpr int kAbsent = CSelectDlg::kAbsent;
constexpr int kMet = CSelectDlg::kMet;

// Each character's plate corner in the client area.
constexpr std::array<Point, 12> kCorners = {{{140, 30},
                                             {36, 30},
                                             {140, 54},
                                             {244, 30},
                                             {140, 78},
                                             {244, 54},
                                             {36, 54},
                                             {36, 78},
                                             {244, 78},
                                             {244, 102},
                                             {36, 102},
                                             {140, 102}}};
constexpr Point kNowhere{-40, -40};  // outside the window; a captured release lands here

Point Inside(int character) {
    const Point corner = kCorners[static_cast<std::size_t>(character)];
    return {corner.x + 50, corner.y + 11};
}

// A block of a bitmap, to compare what a window shows with a part image.
platform::Bitmap Block(const platform::Bitmap& from, Rect area) {
    platform::Bitmap block(area.width, area.height);
    platform::copyRect(block, 0, 0, area.width, area.height, from, area.x, area.y,
                       platform::RasterOp::Copy);
    return block;
}

// Hands a press to a window as the desktop delivers it, but without the activation a
// click on the desktop brings first.
struct DirectMouse : platform::Window {
    static void Send(platform::Window& window, const platform::MouseEvent& event) {
        (window.*&DirectMouse::onMouse)(event);
    }
};

class SelectDlgTest : public ::testing::Test {
  protected:
    SelectDlgTest() {
        EXPECT_TRUE(game.started()) << game.startError();
        Doc().currentCharacter = -1;
    }

    CPictView& View() { return game.view(); }
    CSelectDlg& Select() { return View().Panels().Select(); }
    CPictDoc& Doc() { return game.document(); }

    // The choice scene as the day flow sets it up: the plates in these states, the
    // guide and the map beside the select window, which is painted and active.
    void ShowChoice(const std::array<int, 12>& states) {
        for (int c = 0; c < 12; ++c) Select().SetPlateState(c, states[static_cast<std::size_t>(c)]);
        Select().Refresh();
        View().Panels().Guide().showWithoutActivation();
        View().Panels().Map().showWithoutActivation();
        Select().show();
        game.host().runUntilIdle();
    }
    void ShowChoice(int everyState) {
        std::array<int, 12> states;
        states.fill(everyState);
        ShowChoice(states);
    }

    void Press(Point client) { game.press("SELECT", client); }
    void Release(Point client) { game.release("SELECT", client); }
    void MoveTo(Point client) { game.host().move(Select().clientToScreen(client)); }

    platform::Bitmap Shown(int character) {
        const Point corner = kCorners[static_cast<std::size_t>(character)];
        return Block(Select().clientBitmap(), {corner.x, corner.y, 100, 22});
    }
    // A look of the character's row of plates in "PART_SLC": 0 normal, 1 normal
    // pressed, 2 second, 3 second pressed.
    platform::Bitmap Look(int character, int look) {
        return Block(Skin(), {100 * look, 130 + 22 * character, 100, 22});
    }
    // The face under a plate, as an absent plate leaves it.
    platform::Bitmap Face(int character) {
        const Point corner = kCorners[static_cast<std::size_t>(character)];
        return Block(Skin(), {corner.x, corner.y, 100, 22});
    }
    const platform::Bitmap& Skin() {
        if (!skin.HasBitmap()) {
            skin.Create(400, 394);
            EXPECT_TRUE(skin.DrawArchiveImage(game.app().archives.partsArchive, "PART_SLC", 0, 0));
        }
        return *skin.bitmap();
    }

    // The view's picture area, to tell which background a pick showed.
    platform::Bitmap Screen() { return Block(*View().Screen().bitmap(), {0, 0, 640, 480}); }
    platform::Bitmap Background(const std::string& name) {
        CSurface picture;
        picture.Create(640, 480);
        EXPECT_TRUE(picture.DrawArchiveImage(game.app().archives.backArchive, name, 0, 0));
        return *picture.bitmap();
    }

    harness::GameHarness game;
    CSurface skin;
};

TEST_F(SelectDlgTest, APlateTakesPressesOneStepInsideItsDrawnRectangle) {
    ShowChoice(kFree);
    for (int c = 0; c < 12; ++c) {
        const Point at = kCorners[static_cast<std::size_t>(c)];
        const struct {
            Point point;
            bool hits;
        } cases[] = {{{at.x + 1, at.y + 1}, true},  {{at.x + 99, at.y + 21}, true},
                     {{at.x + 99, at.y + 1}, true}, {{at.x + 1, at.y + 21}, true},
                     {{at.x, at.y}, false},         {{at.x + 100, at.y + 22}, false},
                     {{at.x + 1, at.y}, false},     {{at.x + 100, at.y + 21}, false},
                     {{at.x, at.y + 21}, false},    {{at.x + 99, at.y + 22}, false}};
        for (const auto& [point, hits] : cases) {
            SCOPED_TRACE(testing::Message()
                         << "plate " << c << " at " << point.x << "," << point.y);
            Press(point);
            EXPECT_EQ(Select().PressedPlate(), hits ? c : -1);
            Release(kNowhere);
        }
    }
    EXPECT_EQ(Doc().currentCharacter, -1);
    EXPECT_TRUE(Select().isVisible());
}

TEST_F(SelectDlgTest, EachPlateShowsTheLookOfItsState) {
    std::array<int, 12> states;
    for (int c = 0; c < 12; ++c) states[static_cast<std::size_t>(c)] = 1 + c % 4;
    states[11] = 0;  // not a state: drawn like an absent plate
    ShowChoice(states);
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(testing::Message() << "plate " << c << " state " << states[c]);
        const int state = states[static_cast<std::size_t>(c)];
        if (state == kFree || state == kMet) {
            EXPECT_TRUE(Shown(c) == Look(c, 0));
        } else if (state == kBusy) {
            EXPECT_TRUE(Shown(c) == Look(c, 2));
        } else {
            EXPECT_TRUE(Shown(c) == Face(c));
        }
    }

    // A held plate shows the pressed form of its own look.
    Press(Inside(0));
    EXPECT_TRUE(Shown(0) == Look(0, 1));
    Release(kNowhere);
    Press(Inside(1));
    EXPECT_TRUE(Shown(1) == Look(1, 3));
    Release(kNowhere);
    EXPECT_TRUE(Shown(1) == Look(1, 2));
}

TEST_F(SelectDlgTest, APressIsIgnoredUnlessTheWindowIsActivePaintedAndOnAPlate) {
    struct Case {
        const char* name;
        int state;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"another window active", kFree,
         [this] {
             View().Panels().Map().show();
             DirectMouse::Send(Select(), {platform::MouseAction::Press, platform::MouseButton::Left,
                                          Inside(0), platform::kLeftButton});
             EXPECT_FALSE(Select().hasCapture());
             Select().show();
         }},
        {"not painted since shown", kFree,
         [this] {
             Select().hide();
             Select().show();
             ASSERT_FALSE(Select().Painted());
             Press(Inside(0));
             EXPECT_TRUE(Select().hasCapture());
         }},
        {"absent plate", kAbsent, [this] { Press(Inside(0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowChoice(c.state);
        const platform::Bitmap before = Shown(0);
        c.press();
        EXPECT_EQ(Select().PressedPlate(), -1);
        EXPECT_TRUE(Shown(0) == before);
        Release(Inside(0));
        EXPECT_FALSE(Select().hasCapture());
        EXPECT_EQ(Doc().currentCharacter, -1);
        EXPECT_TRUE(Select().isVisible());
    }

    // Once painted and active, the same click picks.
    ShowChoice(kFree);
    game.click("SELECT", Inside(0));
    EXPECT_EQ(Doc().currentCharacter, 0);
}

TEST_F(SelectDlgTest, ReleasingOffThePlatePicksNothingAndMovingBackOnPicks) {
    ShowChoice(kFree);
    Press(Inside(4));
    MoveTo(kNowhere);
    EXPECT_TRUE(Shown(4) == Look(4, 0));
    MoveTo(Inside(4));
    EXPECT_TRUE(Shown(4) == Look(4, 1));
    MoveTo(kNowhere);
    Release(kNowhere);
    EXPECT_EQ(Select().PressedPlate(), -1);
    EXPECT_TRUE(Shown(4) == Look(4, 0));
    EXPECT_EQ(Doc().currentCharacter, -1);
    EXPECT_TRUE(Select().isVisible());

    // A drag with another button held as well leaves the look alone.
    Press(Inside(4));
    game.host().press(Select().clientToScreen(Inside(4)), platform::MouseButton::Right);
    MoveTo(kNowhere);
    EXPECT_TRUE(Shown(4) == Look(4, 1));
    game.host().release(Select().clientToScreen(kNowhere), platform::MouseButton::Right);

    MoveTo(kNowhere);
    MoveTo(Inside(4));
    Release(Inside(4));
    EXPECT_EQ(Doc().currentCharacter, 4);
}

TEST_F(SelectDlgTest, APickBringsUpTheCharacterSceneOnItsTimeSlotsTwoShot) {
    const struct {
        int timeSlot;
        const char* background;  // none: the picture stays as it was
    } cases[] = {{0, "BGRND009"}, {1, "BGRND010"}, {2, "BGRND011"}, {3, nullptr}, {-1, nullptr}};
    for (const auto& [timeSlot, background] : cases) {
        SCOPED_TRACE(testing::Message() << "time slot " << timeSlot);
        SetTimeSlot(Doc(), timeSlot);
        Doc().currentCharacter = -1;
        View().ShowPicture("BGRND008");
        const platform::Bitmap before = Screen();
        ShowChoice(kBusy);

        game.click("SELECT", Inside(7));
        EXPECT_EQ(Doc().currentCharacter, 7);
        EXPECT_TRUE(Screen() == (background ? Background(background) : before));
        EXPECT_FALSE(Select().isVisible());
        EXPECT_FALSE(View().Panels().Map().isVisible());
        EXPECT_FALSE(View().Panels().Guide().isVisible());
        EXPECT_TRUE(View().Panels().Diary().isVisible());
        EXPECT_TRUE(View().Panels().Photo().isVisible());
        EXPECT_TRUE(View().Panels().Profile().isVisible());
        EXPECT_TRUE(View().Panels().Command().isVisible());
        EXPECT_TRUE(View().Panels().Command().isActive());
        // The bar was brought up to date for the character picked: a busy one cannot
        // be met.
        EXPECT_FALSE(View().Panels().Command().GoLive());
        EXPECT_EQ(Select().PressedPlate(), -1);

        View().Panels().Command().hide();
        View().Panels().Diary().hide();
        View().Panels().Photo().hide();
        View().Panels().Profile().hide();
    }
}

class AvailabilityTest : public SelectDlgTest {
  protected:
    // Puts a scenario archive holding only these entries in place of the demo's.
    void UseScenario(const std::vector<BindWriterEntry>& entries) {
        const std::filesystem::path path = folder.path() / "Seen.bid";
        ASSERT_TRUE(WriteBindArchive(path, entries, false));
        ASSERT_TRUE(game.app().archives.seenArchive.Open(path));
    }
    void UseTable(const std::string& text) {
        UseScenario({{"OutIn.sin", std::vector<std::uint8_t>(text.begin(), text.end())}});
    }
    std::array<int, 12> StatesOnDay(int day) {
        Doc().dayIndex = day;
        EXPECT_EQ(Select().LoadAvailability(), 1);
        return Select().PlateStates();
    }

    ScratchFolder folder;
};

std::string Marks(std::string_view utf8, int count) {
    std::string marks;
    for (int i = 0; i < count; ++i) marks += platform::utf8ToCp932(utf8);
    return marks;
}

TEST_F(AvailabilityTest, EachCharactersLineGivesTheMarkOfTheDay) {
    const std::string crlf = "\r\n";
    std::string alternating;
    for (int d = 0; d < 28; ++d) alternating += Marks(d % 2 ? "●" : "○", 1);
    const std::string table = Marks("○", 28) + crlf     // the heading, which is no character's
                              + Marks("○", 28) + crlf   // 0
                              + Marks("●", 28) + crlf   // 1
                              + Marks("－", 28) + "\n"  // 2
                              + Marks("○", 1) + crlf    // 3: one day only
                              + alternating + "\n"      // 4: a bare LF
                              + Marks("△", 28) + crlf   // 5
                              + crlf                    // 6: empty
                              + Marks("●", 1) + Marks("○", 27) + crlf  // 7
                              + "oo" + Marks("○", 27) + crlf           // 8: single bytes
                              + Marks("○", 28) + crlf                  // 9
                              + Marks("●", 28) + crlf                  // 10
                              + Marks("○", 28);                        // 11: no line end
    UseTable(table);
    using S = std::array<int, 12>;
    EXPECT_EQ(StatesOnDay(0), (S{kFree, kBusy, kAbsent, kFree, kFree, kAbsent, kAbsent, kBusy,
                                 kAbsent, kFree, kBusy, kAbsent}));
    EXPECT_EQ(StatesOnDay(1), (S{kFree, kBusy, kAbsent, kAbsent, kBusy, kAbsent, kAbsent, kFree,
                                 kFree, kFree, kBusy, kAbsent}));
    EXPECT_EQ(StatesOnDay(27), (S{kFree, kBusy, kAbsent, kAbsent, kBusy, kAbsent, kAbsent, kFree,
                                  kFree, kFree, kBusy, kAbsent}));
    // A day outside the calendar has no column.
    EXPECT_EQ(StatesOnDay(28), (S{kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent,
                                  kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}));
    EXPECT_EQ(StatesOnDay(-1)[0], kAbsent);
}

TEST_F(AvailabilityTest, OnlyTheFirst1024BytesAreRead) {
    // 198 bytes of heading, then lines of 88 bytes: nine lines end within 1024 bytes.
    std::string table = Marks("－", 98) + "\r\n";
    for (int c = 0; c < 12; ++c) table += Marks("○", 43) + "\r\n";
    UseTable(table);
    const std::array<int, 12> states = StatesOnDay(0);
    for (int c = 0; c < 12; ++c) EXPECT_EQ(states[c], c < 9 ? kFree : kAbsent) << "plate " << c;
}

TEST_F(AvailabilityTest, AMissingTableLeavesEveryPlateAbsent) {
    ShowChoice(kFree);
    UseScenario({{"SC0000519.sin", {'x', '\n'}}});
    std::array<int, 12> none;
    none.fill(kAbsent);
    EXPECT_EQ(StatesOnDay(0), none);
}

TEST_F(AvailabilityTest, TheDemoDaysTableIsRead) {
    // The demo's first day: characters 0, 1 and 7 can be met, nobody is busy.
    const std::array<int, 12> states = StatesOnDay(0);
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(states[c], c == 0 || c == 1 || c == 7 ? kFree : kAbsent) << "plate " << c;
    EXPECT_EQ(StatesOnDay(1)[0], kBusy);
}

}  // namespace
