// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_voice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "sound_synth.h"

namespace demo {

namespace {

constexpr double kPi = 3.141592653589793;

// Pitch in Hz, formant scale against an adult male tract, syllables per second.
struct Speaker {
    double pitch;
    double formantScale;
    double syllableRate;
    // Amplitude of the noise mixed into the voiced source.
    double breath;
};

// Indexed by the two-digit code: the twelve characters, two supporting
// speakers and, at 13, the protagonist.
constexpr std::array<Speaker, 15> kSpeakers{{
    {262, 1.18, 6.5, 0.05},
    {294, 1.22, 7.2, 0.04},
    {233, 1.15, 5.8, 0.08},
    {311, 1.24, 7.6, 0.03},
    {247, 1.17, 6.0, 0.06},
    {277, 1.20, 6.8, 0.05},
    {220, 1.14, 5.5, 0.09},
    {330, 1.26, 7.8, 0.04},
    {208, 1.12, 5.6, 0.07},
    {285, 1.21, 6.9, 0.05},
    {240, 1.16, 6.2, 0.06},
    {300, 1.23, 7.0, 0.04},
    {180, 1.08, 5.4, 0.06},
    {125, 1.00, 5.8, 0.05},
    {160, 1.05, 5.2, 0.08},
}};

// Formant frequencies in Hz, multiplied by the speaker's formantScale before use.
struct Vowel {
    double f1, f2, f3;
};

// Japanese a, i, u, e, o for an adult male speaker.
constexpr std::array<Vowel, 5> kVowels{{
    {800, 1200, 2500},
    {300, 2300, 3000},
    {350, 1300, 2300},
    {500, 1900, 2500},
    {500, 800, 2500},
}};

// renderVoice draws a number below 4 and casts it to this type, so the values must stay
// consecutive from 0 and the 4 must follow their count. Hiss and breath differ only in the
// frequency of their noise filter; tap is shorter and louder.
enum class Onset { none, hiss, breath, tap };

// A xorshift generator. A state of zero would stay zero for ever, hence the substitute seed.
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // The top 24 bits divided by 2^24, so the result can't reach 1.
    double unit() { return (next() >> 8) / 16777216.0; }  // [0, 1)
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

