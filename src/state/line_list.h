// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// An ordered list of text lines. A position is the index of one element; positions stay
// valid until the list is emptied or refilled (lists only grow at the tail while loaded).
using LineList = std::vector<std::string>;
using LinePosition = std::size_t;

// The position of the first element; searches start here and read on with NextLine, so
// the first element itself is never returned by a read.
inline constexpr LinePosition kFirstLine = 0;

// Moves position to the following element and sets text to it. At the last element (or
// on an empty list, or a position past the end) answers false and changes nothing.
inline bool NextLine(const LineList& lines, LinePosition& position, std::string& text) {
    if (position + 1 >= lines.size()) return false;
    ++position;
    text = lines[position];
    return true;
}
