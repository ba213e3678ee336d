#include "platform/audio/mixer_media_device.h"

#include <gtest/gtest.h>

#include "audio_fixtures.h"

namespace {

using audio_test::makeWave;

// Runs against SDL's dummy audio driver, which the test environment selects.
using MixerMediaDeviceTest = audio_test::MediaDeviceTest<platform::MixerMediaDevice>;

TEST_F(MixerMediaDeviceTest, OpensAWaveAndReportsItsLength) {
    ASSERT_GT(device.waveOutputs(), 0) << "the dummy audio driver should open";
    ASSERT_TRUE(device.open(folder.write("clip.wav", makeWave(800, 22050))));
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.length(), 800);
    EXPECT_GE(device.position(), 0);
}

TEST_F(MixerMediaDeviceTest, MidiOpensWithoutALengthWhereASynthesizerExists) {
    if (device.midiOutputs() == 0) GTEST_SKIP() << "no MIDI decoder or soundfont here";
    ASSERT_TRUE(device.open(folder.write("Title.mid", audio_test::makeMidi())));
    EXPECT_EQ(device.length(), -1);
    EXPECT_EQ(device.position(), -1);
}

TEST_F(MixerMediaDeviceTest, StoppingReportsOneAbortedEnd) {
    ASSERT_TRUE(device.open(folder.write("clip.wav", makeWave(5000, 22050))));
    device.play(&window);
    device.stop();
    loop.runUntilIdle();
    EXPECT_EQ(window.ends, std::vector{platform::PlayEnd::Aborted});
    EXPECT_TRUE(device.isOpen());
}

TEST_F(MixerMediaDeviceTest, RefusesMissingAndGarbageFiles) {
    ASSERT_TRUE(device.open(folder.write("good.wav", makeWave(100))));
    for (const std::string& path :
         {(folder.path() / "missing.wav").string(), folder.write("noise.wav", "RIFF garbage"),
          folder.write("broken.wav", makeWave(100).substr(0, 24)), folder.write("empty.mid", "")}) {
        EXPECT_FALSE(device.open(path)) << path;
        EXPECT_FALSE(device.isOpen());
        EXPECT_EQ(device.length(), -1);
    }
    device.play(&window);
    loop.runUntilIdle();
    EXPECT_TRUE(window.ends.empty());
}

}  // namespace
