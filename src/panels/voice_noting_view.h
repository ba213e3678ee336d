#pragma once

#include <functional>
#include <string>

#include "script/script_host.h"

// The main view as the interpreter sees it, telling the message window of every voice
// clip a script plays, so that the backlog can play it again. Everything else passes
// through unchanged.
class VoiceNotingView final : public ViewOperations {
  public:
    using Noted = std::function<void(const std::string& clip)>;

    VoiceNotingView(ViewOperations& view, Noted noted) : view_(view), noted_(std::move(noted)) {}

    void ShowPicture(const std::string& name) override { view_.ShowPicture(name); }
    void UpdateMainWindow() override { view_.UpdateMainWindow(); }
    void PostToView(platform::MessageId message) override { view_.PostToView(message); }
    int PlayMusic(const std::string& name, int kind) override {
        return view_.PlayMusic(name, kind);
    }
    void StopMusic() override { view_.StopMusic(); }
    int PlayVoiceAndWait(const std::string& name, int thenResume) override {
        const int played = view_.PlayVoiceAndWait(name, thenResume);
        if (played && view_.VoicePlaying() == 1) noted_(name);
        return played;
    }
    int VoiceInstalled() const override { return view_.VoiceInstalled(); }
    int BgmDevice() const override { return view_.BgmDevice(); }
    int BgmMode() const override { return view_.BgmMode(); }
    int VoicePlaying() const override { return view_.VoicePlaying(); }
    void SetVoicePending(int pending) override { view_.SetVoicePending(pending); }
    void SetKeepMusic(int keep) override { view_.SetKeepMusic(keep); }

  private:
    ViewOperations& view_;
    Noted noted_;
};
