// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "sound_score.h"

namespace demo {

// Plays a score on a small additive synthesizer (a handful of harmonics and an
// envelope per General MIDI family) into 16-bit mono samples. The result is as
// long as the score and seamless when looped: what rings past the end is folded
// onto the start. The same score always gives the same samples.
std::vector<std::int16_t> renderScore(const Score& score, int sampleRate);

// Scales to the given peak (a fraction of full scale) and rounds to 16 bits.
std::vector<std::int16_t> toPcm16(const std::vector<float>& mix, double peak);

// One sine period of a fixed table, read with linear interpolation; phase in [0, 1).
double tableSine(double phase);

}  // namespace demo
