#include "script/condition_evaluator.h"

#include <array>

#include "resources/name_table.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/character_record.h"
#include "state/pict_doc.h"

namespace {

constexpr int kFlagMaskDigits = 8;

// The bits a flag mask can test, in the order they are tested. Bit 0x10 is left out:
// nothing sets it, and the scenario relies on it matching every day.
constexpr std::array<std::int32_t, 7> kTestedBits = {0x80, 0x08, 0x40, 0x04, 0x02, 0x01, 0x20};

// The three digit fields of a condition's operands, read left to right; bytes that do
// not fit the field at hand are passed over.
struct OperandFields {
    ConditionEvaluator::DayMask days;
    int count = 0;
    std::int32_t flagMask = 0;
    bool complete = false;
};

OperandFields ReadOperandFields(std::string_view operands) {
    OperandFields fields;
    int dayDigits = 0;
    int flagDigits = 0;
    for (const char byte : operands) {
        if (dayDigits < kDayCount) {
            if (byte == '0' || byte == '1')
                fields.days[static_cast<std::size_t>(dayDigits++)] = byte == '1';
        } else if (fields.count == 0) {
            if (byte >= '1' && byte <= '9') fields.count = byte - '0';
        } else if (flagDigits < kFlagMaskDigits) {
            if (byte == '0' || byte == '1') {
                if (byte == '1') fields.flagMask |= 0x80 >> flagDigits;
                ++flagDigits;
            }
        }
    }
    fields.complete = flagDigits == kFlagMaskDigits;
    return fields;
}

}  // namespace

int ConditionEvaluator::DesignatedCharacter(std::string_view designator) const {
    if (designator.size() < 2) return -1;
    for (int c = 0; c < kCharacterCount; ++c) {
        if (names_.Name(c).substr(0, 2) == designator) return c;
    }
    return -1;
}

bool ConditionEvaluator::EvaluateCheck(std::string_view line) const {
    const std::size_t afterKeyword = FindWord(line, script_words::kFullWidthSpace);
    if (afterKeyword == std::string_view::npos) return false;
    const std::string_view rest = line.substr(afterKeyword + script_words::kFullWidthSpace.size());
    const int character = DesignatedCharacter(rest.substr(0, 2));
    if (character < 0) return false;

    const std::size_t afterName = FindWord(rest, script_words::kFullWidthSpace);
    if (afterName == std::string_view::npos) return false;
    const std::string_view operands = rest.substr(afterName + script_words::kFullWidthSpace.size());

    const OperandFields fields = ReadOperandFields(operands);
    if (!fields.complete) return false;
    Operator op = Operator::None;
    if (ContainsWord(operands, script_words::kOr)) {
        op = Operator::Or;
    } else if (ContainsWord(operands, script_words::kAnd)) {
        op = Operator::And;
    }
    if (op == Operator::None) return false;
    return CountMatchingDays(fields.days, fields.flagMask, op, character, fields.count);
}

bool ConditionEvaluator::CountMatchingDays(const DayMask& days, std::int32_t flagMask, Operator op,
                                           int character, int count) const {
    int matching = 0;
    for (int day = 0; day < kDayCount; ++day) {
        if (days[static_cast<std::size_t>(day)] && TestDayMask(flagMask, op, character, day)) {
            ++matching;
        }
    }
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
    return op == Operator::And;
}
