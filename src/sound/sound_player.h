// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/message_target.h"
#include "sound/mci_object.h"

class VoiceWaitListener;

namespace platform {
class MediaDevice;
}

// The main view's music and voice: one device shared by the background music (from
// wave or MIDI files, once or looping) and the voice clips, the music mode the player
// chose, and the end-of-play handling that resumes a waiting script. Looping music
// goes round on the device itself, so that no gap opens at its loop point.
//
// A voice clip the script waits for does not block the thread: PlayVoiceAndWait starts
// it and returns, and the wait is a state. While it lasts the listener holds the
// player's input; it ends when the clip's own play ends (completed or stopped early),
// or when the clip's position has not moved for kStallLimit, and then the music is
// restarted or left off as asked.
class CSoundPlayer final : private platform::MessageTarget {
  public:
    static constexpr int kMusicOff = 0;
    static constexpr int kWaveMusic = 1;
    static constexpr int kMidiMusic = 2;
    static constexpr int kPlayOnce = 1;
    static constexpr int kLoop = 2;
    static constexpr int kResumeMusic = 1;
    static constexpr int kLeaveMusicOff = 2;
    // How often a waited-for clip is checked, and how long it may stand still.
    static constexpr platform::Millis kVoicePollPeriod = 100;
    static constexpr platform::Millis kStallLimit = 2'000;

    // The voice clips count as installed when "VOICE\YTVC0013.WAV" can be read from the
    // data folder. bgmMode is the mode the player chose last time.
    CSoundPlayer(platform::EventLoop& loop, platform::MediaDevice& device,
                 const std::filesystem::path& dataFolder, VoiceWaitListener& listener, int bgmMode);

    // Plays music "name" (kind kPlayOnce or kLoop) in the current mode; a name holding
    // "YTVC" is a voice clip played as music. Asking again for the piece that is open
    // leaves it playing. 1, or 0 when the file cannot be opened, which turns all music
    // and voice off for the rest of the run.
    int PlayMusic(const std::string& name, int kind);
    // Stops whatever plays; the file stays open, but the next PlayMusic opens afresh.
    void StopMusic();
    // Starts voice clip "name" and waits for it without blocking (see above);
    // thenResume kResumeMusic restarts the music from its start afterwards,
    // kLeaveMusicOff leaves it off. 1 at once when sound is off; 0 when the clip cannot
    // be opened.
    int PlayVoiceAndWait(const std::string& name, int thenResume);

    // The music menu: mode kMusicOff also turns the voices off for the rest of the run;
    // the other modes restart the current piece in their format.
    void ChooseMusicMode(int mode);
    bool MusicModeEnabled(int mode) const;
    bool MusicModeChecked(int mode) const { return bgmMode_ == mode; }

    int BgmMode() const { return bgmMode_; }
    // The mode to keep for the next run: the one the player started with or chose
    // last. A file that failed to open turns music off for this run only, so one
    // missing piece or a missing soundfont never switches music off for good.
    int ChosenMode() const { return chosenMode_; }
    // The kind (kPlayOnce or kLoop) of the music opened last: kPlayOnce before any,
    // 0 once an open failed, which keeps music and voice off for the rest of the run.
    int LoopKind() const { return loopKind_; }
    int BgmKind() const { return bgmKind_; }
    const std::string& BgmTrack() const { return bgmTrack_; }
    const std::string& BgmFile() const { return bgmFile_; }
    // 1 while a clip from the voice folder plays, waited for or played as music.
    int VoicePlaying() const { return voicePlaying_; }
    int VoiceInstalled() const { return voiceInstalled_; }
    int VoicePending() const { return voicePending_; }
    void SetVoicePending(int pending) { voicePending_ = pending; }
    bool VoiceWaiting() const { return voiceWait_.active; }

    // The player's levels for music and for voice clips (0..100, full by default);
    // each play is started at its own, and the one playing now follows at once.
    void SetVolumes(int music, int voice);

  private:
    struct VoiceWait {
        bool active = false;
        int thenResume = kLeaveMusicOff;
        std::string track;  // the music to go back to
        int kind = kLoop;
        platform::Millis lastPosition = 0;
        platform::Millis lastMoved = 0;
    };

    void onMessage(const platform::Message& message) override;
    void onTimer(platform::TimerId id) override;

    // The Windows-style path of music "name" in the current mode.
    std::string MusicPath(const std::string& name) const;
    // Opens path, which was built from the scenario's name; a name that could reach
    // another folder is refused as a missing file would be.
    int OpenFor(const std::string& name, const std::string& path);
    // Plays what is open; a looping piece goes round on the device without a break.
    void StartPlay(bool voiceClip, bool loop);
    void PlayEnded();
    void EndVoiceWait(bool runThenResume);
    void CheckVoiceProgress();

    platform::MediaDevice& device_;
    CMCIObject bgmPlayer_;
    VoiceWaitListener& listener_;
    int bgmMode_;
    int chosenMode_;
    int loopKind_ = kPlayOnce;
    int bgmKind_ = 0;
    std::string bgmTrack_;
    std::string bgmFile_;
    int voicePlaying_ = 0;
    int voicePending_ = 0;
    int voiceInstalled_ = 0;
    // Plays started whose end has not been reported yet: while a clip is waited for,
    // only the report that leaves none outstanding is the clip's own.
    int playsInFlight_ = 0;
    VoiceWait voiceWait_;
    int musicVolume_;
    int voiceVolume_;
};
