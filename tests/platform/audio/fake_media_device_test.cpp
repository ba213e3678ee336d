// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/fake_media_device.h"

#include <gtest/gtest.h>

#include "audio_fixtures.h"

namespace {

using audio_test::makeMidi;
using audio_test::makeWave;
using audio_test::PlayEndRecorder;
using platform::PlayEnd;

// Pins down the timing and the play-end messages of the fake media device without any real sound
// or waiting. The tests open a file, start a play for a recording window and advance the virtual
// clock, which lets them check the exact millisecond at which a play ends. Ends reach the window
// through the event loop, so a test has to run the loop before it reads them. The device's call
// log is compared as well, in the order the calls were made.
class FakeMediaDeviceTest : public audio_test::MediaDeviceTest<platform::FakeMediaDevice> {
  protected:
    std::string voice = folder.write("voice/clip.wav", makeWave(1200));
};

// The clip lasts 1200 ms: 700 and 499 bring the clock to 1199 with no end reported, and one more
// completes it. The position then stays at the full length.
TEST_F(FakeMediaDeviceTest, PlayCompletesAfterTheWaveLength) {
    ASSERT_TRUE(device.open(voice));
    EXPECT_EQ(device.length(), 1200);
    device.play(&window, platform::PlayRepeat::Once);
    loop.advance(clock, 700);
    EXPECT_EQ(device.position(), 700);
    EXPECT_TRUE(window.ends.empty());
    loop.advance(clock, 499);
    EXPECT_TRUE(window.ends.empty());
    loop.advance(clock, 1);
    EXPECT_EQ(window.ends, std::vector{PlayEnd::Completed});
    EXPECT_EQ(device.position(), 1200);
    EXPECT_FALSE(device.isPlaying());
}

// After 3800 ms the clip has gone round three times and stands at 200. Going round reports
// nothing; only the stop produces an end, and it is an aborted one.
TEST_F(FakeMediaDeviceTest, ARepeatingPlayGoesRoundUntilStopped) {
    ASSERT_TRUE(device.open(voice));
    device.play(&window, platform::PlayRepeat::Forever);
    loop.advance(clock, 1200 * 3 + 200);
    EXPECT_TRUE(device.isPlaying());
    EXPECT_EQ(device.position(), 200);
    EXPECT_TRUE(window.ends.empty());
    device.stop();
    loop.runUntilIdle();
    EXPECT_EQ(window.ends, std::vector{PlayEnd::Aborted});
    EXPECT_EQ(device.calls(), (std::vector<std::string>{"open " + voice, "play repeating", "stop"}));
}

TEST_F(FakeMediaDeviceTest, StopAndCloseAbortThePlay) {
    ASSERT_TRUE(device.open(voice));
    device.play(&window, platform::PlayRepeat::Once);
    loop.advance(clock, 300);
    device.stop();
    // Well past the 1200 ms of the clip, so a completion still pending from the stopped play would
    // show up here as a second end.
    loop.advance(clock, 2000);
    EXPECT_EQ(window.ends, std::vector{PlayEnd::Aborted});
    EXPECT_EQ(device.position(), 300);
    EXPECT_TRUE(device.isOpen());

    // The stop left the file open, so it can be played again without another open.
    device.play(&window, platform::PlayRepeat::Once);
    device.close();
    loop.advance(clock, 2000);
    EXPECT_EQ(window.ends, (std::vector{PlayEnd::Aborted, PlayEnd::Aborted}));
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.calls(),
              (std::vector<std::string>{"open " + voice, "play", "stop", "play", "close"}));
}

TEST_F(FakeMediaDeviceTest, ReplacedPlayAbortsThePrevious) {
    PlayEndRecorder other{loop};
    ASSERT_TRUE(device.open(voice));
    device.play(&window, platform::PlayRepeat::Once);
    loop.advance(clock, 500);
    device.play(&other, platform::PlayRepeat::Once);  // starts again from the beginning
    // The new play needs its whole 1200 ms. Had it gone on from 500, it would have completed after
    // 700.
    loop.advance(clock, 1199);
    EXPECT_EQ(window.ends, std::vector{PlayEnd::Aborted});
    EXPECT_TRUE(other.ends.empty());
    loop.advance(clock, 1);
    EXPECT_EQ(other.ends, std::vector{PlayEnd::Completed});

    // Opening another file replaces the play too.
    device.play(&window, platform::PlayRepeat::Once);
    ASSERT_TRUE(device.open(folder.write("midi/Title.mid", makeMidi())));
    loop.runUntilIdle();
    EXPECT_EQ(window.ends, (std::vector{PlayEnd::Aborted, PlayEnd::Aborted}));
}

// Length and position are both -1 for MIDI, even during a play, yet the play completes exactly at
// kNominalMidiLength.
TEST_F(FakeMediaDeviceTest, MidiPlaysForTheNominalLengthWithoutReportingIt) {
    ASSERT_TRUE(device.open(folder.write("midi/Title.mid", makeMidi())));
    EXPECT_EQ(device.length(), -1);
    device.play(&window, platform::PlayRepeat::Once);
    loop.advance(clock, platform::FakeMediaDevice::kNominalMidiLength - 1);
    EXPECT_EQ(device.position(), -1);
    EXPECT_TRUE(window.ends.empty());
    loop.advance(clock, 1);
    EXPECT_EQ(window.ends, std::vector{PlayEnd::Completed});
}

TEST_F(FakeMediaDeviceTest, RefusesWhatItCannotPlay) {
    // Built with zeros, this device refuses even the clip that the others open.
    platform::FakeMediaDevice silent{loop, 0, 0};
    EXPECT_FALSE(silent.open(voice));
    EXPECT_FALSE(device.open(folder.write("garbage.wav", "not a sound at all")));
    EXPECT_FALSE(device.open((folder.path() / "missing.wav").string()));
    EXPECT_FALSE(device.isOpen());
    device.play(&window, platform::PlayRepeat::Once);  // nothing open: nothing happens
    loop.advance(clock, 5000);
    EXPECT_TRUE(window.ends.empty());
}

TEST_F(FakeMediaDeviceTest, NotificationToAWindowThatWentIsDropped) {
    ASSERT_TRUE(device.open(voice));
    {
        // The recorder is destroyed at the end of the block, while its play is still running. The
        // play itself runs out as usual.
        PlayEndRecorder shortLived{loop};
        device.play(&shortLived, platform::PlayRepeat::Once);
    }
    loop.advance(clock, 2000);  // must not touch the destroyed window
    EXPECT_FALSE(device.isPlaying());
}

}  // namespace
