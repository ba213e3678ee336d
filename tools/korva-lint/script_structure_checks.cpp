// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of how the day scripts are laid out: lines, parts and sections.
#include <algorithm>
#include <array>

#include "lint_checks.h"
#include "problem_sink.h"
#include "script/script_words.h"
#include "script_walk.h"
#include "state/calendar.h"
#include "state/character_record.h"

namespace {

namespace words = script_words;

// Counts every byte before the LF, so the CR of a CR LF line counts too: 255 bytes of text plus
// the CR just pass, 256 plus the CR do not. The number is also written out in the message of
// CheckScriptLines; change both together.
constexpr std::size_t kLongestLine = 256;
// The consequence text in CheckFortuneSections spells this number out, so the two must change
// together.
constexpr std::size_t kFortuneBytes = 1000;
// A table of this many conditions could not fit in an entry.
constexpr std::size_t kLargestTable = 16;

// A string_view carries its length, so the search goes past an embedded NUL where a C string
// function would stop at it.
bool HasNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// When the day flow needs a section of a character's script.
enum class Need {
    kAlways,   // positioned at for every character with a script that day
    kMet,      // the character can be met or is dated that day
    kSameDay,  // the script can ask for the same-day scene
};

// One row of the layout that CheckStorySections tests: need decides whether the row applies to a
// script, marker must then be found, and end must be found from there on.
struct SectionRule {
    std::string_view marker;
    std::string_view end;  // the marker that ends it; empty: an empty line or the end
    Need need;
};

// The sections in day part order, each with the marker its phase stops at.
const std::array kSectionRules = {
    SectionRule{words::kMorningSection, words::kMainSection, Need::kAlways},
    SectionRule{words::kMainSection, words::kTopicSection, Need::kMet},
    SectionRule{words::kTopicSection, words::kLeaveSection, Need::kMet},
    SectionRule{words::kLeaveSection, words::kLaterSection, Need::kMet},
    SectionRule{words::kLaterSection, words::kSameDaySection, Need::kAlways},
    SectionRule{words::kSameDaySection, words::kDoorbellSection, Need::kSameDay},
    SectionRule{words::kDoorbellSection, words::kMonologueSection, Need::kAlways},
    SectionRule{words::kMonologueSection, {}, Need::kAlways},
};

// Gives the second half of the "no ... section" message, so each text must read on after the
// semicolon. A new Need value has to be added both here and in Applies.
std::string_view Reason(Need need) {
    switch (need) {
        case Need::kAlways:
            return "the day flow visits it for every character with a script";
        case Need::kMet:
            return "the character can be met or dated that day";
        case Need::kSameDay:
            return "the script can ask for the same-day scene";
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return {};
}

// Compares whole keywords through IsCommand, so a line that merely mentions the word in its text
// or arguments does not count.
bool ScriptHas(const DayScript& script, std::string_view keyword) {
    return std::ranges::any_of(script.ScriptLines(),
                               [&](const ScriptLine& line) { return IsCommand(line, keyword); });
}

// Whether an earlier script of the character can book a date on its day.
bool CanBeDated(const DataSet& data, const DayScript& dated) {
    // Only strictly earlier days count: a date command in the script of the day itself, or of a
    // later day, cannot make that day a dated one.
    for (const DayScript& script : data.DayScripts()) {
        if (script.Character() != dated.Character() || script.Day() >= dated.Day()) continue;
        for (const ScriptLine& line : script.Lines()) {
            if (!IsCommand(line, words::kDate)) continue;
            // DateDigit gives 0 for a line without a separator or without a digit after it. The
            // range test drops that 0 and the digits 6 to 9 before the digit is used as an index
            // into DateTicketDays.
            const int digit = DateDigit(line.text);
            if (digit >= 1 && digit <= 5 &&
                DateTicketDays[static_cast<std::size_t>(digit)] == dated.Day()) {
                return true;
            }
        }
    }
    return false;
}

// Decides whether a section rule counts for this script. A rule that does not apply is skipped
// whole, so neither its marker nor its end is looked for.
bool Applies(Need need, const DataSet& data, const DayScript& script) {
    switch (need) {
        case Need::kAlways:
            return true;
        case Need::kMet: {
            // The availability table may be missing. The character then counts as not free, and
            // only a date booked by an earlier script can make the section needed.
            const AvailabilityTable* table = data.Availability();
            return (table && table->IsFree(script.Character(), script.Day())) ||
                   CanBeDated(data, script);
        }
        case Need::kSameDay:
            return ScriptHas(script, words::kStayCall) || ScriptHas(script, words::kWalkHome);
    }
    return false;
}

}  // namespace

// The tests for length, NUL bytes and line ending are independent, so one line can be reported up
// to three times. The size of the entry is tested first because a cut entry changes what its last
// line means.
void CheckScriptLines(const DataSet& data, ProblemSink& problems) {
    for (const DayScript& script : data.DayScripts()) {
        const std::string location = data.ScriptLocation(script);
        const bool cut = script.FullSize() > DayScript::kLoadedBytes;
        if (cut) {
            problems.Report(location, "entry holds " + std::to_string(script.FullSize()) +
                                          " bytes; only the first 40000 are read");
        }
        for (const ScriptLine& line : script.Lines()) {
            // Takes the LF off only where there is one; an unfinished last line is measured in
            // full.
            const std::size_t beforeLineFeed = line.endsWithLf ? line.size - 1 : line.size;
            if (beforeLineFeed > kLongestLine) {
                problems.Report(location, line.number,
                                "line holds " + std::to_string(beforeLineFeed) +
                                    " bytes before its line feed; at most 256 can be read");
            }
            if (HasNul(line.text)) problems.Report(location, line.number, "line holds a NUL byte");
            // When the entry was cut at the loading limit, its last line may lack an LF only
            // because of the cut. That is already reported as the entry's size, so it is not
            // reported again here.
            if (!line.endsWithLf && !cut) {
                problems.Report(location, line.number, "last line does not end with CR LF");
            } else if (line.endsWithLf && !line.endsWithCrLf) {
                problems.Report(location, line.number,
                                "line ends with a bare LF; the loader drops its last byte");
            }
        }
    }
}

// CheckStorySections skips scripts without a day part and relies on this check to report them.
// Without it they would pass unnoticed there.
void CheckDayPart(const DataSet& data, ProblemSink& problems) {
    for (const DayScript& script : data.DayScripts()) {
        if (script.DayPartStart()) continue;
        problems.Report(data.ScriptLocation(script), "no day part: no line before the last holds " +
                                                         Shown(words::kDayPartMarker));
    }
}

void CheckRecordSection(const DataSet& data, ProblemSink& problems) {
    for (const DayScript& script : data.DayScripts()) {
        // A script without a record section is fine; only one that opens and never closes is a
        // problem. RecordStart is an index into Lines(), while the report needs the line's own
        // number.
        if (!script.RecordStart() || script.RecordEnd()) continue;
        problems.Report(data.ScriptLocation(script), script.Lines()[*script.RecordStart()].number,
                        "record section is not closed by a " + Shown(words::kSegmentLine) +
                            " line or " + Shown(words::kMorningSection));
    }
}

// Rebuilds what the fortune reader can see of each script, then looks in it for the marks, the
// fortune marker and at least one line after that. Each script gets at most one report, for the
// first of the three that is missing.
void CheckFortuneSections(const DataSet& data, ProblemSink& problems) {
    const std::string consequence =
        " within the first 1000 bytes: the diary loses the "
        "character's fortunes from this day on";
    for (const DayScript& script : data.DayScripts()) {
        // The fortune reader takes only whole lines out of its 1000 bytes.
        std::vector<ScriptLine> lines = SplitScriptLines(script.Loaded().substr(0, kFortuneBytes));
        // The LF test must come first, as size - 1 is only the length before the LF when there is
        // one. It also drops the line cut in two at byte 1000.
        const auto unreadable = std::find_if(lines.begin(), lines.end(), [](const ScriptLine& l) {
            return !l.endsWithLf || l.size - 1 > kLongestLine || HasNul(l.text);
        });
        // Everything from the first unreadable line on goes, not just that line, so a marker
        // behind it counts as missing even if it lies within the 1000 bytes.
        lines.erase(unreadable, lines.end());
        // Returns lines.size() for "not found", also when from is already past the end. With the
        // marks at index 2, the fortune search starts at 6 and skips 3, 4 and 5; if only five
        // lines are left, it finds nothing.
        const auto holding = [&](std::string_view word, std::size_t from) {
            for (std::size_t i = from; i < lines.size(); ++i) {
                if (ContainsWord(lines[i].text, word)) return i;
            }
            return lines.size();
        };

        const std::string location = data.ScriptLocation(script);
        const std::size_t marks = holding(words::kMarksSection, 0);
        // The fortune search starts from the marks, so without them there is nothing further to
        // test.
        if (marks == lines.size()) {
            problems.Report(location,
                            "no marks section " + Shown(words::kMarksSection) + consequence);
            continue;
        }
        // The three lines after the marks are read as marks whatever they hold.
        const std::size_t fortune = holding(words::kFortuneSection, marks + 4);
        if (fortune == lines.size()) {
            problems.Report(location, lines[marks].number,
                            "no fortune section " + Shown(words::kFortuneSection) +
                                " after the marks and their three lines" + consequence);
        } else if (fortune + 1 == lines.size()) {
            // The marker is the last readable line, for instance index 9 of 10, so no text follows
            // it.
            problems.Report(location, lines[fortune].number,
                            "the fortune text after " + Shown(words::kFortuneSection) + " is not" +
                                consequence);
        }
    }
}

// Works in two directions: first from each script to the sections it needs, then from the
// availability table to the scripts that should exist.
void CheckStorySections(const DataSet& data, ProblemSink& problems) {
    for (const DayScript& script : data.DayScripts()) {
        if (!script.DayPartStart()) continue;  // reported by the day part check
        const std::string location = data.ScriptLocation(script);
        for (const SectionRule& rule : kSectionRules) {
            // The end marker of an applicable rule is demanded even if the section it opens is
            // not. A character who cannot be met still needs the main section's marker, because
            // the morning section stops at it.
            if (!Applies(rule.need, data, script)) continue;
            const auto start = script.FindMarker(rule.marker);
            // A missing marker has no line to point at, so the report names the script only. The
            // end is not searched for then, as there is no start to search from.
            if (!start) {
                problems.Report(location, "no " + Shown(rule.marker) + " section; " +
                                              std::string(Reason(rule.need)));
            } else if (!rule.end.empty() && !script.FindMarker(rule.end, *start)) {
                problems.Report(location, script.Lines()[*start].number,
                                Shown(rule.marker) + " section never ends: no " + Shown(rule.end) +
                                    " after it");
            }
        }
    }

    // A character who can be met must have a script to meet in.
    const AvailabilityTable* table = data.Availability();
    // Without a table there are no free days to compare with the scripts.
    if (!table) return;
    const std::string tableLocation =
        data.EntryLocation(DataSet::kScenarioSlot, AvailabilityTable::kEntryName);
    for (int character = 0; character < kCharacterCount; ++character) {
        for (int day = 0; day < kDayCount; ++day) {
            // Only free days from the table are tested here; days reached by a date are not. The
            // report points at the character's line in the table, as there is no script to point
            // at.
            if (!table->IsFree(character, day) || data.DayScriptOf(character, day)) continue;
            problems.Report(tableLocation, table->LineOf(character),
                            "character " + std::to_string(character) + " can be met on " +
                                std::string(DayName(day)) + " but has no script that day");
        }
    }
}

// Finds each run of check lines with the table lines directly behind it and compares the counts: n
// conditions need 2^n entries, so 3 conditions need 8. Any other line between them splits the
// block: 2 checks, a blank line and 4 table lines give two reports, one for 2 conditions with 0
// entries and one for table lines without conditions.
void CheckTables(const DataSet& data, ProblemSink& problems) {
    for (const DayScript& script : data.DayScripts()) {
        const std::string location = data.ScriptLocation(script);
        const std::vector<ScriptLine>& lines = script.Lines();
        for (std::size_t i = 0; i < lines.size();) {
            const bool check = IsCommand(lines[i], words::kCheckLine);
            // Past this test the line is a check or a table line, so at least one of the two loops
            // below advances i and the outer loop cannot stall.
            if (!check && !IsCommand(lines[i], words::kTableLine)) {
                ++i;
                continue;
            }
            const std::size_t first = i;
            while (i < lines.size() && IsCommand(lines[i], words::kCheckLine)) ++i;
            const std::size_t conditions = i - first;
            const std::size_t entriesStart = i;
            while (i < lines.size() && IsCommand(lines[i], words::kTableLine)) ++i;
            const std::size_t entries = i - entriesStart;
            // A run of table lines without conditions is reported once, at its first line.
            if (conditions == 0) {
                problems.Report(location, lines[first].number,
                                Shown(words::kTableLine) + " line without " +
                                    Shown(words::kCheckLine) + " lines before it is never picked");
            } else if (conditions >= kLargestTable || entries != std::size_t{1} << conditions) {
                // The size limit is tested before the shift, which keeps the shift count below 16
                // and so within the width of size_t. From 16 conditions on the table is reported
                // whatever its number of entries.
                problems.Report(location, lines[first].number,
                                "table of " + std::to_string(conditions) + " conditions has " +
                                    std::to_string(entries) + " " + Shown(words::kTableLine) +
                                    " lines; 2^" + std::to_string(conditions) + " are needed");
            }
        }
    }
}
