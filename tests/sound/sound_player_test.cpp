// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_fixtures.h"
#include "platform/audio/fake_media_device.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "sound/voice_wait_listener.h"

namespace {

using audio_test::makeMidi;
using audio_test::makeWave;
using audio_test::ScratchFolder;

// Keeps the notices as words in their order of arrival, so a test can compare the whole sequence
// and catch a missing, repeated or misplaced one.
class RecordingListener final : public VoiceWaitListener {
  public:
    void VoiceWaitBegan() override { events.push_back("began"); }
    void VoiceWaitEnded() override { events.push_back("ended"); }
    void ResumeScriptAfterVoice() override { events.push_back("resume"); }
    std::vector<std::string> events;
};

// Opens anything, never moves and never reports an end: a device that lost its clip.
class StalledDevice final : public platform::MediaDevice {
  public:
    int waveOutputs() const override { return 1; }
    int midiOutputs() const override { return 1; }
    bool open(const std::string&) override { return open_ = true; }
    bool isOpen() const override { return open_; }
    void play(platform::MessageTarget*, platform::PlayRepeat) override {}
    void stop() override {}
    void close() override { open_ = false; }
    // The position stays at 120 of 5000, short of the end, so a player waiting on this device can
    // learn from neither an end notice nor the position that the clip is over.
    platform::Millis position() const override { return 120; }
    platform::Millis length() const override { return 5000; }
    void setVolume(int) override {}

  private:
    bool open_ = false;
};

// Compares whole entries, so counting "play" leaves out "play repeating", and an opening has to be
// counted with its full path.
int CountOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::ranges::count(calls, call));
}

// Matches on the prefix because each open entry carries the path after it.
bool AnyOpen(const std::vector<std::string>& calls) {
    return std::ranges::any_of(calls, [](const std::string& c) { return c.starts_with("open "); });
}

// The device and the player stay null until a test calls Player, which chooses the mode and the
// outputs. The player is declared last and so is destroyed first, while the loop, listener and
// device it was given still exist.
class SoundPlayerTest : public ::testing::Test {
  protected:
    SoundPlayerTest() {
        data.write("wave/Title.wav", makeWave(1000));
        data.write("wave/bgm_01.wav", makeWave(800));
        data.write("midi/Title.mid", makeMidi());
        // The upper-case ending differs from the .wav that the player puts in its own file names,
        // so playing this clip needs a lookup that ignores case.
        data.write("voice/YTVC0013.WAV", makeWave(600));
        data.write("voice/YTVC0015.wav", makeWave(1500));
    }

    // Builds a fresh device and player, so one test can run several cases without carrying state
    // over. The old player goes first because it was built on the device replaced in the next
    // step. A reference from an earlier call dangles after this one.
    CSoundPlayer& Player(int bgmMode, int waves = 1, int midis = 1) {
        player.reset();
        device = std::make_unique<platform::FakeMediaDevice>(loop, waves, midis);
        player = std::make_unique<CSoundPlayer>(loop, *device, data.path(), listener, bgmMode);
        return *player;
    }
    std::string DataFile(const std::string& name) const { return (data.path() / name).string(); }
    // Moves virtual time on and lets the loop deliver what falls due, so a test passes seconds of
    // playing without waiting for them.
    void Run(platform::Millis ms) { loop.advance(clock, ms); }

    platform::VirtualClock clock;
    platform::EventLoop loop{clock};
    ScratchFolder data;
    RecordingListener listener;
    std::unique_ptr<platform::FakeMediaDevice> device;
    std::unique_ptr<CSoundPlayer> player;
};

