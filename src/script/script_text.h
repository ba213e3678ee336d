// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Searches and small readers over CP932 script lines. Every search steps over
// double-byte characters whole, so a word is never found across a character boundary
// (the trail byte of one character and the lead byte of the next).

// Byte offset of the first occurrence of word in text that starts on a character
// boundary, or npos. An empty word is found at 0.
std::size_t FindWord(std::string_view text, std::string_view word);
inline bool ContainsWord(std::string_view text, std::string_view word) {
    return FindWord(text, word) != std::string_view::npos;
}

// The text after the line's first full-width space, or else after its first
// half-width space; the whole line when it has neither.
std::string_view TextAfterSeparator(std::string_view line);

// A line as read from memory without its last two bytes, the CR LF it ends with.
std::string_view WithoutLineEnd(std::string_view line);

// The standard decimal conversion: an optional sign and the leading half-width digits;
// anything else gives 0. Values beyond the int range stop growing at its ends.
int DecimalValue(std::string_view text);

// The line's keyword: its first 8 bytes (fewer when the line is shorter).
std::string_view KeywordOf(std::string_view line);
