// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/text_utils.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Pins down the edge cases of the small text helpers: codes outside the table, mismatched line
// ends, length limits and CP932 double-byte characters. TwoDigitCode and the two line readers hand
// their text back through out, so a check of the return value alone would miss a string changed on
// failure. ReadFileLine strips CR LF, while ReadMemoryLine keeps it. The last test ties the
// case-insensitive hash and equality to UpperCaseCp932.
TEST(TwoDigitCodeTest, AssignsOnlyInsideTheTable) {
    std::string out;
    EXPECT_EQ(TwoDigitCode(0, out), 1);
    EXPECT_EQ(out, "00");
    EXPECT_EQ(TwoDigitCode(14, out), 1);
    EXPECT_EQ(out, "14");
    out.clear();
    EXPECT_EQ(TwoDigitCode(15, out), 1);
    EXPECT_EQ(TwoDigitCode(-1, out), 1);
    EXPECT_EQ(out, "");
}

TEST(ReadFileLineTest, DropsCrWithItsFollowerAndKeepsBareLf) {
    // The second read starts at "cd": CR x does not end the line, so reading goes on through "ef"
    // to the bare LF, which ends it and stays in the text.
    std::istringstream in(std::string("ab\r\ncd\r") + "xef\ngh\r\nij");
    std::string out;
    ASSERT_TRUE(ReadFileLine(in, out));
    EXPECT_EQ(out, "ab");
    ASSERT_TRUE(ReadFileLine(in, out));
    EXPECT_EQ(out, "cdef\n");  // CR and the byte after it are both dropped
    ASSERT_TRUE(ReadFileLine(in, out));
    EXPECT_EQ(out, "gh");
    EXPECT_FALSE(ReadFileLine(in, out));  // "ij" has no line end
    EXPECT_EQ(out, "gh");
}

TEST(ReadFileLineTest, CrAtTheEndOfTheFileIsNoLineEnd) {
    // The CR has no following byte to pair with, so the reader meets the end of the file and
    // leaves out as it was.
    std::istringstream in("ab\r");
    std::string out = "kept";
    EXPECT_FALSE(ReadFileLine(in, out));
    EXPECT_EQ(out, "kept");
}

TEST(ReadMemoryLineTest, ReadsUpToAndIncludingTheLineFeed) {
    const struct {
        const char* what;
        // A std::string keeps embedded NULs when built with an explicit length, as the two NUL
        // rows do.
        std::string data;
        bool ok;
        // The limit counts the bytes before the LF: 256 pass, 257 fail, and 255 plus a double-byte
        // character also makes 257.
        std::string line;
    } cases[] = {
        {"CR LF line", "ab\r\ncd\r\n", true, "ab\r\n"},
        {"bare LF", "ab\ncd", true, "ab\n"},
        {"empty line", "\r\n", true, "\r\n"},
        // 0x8A 0x0A is one character: its trail byte does not end the line.
        {"trail byte 0x0A",
         "\x8A\x0A"
         "b\n",
         true,
         "\x8A\x0A"
         "b\n"},
        {"256 bytes", std::string(256, 'a') + "\n", true, std::string(256, 'a') + "\n"},
        {"257 bytes", std::string(257, 'a') + "\n", false, ""},
        {"300 bytes", std::string(300, 'a') + "\r\n", false, ""},
        {"double byte crossing 256", std::string(255, 'a') + "\x82\xA0\n", false, ""},
        {"NUL inside", std::string("ab\0cd\n", 6), false, ""},
        {"NUL at the start", std::string("\0\n", 2), false, ""},
        {"end before LF", "abc", false, ""},
        {"lead byte as last byte", "ab\x82", false, ""},
        {"nothing", "", false, ""},
    };
    for (const auto& c : cases) {
        std::string out = "unchanged";
        EXPECT_EQ(ReadMemoryLine(c.data, out), c.ok) << c.what;
        EXPECT_EQ(out, c.ok ? c.line : "unchanged") << c.what;
    }
}

TEST(ReadMemoryLineTest, NeverReadsPastTheDataGiven) {
    // The view ends before the LF that follows in memory.
    const std::string buffer = "abc\n";
    std::string out;
    EXPECT_FALSE(ReadMemoryLine(std::string_view(buffer).substr(0, 3), out));
}

TEST(UpperCaseCp932Test, FoldsAsciiLettersOnly) {
    EXPECT_EQ(UpperCaseCp932("bgrnd001.kvc"), "BGRND001.KVC");
    // 0x61 looks like "a" but follows lead byte 0x83, so it stays; z is folded, and the last 0x83
    // has no trail byte and stays too.
    EXPECT_EQ(UpperCaseCp932("\x83\x61z\x83"), "\x83\x61Z\x83");
}

// The lookup's hash and equality fold exactly as UpperCaseCp932 does, trail bytes that
// look like letters included.
TEST(UpperCaseCp932Test, NoCaseHashAndEqualityAgreeWithTheUpperCasedNames) {
    // 0x83 0x62 and 0x83 0x42 differ only as b and B would, yet they are different characters, so
    // those names must not compare equal.
    const std::string_view names[] = {"bgrnd001.kvc",
                                      "BGRND001.KVC",
                                      "BgRnd001.Kvc",
                                      "\x83\x62"
                                      "a.sin",
                                      "\x83\x62"
                                      "A.SIN",
                                      "\x83\x42"
                                      "a.sin",
                                      "\x83",
                                      "\x83\x61z",
                                      "",
                                      "bgrnd001.kv"};
    const Cp932NoCaseHash hash;
    const Cp932NoCaseEqual equal;
    for (const std::string_view a : names) {
        // Names that compare equal must hash alike, or a hashed lookup would search the wrong
        // bucket.
        EXPECT_EQ(hash(a), hash(UpperCaseCp932(a))) << a;
        for (const std::string_view b : names) {
            EXPECT_EQ(equal(a, b), UpperCaseCp932(a) == UpperCaseCp932(b)) << a << " / " << b;
        }
    }
}

}  // namespace
