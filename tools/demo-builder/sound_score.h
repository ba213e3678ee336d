// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace demo {

// One piece of music as the recipes describe it, in MIDI terms: time in ticks of
// a quarter note, pitches as MIDI keys, instruments as General MIDI programs.
constexpr int kTicksPerBeat = 480;

struct ScoreNote {
    int start = 0;   // ticks from the beginning of the piece
    int length = 0;  // ticks
    int key = 60;    // MIDI key, 60 = middle C
    int velocity = 80;
};

struct ScorePart {
    std::string name;
    int program = 0;   // General MIDI program, 0..127
    int volume = 100;  // channel volume, 0..127
    int pan = 64;      // 0 left .. 127 right
    std::vector<ScoreNote> notes;
};

struct Score {
    int tempo = 90;       // beats per minute
    int beatsPerBar = 4;  // quarter-note beats
    int lengthTicks = 0;  // the whole piece; it loops back to its start
    // The level (RMS, dB of full scale) of the rendered wave, as far as it goes
    // without clipping; without one, its loudest sample is at 70 % of full scale.
    std::optional<double> waveLoudnessDb;
    std::vector<ScorePart> parts;

    double secondsPerTick() const { return 60.0 / (tempo * static_cast<double>(kTicksPerBeat)); }
    double lengthSeconds() const { return lengthTicks * secondsPerTick(); }
};

}  // namespace demo
