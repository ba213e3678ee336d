// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/midi_file.h"

#include <gtest/gtest.h>

#include "audio_fixtures.h"

namespace {

using platform::MidiInstrument;

std::string chunk(std::string_view id, std::string_view body) {
    std::string out(id);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((body.size() >> shift) & 0xFF));
    return out + std::string(body);
}

// A file of `tracks`, 96 ticks a quarter note.
std::string smf(std::initializer_list<std::string_view> tracks) {
    std::string header{"\x00\x01\x00", 3};
    header.push_back(static_cast<char>(tracks.size()));
    header += std::string{"\x00\x60", 2};
    std::string file = chunk("MThd", header);
    for (std::string_view track : tracks) file += chunk("MTrk", track);
    return file;
}

const std::string kEnd{"\x00\xFF\x2F\x00", 4};

TEST(MidiFile, LengthFollowsTheTempoMapOfAllTracks) {
    // Track 1: a quarter note at the default tempo, then the tempo halves (1 000 000
    // us a quarter) for two quarter notes. Track 2 ends later: 4 quarters in all.
    const std::string tempoTrack =
        std::string{"\x60\xFF\x51\x03\x0F\x42\x40", 7} + std::string{"\x81\x40\xFF\x2F\x00", 5};
    const std::string longTrack = std::string{"\x83\x00", 2} + std::string{"\xFF\x2F\x00", 3};
    const auto summary = platform::readMidiSummary(smf({tempoTrack, longTrack}));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->length, 500 + 3 * 1000);
    EXPECT_EQ(platform::readMidiSummary(audio_test::makeMidi())->length, 500);
}

TEST(MidiFile, InstrumentsComeFromProgramChangesBanksAndDefaults) {
    const std::string track =
        std::string{
            "\x00\xB0\x00\x08"   // channel 1: bank 8
            "\x00\xC0\x05"       // program 5
            "\x00\x91\x3C\x40"   // channel 2 sounds before any program
            "\x00\xC1\x30"       // then takes 48
            "\x00\x99\x24\x40"   // channel 10: the default drum kit
            "\x00\xC9\x19"       // then kit 25
            "\x00\x92\x3C\x00",  // a velocity 0 note-on is a note-off
            25} +
        std::string{"\x00\xC2\x07", 3} + kEnd;
    const auto summary = platform::readMidiSummary(smf({track}));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->instruments,
              (std::vector<MidiInstrument>{{0, 0}, {0, 7}, {0, 48}, {8, 5}, {128, 0}, {128, 25}}));
    EXPECT_EQ(summary->defaultChannels, (1 << 1) | (1 << 9));
}

TEST(MidiFile, BrokenFilesAreRefused) {
    const std::string good = audio_test::makeMidi();
    const std::string cases[] = {
        "",
        good.substr(0, 13),                                         // short header
        good.substr(0, good.size() - 2),                            // track runs past the end
        smf({std::string{"\x00\x3C\x40", 3}}),                      // data byte with no status
        smf({std::string{"\x00\xFF\x01\x10text", 8}}),              // meta event past its track
        smf({std::string{"\x00\xF0\x7F", 3}}),                      // system exclusive past it
        smf({std::string{"\x00\xF2\x00\x00", 4}}),                  // a status no file holds
        smf({std::string{"\x80\x80\x80\x80\x00", 5}}),              // a delta time of 5 bytes
        chunk("MThd", std::string{"\x00\x00\x00\x00\x00\x60", 6}),  // no tracks
    };
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(platform::readMidiSummary(bytes).has_value()) << testing::PrintToString(bytes);
    }
}

TEST(MidiFile, StandardBytesUnwrapRiffMidi) {
    const std::string inner = audio_test::makeMidi();
    std::string body = "RMID" + std::string{"LIST\x01\x00\x00\x00x\x00", 10} + "data";
    for (int shift = 0; shift < 32; shift += 8)
        body.push_back(static_cast<char>((inner.size() >> shift) & 0xFF));
    body += inner;
    std::string riff = "RIFF";
    for (int shift = 0; shift < 32; shift += 8)
        riff.push_back(static_cast<char>((body.size() >> shift) & 0xFF));
    EXPECT_EQ(platform::standardMidiBytes(riff + body), inner);
    EXPECT_EQ(platform::standardMidiBytes(inner), inner);
    EXPECT_EQ(platform::standardMidiBytes(audio_test::makeWave(10)), "");
}

}  // namespace
