// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/menu_bar.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/ui/widgets/widget_menu_popup.h"
#include "widget_test_desktop.h"

namespace {

using platform::CommandId;
using platform::Key;
using platform::MenuBar;

constexpr CommandId kOpen = 57601, kExit = 57665, kStop = 32780, kWave = 32782, kMidi = 32783;

// The bar is built on the frame, so the frame has to be declared before it. The hooks read
// disabled and checked at the time of the call, so a test changes the menu's state by assigning
// those members, and it reads chosen commands from the commands list.
class MenuBarTest : public ::testing::Test, protected widget_test::TestDesktop {
  protected:
    MenuBarTest() {
        frame.show();
        bar.setCommandHandler([this](CommandId id) { commands.push_back(id); });
        bar.setEnabledHook([this](CommandId id) {
            // Calls are counted per command so that a test can tell a fresh question from a
            // remembered answer.
            ++asked[id];
            // Commands are enabled unless listed, so an empty set enables the whole menu.
            return !disabled.contains(id);
        });
        bar.setCheckedHook([this](CommandId id) { return id == checked; });
    }

    std::vector<bool> enabledStates() const {
        std::vector<bool> out;
        for (const auto& e : bar.popup().entries()) out.push_back(e.enabled);
        return out;
    }
    std::vector<bool> checkedStates() const {
        std::vector<bool> out;
        for (const auto& e : bar.popup().entries()) out.push_back(e.checked);
        return out;
    }
    // The bar lies above the client area, hence the negative step of half its height from the
    // client's top edge. Menu 0 is hit 4 pixels from the left edge and menu 1 at 54.
    platform::Point titleOnScreen(int menu) const {
        // Titles start two pixels into the band; "File(&F)" shows as 4 cells of 6 pixels.
        const platform::Point client = frame.clientToScreen({0, 0});
        return {client.x + 4 + menu * 50, client.y - MenuBar::kHeight / 2};
    }

