// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/media_device.h"
#include "platform/audio/midi_file.h"

namespace platform {

class EventLoop;

// A MIDI file as the synthesizer plays it.
struct MidiPiece {
    std::string smf;
    MidiSummary summary;
    std::atomic<bool> prepared{false};  // its instruments are decoded and held
};

// The one General MIDI synthesizer of the run. A worker thread loads the soundfonts
// once, decoding no instrument until a piece needs it; then it prepares each piece
// opened, decoding the instruments it uses and holding them for the rest of the run,
// so that neither the game's thread nor the audio thread ever waits for a decoder.
// A play asked for before its piece is prepared starts as soon as it is.
//
// The game's thread asks for plays and stops; the audio thread renders and carries
// them out. When a play comes to its end, kMusicStoppedMessage with the play's serial
// is posted to `endTarget`.
class MidiSynth {
  public:
    MidiSynth(std::vector<std::string> soundFonts, int sampleRate, EventLoop& loop,
              std::uint64_t endTarget);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // True once no soundfont could be loaded: nothing will ever play.
    bool failed() const;

    // Game's thread: queues the piece's instruments for decoding.
    void prepare(std::shared_ptr<MidiPiece> piece);
    // Game's thread: plays the piece from its start, replacing what plays; a piece
    // repeated for ever goes from its end straight back to its start.
    void play(std::shared_ptr<MidiPiece> piece, std::uint64_t serial, PlayRepeat repeat);
    void stop();
    // Milliseconds into the piece of the current play.
    Millis position() const;

    // Audio thread: writes `frames` interleaved stereo frames of output; false (and
    // nothing written) when there is nothing to hear.
    bool render(float* stereo, int frames);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
