// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data_set.h"
#include "platform/text/cp932.h"
#include "script/script_arguments.h"
#include "script/script_text.h"
#include "script/script_words.h"

// Small helpers the script checks share.

// Game text as it is shown in a problem.
inline std::string Shown(std::string_view cp932) {
    return platform::cp932ToUtf8(cp932);
}

inline bool IsCommand(const ScriptLine& line, std::string_view keyword) {
    return KeywordOf(line.text) == keyword;
}

// Calls visit(script, index) for every line of every day part that a script can reach:
// the lines after the day part's marker line.
template <typename Visit>
void ForEachDayPartLine(const DataSet& data, Visit visit) {
    for (const DayScript& script : data.DayScripts()) {
        for (std::size_t i = script.FirstScriptLine(); i < script.Lines().size(); ++i) {
            visit(script, i);
        }
    }
}

// Calls visit(script, line, args) for every reachable line of the command `keyword`,
// with its arguments split as the interpreter splits them.
template <typename Visit>
void ForEachCommand(const DataSet& data, std::string_view keyword, Visit visit) {
    ForEachDayPartLine(data, [&](const DayScript& script, std::size_t i) {
        const ScriptLine& line = script.Lines()[i];
        if (!IsCommand(line, keyword)) return;
        ScriptArguments args;
        SplitArguments(line.text, args);
        visit(script, line, args);
    });
}

// Index of the segment's header line, the first that holds it, as the day flow finds it.
inline std::optional<std::size_t> SegmentHeader(const DayScript& script, std::string_view name) {
    const std::string header = std::string(script_words::kSegmentHeaderStart) + std::string(name) +
                               std::string(script_words::kSegmentHeaderEnd);
    for (std::size_t i = script.FirstScriptLine(); i < script.Lines().size(); ++i) {
        if (ContainsWord(script.Lines()[i].text, header)) return i;
    }
    return std::nullopt;
}

// The digit of a date command: the byte after its first separator; 0 without one.
inline int DateDigit(std::string_view line) {
    const std::string_view value = TextAfterSeparator(line);
    if (value.size() == line.size() || value.empty()) return 0;
    return value.front() >= '0' && value.front() <= '9' ? value.front() - '0' : 0;
}

// A condition line's designator (the first character of a name) and its operand text;
// empty parts where the line has no name or no operands.
struct ConditionParts {
    std::string_view designator;
    std::string_view operands;
    bool hasName = false;
    bool hasOperands = false;
};
inline ConditionParts SplitCondition(std::string_view line) {
    ConditionParts parts;
    const std::size_t afterKeyword = FindWord(line, script_words::kFullWidthSpace);
    if (afterKeyword == std::string_view::npos) return parts;
    parts.hasName = true;
    const std::string_view rest = line.substr(afterKeyword + script_words::kFullWidthSpace.size());
    // Only the name's first character designates the character.
    parts.designator = rest.substr(0, 2);
    const std::size_t afterName = FindWord(rest, script_words::kFullWidthSpace);
    if (afterName == std::string_view::npos) return parts;
    parts.hasOperands = true;
    parts.operands = rest.substr(afterName + script_words::kFullWidthSpace.size());
    return parts;
}

// The label line a jump to label lands on: the first from the top whose label text
// contains the label.
inline std::optional<std::size_t> LabelLine(const DayScript& script, std::string_view label) {
    for (std::size_t i = script.FirstScriptLine(); i < script.Lines().size(); ++i) {
        const std::string& text = script.Lines()[i].text;
        if (ContainsWord(text, script_words::kLabelLine) &&
            ContainsWord(TextAfterSeparator(text), label)) {
            return i;
        }
    }
    return std::nullopt;
}
