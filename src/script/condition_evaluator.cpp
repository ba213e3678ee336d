// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/condition_evaluator.h"

#include <array>

#include "resources/name_table.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/character_record.h"
#include "state/pict_doc.h"

namespace {

// The bits a flag mask can test, in the order they are tested. Bit 0x10 is left out:
// nothing sets it, and the scenario relies on it matching every day.
constexpr std::array<std::int32_t, 7> kTestedBits = {0x80, 0x08, 0x40, 0x04, 0x02, 0x01, 0x20};

}  // namespace

// Which field a byte belongs to follows from the counters alone: the count is awaited once 28 day
// digits are in, the flag digits once the count is no longer 0. A "0" met while the count is
// awaited is passed over, so a finished text has a count of 1 to 9.
ConditionEvaluator::Operands ConditionEvaluator::ReadOperands(std::string_view operands) {
    Operands read;
    for (const char byte : operands) {
        const bool binary = byte == '0' || byte == '1';
        if (read.dayDigits < kDayCount) {
            if (binary) read.days[static_cast<std::size_t>(read.dayDigits++)] = byte == '1';
        } else if (read.count == 0) {
            if (byte >= '1' && byte <= '9') read.count = byte - '0';
        } else if (read.flagDigits < Operands::kFlagMaskDigits && binary) {
            // Digit k stands for 0x80 >> k: "01001000" gives 0x40 | 0x08 = 0x48.
            if (byte == '1') read.flagMask |= 0x80 >> read.flagDigits;
            ++read.flagDigits;
        }
    }
    // An unfinished text keeps Operator::None, which EvaluateCheck answers with false, so a
    // half-read mask is never tested.
    if (!read.Complete()) return read;
    if (ContainsWord(operands, script_words::kOr)) {
        read.op = Operator::Or;
    } else if (ContainsWord(operands, script_words::kAnd)) {
        read.op = Operator::And;
    }
    return read;
}

int ConditionEvaluator::DesignatedCharacter(std::string_view designator) const {
    // A designator cut short by the end of the line is refused before any name is compared.
    if (designator.size() < 2) return -1;
    for (int c = 0; c < kCharacterCount; ++c) {
        if (names_.Name(c).substr(0, 2) == designator) return c;
    }
    return -1;
}

// The first full-width space ends the keyword, the two bytes after it designate the character, and
// the next full-width space starts the operands. A missing part makes the condition false.
bool ConditionEvaluator::EvaluateCheck(std::string_view line) const {
    const std::size_t afterKeyword = FindWord(line, script_words::kFullWidthSpace);
    if (afterKeyword == std::string_view::npos) return false;
    const std::string_view rest = line.substr(afterKeyword + script_words::kFullWidthSpace.size());
    const int character = DesignatedCharacter(rest.substr(0, 2));
    if (character < 0) return false;

    // The search starts at the name, so a name of any length is stepped over although only its
    // first character was used.
    const std::size_t afterName = FindWord(rest, script_words::kFullWidthSpace);
    if (afterName == std::string_view::npos) return false;
    const std::string_view operands = rest.substr(afterName + script_words::kFullWidthSpace.size());

    const Operands read = ReadOperands(operands);
    if (read.op == Operator::None) return false;
    return CountMatchingDays(read.days, read.flagMask, read.op, character, read.count);
}

bool ConditionEvaluator::CountMatchingDays(const DayMask& days, std::int32_t flagMask, Operator op,
                                           int character, int count) const {
    int matching = 0;
    for (int day = 0; day < kDayCount; ++day) {
        if (days[static_cast<std::size_t>(day)] && TestDayMask(flagMask, op, character, day)) {
            ++matching;
        }
    }
    // A count of 0 would hold for any mask, even an empty one; ReadOperands does not pair an
    // operator with such a count.
    return matching >= count;
}

bool ConditionEvaluator::TestDayMask(std::int32_t flagMask, Operator op, int character,
                                     int day) const {
    if (op == Operator::None) return false;
    for (const std::int32_t bit : kTestedBits) {
        if ((flagMask & bit) == 0) continue;
        const bool set = doc_.TestDayFlag(bit, character, day);
        if (op == Operator::Or && set) return true;
        if (op == Operator::And && !set) return false;
    }
    // Reached when no tested bit settled the answer. A mask without tested bits, such as 0x00 or
    // 0x10, therefore passes on every day for And and on none for Or.
    return op == Operator::And;
}
