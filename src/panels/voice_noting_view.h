// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "script/script_host.h"

// The main view as the interpreter sees it, telling the message window of every voice
// clip a script plays, so that the backlog can play it again. Everything else passes
// through unchanged.
class VoiceNotingView final : public ForwardingView {
  public:
    using Noted = std::function<void(const std::string& clip)>;

    VoiceNotingView(ViewOperations& view, Noted noted)
        : ForwardingView(view), noted_(std::move(noted)) {}

    int PlayVoiceAndWait(const std::string& name, int thenResume) override {
        const int played = ForwardingView::PlayVoiceAndWait(name, thenResume);
        if (played && VoicePlaying() == 1) noted_(name);
        return played;
    }

  private:
    Noted noted_;
};
