// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "sound_score.h"

namespace demo {

// Reads a music recipe, a small text format (one directive per line; a line whose
// first word starts with '#' is a comment):
//
//   tempo 84                      beats per minute
//   meter 4                       beats per bar
//   loudness -20.5                the wave form's level (RMS, dB of full scale):
//                                 that of the MIDI form through a General MIDI
//                                 soundfont, so that the two forms sound as loud
//   chords | C | Am7 | F G | C |  one chord per bar, or several sharing a bar;
//                                 qualities m 7 maj7 m7 6 sus2 sus4 dim add9, "/E" bass
//   part flute program 73 volume 96 pan 70 velocity 84
//   notes | E5:1 G5 A5:2 | r:4 |  key:beats ("r" rests; the length carries over)
//   part harp program 46 volume 70 style arpeggio octave 4
//
// A part either has notes or a style that plays the chords: pad (held chords),
// bass (root and fifth), arpeggio (rising and falling eighths), alberti (low,
// high, middle, high eighths) or afterbeat (chords off the first beat). Every
// bar must add up to the meter and every part to the length of the chords, so a
// piece always loops on a bar line. On a mistake, answers false with a message
// naming the line.
bool parseRecipe(std::string_view text, Score& score, std::string& error);

}  // namespace demo
