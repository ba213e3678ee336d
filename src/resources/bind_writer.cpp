// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/bind_writer.h"

#include <limits>

#include "platform/sys/atomic_file.h"

namespace {

// Lays named byte blocks out as one archive: a fixed header, an index, then the data end to end.
// BuildBindArchive checks names and total size first, then walks the entries twice, and both walks
// must keep the same order for the offsets to hold. WriteBindArchive builds everything in memory
// before it touches the path.
constexpr std::size_t kFixedHeaderSize = 8;
constexpr std::size_t kIndexEntrySize = 24;
constexpr std::size_t kLongestName = 15;

void AppendLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> BuildBindArchive(const std::vector<BindWriterEntry>& entries,
                                           bool swapNibbles) {
    const std::uint64_t headerSize = kFixedHeaderSize + kIndexEntrySize * entries.size();
    std::uint64_t dataSize = 0;
    for (const BindWriterEntry& entry : entries) {
        // A 15-byte name leaves one zero in its 16-byte field; past 16 the padding count below
        // would wrap around.
        if (entry.name.size() > kLongestName) return {};
        dataSize += entry.data.size();
    }
    if (headerSize + dataSize > std::numeric_limits<std::int32_t>::max()) return {};

    std::vector<std::uint8_t> archive;
    archive.reserve(static_cast<std::size_t>(headerSize + dataSize));
    AppendLittleEndian32(archive, static_cast<std::uint32_t>(headerSize));
    AppendLittleEndian32(archive, swapNibbles ? 1 : 0);
    // Offsets count from the end of the index: blocks of 3 and 5 bytes give a header size of 56
    // and offsets 0 and 3.
    std::uint32_t offset = 0;
    for (const BindWriterEntry& entry : entries) {
        archive.insert(archive.end(), entry.name.begin(), entry.name.end());
        archive.insert(archive.end(), 16 - entry.name.size(), 0);
        AppendLittleEndian32(archive, offset);
        AppendLittleEndian32(archive, static_cast<std::uint32_t>(entry.data.size()));
        offset += static_cast<std::uint32_t>(entry.data.size());
    }
    for (const BindWriterEntry& entry : entries) {
        for (std::uint8_t byte : entry.data) {
            // For 0xA3 the shifts give 0xA3A, and the cast keeps 0x3A.
            archive.push_back(swapNibbles ? static_cast<std::uint8_t>(byte << 4 | byte >> 4)
                                          : byte);
        }
    }
    return archive;
}

bool WriteBindArchive(const std::filesystem::path& path,
                      const std::vector<BindWriterEntry>& entries, bool swapNibbles) {
    const std::vector<std::uint8_t> archive = BuildBindArchive(entries, swapNibbles);
    // Even without entries an archive has 8 header bytes, so empty means a refusal.
    if (archive.empty()) return false;
    const std::string_view bytes(reinterpret_cast<const char*>(archive.data()), archive.size());
    return platform::replaceFile(path, bytes).ok();
}
