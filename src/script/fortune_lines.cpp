// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/fortune_lines.h"

#include <array>
#include <string>
#include <utility>

#include "resources/bind_file.h"
#include "script/day_script_loader.h"
#include "script/memory_line_reader.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/character_record.h"

namespace {

// Both sections stand near the top of an entry; only this much of it is read.
constexpr std::size_t kReadSize = 1000;
constexpr int kMarkLines = 3;

// The marks in the order they follow the fortune text.
struct FortuneMarks {
    std::string_view affection;
    std::string_view dating;
    std::string_view intimacy;

    void Read(std::string_view line) {
        const std::string_view value = ContainsWord(line, script_words::kOff) ? "0" : "1";
        // A line naming both dating and intimacy counts for intimacy only.
        if (ContainsWord(line, script_words::kAffectionMark)) {
            affection = value;
        } else if (ContainsWord(line, script_words::kIntimacyMark)) {
            intimacy = value;
        } else if (ContainsWord(line, script_words::kDatingMark)) {
            dating = value;
        }
    }
    void AppendTo(std::string& text) const {
        text.append(affection).append(dating).append(intimacy);
    }
};

// Reads lines until one contains word; false when the data ends first.
bool SkipPast(MemoryLineReader& reader, std::string_view word) {
    std::string_view line;
    while (reader.Next(line)) {
        if (ContainsWord(line, word)) return true;
    }
    return false;
}

}  // namespace

int BuildFortuneLines(const CBindFile& scenarioArchive, int character, LineList& fortuneLines) {
    fortuneLines.clear();
    if (character < 0 || character >= kCharacterCount) return 0;
    std::array<char, kReadSize> buffer;
    fortuneLines.reserve(kDayCount);
    for (int day = 0; day < kDayCount; ++day) {
        std::string& fortune = fortuneLines.emplace_back();
        const std::size_t size = scenarioArchive.ReadEntry(DayScriptEntryName(character, day),
                                                           buffer.data(), buffer.size());
        if (size == 0) continue;

        MemoryLineReader reader(std::string_view(buffer.data(), size));
        if (!SkipPast(reader, script_words::kMarksSection)) return 0;
        FortuneMarks marks;
        std::string_view line;
        for (int i = 0; i < kMarkLines && reader.Next(line); ++i) marks.Read(line);
        if (!SkipPast(reader, script_words::kFortuneSection)) return 0;
        if (!reader.Next(line)) return 0;
        fortune = line;
        marks.AppendTo(fortune);
    }
    return 1;
}
