#pragma once

#include <string>

#include "platform/core/message.h"

// The view's music and voice player: the music mode and the device it found, the
// current track, and the voice state the scripts read. The view owns one and forwards
// its music operations to it; completions come back as messages to the view, which
// hands each one over here first.
class ViewMusic {
  public:
    virtual ~ViewMusic() = default;

    // kind 1 plays once, 2 loops. 1, or 0 when the file cannot be opened.
    virtual int PlayMusic(const std::string& name, int kind) = 0;
    virtual void StopMusic() = 0;
    // Plays a voice clip to its end; thenResume 1 restarts the music afterwards.
    virtual int PlayVoiceAndWait(const std::string& name, int thenResume) = 0;
    // True when the message was the player's own (a completion) and has been handled.
    virtual bool HandleMessage(const platform::Message& message) = 0;

    virtual int BgmMode() const = 0;  // 0 off, 1 wave files, 2 MIDI files
    virtual void SetBgmMode(int mode) = 0;
    virtual int BgmDevice() const = 0;
    virtual int VoiceInstalled() const = 0;
    virtual void SetVoiceInstalled(int installed) = 0;
    virtual int VoicePlaying() const = 0;
    virtual void SetVoicePending(int pending) = 0;
};

// Plays nothing and remembers the settings, until the sound player takes its place.
class SilentMusic final : public ViewMusic {
  public:
    int PlayMusic(const std::string& name, int kind) override {
        (void)name;
        (void)kind;
        return 1;
    }
    void StopMusic() override {}
    int PlayVoiceAndWait(const std::string& name, int thenResume) override {
        (void)name;
        (void)thenResume;
        return 0;
    }
    bool HandleMessage(const platform::Message& message) override {
        (void)message;
        return false;
    }
    int BgmMode() const override { return bgmMode_; }
    void SetBgmMode(int mode) override { bgmMode_ = mode; }
    int BgmDevice() const override { return 1; }
    int VoiceInstalled() const override { return voiceInstalled_; }
    void SetVoiceInstalled(int installed) override { voiceInstalled_ = installed; }
    int VoicePlaying() const override { return 0; }
    void SetVoicePending(int pending) override { (void)pending; }

  private:
    int bgmMode_ = 1;
    int voiceInstalled_ = 0;
};
