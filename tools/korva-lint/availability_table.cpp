// SPDX-License-Identifier: GPL-3.0-or-later
#include "availability_table.h"

#include "day_script.h"
#include "platform/text/cp932.h"
#include "script/script_words.h"
#include "state/calendar.h"

namespace {

// Turns the raw text of the availability table into one string of marks per character, then
// answers whether the free mark stands at a given day. The constructor parses once and records
// what is wrong as problems while keeping the marks it could read; the lookup afterwards only
// indexes into the stored strings. A character whose line was not read keeps an empty string and
// line number 0, so it counts as absent on every day.
constexpr std::size_t kLongestLine = 256;

// Marks are read at even byte offsets, so one single-byte character misplaces the rest.
std::size_t FirstSingleByte(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); at += 2) {
        if (!platform::isCp932LeadByte(text[at])) return at;
    }
    return std::string::npos;
}

}  // namespace

AvailabilityTable::AvailabilityTable(std::string_view data) {
    const std::vector<ScriptLine> lines = SplitScriptLines(data.substr(0, kReadBytes));
    // A line cut off by the byte limit has no LF, so it ends the count too. The length compared
    // leaves out the LF but includes a CR: 256 bytes pass, 257 do not.
    std::size_t readable = 0;
    // The line reader stops at a line it cannot take whole.
    while (readable < lines.size() && lines[readable].endsWithLf &&
           lines[readable].size - 1 <= kLongestLine) {
        ++readable;
    }
    const std::size_t characterLines = readable > 0 ? readable - 1 : 0;
    if (characterLines < marks_.size()) {
        problems_.push_back({0, "only " + std::to_string(characterLines) +
                                    " of the 12 character lines can be read within the first " +
                                    std::to_string(kReadBytes) + " bytes"});
    }
    for (std::size_t character = 0; character < marks_.size() && character + 1 < readable;
         ++character) {
        const ScriptLine& line = lines[character + 1];
        marks_[character] = line.text;
        lineNumbers_[character] = line.number;
        // A line gets at most one problem, since a count of marks means little once the pairing is
        // broken.
        if (const std::size_t at = FirstSingleByte(line.text); at != std::string::npos) {
            problems_.push_back({line.number, "single-byte character at byte " +
                                                  std::to_string(at + 1) +
                                                  " shifts the marks after it"});
        } else if (line.text.size() != 2 * kDayCount) {
            problems_.push_back({line.number, "holds " + std::to_string(line.text.size() / 2) +
                                                  " marks; one per day, 28, are needed"});
        }
    }
}

bool AvailabilityTable::IsFree(int character, int day) const {
    const std::string& marks = marks_[static_cast<std::size_t>(character)];
    const std::size_t at = 2 * static_cast<std::size_t>(day);
    // Day 27 starts at byte 54 and needs 56 bytes; a shorter line yields false instead of a read
    // past its end.
    return at + 2 <= marks.size() &&
           std::string_view(marks).substr(at, 2) == script_words::kFreeMark;
}
