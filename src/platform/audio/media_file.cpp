#include "platform/audio/media_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::string readHead(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string head(count, '\0');
    in.read(head.data(), static_cast<std::streamsize>(count));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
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
    return mediaKindOfBytes(readHead(path, 12));
}

std::optional<Millis> waveLengthOfBytes(std::string_view bytes) {
    if (mediaKindOfBytes(bytes) != MediaKind::Wave) return std::nullopt;
    std::optional<std::uint32_t> bytesPerSecond;
    // Chunks follow the 12-byte RIFF header, each padded to an even size.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = littleEndian32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) return std::nullopt;
            bytesPerSecond = littleEndian32(bytes, body + 8);
        } else if (id == "data") {
            if (!bytesPerSecond || *bytesPerSecond == 0) return std::nullopt;
            // A truncated file plays what it holds.
            const std::uint64_t held = std::min<std::uint64_t>(size, bytes.size() - body);
            return static_cast<Millis>(held * 1000 / *bytesPerSecond);
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<Millis> waveLengthOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return waveLengthOfBytes(bytes);
}

}  // namespace platform
