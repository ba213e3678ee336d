// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace demo {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Every envelope stage may be zero: the tests in envelope() skip a stage of no length before it
// could be a divisor.
struct Timbre {
    std::array<float, 8> harmonics;         // amplitude of harmonic 1..8
    float attack, decay, sustain, release;  // seconds, level, seconds
    float fade;     // per second while held: plucked and struck sounds die away
    float vibrato;  // depth as a fraction of the frequency
    float gain;
};

constexpr Timbre kPiano{
    {1, .45f, .25f, .12f, .08f, .04f, 0, 0}, .004f, .30f, .55f, .35f, 1.4f, 0, 1};
constexpr Timbre kBell{{1, 0, 0, .35f, 0, 0, 0, .08f}, .002f, .50f, .35f, .60f, 1.1f, 0, .85f};
// A fade of 0 makes both exponentials 1, so the sound stays at its sustain level, equally bright,
// for as long as the note is held.
constexpr Timbre kOrgan{{1, .7f, .4f, .25f, .1f, 0, 0, 0}, .02f, .05f, .9f, .08f, 0, 0, .55f};
constexpr Timbre kGuitar{
    {1, .6f, .35f, .2f, .12f, .06f, 0, 0}, .003f, .20f, .45f, .20f, 2.2f, 0, .9f};
constexpr Timbre kBass{{1, .5f, .2f, .08f, 0, 0, 0, 0}, .005f, .25f, .6f, .10f, 1.0f, 0, 1.2f};
constexpr Timbre kHarp{{1, .4f, .15f, .06f, 0, 0, 0, 0}, .002f, .30f, .5f, .60f, 1.3f, 0, .9f};
constexpr Timbre kStrings{
    {1, .55f, .35f, .25f, .18f, .12f, .08f, 0}, .20f, .20f, .85f, .40f, 0, .005f, .6f};
constexpr Timbre kBrass{{1, .7f, .5f, .35f, .2f, .1f, 0, 0}, .04f, .10f, .8f, .15f, 0, .003f, .55f};
constexpr Timbre kReed{
    {1, .05f, .5f, .05f, .3f, .05f, .15f, 0}, .03f, .10f, .85f, .10f, 0, .004f, .65f};
constexpr Timbre kFlute{{1, .2f, .07f, .02f, 0, 0, 0, 0}, .05f, .10f, .85f, .12f, 0, .006f, .8f};
constexpr Timbre kLead{{1, .5f, .33f, .25f, .2f, 0, 0, 0}, .01f, .10f, .8f, .10f, 0, .004f, .45f};
constexpr Timbre kPad{{1, .35f, .15f, .08f, 0, 0, 0, 0}, .40f, .30f, .8f, .80f, 0, .002f, .55f};

// Both ends are inclusive.
struct ProgramRange {
    int first, last;
    const Timbre* timbre;
};

// Checked in order: the harp and pizzicato sit inside the strings.
constexpr std::array<ProgramRange, 15> kProgramTimbres{{
    {0, 7, &kPiano},
    {8, 15, &kBell},
    {16, 23, &kOrgan},
    {24, 31, &kGuitar},
    {32, 39, &kBass},
    {45, 46, &kHarp},
    {40, 55, &kStrings},
    {56, 63, &kBrass},
    {64, 71, &kReed},
    {72, 79, &kFlute},
    {80, 87, &kLead},
    {88, 103, &kPad},
    {104, 111, &kGuitar},
    {112, 119, &kBell},
    {120, 127, &kPad},
}};

// The first match wins, so program 45 gets the harp although 40 to 55 also covers it. A number
// outside 0 to 127 falls back to the piano.
const Timbre& timbreOf(int program) {
    for (const ProgramRange& range : kProgramTimbres)
        if (program >= range.first && program <= range.last) return *range.timbre;
    return kPiano;
}

