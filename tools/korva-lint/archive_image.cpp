/*
 * Reads a bind archive into memory, parses its index once, and answers lookups by name and
 * requests for entry data from the result. A broken header ends the parse with a fault and no
 * entries, while a bad entry is noted and kept. The entry list and the list of upper-cased names
 * grow in step, so a position found in one is valid in the other. Entry offsets count from the end
 * of the header, whose size the parse stores for later reads.
 */
#include "archive_image.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/gfx/cp932.h"
#include "resources/text_utils.h"

namespace {

constexpr std::uint32_t kFixedHeaderSize = 8;
// A name field of 16 bytes, then the offset and the length at 4 bytes each.
constexpr std::uint32_t kIndexEntrySize = 24;
constexpr std::size_t kNameFieldSize = 16;

// Reads a little-endian word whatever the host's byte order. It does not check bounds: the caller
// must know that four bytes follow at.
std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

std::optional<ArchiveImage> ArchiveImage::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    if (file.bad()) return std::nullopt;
    ArchiveImage archive(std::move(bytes));
    archive.ParseIndex();
    return archive;
}

void ArchiveImage::ParseIndex() {
    const std::uint64_t fileSize = bytes_.size();
    if (fileSize < kFixedHeaderSize) {
        faults_.push_back("file of " + std::to_string(fileSize) +
                          " bytes is shorter than the 8-byte header");
        return;
    }
    headerSize_ = Word(bytes_, 0);
    // The word is taken as signed, so a value with the top bit set, such as 0x80000000, counts as
    // negative and means no swap.
    swapNibbles_ = static_cast<std::int32_t>(Word(bytes_, 4)) > 0;
    // The size test must come first because the subtraction is unsigned. 56 passes as 8 + 2 x 24,
    // 60 leaves a remainder of 4 and is refused, and 8 is a valid archive without entries.
    if (headerSize_ < kFixedHeaderSize || (headerSize_ - kFixedHeaderSize) % kIndexEntrySize != 0) {
        faults_.push_back("header size " + std::to_string(headerSize_) +
                          " is not 8 + 24 x entries");
        return;
    }
    // With this and the remainder test passed, each 24-byte entry in the loop lies wholly inside
    // bytes_.
    if (headerSize_ > fileSize) {
        faults_.push_back("header size " + std::to_string(headerSize_) +
                          " runs past the end of the file (" + std::to_string(fileSize) +
                          " bytes)");
        return;
    }

    for (std::size_t at = kFixedHeaderSize; at < headerSize_; at += kIndexEntrySize) {
        const char* raw = reinterpret_cast<const char*>(bytes_.data() + at);
        // strnlen stops at 16 because a full name field has no NUL and the offset follows
        // directly.
        Entry entry{std::string(raw, strnlen(raw, kNameFieldSize)), Word(bytes_, at + 16),
                    Word(bytes_, at + 20)};
        const std::string label = "entry \"" + platform::cp932ToUtf8(entry.name) + "\"";
        if (entry.name.size() == kNameFieldSize) {
            warnings_.push_back(label + ": name has no NUL within its 16 bytes");
        }
        // Summed in 64 bits: a header of 32, offset 0xFFFFFFF0 and length 16 would wrap to 32 in
        // 32 bits and pass as valid.
        const std::uint64_t end = std::uint64_t{headerSize_} + entry.offset + entry.length;
        if (end > fileSize) {
            faults_.push_back(label + ": data ends at byte " + std::to_string(end) +
                              ", past the end of the file (" + std::to_string(fileSize) +
                              " bytes)");
        }
        std::string folded = UpperCaseCp932(entry.name);
        if (std::find(foldedNames_.begin(), foldedNames_.end(), folded) != foldedNames_.end()) {
            warnings_.push_back(label + ": a second entry of that name is never read");
        }
        // Both lists must get one element per entry, or Find would return the wrong one.
        foldedNames_.push_back(std::move(folded));
        entries_.push_back(std::move(entry));
    }
}

// Searching from the front makes the first of several duplicates win. The pointer leads into
// entries_ and must not outlive the archive.
const ArchiveImage::Entry* ArchiveImage::Find(std::string_view name) const {
    const auto found = std::find(foldedNames_.begin(), foldedNames_.end(), UpperCaseCp932(name));
    return found == foldedNames_.end() ? nullptr : &entries_[found - foldedNames_.begin()];
}

std::string ArchiveImage::Data(const Entry& entry) const {
    const std::size_t start = std::size_t{headerSize_} + entry.offset;
    if (start > bytes_.size()) return {};
    // Entries that run past the end stay in the list, so the length is cut to what the file holds.
    const std::size_t length = std::min<std::size_t>(entry.length, bytes_.size() - start);
    std::string data(reinterpret_cast<const char*>(bytes_.data() + start), length);
    if (swapNibbles_) {
        for (char& byte : data) {
            const auto b = static_cast<unsigned char>(byte);
            // Exchanges the two halves of the byte: 0x4F becomes 0xF4. The mask drops the bits
            // that the left shift moves above the byte.
            byte = static_cast<char>((b << 4 | b >> 4) & 0xFF);
        }
    }
    return data;
}
