// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/script_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Written as CP932 byte escapes, so the test depends neither on the source encoding nor on the
// converter.
const std::string kFullWidthSpace = "\x81\x40";
const std::string kSlt = "\x81\xA0\x82\x72\x82\x6B\x82\x73";  // □ＳＬＴ

// The result is the index of the last argument, not the count: A, B and C give 2. A line with the
// keyword alone gives 0, the same as one argument, and leaves that argument empty.
TEST(SplitArgumentsTest, SplitsAtBothSeparators) {
    const struct {
        const char* what;
        std::string line;
        int last;
        std::vector<std::string> args;
    } cases[] = {
        {"three words after full-width spaces",
         kSlt + kFullWidthSpace + "A" + kFullWidthSpace + "B" + kFullWidthSpace + "C",
         2,
         {"A", "B", "C"}},
        {"two separators leave an empty argument",
         kSlt + kFullWidthSpace + "A" + kFullWidthSpace + kFullWidthSpace + "B" + kFullWidthSpace +
             "C",
         3,
         {"A", "", "B", "C"}},
        {"half-width spaces", kSlt + " 10 20", 1, {"10", "20"}},
        {"full-width then half-width space skipped",
         kSlt + kFullWidthSpace + " X Y",
         1,
         {"X", "Y"}},
        // Only 81 40 separates: the full-width comma 81 41 stays a character of its own.
        {"double-byte words",
         kSlt + " \x89\xC4\x8A\xF3 \x81\x41",
         1,
         {"\x89\xC4\x8A\xF3", "\x81\x41"}},
        {"keyword only", kSlt, 0, {""}},
        {"shorter than a keyword", "abc", 0, {""}},
        {"nine arguments keep eight",
         kSlt + " 1 2 3 4 5 6 7 8 9",
         7,
         {"1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const auto& c : cases) {
        ScriptArguments args;
        // Old text in every slot shows that the call clears the slots it does not use.
        args.fill("stale");
        EXPECT_EQ(SplitArguments(c.line, args), c.last) << c.what;
        // Goes over all slots, not just the expected ones: after " 10 20" the slots from 2 on must
        // be empty.
        for (std::size_t i = 0; i < args.size(); ++i) {
            EXPECT_EQ(args[i], i < c.args.size() ? c.args[i] : "") << c.what << " argument " << i;
        }
    }
}

}  // namespace