// The table has one entry more than this, a repeat of the start of the period, so that
// interpolation from the last step, 4095, can still read its right-hand neighbour.
constexpr int kSineTableSize = 4096;

const std::array<double, kSineTableSize + 1>& sineTable() {
    static const std::array<double, kSineTableSize + 1> table = [] {
        std::array<double, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i)
            t[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kSineTableSize);
        return t;
    }();
    return table;
}

// Level at a time after the note starts. For the piano at 0.154 s, halfway through the decay, the
// ramp gives 1 - 0.45 * 0.5 = 0.775 and the fade exp(-1.4 * 0.15) = 0.81, together about 0.63. The
// release falls in a straight line from the level reached when the key was let go, so a note that
// ends during its attack doesn't jump.
double envelope(const Timbre& t, double time, double held) {
    auto level = [&](double at) {
        if (at < t.attack) return at / t.attack;
        double afterAttack = at - t.attack;
        double shaped =
            afterAttack < t.decay ? 1 - (1 - t.sustain) * afterAttack / t.decay : t.sustain;
        return shaped * std::exp(-t.fade * afterAttack);
    };
    if (time < held) return level(time);
    double sinceRelease = time - held;
    return sinceRelease >= t.release ? 0 : level(held) * (1 - sinceRelease / t.release);
}

// Adds one note to the mix, release tail included. The mix must not be empty, since positions are
// taken modulo its size, and the start must not be negative, since it becomes an unsigned index.
void renderNote(std::vector<float>& mix, const Timbre& timbre, double gain, double frequency,
                double startSeconds, double heldSeconds, int sampleRate) {
    const std::size_t loop = mix.size();
    // Harmonics from 0.45 of the sample rate up are left out, because above half the rate they
    // would fold back as false low tones. At 22050 Hz the limit is 9922.5 Hz, so a 4186 Hz note
    // keeps two harmonics and loses the third at 12558 Hz.
    const double nyquist = sampleRate * 0.45;
    const auto first = static_cast<std::size_t>(std::lround(startSeconds * sampleRate));
    const auto count =
        static_cast<std::size_t>(std::ceil((heldSeconds + timbre.release) * sampleRate));
    // Each harmonic accumulates its own phase, in periods. Working the phase out from time and the
    // current frequency instead would make it jump whenever vibrato changes the frequency.
    std::array<double, 8> phase{};
    for (std::size_t n = 0; n < count; ++n) {
        double time = static_cast<double>(n) / sampleRate;
        double level = envelope(timbre, time, heldSeconds) * gain;
        // Vibrato comes in gently once the note has settled.
        double wobble = timbre.vibrato * std::min(1.0, std::max(0.0, time - 0.25) * 4) *
                        tableSine(std::fmod(5.2 * time, 1.0));
        double f = frequency * (1 + wobble);
        double sample = 0;
        for (std::size_t k = 0; k < timbre.harmonics.size(); ++k) {
            double harmonic = static_cast<double>(k + 1);
            if (timbre.harmonics[k] == 0 || f * harmonic >= nyquist) continue;
            // Upper harmonics of struck sounds die first, which keeps them warm.
            double brightness = std::exp(-timbre.fade * 0.4 * static_cast<double>(k) * time);
            sample += timbre.harmonics[k] * brightness * tableSine(phase[k]);
            phase[k] += f * harmonic / sampleRate;
            // tableSine needs a phase below 1, so whole periods are dropped.
            phase[k] -= std::floor(phase[k]);
        }
        // In a loop of 1000 samples, a note starting at 900 puts its sample 150 at index 50. A
        // note longer than the loop goes round more than once.
        mix[(first + n) % loop] += static_cast<float>(sample * level);
    }
}

