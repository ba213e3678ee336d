// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/mixer_media_device.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio_fixtures.h"

namespace {

using audio_test::makeWave;

// Runs against SDL's dummy audio driver, which the test environment selects.
using MixerMediaDeviceTest = audio_test::MediaDeviceTest<platform::MixerMediaDevice>;

// Exercises the mixer-backed media device on files written to a scratch folder: what it opens, the
// lengths it gives, and the ends it reports when a play is cut short. Reported ends arrive through
// the event loop, so the tests run it until idle before reading them. None waits for a clip to
// play through. MIDI parts depend on the machine and run only where midiOutputs is not zero.
TEST_F(MixerMediaDeviceTest, OpensAWaveAndReportsItsLength) {
    ASSERT_GT(device.waveOutputs(), 0) << "the dummy audio driver should open";
    ASSERT_TRUE(device.open(folder.write("clip.wav", makeWave(800, 22050))));
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.length(), 800);
    EXPECT_GE(device.position(), 0);
}

TEST_F(MixerMediaDeviceTest, MidiOpensWithItsLengthWhereASoundFontExists) {
    if (device.midiOutputs() == 0) GTEST_SKIP() << "no soundfont here";
    // Opens at once, while the soundfont may still be loading.
    ASSERT_TRUE(device.open(folder.write("Title.mid", audio_test::makeMidi())));
    // The note lasts 96 ticks at 96 ticks a quarter, which is 500 ms at the default MIDI tempo.
    EXPECT_EQ(device.length(), 500);
    EXPECT_EQ(device.position(), 0);
    // Twenty bytes end inside the length field of the track chunk.
    EXPECT_FALSE(device.open(folder.write("broken.mid", audio_test::makeMidi().substr(0, 20))));
}

TEST_F(MixerMediaDeviceTest, OpeningTheOpenFileAgainKeepsItWithoutReadingIt) {
    std::vector<std::string> files = {folder.write("clip.wav", makeWave(800, 22050))};
    if (device.midiOutputs() > 0)
        files.push_back(folder.write("Title.mid", audio_test::makeMidi()));
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(device.open(path));
        const platform::Millis length = device.length();
        device.play(&window, platform::PlayRepeat::Once);
        // Same name, so the open file's path now holds garbage and a fresh read would fail.
        folder.write(std::filesystem::path(path).filename().string(), "no longer a sound");
        EXPECT_TRUE(device.open(path));  // the garbage now on disk is never read
        EXPECT_EQ(device.length(), length);
        loop.runUntilIdle();
        // Opening the same file again still cuts off the running play, with one aborted end.
        EXPECT_EQ(window.ends, std::vector{platform::PlayEnd::Aborted});
        window.ends.clear();
        device.close();
        EXPECT_FALSE(device.open(path));  // once closed, the file is read afresh
    }
}

TEST_F(MixerMediaDeviceTest, StoppingReportsOneAbortedEnd) {
    // Five seconds long, so the play cannot run out before the stop.
    ASSERT_TRUE(device.open(folder.write("clip.wav", makeWave(5000, 22050))));
    device.play(&window, platform::PlayRepeat::Once);
    device.stop();
    loop.runUntilIdle();
    EXPECT_EQ(window.ends, std::vector{platform::PlayEnd::Aborted});
    EXPECT_TRUE(device.isOpen());
}

// A failed open also closes what was open before: the good file is gone after the first refusal,
// and length falls to -1. The clip cut to 24 bytes breaks off inside its format chunk.
TEST_F(MixerMediaDeviceTest, RefusesMissingAndGarbageFiles) {
    ASSERT_TRUE(device.open(folder.write("good.wav", makeWave(100))));
    for (const std::string& path :
         {(folder.path() / "missing.wav").string(), folder.write("noise.wav", "RIFF garbage"),
          folder.write("broken.wav", makeWave(100).substr(0, 24)), folder.write("empty.mid", "")}) {
        EXPECT_FALSE(device.open(path)) << path;
        EXPECT_FALSE(device.isOpen());
        EXPECT_EQ(device.length(), -1);
    }
    // With nothing open, play starts nothing and so reports no end.
    device.play(&window, platform::PlayRepeat::Once);
    loop.runUntilIdle();
    EXPECT_TRUE(window.ends.empty());
}

}  // namespace
