// SPDX-License-Identifier: GPL-3.0-or-later
// The check of condition lines: that each names a character and has all its fields.
#include <string>

#include "lint_checks.h"
#include "problem_sink.h"
#include "script/script_words.h"
#include "script_walk.h"
#include "state/calendar.h"
#include "state/character_record.h"

namespace {

namespace words = script_words;

constexpr int kFlagMaskDigits = 8;

// How far the operand fields of a condition were read: the day mask's digits, the
// count, the flag mask's digits. The engine reads them the same way, passing over
// every byte that does not fit the field at hand.
struct FieldsRead {
    int dayDigits = 0;
    bool count = false;
    int flagDigits = 0;
};

FieldsRead ReadFields(std::string_view operands) {
    FieldsRead read;
    for (const char byte : operands) {
        const bool binary = byte == '0' || byte == '1';
        if (read.dayDigits < kDayCount) {
            if (binary) ++read.dayDigits;
        } else if (!read.count) {
            read.count = byte >= '1' && byte <= '9';
        } else if (read.flagDigits < kFlagMaskDigits && binary) {
            ++read.flagDigits;
        }
    }
    return read;
}

// What makes the condition false whatever the day flags hold; empty when nothing does.
std::string ConditionFault(std::string_view line, const NameTable& names) {
    const ConditionParts parts = SplitCondition(line);
    if (!parts.hasName) return "condition has no character name";
    const std::string_view designator = parts.designator;
    bool designates = false;
    for (int character = 0; character < kCharacterCount && !designates; ++character) {
        designates = designator.size() == 2 && names.Name(character).starts_with(designator);
    }
    if (!designates) {
        return "condition names no character: " + Shown(designator) +
               " begins no name of the name table's entries 0..11";
    }
    if (!parts.hasOperands) return "condition has no operands after the name";
    const std::string_view operands = parts.operands;

    const FieldsRead read = ReadFields(operands);
    if (read.dayDigits < kDayCount) {
        return "condition's day mask has " + std::to_string(read.dayDigits) + " of 28 digits";
    }
    if (!read.count) return "condition has no count 1..9 after its day mask";
    if (read.flagDigits < kFlagMaskDigits) {
        return "condition's flag mask has " + std::to_string(read.flagDigits) + " of 8 digits";
    }
    if (!ContainsWord(operands, words::kAnd) && !ContainsWord(operands, words::kOr)) {
        return "condition has no operator " + Shown(words::kAnd) + " or " + Shown(words::kOr);
    }
    return {};
}

}  // namespace

void CheckConditions(const DataSet& data, ProblemSink& problems) {
    for (const DayScript& script : data.DayScripts()) {
        for (const ScriptLine& line : script.Lines()) {
            if (!IsCommand(line, words::kCheckLine)) continue;
            if (const std::string fault = ConditionFault(line.text, data.Names()); !fault.empty()) {
                problems.Report(data.ScriptLocation(script), line.number,
                                fault + "; it is always false");
            }
        }
    }
}
