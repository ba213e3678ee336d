// SPDX-License-Identifier: GPL-3.0-or-later
#include "day_script.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "script/script_text.h"
#include "script/script_words.h"

// Cuts a script entry into numbered lines and finds where its record section and day part lie. The
// DayScript constructor splits the loaded bytes and stores those places as line indexes, which the
// later lookups use as bounds. Without a day part the first script line equals the line count, so
// marker and section lookups come back empty.
std::vector<ScriptLine> SplitScriptLines(std::string_view data) {
    std::vector<ScriptLine> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t at = start;
        while (at < data.size() && data[at] != '\n') {
            // A stray lead byte just before a line feed takes it as its trail byte and joins two
            // lines. As the last byte of the data it moves at one past the end, hence the std::min
            // calls below.
            at += platform::isCp932LeadByte(data[at]) ? 2 : 1;
        }
        ScriptLine line;
        line.number = static_cast<int>(lines.size()) + 1;
        line.offset = start;
        line.endsWithLf = at < data.size();
        const std::size_t textEnd = std::min(at, data.size());
        // The test against start keeps an empty line from looking at the byte before it.
        line.endsWithCrLf = line.endsWithLf && textEnd > start && data[textEnd - 1] == '\r';
        line.text = data.substr(start, textEnd - start - (line.endsWithCrLf ? 1 : 0));
        // For "ab\r\n" the text is 2 bytes and the size 4. The size is at least 1, so the loop
        // moves on every time.
        line.size = std::min(at + 1, data.size()) - start;
        start += line.size;
        lines.push_back(std::move(line));
    }
    return lines;
}

// lines_ is built from loaded_, so loaded_ must stay declared before it.
DayScript::DayScript(int character, int day, std::string entryName, std::string_view data)
    : character_(character),
      day_(day),
      entryName_(std::move(entryName)),
      fullSize_(data.size()),
      loaded_(data.substr(0, kLoadedBytes)),
      lines_(SplitScriptLines(loaded_)) {
    for (std::size_t i = 0; i + 1 < lines_.size(); ++i) {
        if (ContainsWord(lines_[i].text, script_words::kDayPartMarker)) {
            dayPartStart_ = i;
            break;
        }
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!recordStart_) {
            if (ContainsWord(lines_[i].text, script_words::kRecordSection)) recordStart_ = i;
            // The line that opens the section is not tested as its end.
            continue;
        }
        if (ContainsWord(lines_[i].text, script_words::kSegmentLine) ||
            ContainsWord(lines_[i].text, script_words::kMorningSection)) {
            recordEnd_ = i;
            break;
        }
    }
}

bool DayScript::InRecordSection(std::size_t index) const {
    // Both the opening and the closing line count as inside; an unclosed section runs to the end
    // of the lines.
    return recordStart_ && index >= *recordStart_ && index <= recordEnd_.value_or(lines_.size());
}

std::optional<std::size_t> DayScript::FindMarker(std::string_view marker, std::size_t from) const {
    for (std::size_t i = std::max(from + 1, FirstScriptLine()); i < lines_.size(); ++i) {
        if (lines_[i].text == marker) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> DayScript::FindMarker(std::string_view marker) const {
    if (!dayPartStart_) return std::nullopt;
    return FindMarker(marker, *dayPartStart_);
}

std::string_view DayScript::SectionOf(std::size_t index) const {
    // Walks backwards from the line itself, so a marker line belongs to its own section. With the
    // first script line at 10 and index 12, it tests 12, 11 and 10.
    for (std::size_t i = std::min(index + 1, lines_.size()); i-- > FirstScriptLine();) {
        for (std::string_view marker : script_words::kStorySections) {
            if (lines_[i].text == marker) return marker;
        }
    }
    return {};
}
