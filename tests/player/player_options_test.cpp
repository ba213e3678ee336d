// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/player_options.h"

#include <gtest/gtest.h>

#include "platform/sys/settings.h"
#include "support/scratch_folder.h"

namespace {

// These tests send options through a settings file and check what loading makes of absent, valid
// and damaged entries. The first stores a full set, saves it and loads it through a newly opened
// store, so that the values really pass through the file. The second damages one entry at a time
// and expects the others to survive.
TEST(PlayerOptionsTest, AnEmptyStoreGivesTheDefaultsAndStoredOptionsComeBack) {
    ScratchFolder folder;
    platform::Settings settings = platform::Settings::open(folder / "settings.ini");
    EXPECT_EQ(PlayerOptions::Load(settings), PlayerOptions{});

    const PlayerOptions chosen{.textSpeed = TextSpeed::Instant,
                               .skipRead = true,
                               .autoAdvance = true,
                               .autoDelay = 3500,
                               .musicVolume = 40,
                               .voiceVolume = 0,
                               .fullScreen = true,
                               .scale = 3,
                               .keyboardPlay = true,
                               .sharpPixels = true};
    ASSERT_TRUE(chosen.Store(settings));
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(PlayerOptions::Load(platform::Settings::open(folder / "settings.ini")), chosen);
}

TEST(PlayerOptionsTest, ADamagedValueFallsBackToItsDefaultAlone) {
    struct Case {
        const char* entry;
        const char* value;
    };
    // Covers values out of range, text where a number belongs, and an empty value. All are
    // replaced by the default.
    const Case cases[] = {{"TextSpeed", "3"},     {"TextSpeed", "fast"}, {"SkipRead", "2"},
                          {"AutoAdvance", "-1"},  {"AutoDelay", "100"},  {"AutoDelay", "99999"},
                          {"MusicVolume", "101"}, {"VoiceVolume", "-5"}, {"FullScreen", "yes"},
                          {"Scale", "-1"},        {"Scale", "9"},        {"Scale", ""},
                          {"KeyboardPlay", "2"},  {"SharpPixels", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + "=" + c.value);
        ScratchFolder folder;
        platform::Settings settings = platform::Settings::open(folder / "settings.ini");
        // A sound neighbour that must survive the damage. It is written first, so the cases that
        // damage this very entry overwrite it and expect the default instead of 30.
        ASSERT_TRUE(settings.setInteger("OPTIONS", "MusicVolume", 30));
        ASSERT_TRUE(settings.setText("OPTIONS", c.entry, c.value));
        PlayerOptions expected;
        if (std::string(c.entry) != "MusicVolume") expected.musicVolume = 30;
        EXPECT_EQ(PlayerOptions::Load(settings), expected);
    }
}

}  // namespace
