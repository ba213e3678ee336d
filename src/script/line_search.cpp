// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/line_search.h"

#include <string>

#include "script/script_text.h"
#include "script/script_words.h"

// Both searches take the first match from the top of the list, but a marker must equal the whole
// line, while a segment header may stand anywhere in it.
bool PositionAtMarker(const LineList& lines, std::string_view marker, LinePosition& position) {
    position = kFirstLine;
    std::string line;
    while (NextLine(lines, position, line)) {
        if (line == marker) return true;
    }
    return false;
}

bool PositionAtSegment(const LineList& lines, std::string_view name, LinePosition& position) {
    // The closing bracket is searched too, so "A" does not find "AB".
    std::string header(script_words::kSegmentHeaderStart);
    header.append(name).append(script_words::kSegmentHeaderEnd);
    position = kFirstLine;
    std::string line;
    while (NextLine(lines, position, line)) {
        if (ContainsWord(line, header)) return true;
    }
    return false;
}
