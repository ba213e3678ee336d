// A bind archive from any bytes: opened, its index listed, and every entry looked up
// and read, once with the nibble flag as given and once with it turned the other way.
// The two readings must differ by exactly the nibble exchange.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resources/bind_file.h"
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
    for (const std::string& name : names) {
        const std::int32_t offset = archive.FindOffset(name);
        const std::int32_t length = archive.FindLength(name);
        if ((offset < 0) != (length < 0)) fuzz::Fail("an entry has an offset or a length only");
        if (reading.opened && length < 0) fuzz::Fail("a listed entry is not found");
        if (length < 0) {
            std::uint8_t probe = 0;
            if (archive.ReadEntry(name, &probe, 1) != 0) fuzz::Fail("a missing entry reads");
            reading.entries.emplace_back();
            continue;
        }
        if (static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > bytes.size())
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
