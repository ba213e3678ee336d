// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/media_device.h"
#include "platform/audio/media_file.h"
#include "platform/core/message_target.h"

namespace platform {

class EventLoop;

// A device for tests and the headless host: a play lasts the file's length on the
// loop's clock (a virtual clock moves it only when a test says so) and then reports
// completion like the real device; a repeating play starts again at each end. WAV lengths come from the file's header; MIDI
// plays for kNominalMidiLength but reports -1 for its length and position, as a
// device that cannot tell. Every call is recorded for tests to read.
class FakeMediaDevice final : public MediaDevice, private MessageTarget {
  public:
    static constexpr Millis kNominalMidiLength = 30'000;

    explicit FakeMediaDevice(EventLoop& loop, int waveOutputs = 1, int midiOutputs = 1);

    int waveOutputs() const override { return waveOutputs_; }
    int midiOutputs() const override { return midiOutputs_; }
    bool open(const std::string& path) override;
    bool isOpen() const override { return kind_ != MediaKind::Unknown; }
    void play(MessageTarget* notify, PlayRepeat repeat) override;
    void stop() override;
    void close() override;
    Millis position() const override;
    Millis length() const override;
    void setVolume(int percent) override;

    // The level the last setVolume left, as the mixer would play it.
    int volume() const { return volume_; }
    bool isPlaying() const { return playing_; }
    const std::string& openPath() const { return path_; }
    // "open <path>", "open-failed <path>", "play", "play repeating", "stop", "close",
    // in call order.
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

  private:
    void onTimer(TimerId id) override;
    void endPlay(PlayEnd end);
    void closeFile();

    int waveOutputs_;
    int midiOutputs_;
    std::string path_;
    MediaKind kind_ = MediaKind::Unknown;
    Millis playLength_ = 0;
    bool playing_ = false;
    bool repeating_ = false;
    Millis startedAt_ = 0;
    Millis restingPosition_ = 0;      // where the last play ended or was stopped
    std::uint64_t notifyTarget_ = 0;  // 0: nobody to tell
    int volume_ = kFullVolume;
    std::vector<std::string> calls_;
};

}  // namespace platform
