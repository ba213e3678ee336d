// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/media_file.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/sys/regular_file.h"

namespace platform {

namespace {

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Up to count bytes of a sound at a position: fewer at its end.
using ByteSource = std::function<std::string(std::uint64_t at, std::size_t count)>;

// Walks the chunks reading only their headers, so a clip of gigabytes costs a few
// small reads; total is the size of the whole file.
std::optional<Millis> waveLength(const ByteSource& read, std::uint64_t total) {
    if (mediaKindOfBytes(read(0, 12)) != MediaKind::Wave) return std::nullopt;
    std::optional<std::uint32_t> bytesPerSecond;
    // Chunks follow the 12-byte RIFF header, each padded to an even size.
    std::uint64_t at = 12;
    while (at + 8 <= total) {
        const std::string header = read(at, 8);
        if (header.size() < 8) return std::nullopt;
        const std::string_view id = std::string_view(header).substr(0, 4);
        const std::uint32_t size = littleEndian32(header, 4);
        const std::uint64_t body = at + 8;
        if (id == "fmt ") {
            const std::string format = read(body, 16);
            if (size < 16 || format.size() < 16) return std::nullopt;
            bytesPerSecond = littleEndian32(format, 8);
        } else if (id == "data") {
            if (!bytesPerSecond || *bytesPerSecond == 0) return std::nullopt;
            // A truncated file plays what it holds.
            const std::uint64_t held = std::min<std::uint64_t>(size, total - body);
            return static_cast<Millis>(held * 1000 / *bytesPerSecond);
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

ByteSource fileSource(const RegularFile& file) {
    return [&file](std::uint64_t at, std::size_t count) {
        std::string bytes(count, '\0');
        bytes.resize(file.readAt(bytes.data(), count, at).value_or(0));
        return bytes;
    };
}

}  // namespace

MediaKind mediaKindOfBytes(std::string_view head) {
    if (head.starts_with("MThd")) return MediaKind::Midi;
    if (head.size() >= 12 && head.starts_with("RIFF")) {
        const std::string_view form = head.substr(8, 4);
        if (form == "WAVE") return MediaKind::Wave;
        if (form == "RMID") return MediaKind::Midi;
    }
    return MediaKind::Unknown;
}

MediaKind mediaKindOfFile(const std::string& path) {
    const std::optional<RegularFile> file = RegularFile::open(path);
    return file ? mediaKindOfBytes(fileSource(*file)(0, 12)) : MediaKind::Unknown;
}

std::optional<Millis> waveLengthOfBytes(std::string_view bytes) {
    const ByteSource read = [bytes](std::uint64_t at, std::size_t count) {
        return at < bytes.size() ? std::string(bytes.substr(at, count)) : std::string();
    };
    return waveLength(read, bytes.size());
}

std::optional<Millis> waveLengthOfFile(const std::string& path) {
    const std::optional<RegularFile> file = RegularFile::open(path);
    if (!file) return std::nullopt;
    return waveLength(fileSource(*file), file->size());
}

}  // namespace platform