TEST_F(SoundPlayerTest, AskingAgainForTheOpenPieceDoesNotRestartIt) {
    CSoundPlayer& sound = Player(CSoundPlayer::kMidiMusic);
    EXPECT_EQ(sound.VoiceInstalled(), 1);
    EXPECT_EQ(sound.PlayMusic("Title", CSoundPlayer::kLoop), 1);
    Run(500);
    EXPECT_EQ(sound.PlayMusic("Title", CSoundPlayer::kLoop), 1);
    // The full list of calls is compared, so a second open, a stop or a renewed play from the
    // repeated request would show. The device gets the full path, while BgmFile keeps the short
    // name with a backslash.
    EXPECT_EQ(device->calls(),
              (std::vector<std::string>{"open " + DataFile("midi/Title.mid"), "play repeating"}));
    EXPECT_EQ(sound.BgmFile(), "midi\\Title.mid");
    EXPECT_EQ(sound.LoopKind(), CSoundPlayer::kLoop);
}

TEST_F(SoundPlayerTest, VoicePlayingTellsWhetherAClipFromTheVoiceFolderPlays) {
    struct Case {
        const char* what;
        const char* music;  // played first, then stopped, unless empty
        const char* piece;  // then played as looping music, unless empty
        const char* clip;   // then waited for, unless empty
        int playing;        // right after
        int playingLater;   // once the stopped music's end and 5 s have passed
    };
    const Case cases[] = {
        {"title music only", "", "Title", "", 0, 0},
        {"a clip looped as music", "Title", "YTVC0013", "", 1, 1},
        {"a clip waited for, until its end", "Title", "", "YTVC0015", 1, 0},
        {"music replacing a looped clip", "YTVC0013", "Title", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSoundPlayer& sound = Player(CSoundPlayer::kWaveMusic);
        if (*c.music) {
            sound.PlayMusic(c.music, CSoundPlayer::kLoop);
            // Title lasts 1000 ms and YTVC0013 lasts 600, so both are stopped in mid-play.
            // Whatever notice the stop leaves behind must not be taken for the end of what is
            // played next.
            Run(100);
            sound.StopMusic();
            EXPECT_EQ(sound.VoicePlaying(), 0);
        }
        if (*c.piece) sound.PlayMusic(c.piece, CSoundPlayer::kLoop);
        if (*c.clip) sound.PlayVoiceAndWait(c.clip, CSoundPlayer::kLeaveMusicOff);
        EXPECT_EQ(sound.VoicePlaying(), c.playing);
        // 5000 ms outlasts the 1500 ms clip that is waited for, so its state falls back to 0. A
        // clip looped as music has no last end and still counts as a voice.
        Run(5000);
        EXPECT_EQ(sound.VoicePlaying(), c.playingLater);
    }
}

TEST_F(SoundPlayerTest, LoopingMusicGoesRoundOnTheDeviceAndPlayOnceMusicDoesNot) {
    CSoundPlayer& sound = Player(CSoundPlayer::kWaveMusic);
    sound.PlayMusic("Title", CSoundPlayer::kLoop);
    // Exactly one length of the 1000 ms piece: the device is back at position 0 and still playing,
    // which is the start of the second round.
    Run(1000);
    EXPECT_TRUE(device->isPlaying());
    EXPECT_EQ(device->position(), 0);
    Run(1000);
    // Asked once: no replay at the ends, whose notices would come late.
    EXPECT_EQ(CountOf(device->calls(), "play repeating"), 1);
    EXPECT_EQ(CountOf(device->calls(), "play"), 0);
    EXPECT_EQ(sound.VoicePlaying(), 0);

    device->clearCalls();
    sound.PlayMusic("bgm_01", CSoundPlayer::kPlayOnce);
    // 3000 ms is well past the 800 ms of this piece, so a replay by the player would show as a
    // second "play".
    Run(3000);
    EXPECT_EQ(CountOf(device->calls(), "play"), 1);
    EXPECT_FALSE(device->isPlaying());
}

TEST_F(SoundPlayerTest, StoppedMusicStaysStoppedAndTheNextAskReopensIt) {
    CSoundPlayer& sound = Player(CSoundPlayer::kWaveMusic);
    sound.PlayMusic("Title", CSoundPlayer::kLoop);
    Run(300);
    sound.StopMusic();
    // Runs past the point where the piece would have ended, so a late end notice would have its
    // chance to start the loop again.
    Run(3000);
    EXPECT_FALSE(device->isPlaying());
    // The cleared name matters for the next request: a piece that still counted as open would be
    // taken as playing already and not be started.
    EXPECT_EQ(sound.BgmFile(), "");
    EXPECT_EQ(sound.VoicePlaying(), 0);

    device->clearCalls();
    sound.PlayMusic("Title", CSoundPlayer::kLoop);
    EXPECT_EQ(CountOf(device->calls(), "open " + DataFile("wave/Title.wav")), 1);
    EXPECT_TRUE(device->isPlaying());
}

TEST_F(SoundPlayerTest, VoiceClipNamesPlayFromTheVoiceFolderInEitherMode) {
    for (const int mode : {CSoundPlayer::kWaveMusic, CSoundPlayer::kMidiMusic}) {
        CSoundPlayer& sound = Player(mode);
        EXPECT_EQ(sound.PlayMusic("YTVC0015", CSoundPlayer::kLoop), 1);
        EXPECT_EQ(device->openPath(), DataFile("voice/YTVC0015.wav"));
        EXPECT_EQ(sound.BgmFile(), "voice\\YTVC0015.wav");
    }
}

TEST_F(SoundPlayerTest, WithMusicOffThePieceIsRememberedAndAModePlaysIt) {
    CSoundPlayer& sound = Player(CSoundPlayer::kMusicOff);
    // The request succeeds without a single device call. Track and kind are stored, which is all
    // that choosing a mode later needs to start the piece.
    EXPECT_EQ(sound.PlayMusic("Title", CSoundPlayer::kLoop), 1);
    EXPECT_TRUE(device->calls().empty());
    EXPECT_EQ(sound.BgmTrack(), "Title");
    EXPECT_EQ(sound.BgmKind(), CSoundPlayer::kLoop);

    sound.ChooseMusicMode(CSoundPlayer::kWaveMusic);
    EXPECT_EQ(device->openPath(), DataFile("wave/Title.wav"));
    EXPECT_TRUE(device->isPlaying());
    EXPECT_TRUE(sound.MusicModeChecked(CSoundPlayer::kWaveMusic));
}

TEST_F(SoundPlayerTest, StoppingMusicTurnsVoicesOffButAModeRestartsThePiece) {
    CSoundPlayer& sound = Player(CSoundPlayer::kMidiMusic);
    sound.PlayMusic("Title", CSoundPlayer::kLoop);
    sound.ChooseMusicMode(CSoundPlayer::kMusicOff);
    EXPECT_FALSE(device->isPlaying());
    // Turning music off also marks voices as not installed, and neither mode chosen below brings
    // them back. The piece itself is remembered, so each mode opens its own file for the same
    // track.
    EXPECT_EQ(sound.VoiceInstalled(), 0);

    sound.ChooseMusicMode(CSoundPlayer::kWaveMusic);
    EXPECT_EQ(device->openPath(), DataFile("wave/Title.wav"));
    EXPECT_TRUE(device->isPlaying());

    sound.ChooseMusicMode(CSoundPlayer::kMidiMusic);
    EXPECT_EQ(device->openPath(), DataFile("midi/Title.mid"));
    EXPECT_TRUE(device->isPlaying());
    EXPECT_EQ(sound.VoiceInstalled(), 0);
}

// One failed opening shuts sound down for this player, but the mode in use and the chosen mode
// part ways: the first becomes off, the second keeps the player's choice.
TEST_F(SoundPlayerTest, AFileThatCannotBeOpenedTurnsSoundOffUntilRestart) {
    CSoundPlayer& sound = Player(CSoundPlayer::kWaveMusic);
    sound.PlayMusic("Title", CSoundPlayer::kLoop);
    EXPECT_EQ(sound.PlayMusic("NoSuchPiece", CSoundPlayer::kLoop), 0);
    EXPECT_EQ(sound.LoopKind(), 0);
    EXPECT_EQ(sound.BgmMode(), CSoundPlayer::kMusicOff);
    // The next run tries the player's mode again.
    EXPECT_EQ(sound.ChosenMode(), CSoundPlayer::kWaveMusic);
    EXPECT_FALSE(device->isOpen());

    device->clearCalls();
    // Choosing a mode now updates both values yet opens nothing, unlike after an ordinary
    // music-off.
    sound.ChooseMusicMode(CSoundPlayer::kMidiMusic);
    EXPECT_EQ(sound.BgmMode(), CSoundPlayer::kMidiMusic);
    EXPECT_EQ(sound.ChosenMode(), CSoundPlayer::kMidiMusic);
    EXPECT_FALSE(AnyOpen(device->calls()));
    // The result 1 means here that the script may go on, not that a clip plays: nothing is opened
    // and no wait begins, so the listener hears nothing.
    EXPECT_EQ(sound.PlayVoiceAndWait("YTVC0015", CSoundPlayer::kLeaveMusicOff), 1);
    EXPECT_FALSE(AnyOpen(device->calls()));
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(SoundPlayerTest, AClipThatCannotOpenLeavesTheMusicAsTheOpenAttemptLeftIt) {
    struct Case {
        const char* what;
        int waves;
        const char* clip;
        bool musicStillOpen;
    };
    // How far the attempt gets decides the music's fate. With 0 wave outputs it is refused at once
    // and the MIDI piece plays on; with an output the device is given up for the clip before the
    // file proves missing.
    const Case cases[] = {
        {"no wave output: refused before the music is touched", 0, "YTVC0015", true},
        {"missing clip: the music was closed for it", 1, "YTVC9999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSoundPlayer& sound = Player(CSoundPlayer::kMidiMusic, c.waves);
        sound.PlayMusic("Title", CSoundPlayer::kLoop);
        EXPECT_EQ(sound.PlayVoiceAndWait(c.clip, CSoundPlayer::kResumeMusic), 0);
        EXPECT_FALSE(sound.VoiceWaiting());
        EXPECT_EQ(device->isPlaying(), c.musicStillOpen);
        // The name must follow the device. If it still named the closed piece, the request below
        // would be taken for a repeat and leave silence.
        EXPECT_EQ(sound.BgmFile(), c.musicStillOpen ? "midi\\Title.mid" : "");

        // Asking for the piece again reopens it only where the attempt closed it.
        device->clearCalls();
        EXPECT_EQ(sound.PlayMusic("Title", CSoundPlayer::kLoop), 1);
        EXPECT_EQ(AnyOpen(device->calls()), !c.musicStillOpen);
        EXPECT_TRUE(device->isPlaying());
    }
}

TEST_F(SoundPlayerTest, NamesThatCouldLeaveTheDataFolderPlayNothing) {
    // Each would name an existing file if it were spliced into the path as it stands.
    data.write("wave/sub/inner.wav", makeWave(500));
    data.write("voice/sub/inner.wav", makeWave(500));
    data.write("outside.wav", makeWave(500));
    // Both kinds of separator are tried, since names inside the game use backslashes and the disk
    // path may use slashes.
    for (const char* name : {"sub/inner", "sub\\inner", "../outside", "..\\outside", ".."}) {
        SCOPED_TRACE(name);
        Player(CSoundPlayer::kWaveMusic);
        EXPECT_EQ(player->PlayMusic(name, CSoundPlayer::kLoop), 0);
        EXPECT_EQ(player->LoopKind(), 0);
        EXPECT_FALSE(AnyOpen(device->calls()));

        // A second player is needed because a failed piece can leave sound off, and a voice
        // request then opens nothing whatever its name is. The refusal has to come from the name.
        Player(CSoundPlayer::kWaveMusic);
        EXPECT_EQ(player->PlayVoiceAndWait(name, CSoundPlayer::kLeaveMusicOff), 0);
        EXPECT_FALSE(AnyOpen(device->calls()));
        EXPECT_FALSE(player->VoiceWaiting());
    }
}

// The voice command stops the music, plays the clip and then waits for its end.
class VoiceWaitTest : public SoundPlayerTest {
  protected:
    // Leaves the clock at 300 ms with the 1500 ms clip just begun, so times in the tests count
    // from the clip's start. The pending mark is set after the clip has started, as the caller's
    // part of the wait. The argument says whether the music comes back afterwards.
    CSoundPlayer& StartClip(int thenResume) {
        CSoundPlayer& sound = Player(CSoundPlayer::kWaveMusic);
        sound.PlayMusic("Title", CSoundPlayer::kLoop);
        Run(300);
        sound.StopMusic();
        EXPECT_EQ(sound.PlayVoiceAndWait("YTVC0015", thenResume), 1);
        EXPECT_EQ(sound.VoicePlaying(), 1);
        sound.SetVoicePending(1);
        return sound;
    }
};

TEST_F(VoiceWaitTest, TheWaitHoldsUntilTheClipEndsThenTheScriptGoesOn) {
    CSoundPlayer& sound = StartClip(CSoundPlayer::kLeaveMusicOff);
    EXPECT_TRUE(sound.VoiceWaiting());
    // One millisecond short of the clip's 1500. The music was stopped with 700 ms left, so its
    // natural end also falls within this stretch.
    Run(1499);  // the stopped music's end arrives meanwhile and is not the clip's
    EXPECT_TRUE(sound.VoiceWaiting());
    EXPECT_EQ(listener.events, std::vector<std::string>{"began"});

    Run(1);
    EXPECT_FALSE(sound.VoiceWaiting());
    // The order counts: the wait is declared over before the script is resumed, and each notice
    // comes once.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"began", "ended", "resume"}));
    EXPECT_EQ(sound.VoicePending(), 0);
    EXPECT_EQ(sound.VoicePlaying(), 0);
    EXPECT_EQ(sound.BgmFile(), "");
    Run(5000);
    EXPECT_FALSE(device->isPlaying());  // the music stays off
}

TEST_F(VoiceWaitTest, ResumingMusicRestartsThePieceFromItsStart) {
    CSoundPlayer& sound = StartClip(CSoundPlayer::kResumeMusic);
    Run(1500);
    EXPECT_FALSE(sound.VoiceWaiting());
    EXPECT_EQ(device->openPath(), DataFile("wave/Title.wav"));
    EXPECT_TRUE(device->isPlaying());
    // The piece had reached 300 ms when it was stopped, so 0 shows a new start and not a
    // continuation.
    EXPECT_EQ(device->position(), 0);
    EXPECT_EQ(sound.BgmFile(), "wave\\Title.wav");
    EXPECT_EQ(listener.events.back(), "resume");
}

TEST_F(VoiceWaitTest, AClipThatStopsEarlyEndsTheWait) {
    CSoundPlayer& sound = StartClip(CSoundPlayer::kLeaveMusicOff);
    Run(400);
    // The device is stopped behind the player's back, 400 ms into a clip of 1500. One more
    // millisecond must be enough, so the wait depends on neither the clip's length nor the stall
    // limit.
    device->stop();
    Run(1);
    EXPECT_FALSE(sound.VoiceWaiting());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"began", "ended", "resume"}));
}

