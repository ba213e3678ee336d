// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/media_device.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/message_target.h"
#include "support/scratch_folder.h"

namespace audio_test {

inline void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A silent 16-bit PCM WAV file of `ms` milliseconds; `extraChunk` (id + body) goes
// before the format chunk, as some editors write LIST chunks there.
inline std::string makeWave(int ms, int sampleRate = 8000, int channels = 1,
                            std::string_view extraChunk = {}) {
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
    const std::uint32_t dataSize =
        static_cast<std::uint32_t>(sampleRate) * static_cast<std::uint32_t>(ms) / 1000 * blockAlign;
    std::string body = "WAVE";
    if (!extraChunk.empty()) {
        body.append(extraChunk.substr(0, 4));
        const auto size = static_cast<std::uint32_t>(extraChunk.size() - 4);
        appendLittleEndian(body, size, 4);
        body.append(extraChunk.substr(4));
        if (size & 1) body.push_back('\0');
    }
    body += "fmt ";
    appendLittleEndian(body, 16, 4);
    appendLittleEndian(body, 1, 2);  // PCM
    appendLittleEndian(body, static_cast<std::uint32_t>(channels), 2);
    appendLittleEndian(body, static_cast<std::uint32_t>(sampleRate), 4);
    appendLittleEndian(body, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
    appendLittleEndian(body, blockAlign, 2);
    appendLittleEndian(body, 16, 2);
    body += "data";
    appendLittleEndian(body, dataSize, 4);
    body.append(dataSize, '\0');
    std::string file = "RIFF";
    appendLittleEndian(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

// A one-track MIDI file with a single note.
inline std::string makeMidi() {
    const std::string track{"\x00\x90\x3C\x40\x60\x80\x3C\x40\x00\xFF\x2F\x00", 12};
    std::string file{"MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14};
    file += "MTrk";
    file += std::string{"\x00\x00\x00", 3} + static_cast<char>(track.size());
    return file + track;
}

using ::ScratchFolder;

// Records the play-ended notifications it receives.
class PlayEndRecorder final : public platform::MessageTarget {
  public:
    using MessageTarget::MessageTarget;
    void onMessage(const platform::Message& message) override {
        if (message.id == platform::kMediaPlayEndedMessage)
            ends.push_back(static_cast<platform::PlayEnd>(message.param1));
    }
    std::vector<platform::PlayEnd> ends;
};

// A media device of type `Device` on a virtual-time loop, with a window for its play
// ends and a folder for the files it opens.
template <typename Device>
class MediaDeviceTest : public ::testing::Test {
  protected:
    platform::VirtualClock clock;
    platform::EventLoop loop{clock};
    PlayEndRecorder window{loop};
    Device device{loop};
    ScratchFolder folder;
};

}  // namespace audio_test
