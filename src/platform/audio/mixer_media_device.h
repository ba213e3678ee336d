// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/media_device.h"

namespace platform {

class EventLoop;

// The sound card through SDL_mixer: WAV natively, MIDI through one FluidSynth
// synthesizer for the whole run (MidiSynth) whose output is mixed in after SDL_mixer's.
// The General MIDI soundfont loads in the background from the first MIDI file on:
// MIDI opens at once, and a play asked for early starts when the synthesizer is ready.
// When the audio device cannot be opened there are no outputs, every open fails and
// the program goes on silently.
class MixerMediaDevice final : public MediaDevice {
  public:
    explicit MixerMediaDevice(EventLoop& loop);
    ~MixerMediaDevice() override;
    MixerMediaDevice(const MixerMediaDevice&) = delete;
    MixerMediaDevice& operator=(const MixerMediaDevice&) = delete;

    int waveOutputs() const override;
    int midiOutputs() const override;
    bool open(const std::string& path) override;
    bool isOpen() const override;
    void play(MessageTarget* notify, PlayRepeat repeat) override;
    void stop() override;
    void close() override;
    void numberPlaysAfresh() override;
    Millis position() const override;
    Millis length() const override;
    void setVolume(int percent) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
