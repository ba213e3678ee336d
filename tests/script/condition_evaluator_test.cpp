// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/condition_evaluator.h"

#include <gtest/gtest.h>

#include "resources/bind_file.h"
#include "resources/name_table.h"
#include "script_fixtures.h"
#include "state/pict_doc.h"

namespace {

// Tests how a check line turns into true or false. Its operands hold 28 day digits, a count, eight
// flag digits and an operator word; the check holds when enough of the chosen days have flags of
// the named character that satisfy the mask. The fixture builds such lines and evaluates them
// against flags set in the document. Other tests call ReadOperands, TestDayMask and
// CountMatchingDays directly to look at one stage at a time.
const std::string kAllDays(28, '1');
const std::string kNoDays(28, '0');

class ConditionTest : public ::testing::Test {
  protected:
    // "□ＣＨＫ　" + the character's name + "　" + operands.
    std::string Check(int character, std::string_view operandsUtf8) const {
        // Converts the operands from UTF-8 here, while the name from the table is already CP932,
        // so callers pass plain literals and must not convert them first.
        return Cp932("□ＣＨＫ　") + names.Name(character) + Cp932("　") + Cp932(operandsUtf8);
    }
    bool Evaluate(int character, const std::string& operands) const {
        return conditions.EvaluateCheck(Check(character, operands));
    }

