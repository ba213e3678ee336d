// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace platform {

// Game text is CP932 bytes; these helpers convert at the edges (fonts, typed text,
// titles, file names) and let splitters step over double-byte characters whole.

constexpr bool isCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
inline bool isCp932LeadByte(char b) {
    return isCp932LeadByte(static_cast<unsigned char>(b));
}

// Bytes that do not convert (a lone lead byte at the end, 0x80, 0xA0, 0xFD..0xFF)
// become U+FFFD so that the text keeps its shape.
std::string cp932ToUtf8(std::string_view cp932);

// Characters with no CP932 form become "?" so that byte counts stay predictable.
std::string utf8ToCp932(std::string_view utf8);

// The converters behind the functions above, kept open for callers that convert
// often (the text renderer converts every character it draws).
class Cp932Codec {
  public:
    Cp932Codec();
    ~Cp932Codec();
    Cp932Codec(const Cp932Codec&) = delete;
    Cp932Codec& operator=(const Cp932Codec&) = delete;

    std::string toUtf8(std::string_view cp932);
    std::string fromUtf8(std::string_view utf8);

    // The code point of one character of one or two bytes, or 0 when it does not
    // convert.
    char32_t decodeChar(std::string_view character);

  private:
    iconv_t toUtf8_;
    iconv_t fromUtf8_;
    iconv_t toUtf32_;
};

}  // namespace platform
