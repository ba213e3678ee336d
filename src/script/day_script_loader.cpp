// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/day_script_loader.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "builtin/texts.h"
#include "resources/bind_file.h"
#include "resources/message_reporter.h"
#include "resources/text_utils.h"
#include "script/condition_evaluator.h"
#include "script/memory_line_reader.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/pict_doc.h"

namespace {

// Turns one archive entry into a character's script lines and diary text. The entry is read into a
// temporary buffer and walked by two separate readers: one finds the day part and copies it out,
// then the other starts again at the top for the record section. The second walk happens only when
// the first found its marker. Checks in the record section are evaluated during loading, so the
// day flags must already be up to date.
constexpr Text kOutOfMemory = texts::kOutOfMemory;

}  // namespace

std::string DayScriptEntryName(int character, int day) {
    // Stays empty for an index TwoDigitCode does not know, and the name then carries no number.
    std::string code;
    TwoDigitCode(character, code);
    const std::string_view dayName = DayName(day);
    std::string name;
    // Built in place: the fortunes look up every character's every day at start-up.
    name.reserve(2 + code.size() + dayName.size() + 4);
    name.append("SC").append(code).append(dayName).append(".sin");
    return name;
}

bool DayScriptLoader::LoadDayScript(int character, int day) {
    if (character < 0 || character >= kCharacterCount) return false;
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBufferSize]);
    if (!buffer) {
        if (reporter_) reporter_->Report(kOutOfMemory);
        return false;
    }
    const std::size_t size =
        scenarios_.ReadEntry(DayScriptEntryName(character, day), buffer.get(), kBufferSize);
    // A size of 0 counts as no script for that day; the character's lines and day text stay as
    // they were.
    if (size == 0) return false;
    const std::string_view data(buffer.get(), size);

    MemoryLineReader reader(data);
    std::string line;
    do {
        // A marker on the entry's last line opens an empty day part: not a day part.
        if (!reader.Next(line) || reader.AtEnd()) return false;
    } while (!ContainsWord(line, script_words::kDayPartMarker));

    LineList& lines = doc_.characters[static_cast<std::size_t>(character)].scriptLines;
    // The marker line itself becomes the head of the list, followed by the rest of the entry.
    lines.insert(lines.begin(), line);
    while (reader.Next(line)) lines.push_back(line);

    // Gets the whole entry, not the rest after the marker, so the record section may stand before
    // the day part.
    LoadDayText(character, day, data);
    return true;
}

void DayScriptLoader::LoadDayText(int character, int day, std::string_view data) {
    if (character < 0 || character >= kCharacterCount) return;
    LineList& dayTexts = doc_.characters[static_cast<std::size_t>(character)].dayTexts;
    if (day < 0 || static_cast<std::size_t>(day) >= dayTexts.size()) return;
    std::string& dayText = dayTexts[static_cast<std::size_t>(day)];

    MemoryLineReader reader(data);
    std::string line;
    do {
        if (!reader.Next(line)) return;
    } while (!ContainsWord(line, script_words::kRecordSection));

    if (!reader.Next(line)) return;
    for (;;) {
        if (ContainsWord(line, script_words::kSegmentLine)) {
            // A fixed text ends the scan at once and replaces any value a table gave before it.
            dayText = TextAfterSeparator(line);
            return;
        }
        if (ContainsWord(line, script_words::kCheckLine)) {
            // A table: the failing checks pick the entry; the scan then goes on with
            // the line at hand, so a later value overrides this one.
            TableIndex index;
            // Checks that come out true, false, true add only the second bit, so the index is 2.
            // The loop ends on the first line after the checks, which is entry 0; two more reads
            // reach entry 2.
            do {
                index.Add(conditions_.EvaluateCheck(line));
                if (!reader.Next(line)) return;
            } while (ContainsWord(line, script_words::kCheckLine));
            for (std::uint64_t skipped = 0; skipped < index.Value(); ++skipped) {
                if (!reader.Next(line)) return;
            }
            // When the skip lands on a line that is no table line, the day text keeps its earlier
            // value.
            if (ContainsWord(line, script_words::kTableLine)) dayText = TextAfterSeparator(line);
            continue;
        }
        // The morning section closes the record section; a value stored by a table before it
        // stands.
        if (ContainsWord(line, script_words::kMorningSection)) return;
        if (!reader.Next(line)) return;
    }
}
