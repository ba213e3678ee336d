// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/script_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "script/script_words.h"
#include "script_fixtures.h"

namespace {

TEST(ScriptText, WordsAreFoundOnlyOnCharacterBoundaries) {
    // "ア" is 83 41 and "A" is 41: the trail byte of ア must not match.
    EXPECT_EQ(FindWord(Cp932("アA"), "A"), 2u);
    EXPECT_EQ(FindWord(Cp932("ア"), "A"), std::string_view::npos);
    // 交際 is 8C F0 8D DB: a search for 8D DB-like bytes that straddle two characters fails.
    const std::string text = Cp932("交際");
    EXPECT_EQ(FindWord(text, text.substr(1, 2)), std::string_view::npos);
    EXPECT_TRUE(ContainsWord(Cp932("□ＣＨＫ　x"), script_words::kCheckLine));
    EXPECT_EQ(FindWord("abc", ""), 0u);
}

TEST(ScriptText, TextAfterSeparatorPrefersTheFullWidthSpace) {
    EXPECT_EQ(TextAfterSeparator(Cp932("□ＡＢＳ x　日記 です")), Cp932("日記 です"));
    EXPECT_EQ(TextAfterSeparator(Cp932("□ＡＢＳ 日記")), Cp932("日記"));
    EXPECT_EQ(TextAfterSeparator(Cp932("□ＡＢＳ")), Cp932("□ＡＢＳ"));
}

TEST(ScriptText, DecimalValueReadsLeadingHalfWidthDigits) {
    const struct {
        std::string text;
        int value;
    } cases[] = {
        {"42", 42},
        {"42abc", 42},
        {"-7", -7},
        {"", 0},
        {"x1", 0},
        {Cp932("１２"), 0},
        {"99999999999", INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalValue(c.text), c.value) << c.text;
}

}  // namespace
