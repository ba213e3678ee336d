// SPDX-License-Identifier: GPL-3.0-or-later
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

    // The operand text of a condition as read left to right: 28 day digits "0"/"1", a
    // count "1".."9", 8 flag digits "0"/"1" (0x80 first); bytes that do not fit the
    // field at hand are passed over. The operator ("ＯＲ" wins over "ＡＮＤ", anywhere in
    // the text) is looked for only once all three fields are complete.
    struct Operands {
        static constexpr int kFlagMaskDigits = 8;

        DayMask days;
        int dayDigits = 0;
        int count = 0;  // 0 until a count digit is read
        std::int32_t flagMask = 0;
        int flagDigits = 0;
        Operator op = Operator::None;

        bool Complete() const { return flagDigits == kFlagMaskDigits; }
    };
    static Operands ReadOperands(std::string_view operands);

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

// The entry a run of conditions picks in the "□ＴＢＬ" lines after it: the sum of 2^j
// over the conditions j that are false, so 0 when all hold. Past 64 conditions the bits
// run out and later conditions add nothing.
class TableIndex {
  public:
    void Add(bool holds) {
        if (!holds) index_ += bit_;
        bit_ <<= 1;
    }
    std::uint64_t Value() const { return index_; }

  private:
    std::uint64_t bit_ = 1;
    std::uint64_t index_ = 0;
};
