// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/bind_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "builtin/texts.h"
#include "platform/sys/regular_file.h"
#include "resources/message_reporter.h"
#include "resources/text_utils.h"

namespace {

// The archive cannot be used at all.
constexpr Text kOpenFailed = texts::kArchiveUnusable;
// No buffer to copy into.
constexpr Text kNoBuffer = texts::kResourceLockFailed;
// The archive's file failed to read.
constexpr Text kReadFailed = texts::kCannotOpen;

// Swaps the two halves of every byte, eight bytes at a time: a picture entry is tens
// of kilobytes and is read each time the picture is shown.
void SwapNibbles(unsigned char* bytes, std::size_t count) {
    constexpr std::uint64_t kLowHalves = 0x0F0F0F0F0F0F0F0FULL;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= count; i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        word = ((word & kLowHalves) << 4) | ((word >> 4) & kLowHalves);
        std::memcpy(bytes + i, &word, sizeof word);
    }
    for (; i < count; ++i)
        bytes[i] = static_cast<unsigned char>((bytes[i] << 4 | bytes[i] >> 4) & 0xFF);
}

constexpr std::uint32_t kFixedHeaderSize = 8;
constexpr std::uint32_t kIndexEntrySize = 24;
constexpr std::size_t kNameFieldSize = 16;
// Far more than any archive of the game holds (a few hundred); an index claiming more
// is damage, and would cost memory and time before it could be refused.
constexpr std::uint32_t kLargestEntryCount = 1 << 16;

constexpr std::uint64_t kLargestPosition = std::numeric_limits<std::int32_t>::max();

std::uint32_t ReadLittleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

CBindFile::~CBindFile() {
    Close();
}

void CBindFile::Close() {
    file_.reset();
    swapNibbles_ = 0;
    index_.clear();
}

bool CBindFile::Open(const std::filesystem::path& path) {
    Close();
    archivePath_ = path;

    std::optional<platform::RegularFile> file = platform::RegularFile::open(path);
    auto refuse = [this] {
        index_.clear();
        if (reporter_) reporter_->Report(kOpenFailed);
        return false;
    };
    if (!file) return refuse();
    const std::uint64_t fileSize = file->size();

    unsigned char fixedHeader[kFixedHeaderSize];
    if (file->readAt(fixedHeader, sizeof fixedHeader, 0) != sizeof fixedHeader) return refuse();
    const std::uint32_t headerSize = ReadLittleEndian32(fixedHeader);
    const std::int32_t swapNibbles = static_cast<std::int32_t>(ReadLittleEndian32(fixedHeader + 4));
    if (headerSize < kFixedHeaderSize || headerSize > fileSize) return refuse();

    // Bytes after the last whole index entry belong to no entry.
    const std::size_t count = (headerSize - kFixedHeaderSize) / kIndexEntrySize;
    if (count > kLargestEntryCount) return refuse();
    std::vector<unsigned char> rawIndex(count * kIndexEntrySize);
    if (file->readAt(rawIndex.data(), rawIndex.size(), kFixedHeaderSize) != rawIndex.size())
        return refuse();

    index_.reserve(count);
    for (std::size_t at = 0; at < rawIndex.size(); at += kIndexEntrySize) {
        const unsigned char* raw = rawIndex.data() + at;
        const char* name = reinterpret_cast<const char*>(raw);
        const std::size_t nameLength = strnlen(name, kNameFieldSize);
        // An entry that starts past the end is kept, empty, at the end of the file.
        const std::uint64_t position = std::min<std::uint64_t>(
            std::uint64_t{headerSize} + ReadLittleEndian32(raw + kNameFieldSize), fileSize);
        const std::uint64_t present = fileSize - position;
        const std::uint32_t indexedLength = ReadLittleEndian32(raw + kNameFieldSize + 4);
        const std::uint64_t length =
            std::min<std::uint64_t>({indexedLength, present, kLargestPosition});
        index_.try_emplace(UpperCaseCp932(std::string_view(name, nameLength)),
                           Entry{position, static_cast<std::uint32_t>(length), indexedLength});
    }

    file_ = std::move(file);
    swapNibbles_ = swapNibbles;
    damageReported_ = false;
    return true;
}

const CBindFile::Entry* CBindFile::Find(std::string_view name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? nullptr : &found->second;
}

std::int32_t CBindFile::FindOffset(std::string_view name) const {
    const Entry* entry = FindAddressable(name);
    return entry ? static_cast<std::int32_t>(entry->position) : -1;
}

std::int32_t CBindFile::FindLength(std::string_view name) const {
    const Entry* entry = FindAddressable(name);
    return entry ? static_cast<std::int32_t>(entry->length) : -1;
}

const CBindFile::Entry* CBindFile::FindAddressable(std::string_view name) const {
    // Positions are handed out as signed 32-bit numbers; an entry past them is not one
    // the game can name, so its offset and its length are both unknown.
    const Entry* entry = Find(name);
    return entry && entry->position <= kLargestPosition ? entry : nullptr;
}

std::size_t CBindFile::ReadEntry(std::string_view name, void* buffer, std::size_t capacity) const {
    const Entry* entry = Find(name);
    if (!entry) return 0;
    const std::size_t size = std::min<std::size_t>(capacity, entry->length);
    if (!buffer) {
        if (reporter_) reporter_->Report(kNoBuffer);
        return 0;
    }

    auto* bytes = static_cast<unsigned char*>(buffer);
    const std::optional<std::size_t> count = file_->readAt(bytes, size, entry->position);
    if (!count) {
        if (reporter_) reporter_->Report(kReadFailed);
        return 0;
    }
    // A cut archive: the entry reads short of what its index promised. The bytes that
    // are there are still given; the damage is said once for the whole archive.
    if (*count < std::min<std::size_t>(capacity, entry->indexedLength) && !damageReported_) {
        damageReported_ = true;
        if (reporter_) reporter_->Report(kResourceReadFailed);
    }

    if (swapNibbles_ > 0) SwapNibbles(bytes, *count);
    return *count;
}