  private:
    std::uint32_t state_;
};

// FNV-1a; the multiplication is meant to wrap at 32 bits. The cast keeps characters above 127 from
// being sign-extended.
std::uint32_t hashName(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// "YTVC0713" gives code 7, the speaker at 330 Hz. Codes from 15 up and other names are spread by
// hash over the first twelve speakers, so the same name keeps its voice.
const Speaker& speakerFor(std::string_view name) {
    if (name.size() >= 6 && name.substr(0, 4) == "YTVC" &&
        std::isdigit(static_cast<unsigned char>(name[4])) &&
        std::isdigit(static_cast<unsigned char>(name[5]))) {
        int code = (name[4] - '0') * 10 + (name[5] - '0');
        if (code < static_cast<int>(kSpeakers.size()))
            return kSpeakers[static_cast<std::size_t>(code)];
    }
    return kSpeakers[hashName(name) % 12];
}

// A two-pole resonator at a formant; its gain is roughly one at the peak.
class Resonator {
  public:
    // Only the coefficients change. The two past outputs stay, so a filter can be retuned in
    // mid-sound without restarting from silence. A positive bandwidth keeps r below 1, which makes
    // the ringing die away.
    void tune(double frequency, double bandwidth, int sampleRate) {
        double r = std::exp(-kPi * bandwidth / sampleRate);
        b1_ = 2 * r * std::cos(2 * kPi * frequency / sampleRate);
        b2_ = -r * r;
        a0_ = 1 - r;
    }
    double step(double x) {
        double y = a0_ * x + b1_ * y1_ + b2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double a0_ = 0, b1_ = 0, b2_ = 0, y1_ = 0, y2_ = 0;
};

struct Syllable {
    Onset onset;
    int vowel;
    double onsetSeconds, vowelSeconds, pitch;
};

}  // namespace

// The name seeds the one generator behind both the phrase and the noise, so a name gives the same
// clip each time. Adding, removing or reordering a draw changes everything drawn after it.
std::vector<std::int16_t> renderVoice(std::string_view voiceName, int sampleRate) {
    const Speaker& speaker = speakerFor(voiceName);
    Random random(hashName(voiceName));

    // The phrase: a few syllables falling gently in pitch, sometimes rising at the end.
    const int count = 4 + random.below(4);
    const bool question = random.below(4) == 0;
    std::vector<Syllable> syllables;
    for (int i = 0; i < count; ++i) {
        Syllable s;
        s.onset = static_cast<Onset>(random.below(4));
        s.vowel = random.below(static_cast<int>(kVowels.size()));
        s.onsetSeconds = s.onset == Onset::none ? 0.0 : s.onset == Onset::tap ? 0.02 : 0.05;
        s.vowelSeconds = (0.8 + 0.4 * random.unit()) / speaker.syllableRate;
        // Four syllables get 1.08, 1.02, 0.96 and 0.90 times the speaker's pitch; in a question
        // the last gets 1.22 instead.
        double slope = 1.08 - 0.18 * i / std::max(1, count - 1);
        if (question && i == count - 1) slope = 1.22;
        s.pitch = speaker.pitch * slope * (0.95 + 0.1 * random.unit());
        syllables.push_back(s);
    }

    const int lead = sampleRate / 40, tail = sampleRate / 10;
    std::vector<float> out(static_cast<std::size_t>(lead), 0.0f);
    Resonator formants[3];
    Resonator hiss;
    // Pitch and tract start at the first syllable's values, so the phrase doesn't open with a
    // glide.
    double phase = 0, pitch = syllables.front().pitch;
    Vowel tract = kVowels[static_cast<std::size_t>(syllables.front().vowel)];
    for (const Syllable& s : syllables) {
        const Vowel& target = kVowels[static_cast<std::size_t>(s.vowel)];
        const int onsetSamples = static_cast<int>(s.onsetSeconds * sampleRate);
        const int vowelSamples = static_cast<int>(s.vowelSeconds * sampleRate);
        hiss.tune(s.onset == Onset::hiss ? 4500 : 1800, 1200, sampleRate);
        for (int n = 0; n < onsetSamples; ++n) {
            double noise = random.unit() * 2 - 1;
            // Half a sine, so the noise swells from zero and sinks back. An onset of no length
            // never enters the loop, nor this division.
            double shape = std::sin(kPi * n / onsetSamples);
            out.push_back(
                static_cast<float>(hiss.step(noise) * shape * (s.onset == Onset::tap ? 1.2 : 0.6)));
        }
        for (int n = 0; n < vowelSamples; ++n) {
            // Retuning needs an exponential and a cosine per filter, so it is done once in 32
            // samples. Each time a quarter of the remaining distance is covered, leaving about a
            // tenth after eight rounds. Sample 0 is included, so the filters are tuned before
            // their first step.
            if (n % 32 == 0) {
                // The tract and the pitch glide rather than jump between syllables.
                tract.f1 += (target.f1 - tract.f1) * 0.25;
                tract.f2 += (target.f2 - tract.f2) * 0.25;
                tract.f3 += (target.f3 - tract.f3) * 0.25;
                const double scale = speaker.formantScale;
                formants[0].tune(tract.f1 * scale, 90, sampleRate);
                formants[1].tune(tract.f2 * scale, 110, sampleRate);
                formants[2].tune(tract.f3 * scale, 170, sampleRate);
            }
            pitch += (s.pitch - pitch) * 0.002;
            // A band-limited falling sawtooth stands in for the glottal pulses.
            double source = 0;
            // At 262 Hz this adds 15 harmonics, the last at 3930 Hz. The pitch must stay above
            // zero for the loop to end.
            for (int k = 1; k * pitch < 4000; ++k)
                source += tableSine(std::fmod(phase * k, 1.0)) / k;
            source += speaker.breath * (random.unit() * 2 - 1);
            phase += pitch / sampleRate;
            // Dropping whole periods is inaudible because each harmonic is a whole multiple of
            // this phase.
            phase -= std::floor(phase);
            double t = static_cast<double>(n) / vowelSamples;
            // Fades in over the first eighth of the vowel and out over the last fifth, so
            // neighbouring syllables join near zero.
            double shape = std::min({1.0, t * 8, (1 - t) * 5});
            double voiced = formants[0].step(source) + 0.6 * formants[1].step(source) +
                            0.3 * formants[2].step(source);
            out.push_back(static_cast<float>(voiced * shape));
        }
    }
    out.resize(out.size() + static_cast<std::size_t>(tail), 0.0f);
    return toPcm16(out, 0.6);
}

}  // namespace demo
