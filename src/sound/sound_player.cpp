// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_player.h"

#include <optional>

#include "platform/audio/media_device.h"
#include "platform/core/event_loop.h"
#include "platform/sys/name_lookup.h"
#include "platform/sys/regular_file.h"
#include "sound/voice_wait_listener.h"

namespace {

constexpr platform::TimerId kVoicePollTimer = 1;

// Music and voice names come from scenario text and are spliced into paths.
bool IsPlainName(const std::string& name) {
    return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// Music whose file comes from the voice folder is a voice clip playing.
bool IsVoiceFile(const std::string& path) {
    return path.starts_with("voice\\");
}

bool CanRead(const std::filesystem::path& folder, const char* relativeName) {
    const std::optional<std::filesystem::path> file = platform::findNoCase(folder, relativeName);
    return file && platform::RegularFile::open(*file).has_value();
}

}  // namespace

CSoundPlayer::CSoundPlayer(platform::EventLoop& loop, platform::MediaDevice& device,
                           const std::filesystem::path& dataFolder, VoiceWaitListener& listener,
                           int bgmMode)
    : MessageTarget(loop),
      device_(device),
      bgmPlayer_(device, dataFolder, this),
      listener_(listener),
      bgmMode_(bgmMode),
      chosenMode_(bgmMode),
      voiceInstalled_(CanRead(dataFolder, "VOICE\\YTVC0013.WAV") ? 1 : 0),
      musicVolume_(platform::MediaDevice::kFullVolume),
      voiceVolume_(platform::MediaDevice::kFullVolume) {}

int CSoundPlayer::PlayMusic(const std::string& name, int kind) {
    bgmTrack_ = name;
    bgmKind_ = kind;
    if (loopKind_ != 0 && bgmMode_ != kMusicOff) {
        const std::string path = MusicPath(name);
        if (path != bgmFile_) {
            // The music takes the device from a clip still being waited for.
            if (voiceWait_.active) EndVoiceWait(false);
            bgmFile_ = path;
            if (!OpenFor(name, path)) {
                loopKind_ = 0;
                bgmMode_ = kMusicOff;
                voicePlaying_ = 0;
                return 0;
            }
            loopKind_ = kind;
            StartPlay(IsVoiceFile(path), kind == kLoop);
        }
    }
    return 1;
}

void CSoundPlayer::StopMusic() {
    if (voiceWait_.active) EndVoiceWait(false);
    bgmFile_.clear();
    bgmPlayer_.Stop();
    voicePlaying_ = 0;
}

int CSoundPlayer::PlayVoiceAndWait(const std::string& name, int thenResume) {
    if (loopKind_ == 0 || bgmMode_ == kMusicOff) return 1;
    if (voiceWait_.active) EndVoiceWait(false);
    const bool opened = OpenFor(name, "voice\\" + name + ".wav");
    // A clip refused for want of a wave output leaves the music open and playing; any
    // other attempt closed it, so the next ask for that piece must open it afresh.
    if (!bgmPlayer_.IsOpen() || opened) bgmFile_.clear();
    if (!opened) {
        if (!bgmPlayer_.IsOpen()) voicePlaying_ = 0;
        return 0;
    }
    StartPlay(true, false);
    voiceWait_ = {.active = true,
                  .thenResume = thenResume,
                  .track = bgmTrack_,
                  .kind = bgmKind_,
                  .lastPosition = bgmPlayer_.GetPosition(),
                  .lastMoved = loop().now()};
    setTimer(kVoicePollTimer, kVoicePollPeriod);
    listener_.VoiceWaitBegan();
    return 1;
}

void CSoundPlayer::ChooseMusicMode(int mode) {
    StopMusic();
    bgmMode_ = mode;
    chosenMode_ = mode;
    if (mode == kMusicOff) {
        voiceInstalled_ = 0;
        return;
    }
    const std::string track = bgmTrack_;
    PlayMusic(track, bgmKind_);
}

bool CSoundPlayer::MusicModeEnabled(int mode) const {
    switch (mode) {
        case kMusicOff:
            return true;
        case kWaveMusic:
            return bgmPlayer_.WaveDevices() > 0;
        case kMidiMusic:
            return bgmPlayer_.MidiDevices() > 0;
        default:
            return false;
    }
}

std::string CSoundPlayer::MusicPath(const std::string& name) const {
    if (name.find("YTVC") != std::string::npos) return "voice\\" + name + ".wav";
    if (bgmMode_ == kWaveMusic) return "wave\\" + name + ".wav";
    return "midi\\" + name + ".mid";
}

int CSoundPlayer::OpenFor(const std::string& name, const std::string& path) {
    if (!IsPlainName(name)) {
        bgmPlayer_.Close();
        return 0;
    }
    return bgmPlayer_.Open(path);
}

void CSoundPlayer::SetVolumes(int music, int voice) {
    musicVolume_ = music;
    voiceVolume_ = voice;
    device_.setVolume(voicePlaying_ ? voiceVolume_ : musicVolume_);
}

void CSoundPlayer::StartPlay(bool voiceClip, bool loop) {
    // One device plays both, so the level goes with each play.
    device_.setVolume(voiceClip ? voiceVolume_ : musicVolume_);
    // The device goes round a looping piece itself: a replay asked for at each end
    // would leave a gap as long as the notice takes to arrive.
    bgmPlayer_.Play(loop ? platform::PlayRepeat::Forever : platform::PlayRepeat::Once);
    voicePlaying_ = voiceClip ? 1 : 0;
    ++playsInFlight_;
}

void CSoundPlayer::onMessage(const platform::Message& message) {
    if (message.id != platform::kMediaPlayEndedMessage) {
        platform::MessageTarget::onMessage(message);
        return;
    }
    if (playsInFlight_ > 0) --playsInFlight_;
    if (voiceWait_.active) {
        // The end of the music the clip replaced; the clip itself still plays.
        if (playsInFlight_ > 0) return;
        EndVoiceWait(true);
    }
    PlayEnded();
}

void CSoundPlayer::onTimer(platform::TimerId id) {
    if (id == kVoicePollTimer) CheckVoiceProgress();
}

void CSoundPlayer::PlayEnded() {
    // The end of a play that another has replaced says nothing of what plays now.
    if (playsInFlight_ == 0) voicePlaying_ = 0;
    if (voicePending_ == 1) {
        voicePending_ = 0;
        listener_.ResumeScriptAfterVoice();
    }
}

void CSoundPlayer::EndVoiceWait(bool runThenResume) {
    killTimer(kVoicePollTimer);
    voiceWait_.active = false;
    listener_.VoiceWaitEnded();
    bgmFile_.clear();
    if (runThenResume && voiceWait_.thenResume == kResumeMusic)
        PlayMusic(voiceWait_.track, voiceWait_.kind);
}

void CSoundPlayer::CheckVoiceProgress() {
    const platform::Millis position = bgmPlayer_.GetPosition();
    const platform::Millis now = loop().now();
    if (position != voiceWait_.lastPosition) {
        voiceWait_.lastPosition = position;
        voiceWait_.lastMoved = now;
        return;
    }
    if (now - voiceWait_.lastMoved < kStallLimit) return;
    // A clip that stands still may never report its end: give up on it as if it had
    // stopped, so the script goes on.
    bgmPlayer_.Stop();
    voicePlaying_ = 0;
    EndVoiceWait(true);
    PlayEnded();
}
