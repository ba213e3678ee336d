// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of how a day plays out over the calendar: whether the choice scene always has
// someone to meet, whether a meeting moves the time of day, and what date tickets book.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "lint_checks.h"
#include "problem_sink.h"
#include "script/condition_evaluator.h"
#include "script/script_words.h"
#include "script_walk.h"
#include "state/calendar.h"
#include "state/character_record.h"

namespace {

namespace words = script_words;

// The day flow offers the choice scene until this many meetings were had.
constexpr int kMeetingsPerDay = 3;
constexpr int kLastDay = kDayCount - 1;
constexpr std::int32_t kDateFlag = 0x08;

constexpr std::array<std::string_view, 5> kTimeChanges = {
    words::kAfternoon, words::kEvening, words::kMidnight, words::kEveningKeepingMusic,
    words::kMidnightKeepingMusic};
// Either sets the time slot to its last: no meeting follows that day.
constexpr std::array<std::string_view, 2> kMeetingEnders = {words::kWalkHome, words::kStayCall};

bool IsOneOf(const ScriptLine& line, std::span<const std::string_view> keywords) {
    return std::ranges::find(keywords, KeywordOf(line.text)) != keywords.end();
}

// The lines a segment can run, in line order: from the line after its header, reading on
// to its □ＥＸＴ and following its jumps (a branch to each of the three answer codes).
std::vector<const ScriptLine*> SegmentLines(const DayScript& script, std::size_t header) {
    const std::vector<ScriptLine>& lines = script.Lines();
    std::set<std::size_t> reached;
    std::vector<std::size_t> next = {header + 1};
    while (!next.empty()) {
        std::size_t i = next.back();
        next.pop_back();
        for (; i < lines.size() && reached.insert(i).second; ++i) {
            const ScriptLine& line = lines[i];
            if (IsCommand(line, words::kExit)) break;
            const bool branch = IsCommand(line, words::kBranch);
            if (!branch && !IsCommand(line, words::kSkip)) continue;
            ScriptArguments args;
            SplitArguments(line.text, args);
            for (const std::string_view code : {"00", "01", "02"}) {
                const std::string label = branch ? args[0] + std::string(code) : args[0];
                if (const auto target = LabelLine(script, label)) next.push_back(*target + 1);
                if (!branch) break;
            }
            break;
        }
    }
    std::vector<const ScriptLine*> run;
    for (const std::size_t i : reached) {
        if (i < lines.size()) run.push_back(&lines[i]);
    }
    return run;
}

bool SegmentRuns(const DayScript& script, std::size_t header,
                 std::span<const std::string_view> keywords) {
    return std::ranges::any_of(SegmentLines(script, header),
                               [&](const ScriptLine* line) { return IsOneOf(*line, keywords); });
}

// Whether the condition holds exactly when the script's own character is dated that
// day: it counts that day alone and asks for the date flag alone.
bool IsDateCondition(const DayScript& script, const NameTable& names, std::string_view line) {
    const ConditionParts parts = SplitCondition(line);
    if (!parts.hasOperands || !names.Name(script.Character()).starts_with(parts.designator))
        return false;
    const auto operands = ConditionEvaluator::ReadOperands(parts.operands);
    ConditionEvaluator::DayMask today;
    today.set(static_cast<std::size_t>(script.Day()));
    return operands.Complete() && operands.days == today && operands.count == 1 &&
           operands.flagMask == kDateFlag && operands.op != ConditionEvaluator::Operator::None;
}

// The segments a section starts; with undated, only those it can start on a day the
// character is not dated (table entries that need the date condition to hold are left
// out). Each comes with the line that names it.
struct StartedSegment {
    std::string name;
    std::size_t header;
};
std::vector<StartedSegment> SegmentsOfSection(const DayScript& script, const NameTable& names,
                                              std::string_view marker, bool undated) {
    std::vector<StartedSegment> started;
    const auto add = [&](const std::string& name) {
        if (name.empty() || ContainsWord(name, words::kFalse)) return;
        if (const auto header = SegmentHeader(script, name)) started.push_back({name, *header});
    };
    const std::vector<ScriptLine>& lines = script.Lines();
    const auto start = script.FindMarker(marker);
    if (!start) return started;
    for (std::size_t i = *start + 1; i < lines.size() && script.SectionOf(i) == marker;) {
        ScriptArguments args;
        if (IsCommand(lines[i], words::kSegmentLine)) {
            SplitArguments(lines[i++].text, args);
            for (const std::string& name : args) add(name);
            continue;
        }
        if (!IsCommand(lines[i], words::kCheckLine)) {
            ++i;
            continue;
        }
        // A table: the entries whose index has the bit of every date condition set.
        std::uint64_t needsFalse = 0;
        for (std::uint64_t bit = 1; i < lines.size() && IsCommand(lines[i], words::kCheckLine);
             ++i, bit <<= 1) {
            if (undated && IsDateCondition(script, names, lines[i].text)) needsFalse |= bit;
        }
        for (std::uint64_t entry = 0; i < lines.size() && IsCommand(lines[i], words::kTableLine);
             ++i, ++entry) {
            if ((entry & needsFalse) != needsFalse) continue;
            SplitArguments(lines[i].text, args);
            add(args[0]);
        }
    }
    return started;
}

// Whether every meeting with the character that day ends the day's meetings: all the
// segments of one of its meeting sections set the last time slot.
bool MeetingEndsMeetings(const DayScript& script, const NameTable& names) {
    for (const std::string_view section :
         {words::kMainSection, words::kTopicSection, words::kLeaveSection}) {
        const std::vector<StartedSegment> segments =
            SegmentsOfSection(script, names, section, false);
        if (!segments.empty() && std::ranges::all_of(segments, [&](const StartedSegment& s) {
                return SegmentRuns(script, s.header, kMeetingEnders);
            })) {
            return true;
        }
    }
    return false;
}

bool DayHasScripts(const DataSet& data, int day) {
    return std::ranges::any_of(data.DayScripts(),
                               [day](const DayScript& s) { return s.Day() == day; });
}

void CheckDateTicket(const DataSet& data, const DayScript& script, const ScriptLine& line,
                     ProblemSink& problems) {
    const int digit = DateDigit(line.text);
    if (digit < 1 || digit > 5) return;
    const int booked = DateTicketDays[static_cast<std::size_t>(digit)];
    const std::string bookedName(DayName(booked));
    const std::string location = data.ScriptLocation(script);
    if (script.Day() == kLastDay) {
        problems.Report(location, line.number,
                        "date ticket on the last day books " + bookedName +
                            ", which is past: the ticket shows no day and no date follows");
    } else if (booked <= script.Day()) {
        problems.Report(location, line.number,
                        "date ticket books " + bookedName + ", which is not after " +
                            std::string(DayName(script.Day())) + ": the date never comes");
    } else if (!data.DayScriptOf(script.Character(), booked)) {
        problems.Report(location, line.number,
                        "date ticket books " + bookedName +
                            ", a day the data set holds no script of the character for: "
                            "the date has nothing to play");
    }
}

}  // namespace

