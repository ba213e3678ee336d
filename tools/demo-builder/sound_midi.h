// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "sound_score.h"

namespace demo {

// A Standard MIDI File of format 0: one track carrying every part on its own
// channel (channel 10, the drums, is skipped), with tempo, meter, programs,
// volume and pan set at the start, so any General MIDI player sounds the same.
std::vector<std::uint8_t> encodeMidi(const Score& score);

}  // namespace demo