TEST_F(VoiceWaitTest, AClipThatStandsStillIsGivenUpAfterTheStallLimit) {
    StalledDevice stalled;
    // Built by hand because Player always supplies the fake device. The stalled device is declared
    // first so that it outlives the player using it.
    CSoundPlayer sound(loop, stalled, data.path(), listener, CSoundPlayer::kWaveMusic);
    ASSERT_EQ(sound.PlayVoiceAndWait("YTVC0015", CSoundPlayer::kLeaveMusicOff), 1);
    sound.SetVoicePending(1);
    // The two runs bracket the limit: one poll period before it the wait still holds, and the poll
    // that reaches it gives up. The script is resumed as after a normal end, so a dead device
    // cannot hang the game.
    Run(CSoundPlayer::kStallLimit - CSoundPlayer::kVoicePollPeriod);
    EXPECT_TRUE(sound.VoiceWaiting());
    Run(CSoundPlayer::kVoicePollPeriod);
    EXPECT_FALSE(sound.VoiceWaiting());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"began", "ended", "resume"}));
    EXPECT_EQ(sound.VoicePlaying(), 0);
}

TEST_F(VoiceWaitTest, NewMusicDuringTheWaitTakesTheDeviceAndEndsIt) {
    CSoundPlayer& sound = StartClip(CSoundPlayer::kLeaveMusicOff);
    // With the pending mark cleared first, taking the device away ends the wait without a
    // "resume": no script is waiting to go on.
    sound.SetVoicePending(0);
    sound.PlayMusic("bgm_01", CSoundPlayer::kLoop);
    EXPECT_FALSE(sound.VoiceWaiting());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"began", "ended"}));
    // One full length of bgm_01. Playing on afterwards shows that the loop was kept and that
    // nothing left over from the clip stopped it.
    Run(800);
    EXPECT_EQ(device->openPath(), DataFile("wave/bgm_01.wav"));
    EXPECT_TRUE(device->isPlaying());  // looped
}

