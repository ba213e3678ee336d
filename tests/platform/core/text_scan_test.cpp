// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/text_scan.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace platform {
namespace {

using Words = std::vector<std::string_view>;

TEST(TextScan, TrimsSpacesAndTabsOnly) {
    EXPECT_EQ(trimmed(" \t a b \t"), "a b");
    // Carriage returns and line feeds are not blanks here and stay in place.
    EXPECT_EQ(trimmed("\ta\r\n"), "a\r\n");
    EXPECT_EQ(trimmed(" \t "), "");
}

TEST(TextScan, SplitsWordsAtRunsOfBlanks) {
    // Blanks at either end give no empty words, and the case of letters is kept.
    EXPECT_EQ(blankSeparatedWords("  click\tVIEW  10 20 "), (Words{"click", "VIEW", "10", "20"}));
    EXPECT_EQ(blankSeparatedWords(" \t"), Words{});
}

// A refused text leaves the variable untouched, which is why it is set back to 7 each time. A
// minus sign is accepted but a plus sign is not.
TEST(TextScan, ReadsANumberOnlyWhenItIsTheWholeText) {
    int n = 7;
    EXPECT_TRUE(readWholeNumber("-42", n));
    EXPECT_EQ(n, -42);
    for (const std::string_view refused : {"", "12x", " 12", "+3", "x"}) {
        n = 7;
        EXPECT_FALSE(readWholeNumber(refused, n)) << refused;
        EXPECT_EQ(n, 7) << refused;
    }
    double beats = 0;
    EXPECT_TRUE(readWholeNumber("1.5", beats));
    EXPECT_EQ(beats, 1.5);
}

}  // namespace
}  // namespace platform
