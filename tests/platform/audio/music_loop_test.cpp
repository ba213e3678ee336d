// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's music as the player hears it: across the loop point of each piece, and
// the loudness of its two forms. The MIDI form is rendered offline through the device's
// own synthesizer (the system's General MIDI soundfont, as the game finds it); the WAVE
// form is read from its file, which SDL_mixer loops by going on from its last sample to
// its first.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/midi_file.h"
#include "platform/audio/midi_synth.h"
#include "platform/audio/sound_font_finder.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kWindowFrames = kRate / 200;  // 5 ms
constexpr double kSilentRms = 0.001;        // -60 dB of full scale
constexpr double kAudibleGapSeconds = 0.050;
constexpr double kSameLoudnessDb = 1.0;

const fs::path kDemo = KORVA_DEMO_DIR;
// Pieces of every kind of writing in the demo: the title, a slow one, a busy one.
constexpr const char* kPieces[] = {"Title", "bgm_01", "bgm_02", "bgm_03", "bgm_04", "bgm_05", "bgm_06", "bgm_07", "bgm_08", "bgm_09", "bgm_11", "bgm_12", "bgm_13", "bgm_15"};

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Mono samples in [-1, 1]: the louder channel of each frame.
using Samples = std::vector<float>;

// The longest run of silent 5 ms windows in `samples`, in seconds.
double longestSilence(const Samples& samples) {
    int run = 0, longest = 0;
    for (std::size_t at = 0; at + kWindowFrames <= samples.size(); at += kWindowFrames) {
        double power = 0;
        for (std::size_t i = at; i < at + kWindowFrames; ++i) power += samples[i] * samples[i];
        const bool silent = std::sqrt(power / kWindowFrames) < kSilentRms;
        run = silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest * kWindowFrames) / kRate;
}

double loudnessDb(const Samples& samples) {
    double power = 0;
    for (const float s : samples) power += static_cast<double>(s) * s;
    return 10 * std::log10(power / static_cast<double>(samples.size()));
}

// Half a second either side of the loop point of a piece `length` frames long that
// plays from frame 0 on.
Samples aroundLoopPoint(const Samples& played, std::size_t length) {
    const std::size_t half = kRate / 2;
    return {played.begin() + static_cast<std::ptrdiff_t>(length - half),
            played.begin() + static_cast<std::ptrdiff_t>(length + half)};
}

struct Heard {
    double gapSeconds = 0;
    double loudness = 0;  // dB of full scale
};

// The WAVE form: 16-bit PCM, played at the device's rate (the resampler keeps both
// the gap and the loudness), looped from its end to its start.
std::optional<Heard> hearWave(const fs::path& file) {
    const std::string bytes = fileBytes(file);
    const auto word = [&](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return value;
    };
    std::size_t channels = 1, dataAt = 0, dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + ((word(at + 4, 4) + 1) & ~1u)) {
        if (bytes.compare(at, 4, "fmt ") == 0) channels = word(at + 10, 2);
        if (bytes.compare(at, 4, "data") == 0) {
            dataAt = at + 8;
            dataSize = std::min<std::size_t>(word(at + 4, 4), bytes.size() - dataAt);
            break;
        }
    }
    if (dataAt == 0 || channels == 0) return std::nullopt;
    Samples samples;
    for (std::size_t at = dataAt; at + 2 * channels <= dataAt + dataSize; at += 2 * channels) {
        float loudest = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            const auto value = static_cast<std::int16_t>(word(at + 2 * c, 2));
            loudest = std::max(loudest, std::abs(static_cast<float>(value) / 32768.0f));
        }
        samples.push_back(loudest);
    }
    Samples twice = samples;
    twice.insert(twice.end(), samples.begin(), samples.end());
    return Heard{longestSilence(aroundLoopPoint(twice, samples.size())), loudnessDb(samples)};
}

// The MIDI form through the game's synthesizer, played round twice at full volume.
std::optional<Heard> hearMidi(platform::MidiSynth& synth, const fs::path& file) {
    auto piece = std::make_shared<platform::MidiPiece>();
    piece->smf = platform::standardMidiBytes(fileBytes(file));
    const std::optional<platform::MidiSummary> summary = platform::readMidiSummary(piece->smf);
    if (!summary) return std::nullopt;
    piece->summary = *summary;
    synth.prepare(piece);
    synth.play(piece, 1, platform::PlayRepeat::Forever);

    constexpr int kBlock = 512;
    std::vector<float> stereo(2 * kBlock);
    // Nothing is heard until the soundfont is loaded and the piece prepared.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!synth.render(stereo.data(), kBlock)) {
        if (synth.failed() || std::chrono::steady_clock::now() > giveUp) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto length = static_cast<std::size_t>(summary->length) * kRate / 1000;
    Samples left, right, played;
    for (bool first = true; played.size() < 2 * length; first = false) {
        if (!first) synth.render(stereo.data(), kBlock);
        for (int i = 0; i < kBlock; ++i) {
            left.push_back(stereo[2 * i]);
            right.push_back(stereo[2 * i + 1]);
            played.push_back(std::max(std::abs(stereo[2 * i]), std::abs(stereo[2 * i + 1])));
        }
    }
    synth.stop();
    // The second time round, with the first's last notes ringing into it, as it is
    // heard for most of the time; both channels, as the mono wave plays on both.
    Samples secondPass(left.begin() + static_cast<std::ptrdiff_t>(length),
                       left.begin() + static_cast<std::ptrdiff_t>(2 * length));
    secondPass.insert(secondPass.end(), right.begin() + static_cast<std::ptrdiff_t>(length),
                      right.begin() + static_cast<std::ptrdiff_t>(2 * length));
    return Heard{longestSilence(aroundLoopPoint(played, length)), loudnessDb(secondPass)};
}

TEST(DemoMusic, LoopsWithoutAGapAndSoundsAsLoudInBothForms) {
    const std::optional<std::string> font = platform::findSoundFont();
    if (!font) GTEST_SKIP() << "no General MIDI soundfont installed";
    platform::VirtualClock clock;
    platform::EventLoop loop{clock};
    platform::MidiSynth synth({*font}, kRate, loop, 0);
    for (const char* name : kPieces) {
        SCOPED_TRACE(name);
        const std::optional<Heard> wave = hearWave(kDemo / "wave" / (std::string(name) + ".wav"));
        const std::optional<Heard> midi = hearMidi(synth, kDemo / "midi" / (std::string(name) + ".mid"));
        ASSERT_TRUE(wave && midi);
        std::printf("%-8s gap: MIDI %3.0f ms, WAVE %3.0f ms; loudness: MIDI %5.1f dB, WAVE %5.1f dB\n",
                    name, midi->gapSeconds * 1000, wave->gapSeconds * 1000, midi->loudness,
                    wave->loudness);
        EXPECT_LT(midi->gapSeconds, kAudibleGapSeconds);
        EXPECT_LT(wave->gapSeconds, kAudibleGapSeconds);
        EXPECT_NEAR(midi->loudness, wave->loudness, kSameLoudnessDb);
    }
}

}  // namespace
