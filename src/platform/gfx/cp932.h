#pragma once

#include <string>
#include <string_view>

namespace platform {

// Game text is CP932 bytes; these helpers convert at the edges (fonts, typed text,
// titles, file names) and let splitters step over double-byte characters whole.

constexpr bool isCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool isCp932LeadByte(char b) { return isCp932LeadByte(static_cast<unsigned char>(b)); }

// Bytes that do not convert (a lone lead byte at the end, 0x80, 0xA0, 0xFD..0xFF)
// become U+FFFD so that the text keeps its shape.
std::string cp932ToUtf8(std::string_view cp932);

// Characters with no CP932 form become "?" so that byte counts stay predictable.
std::string utf8ToCp932(std::string_view utf8);

}  // namespace platform