    widget_test::KeyLog frame{desktop, {600, 400}};
    // The "Ctrl+O" after the tab is just label text; the key itself is bound by the accelerator
    // list in the last argument. The entry with id 0 and an empty label is the separator.
    MenuBar bar{frame,
                {{"File(&F)", {{kOpen, "Open(&O)...\tCtrl+O"}, {0, ""}, {kExit, "Exit(&X)"}}},
                 {"Music(&B)", {{kStop, "Stop(&S)"}, {kWave, "Wave(&W)"}, {kMidi, "MIDI(&M)"}}}},
                {{Key{'O'}, platform::kCtrlKey, kOpen}}};
    std::vector<CommandId> commands;
    std::map<CommandId, int> asked;
    std::set<CommandId> disabled;
    // 0 equals none of the command ids above, so no command starts out checked.
    CommandId checked = 0;
};

TEST_F(MenuBarTest, HooksAreAskedAtEveryOpening) {
    disabled = {kWave};
    checked = kMidi;
    // Alt with the letter marked in a title opens that menu: B belongs to the second one, index 1.
    press(Key{'B'}, platform::kAltKey);
    loop.runUntilIdle();
    ASSERT_EQ(bar.openMenu(), 1);
    EXPECT_EQ(enabledStates(), (std::vector{true, false, true}));
    EXPECT_EQ(checkedStates(), (std::vector{false, false, true}));

    press(Key::Escape);
    loop.runUntilIdle();
    EXPECT_EQ(bar.openMenu(), -1);

    // The state changes while the menu is closed, so answers kept from the first opening would
    // fail the checks below.
    disabled.clear();
    checked = kStop;
    bar.open(1);
    EXPECT_EQ(enabledStates(), (std::vector{true, true, true}));
    EXPECT_EQ(checkedStates(), (std::vector{true, false, false}));
    // Two openings, one by key and one by open(), give exactly one question each for this command.
    EXPECT_EQ(asked[kWave], 2);
}

TEST_F(MenuBarTest, KeyboardChoosesOnlyEnabledEntries) {
    disabled = {kWave};
    press(Key{'B'}, platform::kAltKey);
    press(Key{'W'});  // disabled: nothing, the menu stays open
    loop.runUntilIdle();
    EXPECT_EQ(bar.openMenu(), 1);
    EXPECT_TRUE(commands.empty());

    press(Key::Left);  // to the File menu, first entry lit
    // The File menu has three rows, but the separator cannot be lit, so a single Down goes from
    // the first row to the third.
    press(Key::Down);  // over the separator to Exit
    press(Key::Enter);
    loop.runUntilIdle();
    EXPECT_EQ(bar.openMenu(), -1);
    EXPECT_EQ(commands, std::vector{kExit});

    press(Key{'B'}, platform::kAltKey);
    press(Key{'M'});
    loop.runUntilIdle();
    EXPECT_EQ(commands, (std::vector{kExit, kMidi}));
}

TEST_F(MenuBarTest, AcceleratorsRunEnabledCommands) {
    // Modifiers must match exactly, so of these two presses one runs the command and the other
    // adds nothing to the list.
    press(Key{'O'}, platform::kCtrlKey);
    press(Key{'O'}, platform::kCtrlKey | platform::kShiftKey);  // not the same combination
    loop.runUntilIdle();
    EXPECT_EQ(commands, std::vector{kOpen});
    EXPECT_EQ(frame.keys.back(), Key{'O'});  // Ctrl+Shift+O went on to the frame

    // The enabled state also counts when no menu is open: the list still holds the single entry
    // from the first press.
    disabled = {kOpen};
    press(Key{'O'}, platform::kCtrlKey);
    loop.runUntilIdle();
    EXPECT_EQ(commands, std::vector{kOpen});
}

TEST_F(MenuBarTest, MouseOpensAMenuAndChoosesAnEntry) {
    click(titleOnScreen(0));
    loop.runUntilIdle();
    ASSERT_EQ(bar.openMenu(), 0);
    EXPECT_TRUE(bar.popup().isVisible());

    // The third entry lies below the first (18 pixels) and the separator (7).
    const platform::Point exitEntry = bar.popup().clientToScreen({20, 2 + 18 + 7 + 9});
    // With the 2 pixels at the popup's top, the point is 36 pixels down: 27 to the top of the
    // third entry and 9 more to its middle.
    click(exitEntry);
    loop.runUntilIdle();
    EXPECT_EQ(bar.openMenu(), -1);
    EXPECT_FALSE(bar.popup().isVisible());
    EXPECT_EQ(commands, std::vector{kExit});

    // A click outside an open menu only closes it.
    click(titleOnScreen(1));
    click({500, 500});
    loop.runUntilIdle();
    EXPECT_EQ(bar.openMenu(), -1);
    EXPECT_EQ(commands, std::vector{kExit});
}

TEST_F(MenuBarTest, TitlesOnScreenAreWhereClicksOpenTheirMenus) {
    const platform::Rect file = bar.titleOnScreen(0);
    const platform::Rect music = bar.titleOnScreen(1);
    // Titles touch without a gap: the second starts at the x where the first one ends.
    EXPECT_EQ(music.x, file.right());
    EXPECT_EQ(music.y, file.y);
    // Unlike the fixture's helper of the same name, the bar reports its own geometry here, and a
    // click in the middle of each rectangle must open the matching menu.
    for (int menu : {1, 0}) {
        const platform::Rect title = bar.titleOnScreen(menu);
        click({title.x + title.width / 2, title.y + title.height / 2});
        loop.runUntilIdle();
        EXPECT_EQ(bar.openMenu(), menu);
        // Escape stays queued until the next round runs the loop, where it closes this menu ahead
        // of the new click.
        press(Key::Escape);
    }
    // With two menus, 2 and -1 are the nearest indexes out of range on either side; both give an
    // empty rectangle.
    EXPECT_TRUE(bar.titleOnScreen(2).empty());
    EXPECT_TRUE(bar.titleOnScreen(-1).empty());
}

}  // namespace