TEST_F(SoundPlayerTest, MusicModesNeedAnOutputOfTheirKind) {
    struct Case {
        int waves;
        int midis;
        bool wave;
        bool midi;
    };
    // The player is created in MIDI mode in every row, even with 0 MIDI outputs, so what is
    // enabled follows the outputs and not the mode in use. Off needs no output and stays available
    // throughout.
    for (const Case c : {Case{1, 1, true, true}, Case{0, 1, false, true}, Case{1, 0, true, false},
                         Case{0, 0, false, false}}) {
        const CSoundPlayer& sound = Player(CSoundPlayer::kMidiMusic, c.waves, c.midis);
        EXPECT_TRUE(sound.MusicModeEnabled(CSoundPlayer::kMusicOff));
        EXPECT_EQ(sound.MusicModeEnabled(CSoundPlayer::kWaveMusic), c.wave);
        EXPECT_EQ(sound.MusicModeEnabled(CSoundPlayer::kMidiMusic), c.midi);
    }
}

}  // namespace

namespace {

TEST_F(SoundPlayerTest, MusicAskedForAgainAfterAStopOrAModeChangeIsNotClosed) {
    CSoundPlayer& sound = Player(CSoundPlayer::kMidiMusic);
    sound.PlayMusic("Title", CSoundPlayer::kLoop);
    Run(300);
    device->clearCalls();
    sound.StopMusic();
    sound.PlayMusic("Title", CSoundPlayer::kLoop);
    // Choosing the mode already in use starts the piece anew. The file is the same one, so neither
    // this nor the request after the stop may close the device.
    sound.ChooseMusicMode(CSoundPlayer::kMidiMusic);
    EXPECT_EQ(CountOf(device->calls(), "close"), 0);
    EXPECT_TRUE(device->isPlaying());
    EXPECT_EQ(sound.BgmFile(), "midi\\Title.mid");
}

}  // namespace

namespace {

TEST_F(SoundPlayerTest, MusicAndVoiceReachTheDeviceEachAtItsOwnVolume) {
    CSoundPlayer& sound = Player(CSoundPlayer::kWaveMusic);
    sound.PlayMusic("Title", CSoundPlayer::kLoop);
    EXPECT_EQ(device->volume(), platform::MediaDevice::kFullVolume);  // untouched by default

    sound.SetVolumes(40, 70);
    EXPECT_EQ(device->volume(), 40);  // the music playing follows at once
    // The clip takes over the device, so the volume has to change with it: 70 for the voice, then
    // 40 again once the music resumes after 1500 ms.
    ASSERT_EQ(sound.PlayVoiceAndWait("YTVC0015", CSoundPlayer::kResumeMusic), 1);
    EXPECT_EQ(device->volume(), 70);
    Run(1500);
    EXPECT_EQ(sound.BgmFile(), "wave\\Title.wav");
    EXPECT_EQ(device->volume(), 40);
}

}  // namespace
