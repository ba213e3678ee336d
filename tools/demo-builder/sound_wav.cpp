// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_wav.h"

namespace demo {

namespace {

// Builds a WAV file image in memory by appending fields in file order to one byte vector: RIFF
// header, format chunk, data chunk, samples. Two small helpers append numbers low byte first and
// four-letter tags without their NUL, so the result does not depend on the machine's byte order.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    constexpr std::uint32_t kChannels = 1, kBitsPerSample = 16,
                            kBlockAlign = kChannels * kBitsPerSample / 8;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBlockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    // This size leaves out the tag and the size field itself: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data header make 36. 100 samples give 200 data bytes and 236 here.
    putLittleEndian(out, 36 + dataSize, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, kChannels, 2);
    putLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(sampleRate) * kBlockAlign, 4);
    putLittleEndian(out, kBlockAlign, 2);
    putLittleEndian(out, kBitsPerSample, 2);
    putTag(out, "data");
    putLittleEndian(out, dataSize, 4);
    // The unsigned step keeps the bit pattern of negative samples: -2 becomes 0xFFFE, stored as FE
    // FF.
    for (std::int16_t sample : samples) putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace demo
