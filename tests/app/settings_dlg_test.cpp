// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_dlg.h"

#include <gtest/gtest.h>

#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "platform/audio/fake_media_device.h"
#include "platform/host/headless_host.h"
#include "platform/ui/desktop.h"

namespace {

using platform::HeadlessHost;
using platform::Key;

// The game at its first morning card, which has the keyboard.
class SettingsDlgTest : public ::testing::Test {
  protected:
    SettingsDlgTest() {
        game.advance(1000);
        game.key("Alt+F");
        game.key("N");
        game.advance(3000);
    }
    void Then(std::function<void(HeadlessHost&)> step) { game.host().whenWaiting(std::move(step)); }

    harness::GameHarness game;
};

TEST_F(SettingsDlgTest, F2OpensTheDialogAndOkKeepsAndAppliesTheOptions) {
    Then([](HeadlessHost& h) {
        auto* dialog = dynamic_cast<CSettingsDlg*>(h.desktop().modalWindow());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Options(), PlayerOptions{});
        h.pressKey(Key::Right);  // text speed: fast
        // Four rows down is the music volume. Three steps left give 70 and one step on the next
        // row gives 90, in tens from 100.
        for (int i = 0; i < 4; ++i) h.pressKey(Key::Down);
        for (int i = 0; i < 3; ++i) h.pressKey(Key::Left);  // music volume: 70 %
        h.pressKey(Key::Down);
        h.pressKey(Key::Left);  // voice volume: 90 %
        h.pressKey(Key::Enter);
    });
    ASSERT_TRUE(game.key("F2"));
    const PlayerOptions& options = game.app().Comforts().options;
    EXPECT_EQ(options.textSpeed, TextSpeed::Fast);
    EXPECT_EQ(options.musicVolume, 70);
    EXPECT_EQ(options.voiceVolume, 90);
    EXPECT_EQ(game.soundDevice().volume(), 70);  // the title music plays on
    EXPECT_EQ(PlayerOptions::Load(game.app().Settings()), options);
}

TEST_F(SettingsDlgTest, EscapeOrTheCloseBoxLeavesTheOptionsAsTheyWere) {
    // Both passes share one game, so the second also relies on the first having changed nothing.
    for (const bool byEscape : {true, false}) {
        Then([byEscape](HeadlessHost& h) {
            platform::Window* dialog = h.desktop().modalWindow();
            ASSERT_NE(dialog, nullptr);
            // Changes the text speed so that there is something to discard.
            h.pressKey(Key::Right);
            if (byEscape)
                h.pressKey(Key::Escape);
            else
                dialog->requestClose();
        });
        ASSERT_TRUE(game.key("F2"));
        EXPECT_EQ(game.app().Comforts().options, PlayerOptions{});
        // The fallback of -1 comes back only if cancelling stored no value.
        EXPECT_EQ(game.app().Settings().integer("OPTIONS", "TextSpeed", -1), -1);
    }
}

}  // namespace
