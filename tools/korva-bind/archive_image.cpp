// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive_image.h"

#include <algorithm>
#include <cstring>

#include "platform/text/cp932.h"
#include "resources/text_utils.h"

namespace {

// Parses a bind archive's index once, on construction, and then answers name lookups and data
// reads from it. Problems do not throw: a bad header ends parsing with one fault and no entries,
// while a bad entry is noted and still kept, so later ones are checked too. Lookups run on
// upper-cased names held in a list parallel to the entries, and data is cut out of the file bytes
// on request.
constexpr std::uint32_t kFixedHeaderSize = 8;
constexpr std::uint32_t kIndexEntrySize = 24;
constexpr std::size_t kNameFieldSize = 16;

// Does no bounds check, so the caller must know that four bytes lie at that position. memcpy is
// used because the position need not be aligned.
std::uint32_t Word(std::string_view bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;  // the archives are little-endian, like every machine this runs on
}

std::string Label(const ArchiveImage::Entry& entry) {
    return "entry \"" + platform::cp932ToUtf8(entry.name) + "\"";
}

}  // namespace

ArchiveImage::ArchiveImage(std::string bytes) : bytes_(std::move(bytes)) {
    ParseIndex();
}

void ArchiveImage::ParseIndex() {
    const std::uint64_t fileSize = bytes_.size();
    const std::string fileEnd = "the end of the file (" + std::to_string(fileSize) + " bytes)";
    if (fileSize < kFixedHeaderSize) {
        faults_.push_back("file of " + std::to_string(fileSize) +
                          " bytes is shorter than the 8-byte header");
        return;
    }
    headerSize_ = Word(bytes_, 0);
    // Signed on purpose: a flag word of 0xFFFFFFFF reads as -1 and leaves the nibbles alone.
    swapNibbles_ = static_cast<std::int32_t>(Word(bytes_, 4)) > 0;
    // The first test keeps the unsigned subtraction from wrapping. A header of 56 bytes passes: 56
    // - 8 is 48, two entries.
    if (headerSize_ < kFixedHeaderSize || (headerSize_ - kFixedHeaderSize) % kIndexEntrySize != 0) {
        faults_.push_back("header size " + std::to_string(headerSize_) +
                          " is not 8 + 24 x entries");
        return;
    }
    if (headerSize_ > fileSize) {
        faults_.push_back("header size " + std::to_string(headerSize_) + " runs past " + fileEnd);
        return;
    }

    for (std::size_t at = kFixedHeaderSize; at < headerSize_; at += kIndexEntrySize) {
        Entry entry;
        const char* raw = bytes_.data() + at;
        // strnlen stops at the 16th byte, so a name without NUL does not run on into the offset
        // field.
        entry.name.assign(raw, strnlen(raw, kNameFieldSize));
        entry.terminated = entry.name.size() < kNameFieldSize;
        entry.offset = Word(bytes_, at + kNameFieldSize);
        entry.length = Word(bytes_, at + kNameFieldSize + 4);
        const std::string label = Label(entry);
        if (!entry.terminated) warnings_.push_back(label + ": name has no NUL in 16 bytes");
        // Summed in 64 bits, since three 32-bit values could wrap round to a small end that seems
        // to fit.
        const std::uint64_t end = std::uint64_t{headerSize_} + entry.offset + entry.length;
        if (end > fileSize) {
            faults_.push_back(label + ": data ends at byte " + std::to_string(end) + ", past " +
                              fileEnd);
        }
        std::string folded = UpperCaseCp932(entry.name);
        const auto first = std::find(foldedNames_.begin(), foldedNames_.end(), folded);
        if (first != foldedNames_.end()) {
            warnings_.push_back(
                label + ": duplicate of " +
                Label(entries_[static_cast<std::size_t>(first - foldedNames_.begin())]) +
                ", which the game finds first");
        }
        // Both lists grow together, so that an index found in one is valid in the other.
        foldedNames_.push_back(std::move(folded));
        entries_.push_back(std::move(entry));
    }
}

const ArchiveImage::Entry* ArchiveImage::Find(std::string_view name) const {
    const auto found = std::find(foldedNames_.begin(), foldedNames_.end(), UpperCaseCp932(name));
    return found == foldedNames_.end()
               ? nullptr
               : &entries_[static_cast<std::size_t>(found - foldedNames_.begin())];
}

std::string ArchiveImage::Data(const Entry& entry) const {
    const std::size_t start = std::size_t{headerSize_} + entry.offset;
    // substr throws when the start lies past the end; a start exactly at the end gives an empty
    // string.
    if (start > bytes_.size()) return {};
    std::string data = bytes_.substr(start, entry.length);
    if (swapNibbles_) {
        for (char& byte : data) {
            const auto b = static_cast<unsigned char>(byte);
            // 0x1F becomes 0xF1. The same exchange both applies and undoes the swap.
            byte = static_cast<char>((b << 4 | b >> 4) & 0xFF);
        }
    }
    return data;
}
