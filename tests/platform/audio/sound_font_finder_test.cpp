// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/sound_font_finder.h"

#include <gtest/gtest.h>

#include "audio_fixtures.h"

namespace {

using audio_test::ScratchFolder;

// Each write adds a better candidate to the same folder, so the order of the writes matters.
// default-GM.sf3 beats aaa/first.sf2, which comes first by name, then the sf2 link beats the sf3
// one, and TimGM6mb.sf2 beats both.
TEST(SoundFontFinder, PrefersTheSmallSetThenTheDefaultGeneralMidiLinks) {
    ScratchFolder sounds;
    sounds.write("aaa/first.sf2", "x");
    const std::string sf3 = sounds.write("sf3/default-GM.sf3", "x");
    EXPECT_EQ(platform::findSoundFont(sounds.path()), sf3);
    const std::string sf2 = sounds.write("sf2/default-GM.sf2", "x");
    EXPECT_EQ(platform::findSoundFont(sounds.path()), sf2);
    const std::string small = sounds.write("sf2/TimGM6mb.sf2", "x");
    EXPECT_EQ(platform::findSoundFont(sounds.path()), small);
}

TEST(SoundFontFinder, FallsBackToAnySoundFontInNameOrder) {
    ScratchFolder sounds;
    sounds.write("readme.txt", "x");
    sounds.write("zeta/Big.sf3", "x");
    const std::string first = sounds.write("beta/deep/Small.sf2", "x");
    // The folder path decides: beta comes before zeta, although Big would come before Small by
    // file name alone.
    EXPECT_EQ(platform::findSoundFont(sounds.path()), first);
}

TEST(SoundFontFinder, NothingWithoutSoundFonts) {
    ScratchFolder sounds;
    sounds.write("notes.txt", "x");
    EXPECT_FALSE(platform::findSoundFont(sounds.path()).has_value());
    // A missing folder gives an empty result too, not an exception.
    EXPECT_FALSE(platform::findSoundFont(sounds.path() / "missing").has_value());
}

}  // namespace
