// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/cp932.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace platform {

namespace {

const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

// Length of the UTF-8 sequence at `p`, 1 for stray bytes so that they are skipped
// one at a time.
std::size_t utf8SequenceLength(const char* p, std::size_t) {
    const auto b = static_cast<unsigned char>(*p);
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2) return 2;
    return 1;
}

// Converts as much as iconv accepts; `skipBad` tells how many input bytes to drop at
// a byte that does not convert and `replacement` what to write for them.
template <typename SkipBad>
std::string convert(iconv_t cd, std::string_view input, std::string_view replacement,
                    SkipBad skipBad) {
    std::string out;
    if (cd == kInvalid) return out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        out.append(buffer, outPtr);
        if (rc != static_cast<std::size_t>(-1) || error == E2BIG) continue;
        // EILSEQ or EINVAL (a sequence cut off at the end): replace and go on.
        const std::size_t skip = std::min(inLeft, skipBad(in, inLeft));
        out += replacement;
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

// An unmapped double-byte character is replaced whole; a lead byte whose next byte
// cannot be a trail byte is replaced alone, so that byte gets its own chance.
std::size_t cp932CharacterLength(const char* p, std::size_t left) {
    if (!isCp932LeadByte(*p) || left < 2) return 1;
    const auto trail = static_cast<unsigned char>(p[1]);
    const bool isTrail = trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
    return isTrail ? 2 : 1;
}

}  // namespace

Cp932Codec::Cp932Codec()
    : toUtf8_(iconv_open("UTF-8", "CP932")),
      fromUtf8_(iconv_open("CP932", "UTF-8")),
      toUtf32_(iconv_open("UTF-32LE", "CP932")) {}

Cp932Codec::~Cp932Codec() {
    for (iconv_t cd : {toUtf8_, fromUtf8_, toUtf32_})
        if (cd != kInvalid) iconv_close(cd);
}

std::string Cp932Codec::toUtf8(std::string_view cp932) {
    // U+FFFD in UTF-8: the codec's own mark, no text of the game.
    return convert(toUtf8_, cp932, "\xEF\xBF\xBD", cp932CharacterLength);
}

std::string Cp932Codec::fromUtf8(std::string_view utf8) {
    return convert(fromUtf8_, utf8, "?", utf8SequenceLength);
}

char32_t Cp932Codec::decodeChar(std::string_view character) {
    if (toUtf32_ == kInvalid || character.empty() || character.size() > 2) return 0;
    iconv(toUtf32_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(character.data());
    std::size_t inLeft = character.size();
    unsigned char buffer[8];
    char* outPtr = reinterpret_cast<char*>(buffer);
    std::size_t outLeft = sizeof buffer;
    if (iconv(toUtf32_, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || sizeof buffer - outLeft != 4)
        return 0;
    return static_cast<char32_t>(buffer[0] | (buffer[1] << 8) | (buffer[2] << 16) |
                                 (std::uint32_t{buffer[3]} << 24));
}

std::string cp932ToUtf8(std::string_view cp932) {
    return Cp932Codec().toUtf8(cp932);
}

std::string utf8ToCp932(std::string_view utf8) {
    return Cp932Codec().fromUtf8(utf8);
}

}  // namespace platform
