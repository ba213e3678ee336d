// SPDX-License-Identifier: GPL-3.0-or-later
// A bind archive from any bytes: opened, its index listed, and every entry looked up
// and read, once with the nibble flag as given and once with it turned the other way.
// The two readings must differ by exactly the nibble exchange.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resources/bind_file.h"
#include "resources/text_utils.h"
#include "support/fuzz_support.h"

namespace {

constexpr std::size_t kFixedHeaderSize = 8;
constexpr std::size_t kIndexEntrySize = 24;
constexpr std::size_t kNameFieldSize = 16;
constexpr std::size_t kFlagAt = 4;

std::uint32_t LittleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// The names in the index, read straight from the bytes (the reader has no listing).
std::vector<std::string> IndexNames(const std::string& bytes) {
    std::vector<std::string> names;
    if (bytes.size() < kFixedHeaderSize) return names;
    const std::uint32_t headerSize = LittleEndian32(bytes, 0);
    for (std::size_t at = kFixedHeaderSize;
         at + kIndexEntrySize <= headerSize && at + kIndexEntrySize <= bytes.size();
         at += kIndexEntrySize) {
        const char* name = bytes.data() + at;
        names.emplace_back(name, strnlen(name, kNameFieldSize));
    }
    return names;
}

// Whether the entry the reader keeps for name (the first of that name, letter case aside)
// starts at a position a signed 32-bit offset can give.
bool Addressable(const std::string& bytes, std::uint32_t headerSize,
                 const std::vector<std::string>& names, const std::string& name) {
    const std::string key = UpperCaseCp932(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (UpperCaseCp932(names[i]) != key) continue;
        const std::uint64_t offset =
            LittleEndian32(bytes, kFixedHeaderSize + i * kIndexEntrySize + kNameFieldSize);
        return std::uint64_t{headerSize} + offset <= INT32_MAX;
    }
    return false;
}

struct Reading {
    bool opened = false;
    std::vector<std::string> entries;  // each name's bytes as read
};

// Opens the archive, then reads every listed entry whole, checking what the reader
// promises: a found entry reads exactly its length, and never more than was asked.
Reading ReadAll(const std::string& bytes, const std::vector<std::string>& names) {
    CBindFile archive;
    Reading reading;
    reading.opened = archive.Open(fuzz::WriteScratchFile("archive.bid", bytes));
    if (reading.opened != archive.IsOpen()) fuzz::Fail("Open and IsOpen disagree");
    const std::uint32_t headerSize =
        bytes.size() >= kFixedHeaderSize ? LittleEndian32(bytes, 0) : 0;
    for (const std::string& name : names) {
        const std::int32_t offset = archive.FindOffset(name);
        const std::int32_t length = archive.FindLength(name);
        if ((offset < 0) != (length < 0)) fuzz::Fail("an entry has an offset or a length only");
        if (reading.opened && length < 0 && Addressable(bytes, headerSize, names, name))
            fuzz::Fail("a listed entry is not found");
        if (length < 0) {
            std::uint8_t probe = 0;
            if (archive.ReadEntry(name, &probe, 1) != 0) fuzz::Fail("a missing entry reads");
            reading.entries.emplace_back();
            continue;
        }
        // An entry that starts past the end is kept, empty.
        if (length > 0 &&
            static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > bytes.size())
            fuzz::Fail("an entry reaches past the end of the archive");

        // Room for the entry and a guard behind it that must stay untouched.
        constexpr std::size_t kGuard = 16;
        const auto size = static_cast<std::size_t>(length);
        std::string buffer(size + kGuard, '\x5A');
        if (archive.ReadEntry(name, buffer.data(), size) != size)
            fuzz::Fail("an entry reads other than its length");
        if (buffer.find_first_not_of('\x5A', size) != std::string::npos)
            fuzz::Fail("a read wrote past the capacity given");
        buffer.resize(size);
        if (size > 0) {
            std::uint8_t first = 0;
            if (archive.ReadEntry(name, &first, 1) != 1) fuzz::Fail("a one-byte read fails");
        }
        reading.entries.push_back(std::move(buffer));
    }
    return reading;
}

std::string NibblesExchanged(std::string bytes) {
    for (char& byte : bytes) {
        const auto value = static_cast<std::uint8_t>(byte);
        byte = static_cast<char>((value << 4 | value >> 4) & 0xFF);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string given(fuzz::AsText(data, size));
    const std::vector<std::string> names = IndexNames(given);
    const Reading asGiven = ReadAll(given, names);
    if (given.size() < kFixedHeaderSize) return 0;

    // The flag word turned the other way: exchanged when it was not, plain when it was.
    // The reader exchanges when the flag, a signed 32-bit number, is above 0.
    const bool exchanged = static_cast<std::int32_t>(LittleEndian32(given, kFlagAt)) > 0;
    std::string turned = given;
    turned.replace(kFlagAt, 4, exchanged ? std::string(4, '\0') : std::string("\x01\0\0\0", 4));
    const Reading other = ReadAll(turned, names);

    if (asGiven.opened != other.opened) fuzz::Fail("the nibble flag decides whether it opens");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (other.entries[i] != NibblesExchanged(asGiven.entries[i]))
            fuzz::Fail("the nibble flag changes an entry by more than the exchange");
    }
    return 0;
}
