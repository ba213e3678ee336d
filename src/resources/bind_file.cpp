#include "resources/bind_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

#include "resources/message_reporter.h"
#include "resources/text_utils.h"

namespace {

// "駄目！！": the archive cannot be used at all.
constexpr std::string_view kOpenFailed = "\x91\xCA\x96\xDA\x81\x49\x81\x49";
// "リソースのロックに失敗しました！！": no buffer to copy into.
constexpr std::string_view kNoBuffer =
    "\x83\x8A\x83\x5C\x81\x5B\x83\x58\x82\xCC\x83\x8D\x83\x62\x83\x4E\x82\xC9\x8E\xB8\x94\x73"
    "\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x49\x81\x49";
// "オープンできませんでした。": the archive vanished since it was opened.
constexpr std::string_view kReopenFailed =
    "\x83\x49\x81\x5B\x83\x76\x83\x93\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5"
    "\x82\xBD\x81\x42";

constexpr std::uint32_t kFixedHeaderSize = 8;
constexpr std::uint32_t kIndexEntrySize = 24;
constexpr std::size_t kNameFieldSize = 16;

std::uint32_t ReadLittleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

bool CBindFile::Open(const std::filesystem::path& path) {
    archivePath_ = path;
    open_ = false;
    headerSize_ = 0;
    swapNibbles_ = 0;
    index_.clear();

    auto refuse = [this] {
        index_.clear();
        if (reporter_) reporter_->Report(kOpenFailed);
        return false;
    };

    std::ifstream file(path, std::ios::binary);
    if (!file) return refuse();
    file.seekg(0, std::ios::end);
    const std::streamoff fileSize = file.tellg();
    file.seekg(0);

    unsigned char fixedHeader[kFixedHeaderSize];
    if (!file.read(reinterpret_cast<char*>(fixedHeader), sizeof fixedHeader)) return refuse();
    const std::uint32_t headerSize = ReadLittleEndian32(fixedHeader);
    const std::int32_t swapNibbles = static_cast<std::int32_t>(ReadLittleEndian32(fixedHeader + 4));
    if (headerSize < kFixedHeaderSize || (headerSize - kFixedHeaderSize) % kIndexEntrySize != 0 ||
        headerSize > fileSize) {
        return refuse();
    }

    std::vector<unsigned char> rawIndex(headerSize - kFixedHeaderSize);
    if (!file.read(reinterpret_cast<char*>(rawIndex.data()),
                   static_cast<std::streamsize>(rawIndex.size()))) {
        return refuse();
    }

    // Offsets are handed out as signed 32-bit positions, so every entry must end inside
    // the file and start below 2 GiB.
    const std::uint64_t dataEnd = static_cast<std::uint64_t>(fileSize);
    constexpr std::uint64_t kLargestPosition = std::numeric_limits<std::int32_t>::max();
    for (std::size_t at = 0; at < rawIndex.size(); at += kIndexEntrySize) {
        const unsigned char* raw = rawIndex.data() + at;
        const char* name = reinterpret_cast<const char*>(raw);
        const std::size_t nameLength = strnlen(name, kNameFieldSize);
        Entry entry{UpperCaseCp932(std::string_view(name, nameLength)),
                    ReadLittleEndian32(raw + kNameFieldSize),
                    ReadLittleEndian32(raw + kNameFieldSize + 4)};
        const std::uint64_t start = std::uint64_t{headerSize} + entry.offset;
        if (start > kLargestPosition || entry.length > kLargestPosition ||
            start + entry.length > dataEnd) {
            return refuse();
        }
        index_.push_back(std::move(entry));
    }

    headerSize_ = headerSize;
    swapNibbles_ = swapNibbles;
    open_ = true;
    return true;
}

const CBindFile::Entry* CBindFile::Find(std::string_view name) const {
    const std::string wanted = UpperCaseCp932(name);
    for (const Entry& entry : index_) {
        if (entry.foldedName == wanted) return &entry;
    }
    return nullptr;
}

std::int32_t CBindFile::FindOffset(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? static_cast<std::int32_t>(headerSize_ + entry->offset) : -1;
}

std::int32_t CBindFile::FindLength(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? static_cast<std::int32_t>(entry->length) : -1;
}

std::size_t CBindFile::ReadEntry(std::string_view name, void* buffer, std::size_t capacity) const {
    const Entry* entry = Find(name);
    if (!entry) return 0;
    const std::size_t size = std::min<std::size_t>(capacity, entry->length);
    if (!buffer) {
        if (reporter_) reporter_->Report(kNoBuffer);
        return 0;
    }

    std::ifstream file(archivePath_, std::ios::binary);
    if (!file) {
        if (reporter_) reporter_->Report(kReopenFailed);
        return 0;
    }
    file.seekg(static_cast<std::streamoff>(headerSize_) + entry->offset);
    auto* bytes = static_cast<unsigned char*>(buffer);
    file.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(size));
    const auto count = static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0));

    if (swapNibbles_ > 0) {
        for (std::size_t i = 0; i < count; ++i) {
            bytes[i] = static_cast<unsigned char>((bytes[i] << 4 | bytes[i] >> 4) & 0xFF);
        }
    }
    return count;
}
