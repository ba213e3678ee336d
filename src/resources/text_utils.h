// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <istream>
#include <string>
#include <string_view>

// Small text helpers over CP932 bytes. Every reader and splitter steps over a
// double-byte character whole, so a trail byte never ends a line.

// "00" .. "14": the two-digit codes that build character-dependent entry names.
inline constexpr std::array<std::string_view, 15> TwoDigitCodes = {
    "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14"};

// out = TwoDigitCodes[index] for 0..14; any other index leaves out unchanged. Always 1.
int TwoDigitCode(int index, std::string& out);

// Upper-cases ASCII letters and leaves double-byte characters as they are.
std::string UpperCaseCp932(std::string_view text);

// Hash and equality of CP932 names as UpperCaseCp932 sees them, without building the
// upper-cased copy: a table keyed by upper-cased names answers a lookup by any case.
struct Cp932NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
};
struct Cp932NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Reads one line byte by byte. CR and the byte after it are dropped, so "ab" CR LF reads
// as "ab"; a bare LF stays in the line. At the end of the stream before a line end the
// answer is false and out is unchanged.
bool ReadFileLine(std::istream& in, std::string& out);

// Reads one line from the start of data: everything up to and including the LF (a CR
// before it stays), so out.size() is the number of bytes consumed. False, with out
// unchanged, when the line holds more than 256 bytes before its LF, when a NUL byte is
// met, or when data ends before the LF.
bool ReadMemoryLine(std::string_view data, std::string& out);
// The size of the line ReadMemoryLine would read, without copying it; 0 when it refuses.
std::size_t MemoryLineSize(std::string_view data);
