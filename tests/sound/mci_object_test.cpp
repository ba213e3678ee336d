// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mci_object.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_fixtures.h"
#include "platform/audio/fake_media_device.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"

namespace {

using audio_test::makeMidi;
using audio_test::makeWave;
using audio_test::ScratchFolder;

// The MIDI file is stored as MIDI/title.MID and asked for in other spellings, so opening it proves
// that lookup ignores case. The clock is declared before the loop because the loop is built on it.
class MciObjectTest : public ::testing::Test {
  protected:
    MciObjectTest() {
        folder.write("wave/Title.wav", makeWave(1000));
        folder.write("MIDI/title.MID", makeMidi());
    }

    platform::VirtualClock clock;
    platform::EventLoop loop{clock};
    ScratchFolder folder;
};

TEST_F(MciObjectTest, OpenNeedsAnOutputForTheEndingOfTheNameAsAsked) {
    struct Case {
        int waves;
        int midis;
        const char* name;
        int opened;
    };
    // The ending picks the output: a .wav with 0 wave outputs is refused although a MIDI output
    // exists, and the reverse holds for .mid. The last row has both outputs, so its refusal comes
    // from the file alone.
    const Case cases[] =
        {
            {1, 1, "wave\\Title.wav", 1},   {0, 1, "wave\\Title.wav", 0},
            {1, 1, "midi\\Title.mid", 1},   {1, 0, "midi\\Title.mid", 0},
            {1, 1, "MIDI\\TITLE.MID", 1},  // looked up without regard to case
            {1, 1, "wave\\Missing.wav", 0},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FakeMediaDevice device(loop, c.waves, c.midis);
        CMCIObject player(device, folder.path(), nullptr);
        EXPECT_EQ(player.Open(c.name), c.opened);
        EXPECT_EQ(player.IsOpen(), c.opened == 1);
    }
}

TEST_F(MciObjectTest, AnOpenRefusedForWantOfAnOutputKeepsTheOpenFile) {
    platform::FakeMediaDevice device(loop, 0, 1);
    CMCIObject player(device, folder.path(), nullptr);
    ASSERT_EQ(player.Open("midi\\Title.mid"), 1);
    // The check for an output comes before the open file is given up, so the MIDI file survives
    // this refusal.
    EXPECT_EQ(player.Open("wave\\Title.wav"), 0);
    EXPECT_TRUE(player.IsOpen());
    EXPECT_TRUE(device.isOpen());

    // Here the output exists, so the attempt gets further: the old file is closed before the new
    // one is found missing, and nothing is left open.
    EXPECT_EQ(player.Open("midi\\Missing.mid"), 0);
    EXPECT_FALSE(player.IsOpen());
    EXPECT_FALSE(device.isOpen());
}

TEST_F(MciObjectTest, PositionAndLengthAreZeroWhereTheDeviceCannotTell) {
    platform::FakeMediaDevice device(loop);
    CMCIObject player(device, folder.path(), nullptr);
    EXPECT_EQ(player.GetLength(), 0);

    ASSERT_EQ(player.Open("wave\\Title.wav"), 1);
    player.Play();
    loop.advance(clock, 400);
    EXPECT_EQ(player.GetLength(), 1000);
    EXPECT_EQ(player.GetPosition(), 400);

    // The same 400 ms that gave a position for the wave file give 0 here, so a caller must not
    // read 0 as "at the start".
    ASSERT_EQ(player.Open("midi\\Title.mid"), 1);
    player.Play();
    loop.advance(clock, 400);
    EXPECT_EQ(player.GetLength(), 0);
    EXPECT_EQ(player.GetPosition(), 0);

    player.Close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(player.GetPosition(), 0);
}

}  // namespace

namespace {

TEST_F(MciObjectTest, AskingForTheOpenFileAgainDoesNotReopenIt) {
    platform::FakeMediaDevice device(loop);
    CMCIObject player(device, folder.path(), nullptr);
    ASSERT_EQ(player.Open("midi\\Title.mid"), 1);
    player.Play();
    // Forgets the first opening, so that the counts below cover the later requests alone.
    device.clearCalls();
    // Any spelling of the same file is the same file.
    ASSERT_EQ(player.Open("MIDI\\TITLE.mid"), 1);
    EXPECT_TRUE(player.IsOpen());
    EXPECT_EQ(std::ranges::count(device.calls(), "close"), 0);

    // Another file replaces it.
    ASSERT_EQ(player.Open("wave\\Title.wav"), 1);
    EXPECT_EQ(std::ranges::count(device.calls(), "close"), 1);
}

}  // namespace
