// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sound_midi.h"
#include "sound_recipe.h"
#include "sound_synth.h"
#include "sound_voice.h"
#include "sound_wav.h"

namespace {

using demo::Score;

// Follows a recipe text to sound: parseRecipe turns it into a Score, which encodeMidi writes as a
// MIDI file and renderScore as samples, while encodeWav wraps samples in a wave file and
// renderVoice makes a clip from a name. The files are read back byte by byte, with bigEndian for
// MIDI and littleEndian for WAV; both use at(), so a file that is too short throws instead of
// being read past its end. Several tests share kTwoBarRecipe, whose two bars of four beats at
// tempo 120 last four seconds.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// Starts at the highest byte so that the lowest is shifted in last. The result is unsigned: a
// negative 16-bit sample shows as its two's complement.
std::uint32_t littleEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// Uses EXPECT because ASSERT needs a function that returns void; after a failed parse the test
// therefore goes on with whatever the score holds.
Score parsed(const std::string& recipe) {
    Score score;
    std::string error;
    EXPECT_TRUE(demo::parseRecipe(recipe, score, error)) << error;
    return score;
}

// Each bar of notes must add up to the four beats of the meter. G5 without a length counts 1, so
// the first bar is 1 + 1 + 2 and the second 1.5 + 0.5 + 1 + 0.5 + 0.5, where r is a rest.
const char* const kTwoBarRecipe =
    "tempo 120\n"
    "meter 4\n"
    "chords | C | F G |\n"
    "part tune program 73 volume 100\n"
    "notes | E5:1 G5 C6:2 | A5:1.5 G5:0.5 r:1 D5:1/2 D5:1/2 |\n"
    "part keys program 0 style arpeggio\n"
    "part low program 32 style bass\n";

TEST(DemoSound, MidiFileHasValidChunksAndBalancedNotes) {
    Score score = parsed(kTwoBarRecipe);
    std::vector<std::uint8_t> midi = demo::encodeMidi(score);

    ASSERT_GE(midi.size(), 22u);
    EXPECT_EQ(std::string(midi.begin(), midi.begin() + 4), "MThd");
    EXPECT_EQ(bigEndian(midi, 4, 4), 6u);
    EXPECT_EQ(bigEndian(midi, 8, 2), 0u);  // format 0
    EXPECT_EQ(bigEndian(midi, 10, 2), 1u);
    EXPECT_EQ(bigEndian(midi, 12, 2), 480u);
    EXPECT_EQ(std::string(midi.begin() + 14, midi.begin() + 18), "MTrk");
    // The track starts at byte 22, after the 14-byte header chunk and the track's own 8 bytes of
    // tag and length.
    ASSERT_EQ(bigEndian(midi, 18, 4), midi.size() - 22);

    // Walk the track: every event must parse, note-ons and offs pair up per key,
    // and the end of track falls exactly on the loop point.
    std::size_t at = 22;
    long tick = 0;
    int open[16][128] = {};
    int noteOns = 0;
    bool ended = false;
    while (at < midi.size() && !ended) {
        std::uint32_t delta = 0;
        std::uint8_t byte;
        // Delta times hold seven bits per byte, highest first, with the top bit set on all but the
        // last. One beat, 480 ticks, is 0x83 0x60: 3 * 128 + 96.
        do {
            byte = midi.at(at++);
            delta = (delta << 7) | (byte & 0x7F);
        } while (byte & 0x80);
        tick += delta;
        std::uint8_t status = midi.at(at++);
        ASSERT_TRUE(status & 0x80) << "running status is not written";
        if (status == 0xFF) {
            std::uint8_t type = midi.at(at++);
            // Reads the length as a single byte, which holds for meta events shorter than 128
            // bytes.
            std::uint8_t length = midi.at(at++);
            at += length;
            ended = type == 0x2F;
            continue;
        }
        int channel = status & 0x0F, kind = status & 0xF0;
        EXPECT_NE(channel, 9) << "the drum channel stays free";
        if (kind == 0x90) {
            ++open[channel][midi.at(at)];
            ++noteOns;
        } else if (kind == 0x80) {
            // The count is compared before it is lowered, so an off event needs a note still open
            // on the same channel and key.
            EXPECT_GT(open[channel][midi.at(at)]--, 0) << "note-off without note-on at " << tick;
        }
        // A program change has one data byte, the other events expected here two. A wrong step
        // would put the walk out of line with the next delta time.
        at += kind == 0xC0 ? 1 : 2;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(at, midi.size());
    EXPECT_EQ(tick, 2 * 4 * 480);
    // No note may still be sounding at the end, or it would hang over into the next round of the
    // loop.
    for (auto& channel : open)
        for (int count : channel) EXPECT_EQ(count, 0);
    // 7 melody notes, 16 arpeggio eighths, 2 + 1 + 1 bass notes.
    EXPECT_EQ(noteOns, 7 + 16 + 4);
}

TEST(DemoSound, WavFileHeaderMatchesItsSamples) {
    std::vector<std::int16_t> samples = {0, 1, -2, 32767, -32768};
    std::vector<std::uint8_t> wav = demo::encodeWav(samples, 22050);
    ASSERT_EQ(wav.size(), 44 + 2 * samples.size());
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The size in the file leaves out the 8 bytes of tag and size before it: 54 bytes in all, so
    // 46.
    EXPECT_EQ(littleEndian(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(littleEndian(wav, 16, 4), 16u);
    EXPECT_EQ(littleEndian(wav, 20, 2), 1u);  // PCM
    EXPECT_EQ(littleEndian(wav, 22, 2), 1u);  // mono
    EXPECT_EQ(littleEndian(wav, 24, 4), 22050u);
    // Bytes per second: 22050 samples of 2 bytes each.
    EXPECT_EQ(littleEndian(wav, 28, 4), 44100u);
    EXPECT_EQ(littleEndian(wav, 32, 2), 2u);
    EXPECT_EQ(littleEndian(wav, 34, 2), 16u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(littleEndian(wav, 40, 4), 2 * samples.size());
    EXPECT_EQ(littleEndian(wav, 44 + 4, 2), 0xFFFEu);
    EXPECT_EQ(littleEndian(wav, 44 + 8, 2), 0x8000u);
}

// Most of these recipes leave out tempo and meter and rely on the defaults. A bar must be filled
// exactly, so C4:3 leaves bar 1 a beat short, and chords share a bar in whole eighths, which three
// chords cannot do with eight.
TEST(DemoSound, RecipeMistakesAreReportedWithTheirPlace) {
    struct Case {
        const char* recipe;
        const char* mentions;
    };
    const Case cases[] = {
        {"chords | C |\npart a\nnotes | C4:3 |\n", "bar 1"},
        {"chords | C | Hm |\npart a style pad\n", "Hm"},
        {"chords | C | Cxx |\npart a style pad\n", "quality"},
        {"chords | C | G |\npart a\nnotes | C4:4 |\n", "part a"},
        {"chords | C |\npart a\nnotes | Q4:4 |\n", "line 3"},
        {"chords | C |\npart a\nnotes | C4:0.33 |\n", "length"},
        {"chords | C |\npart a style pad\nnotes | C4:4 |\n", "line 3"},
        {"chords | C |\nvolume 3\n", "line 2"},
        {"chords | C |\npart a program 300 style pad\n", "out of range"},
        {"chords | C |\npart a\n", "neither"},
        {"part a style pad\n", "no chords"},
        {"chords | C C C |\npart a style pad\n", "eighths"},
        {"loudness loud\nchords | C |\npart a style pad\n", "loudness"},
        {"loudness -80\nchords | C |\npart a style pad\n", "line 1"},
    };
    for (const Case& c : cases) {
        Score score;
        std::string error;
        EXPECT_FALSE(demo::parseRecipe(c.recipe, score, error)) << c.recipe;
        // Only a fragment is looked for, so a message may be reworded as long as it still names
        // the place or the cause.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.recipe << " gave: " << error;
    }
}

TEST(DemoSound, RenderingIsDeterministicAndAsLongAsTheScore) {
    Score score = parsed(kTwoBarRecipe);
    std::vector<std::int16_t> first = demo::renderScore(score, 22050);
    // Eight beats at tempo 120 are 4.0 seconds, so 88200 samples.
    EXPECT_EQ(first.size(), static_cast<std::size_t>(std::ceil(4.0 * 22050)));
    EXPECT_EQ(first, demo::renderScore(score, 22050));
    int peak = 0;
    for (std::int16_t s : first) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The peak must pass about half of full scale yet stay below the largest sample value, where
    // clipping would show.
    EXPECT_GT(peak, 16000);
    EXPECT_LT(peak, 32767);
}

TEST(DemoSound, ALoudnessPutsTheWavesLevelThere) {
    for (const double level : {-30.0, -24.0, -18.5}) {
        const std::vector<std::int16_t> wave = demo::renderScore(
            parsed("loudness " + std::to_string(level) + "\n" + kTwoBarRecipe), 22050);
        double power = 0;
        for (const std::int16_t s : wave) power += std::pow(s / 32767.0, 2);
        // The level is the mean square against full scale in decibels: at -30 the mean square is
        // 0.001. The tolerance leaves room for rounding to 16 bits.
        EXPECT_NEAR(10 * std::log10(power / static_cast<double>(wave.size())), level, 0.05);
    }
}

TEST(DemoSound, VoicesDifferByNameAndRepeatExactly) {
    std::vector<std::int16_t> probe = demo::renderVoice("YTVC0013", 22050);
    EXPECT_EQ(probe, demo::renderVoice("YTVC0013", 22050));
    // The names differ from the first in one digit only, in different positions, so each digit
    // tried must change the sound.
    EXPECT_NE(probe, demo::renderVoice("YTVC0113", 22050));
    EXPECT_NE(probe, demo::renderVoice("YTVC0014", 22050));
    EXPECT_GT(probe.size(), 22050u / 3);
    EXPECT_LT(probe.size(), 22050u * 3);
}

// The shipped recipes: every piece parses, lasts 20 to 60 seconds and keeps its
// wave file small.
TEST(DemoSound, DemoRecipesFitTheirBudget) {
    const char* source = std::getenv("KORVA_SOURCE_DIR");
    // There is no fallback folder here: without the variable the test fails at once.
    ASSERT_NE(source, nullptr);
    const std::filesystem::path music = std::filesystem::path(source) / "content/demo/music";
    int recipes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(music)) {
        if (entry.path().extension() != ".txt") continue;
        ++recipes;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        Score score;
        std::string error;
        ASSERT_TRUE(demo::parseRecipe(text, score, error)) << entry.path() << ": " << error;
        EXPECT_GE(score.lengthSeconds(), 20.0) << entry.path();
        EXPECT_LE(score.lengthSeconds(), 60.0) << entry.path();
        // A second takes 22050 * 2 = 44100 bytes, so 1.5 million bytes are reached at about 34
        // seconds. This limit, not the 60 seconds above, is the one a longer piece meets first.
        EXPECT_LT(score.lengthSeconds() * 22050 * 2, 1.5e6) << entry.path();
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(recipes, 0);
}

}  // namespace