// A few early echoes, read around the loop, give the dry voices a room.
std::vector<float> addRoom(const std::vector<float>& dry, int sampleRate) {
    struct Tap {
        double seconds, gain;
    };
    constexpr Tap kTaps[] = {{0.083, 0.18}, {0.137, 0.11}, {0.211, 0.07}, {0.293, 0.04}};
    // Echoes are read from the dry signal and added to this copy, so no echo is echoed again.
    std::vector<float> wet = dry;
    const std::size_t size = dry.size();
    for (const Tap& tap : kTaps) {
        // At 22050 Hz the first tap is 1830 samples. The remainder keeps the delay below the size
        // even in a very short piece, so adding size before subtracting it below can't wrap under
        // zero.
        std::size_t delay = static_cast<std::size_t>(tap.seconds * sampleRate) % size;
        for (std::size_t n = 0; n < size; ++n)
            wet[n] += static_cast<float>(tap.gain) * dry[(n + size - delay) % size];
    }
    return wet;
}

}  // namespace

double tableSine(double phase) {
    const auto& table = sineTable();
    double position = phase * kSineTableSize;
    auto index = static_cast<std::size_t>(position);
    if (index >= kSineTableSize) index = 0;
    double fraction = position - static_cast<double>(index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// With a peak of 0.7 and a loudest sample of 2.0 the scale is about 11468, and that sample becomes
// 22937. Silence gets a scale of 0 instead of a division by zero.
std::vector<std::int16_t> toPcm16(const std::vector<float>& mix, double peak) {
    float loudest = 0;
    for (float v : mix) loudest = std::max(loudest, std::abs(v));
    double scale = loudest > 0 ? peak * 32767.0 / loudest : 0;
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        pcm[i] =
            static_cast<std::int16_t>(std::clamp<long>(std::lround(mix[i] * scale), -32767, 32767));
    return pcm;
}

std::vector<std::int16_t> renderScore(const Score& score, int sampleRate) {
    const auto length = static_cast<std::size_t>(std::ceil(score.lengthSeconds() * sampleRate));
    // At least one sample, even for an empty score: the wrapping in renderNote and addRoom and the
    // mean below all divide by the size.
    std::vector<float> mix(std::max<std::size_t>(length, 1), 0.0f);
    const double secondsPerTick = score.secondsPerTick();
    for (const ScorePart& part : score.parts) {
        const Timbre& timbre = timbreOf(part.program);
        // Volume acts as a square, so 64 of 127 gives about 0.25. As the mix is rescaled at the
        // end, these gains set only the balance between notes and parts.
        double partGain = std::pow(part.volume / 127.0, 2) * timbre.gain;
        for (const ScoreNote& note : part.notes) {
            double gain = partGain * std::pow(note.velocity / 127.0, 1.5);
            // Equal temperament around key 69 at 440 Hz; key 60 gives about 261.6 Hz.
            double frequency = 440.0 * std::pow(2.0, (note.key - 69) / 12.0);
            renderNote(mix, timbre, gain, frequency, note.start * secondsPerTick,
                       note.length * secondsPerTick, sampleRate);
        }
    }
    // The level is measured after the echoes are added, so they count towards the loudness.
    const std::vector<float> wet = addRoom(mix, sampleRate);
    if (!score.waveLoudnessDb) return toPcm16(wet, 0.7);
    double power = 0;
    for (const float v : wet) power += static_cast<double>(v) * v;
    const double rms = std::sqrt(power / static_cast<double>(wet.size()));
    float loudest = 0;
    for (const float v : wet) loudest = std::max(loudest, std::abs(v));
    // toPcm16 scales by the peak: the peak that puts the RMS at the level asked for.
    const double peak = rms > 0 ? std::pow(10.0, *score.waveLoudnessDb / 20) * loudest / rms : 0;
    // With an RMS of 0.1 and a loudest sample of 0.5, -20 dB asks for a peak of 0.5. At -12 dB it
    // would be about 1.26; the cap makes it 1, and the piece ends up near -14 dB.
    return toPcm16(wet, std::min(peak, 1.0));
}

}  // namespace demo