void CheckMeetingsLeft(const DataSet& data, ProblemSink& problems) {
    const AvailabilityTable* table = data.Availability();
    if (!table) return;
    const std::string location =
        data.EntryLocation(DataSet::kScenarioSlot, AvailabilityTable::kEntryName);
    for (int day = 0; day < kDayCount; ++day) {
        // A day the data set holds no script on is no day of its story.
        if (!DayHasScripts(data, day)) continue;
        std::vector<int> free;
        bool ending = false;
        for (int character = 0; character < kCharacterCount; ++character) {
            if (!table->IsFree(character, day)) continue;
            free.push_back(character);
            const DayScript* script = data.DayScriptOf(character, day);
            ending = ending || (script && MeetingEndsMeetings(*script, data.Names()));
        }
        if (static_cast<int>(free.size()) >= kMeetingsPerDay || ending) continue;
        // The heading line stands for a day nobody can be met on.
        const int line = free.empty() ? 1 : table->LineOf(free.front());
        problems.Report(location, line,
                        std::string(DayName(day)) + ": " + std::to_string(free.size()) +
                            (free.size() == 1 ? " character" : " characters") +
                            " can be met but the day has " + std::to_string(kMeetingsPerDay) +
                            " meetings, and no meeting ends them (" + Shown(words::kWalkHome) +
                            " or " + Shown(words::kStayCall) +
                            " in every segment of one of its sections): the choice scene is "
                            "left with nobody to choose");
    }
}

void CheckMeetingTimeChanges(const DataSet& data, ProblemSink& problems) {
    const AvailabilityTable* table = data.Availability();
    if (!table) return;
    for (const DayScript& script : data.DayScripts()) {
        if (!table->IsFree(script.Character(), script.Day())) continue;
        std::set<int> reported;
        for (const StartedSegment& segment :
             SegmentsOfSection(script, data.Names(), words::kMainSection, true)) {
            for (const ScriptLine* run : SegmentLines(script, segment.header)) {
                const ScriptLine& line = *run;
                if (!IsOneOf(line, kTimeChanges) || !reported.insert(line.number).second) continue;
                problems.Report(
                    data.ScriptLocation(script), line.number,
                    Shown(KeywordOf(line.text)) + " in segment " + Shown(segment.name) +
                        ", which " + Shown(words::kMainSection) + " starts on " +
                        std::string(DayName(script.Day())) +
                        " when the character is met without a date: confirming its "
                        "announcement starts the meeting over and the time slot passes 3");
            }
        }
    }
}

void CheckDateTickets(const DataSet& data, ProblemSink& problems) {
    for (const DayScript& script : data.DayScripts()) {
        // The tickets of the segments the day's sections can start; a segment the day
        // part holds but starts on other days only is not played today.
        std::set<int> seen;
        for (const std::string_view section : words::kStorySections) {
            for (const StartedSegment& segment :
                 SegmentsOfSection(script, data.Names(), section, false)) {
                for (const ScriptLine* line : SegmentLines(script, segment.header)) {
                    if (IsCommand(*line, words::kDate) && seen.insert(line->number).second)
                        CheckDateTicket(data, script, *line, problems);
                }
            }
        }
    }
}
