// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace demo {

// A short spoken-sounding clip for a voice name such as "YTVC0315": a few
// syllables of vowel "babble" from a pulsed source through three formant
// filters, with the pitch and vocal size of the character whose two-digit code
// follows "YTVC". Each name gives its own phrase, the same one every build.
std::vector<std::int16_t> renderVoice(std::string_view voiceName, int sampleRate);

}  // namespace demo
