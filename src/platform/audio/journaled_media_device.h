// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "platform/audio/media_device.h"

namespace platform {

// A sound device as a journal of the loop sees it: the position of its play, which
// the real one reads from the sound card's progress, goes through `answer` (recorded
// in play, given back in a replay), and while quiet (a replay) it plays at no volume,
// keeping the volume asked for until it speaks again.
class JournaledMediaDevice final : public MediaDevice {
  public:
    JournaledMediaDevice(std::unique_ptr<MediaDevice> device, std::function<Millis(Millis)> answer);

    void setQuiet(bool quiet);

    int waveOutputs() const override { return device_->waveOutputs(); }
    int midiOutputs() const override { return device_->midiOutputs(); }
    bool open(const std::string& path) override { return device_->open(path); }
    bool isOpen() const override { return device_->isOpen(); }
    void play(MessageTarget* notify, PlayRepeat repeat) override { device_->play(notify, repeat); }
    void stop() override { device_->stop(); }
    void close() override { device_->close(); }
    Millis position() const override { return answer_(device_->position()); }
    Millis length() const override { return device_->length(); }
    void setVolume(int percent) override;
    void numberPlaysAfresh() override { device_->numberPlaysAfresh(); }

  private:
    std::unique_ptr<MediaDevice> device_;
    std::function<Millis(Millis)> answer_;
    int volume_ = kFullVolume;
    bool quiet_ = false;
};

}  // namespace platform
