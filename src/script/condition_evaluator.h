#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "state/calendar.h"

class CPictDoc;
class NameTable;

// The scenario's conditions over the history of day flags: a condition line
// "□ＣＨＫ　name　operands" names a character by the first character of its name and
// asks whether at least count of the chosen days carry the chosen flags.
class ConditionEvaluator {
  public:
    enum class Operator { None, And, Or };
    using DayMask = std::bitset<kDayCount>;

    ConditionEvaluator(const CPictDoc& doc, const NameTable& names) : doc_(doc), names_(names) {}

    // The value of one condition line; false when the name designates no character or
    // the operands name no operator.
    bool EvaluateCheck(std::string_view line) const;
    // Whether at least count of the days in the mask pass TestDayMask.
    bool CountMatchingDays(const DayMask& days, std::int32_t flagMask, Operator op, int character,
                           int count) const;
    // Whether the character's flags of that day pass the mask: "ＯＲ" wants one of the
    // tested bits, "ＡＮＤ" all of them; bit 0x10 is never tested.
    bool TestDayMask(std::int32_t flagMask, Operator op, int character, int day) const;

  private:
    int DesignatedCharacter(std::string_view designator) const;

    const CPictDoc& doc_;
    const NameTable& names_;
};