    // Members are built in this order: doc takes scenarios, and conditions takes doc and names, so
    // each must follow what it is built from.
    CBindFile scenarios;
    CPictDoc doc{scenarios};
    NameTable names;
    ConditionEvaluator conditions{doc, names};
};

TEST_F(ConditionTest, DateOnAnyDayOfTheCalendar) {
    // Count 1 with all 28 days chosen means that one hit on any day is enough; the digits 00001000
    // are mask 0x08.
    const std::string operands = kAllDays + " 1 00001000 ＯＲ";
    EXPECT_FALSE(Evaluate(4, operands));
    doc.SetDayFlag(0x08, 4, 20);
    EXPECT_TRUE(Evaluate(4, operands));
    // The name designates the character: another character's flags do not count.
    EXPECT_FALSE(Evaluate(5, operands));
}

TEST_F(ConditionTest, CountZeroIsPassedOver) {
    // Days 0 and 1 counted; "0" is skipped and "2" becomes the count.
    const std::string operands = "11" + std::string(26, '0') + " 0 2 00000001 ＡＮＤ";
    // One matching day gives false and two give true, which shows that the count taken is 2.
    doc.SetDayFlag(0x01, 2, 0);
    EXPECT_FALSE(Evaluate(2, operands));
    doc.SetDayFlag(0x01, 2, 1);
    EXPECT_TRUE(Evaluate(2, operands));
}

TEST_F(ConditionTest, BitTenIsNeverTested) {
    // Three counted days, no flags at all: the mask tests nothing, so AND holds per day.
    const std::string days = "111" + std::string(25, '0');
    EXPECT_TRUE(Evaluate(0, days + " 3 00010000 ＡＮＤ"));
    EXPECT_FALSE(Evaluate(0, days + " 4 00010000 ＡＮＤ"));  // fewer days than the count
    EXPECT_FALSE(Evaluate(0, days + " 1 00010000 ＯＲ"));
    // Setting the flag changes nothing for ＯＲ, since 0x10 takes no part in the test.
    doc.SetDayFlag(0x10, 0, 0);
    EXPECT_FALSE(Evaluate(0, days + " 1 00010000 ＯＲ"));
}

TEST_F(ConditionTest, OperatorDecidesHowTheMaskCombines) {
    doc.SetDayFlag(0x08, 1, 0);  // of the mask 0x08 | 0x04 only 0x08 is set
    // With one chosen day and a count of 1, the result is just the mask test of day 0.
    const std::string days = "1" + std::string(27, '0');
    const struct {
        const char* tail;
        bool value;
    } cases[] = {
        {" 1 00001100 ＯＲ", true},
        {" 1 00001100 ＡＮＤ", false},
        {" 1 00001100 ＡＮＤ ＯＲ", true},  // both words: OR
        {" 1 00001100", false},             // no operator
        {" 1 0000110", false},              // the flag mask is not complete
    };
    for (const auto& c : cases) EXPECT_EQ(Evaluate(1, days + c.tail), c.value) << c.tail;
}

TEST_F(ConditionTest, FieldsSkipBytesThatDoNotFit) {
    doc.SetDayFlag(0x80, 3, 27);
    // Separators and stray letters anywhere in the digit fields are passed over.
    const std::string operands =
        "0000000 0000000x0000000-000000 1 : count 1 / flags 1000 0000 ＯＲ";
    // The digits run 7 + 7 + 7 + 6 zeros, then a 1 as digit 28, so only day 27 is chosen; next
    // come count 1 and the mask 1000 0000, which is 0x80.
    EXPECT_TRUE(Evaluate(3, operands));
}

TEST_F(ConditionTest, FlagDigitsStandForTheBitsFromTheHighestDown) {
    const std::string days = "1" + std::string(27, '0');
    for (int digit = 0; digit < 8; ++digit) {
        // Digit 0 is 0x80, digit 3 is 0x10 and digit 7 is 0x01.
        const std::int32_t bit = 0x80 >> digit;
        std::string mask(8, '0');
        mask[static_cast<std::size_t>(digit)] = '1';
        const std::string orCheck = days + " 1 " + mask + " ＯＲ";
        const std::string andCheck = days + " 1 " + mask + " ＡＮＤ";
        // Bit 0x10 is never tested: "ＯＲ" never finds it, "ＡＮＤ" never misses it.
        doc.characters[2].dayFlags[0] = bit;
        EXPECT_EQ(Evaluate(2, orCheck), bit != 0x10) << mask;
        EXPECT_TRUE(Evaluate(2, andCheck)) << mask;
        // Now every bit except the tested one is set, so an ＯＲ that looked at a wrong bit would
        // come out true.
        doc.characters[2].dayFlags[0] = 0xFF & ~bit;
        EXPECT_FALSE(Evaluate(2, orCheck)) << mask;
        EXPECT_EQ(Evaluate(2, andCheck), bit == 0x10) << mask;
    }
}

TEST(ConditionOperands, ReadShowsHowFarTheFieldsGot) {
    using Op = ConditionEvaluator::Operator;
    const std::string days = "10" + std::string(26, '1');
    const struct {
        std::string operands;
        int dayDigits;
        int count;
        // Flag digits fill the mask from the top as they arrive: 0100001 has seven, giving 0x40 +
        // 0x02 = 0x42, and an eighth digit 1 makes 0x43.
        int flagDigits;
        std::int32_t flagMask;
        // Stays None until all eight flag digits are read; then an operator word counts even if it
        // stands before the day digits, as in the last row.
        Op op;
    } cases[] = {
        {Cp932("1111 ＯＲ"), 4, 0, 0, 0, Op::None},
        {days + Cp932(" 0 ＯＲ"), 28, 0, 0, 0, Op::None},
        {days + Cp932(" 3 0100001 ＯＲ"), 28, 3, 7, 0x42, Op::None},  // the operator waits
        {days + Cp932(" 3 01000011 ＡＮＤ"), 28, 3, 8, 0x43, Op::And},
        {Cp932("ＯＲ ") + days + " 3 01000011 111", 28, 3, 8, 0x43, Op::Or},
    };
    for (const auto& c : cases) {
        const ConditionEvaluator::Operands read = ConditionEvaluator::ReadOperands(c.operands);
        EXPECT_EQ(read.dayDigits, c.dayDigits) << c.operands;
        EXPECT_EQ(read.count, c.count) << c.operands;
        EXPECT_EQ(read.flagDigits, c.flagDigits) << c.operands;
        EXPECT_EQ(read.flagMask, c.flagMask) << c.operands;
        EXPECT_EQ(read.op, c.op) << c.operands;
    }
    const ConditionEvaluator::Operands read = ConditionEvaluator::ReadOperands(days);
    // Digits map to days from 0 up: the second digit is 0, so day 1 is out and the other 27 are
    // in.
    EXPECT_FALSE(read.days[1]);
    EXPECT_EQ(read.days.count(), 27u);
}

TEST_F(ConditionTest, UnknownDesignatorIsFalse) {
    doc.SetDayFlag(0x08, 0, 0);
    const std::string operands = Cp932("　" + kAllDays + " 1 00001000 ＯＲ");
    // The flag is set and would satisfy the operands, so false here comes from the name.
    EXPECT_FALSE(conditions.EvaluateCheck(Cp932("□ＣＨＫ　誰") + operands));
    // Only the first character of the name is compared.
    EXPECT_TRUE(conditions.EvaluateCheck(Cp932("□ＣＨＫ　") + names.Name(0).substr(0, 2) +
                                         Cp932("誰") + operands));
    // The line ends right after the command word, with neither name nor operands.
    EXPECT_FALSE(conditions.EvaluateCheck(Cp932("□ＣＨＫ")));
}

TEST_F(ConditionTest, MaskTestsWithoutBits) {
    using Op = ConditionEvaluator::Operator;
    // With an empty mask ＡＮＤ has nothing to miss and ＯＲ has nothing to find.
    EXPECT_TRUE(conditions.TestDayMask(0, Op::And, 0, 0));
    EXPECT_FALSE(conditions.TestDayMask(0, Op::Or, 0, 0));
    doc.SetDayFlag(0xFF, 0, 0);
    EXPECT_FALSE(conditions.TestDayMask(0xFF, Op::None, 0, 0));
    EXPECT_TRUE(conditions.TestDayMask(0xFF, Op::And, 0, 0));
    // The flags were set for character 0 on day 0 only, so moving the last argument to 1 finds
    // none.
    EXPECT_FALSE(conditions.TestDayMask(0x08, Op::Or, 0, 1));
}

TEST_F(ConditionTest, CountMatchingDaysCountsOnlyMaskedDays) {
    using Op = ConditionEvaluator::Operator;
    doc.SetDayFlag(0x02, 6, 3);
    doc.SetDayFlag(0x02, 6, 9);
    ConditionEvaluator::DayMask days;
    // Day 9 has the flag too but is not chosen yet, so the total stays at 1 until it is added.
    days.set(3);
    EXPECT_TRUE(conditions.CountMatchingDays(days, 0x02, Op::Or, 6, 1));
    EXPECT_FALSE(conditions.CountMatchingDays(days, 0x02, Op::Or, 6, 2));
    days.set(9);
    EXPECT_TRUE(conditions.CountMatchingDays(days, 0x02, Op::Or, 6, 2));
}

}  // namespace
