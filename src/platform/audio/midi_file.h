// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/message.h"

namespace platform {

// An instrument a MIDI file plays with: its bank (128 for the drum kits of channel 10)
// and program number, as a General MIDI soundfont numbers its presets.
struct MidiInstrument {
    int bank = 0;
    int program = 0;
    friend auto operator<=>(const MidiInstrument&, const MidiInstrument&) = default;
};

// What a player needs to know of a standard MIDI file before it plays it.
struct MidiSummary {
    Millis length = 0;  // up to the last event of the longest track, through the tempo map
    std::vector<MidiInstrument> instruments;  // every one it selects, in rising order
    // Channels (bit 0 = channel 1) that sound before their first program change, so
    // on their default instrument, which is among `instruments`.
    std::uint16_t defaultChannels = 0;
};

// The standard MIDI file inside a sound file: the file itself, or the data chunk of a
// "RIFF....RMID" file. Empty when it is neither.
std::string_view standardMidiBytes(std::string_view file);

// Reads every track of a standard MIDI file (running status, meta and system-exclusive
// events included). Nothing when a chunk or an event runs past its end or the header
// is not one.
std::optional<MidiSummary> readMidiSummary(std::string_view smf);

}  // namespace platform
