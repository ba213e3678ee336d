// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp932Test, LeadByteEdges) {
    const std::pair<unsigned char, bool> cases[] = {
        {0x40, false}, {0x7F, false}, {0x80, false}, {0x81, true}, {0x9F, true},  {0xA0, false},
        {0xA1, false}, {0xDF, false}, {0xE0, true},  {0xFC, true}, {0xFD, false}, {0xFF, false},
    };
    for (auto [byte, lead] : cases) {
        EXPECT_EQ(isCp932LeadByte(byte), lead) << std::hex << int{byte};
        EXPECT_EQ(isCp932LeadByte(static_cast<char>(byte)), lead) << std::hex << int{byte};
    }
}

TEST(Cp932Test, RoundTrips) {
    struct Case {
        const char* cp932;
        const char* utf8;
    };
    const Case cases[] = {
        {"Abc 123", "Abc 123"},
        {"\x5C\x7E", "\\~"},                                 // not the yen sign nor an overline
        {"\xB1\xDF", "\uFF71\uFF9F"},                        // half-width katakana
        {"\x82\xA0\x83\x41\x8A\xBF", "\u3042\u30A2\u6F22"},  // あア漢
        {"\x81\x60", "\uFF5E"},                              // wave dash as the full-width tilde
        {"\x81\x7C", "\uFF0D"},                              // the full-width minus
        {"\x87\x40", "\u2460"},                              // NEC row: circled one
        {"\xFA\x40", "\u2170"},                              // IBM row: small roman one
        {"\x82\x6C\x82\x72\x96\xBE\x92\xA9", "\uFF2D\uFF33\u660E\u671D"},  // ＭＳ明朝
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
        EXPECT_EQ(utf8ToCp932(c.utf8), c.cp932) << c.utf8;
    }
}

TEST(Cp932Test, WaveDashEncodesAsTheTilde) {
    EXPECT_EQ(utf8ToCp932("\u301C"), "\x81\x60");
}

TEST(Cp932Test, BytesThatDoNotConvertKeepTheirPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\x80z", "a\uFFFDz"},
        {"a\xA0z", "a\uFFFDz"},
        {"a\xFDz", "a\uFFFDz"},
        {"a\x82", "a\uFFFD"},       // a lead byte cut off at the end
        {"\x81\x20z", "\uFFFD z"},  // a lead byte followed by no trail byte
        {std::string("\x82\xA0\0\x82\xA2", 5), std::string("\u3042\0\u3044", 7)},
    };
    for (const auto& [cp932, utf8] : cases) EXPECT_EQ(cp932ToUtf8(cp932), utf8);
}

TEST(Cp932Test, CharactersWithoutCp932FormBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp932("a\u00E9b"), "a?b");
    EXPECT_EQ(utf8ToCp932("\U0001F600\u3042"), "?\x82\xA0");
    EXPECT_EQ(utf8ToCp932("a\xFF"
                          "b"),
              "a?b");  // not UTF-8 at all
}

TEST(Cp932Test, DecodesSingleCharacters) {
    Cp932Codec codec;
    EXPECT_EQ(codec.decodeChar("A"), U'A');
    EXPECT_EQ(codec.decodeChar("\x82\xA0"), U'\u3042');
    EXPECT_EQ(codec.decodeChar("\xB1"), U'\uFF71');
    EXPECT_EQ(codec.decodeChar("\x80"), 0u);
    EXPECT_EQ(codec.decodeChar("\x82"), 0u);
    EXPECT_EQ(codec.decodeChar(""), 0u);
    EXPECT_EQ(codec.decodeChar("AB"), 0u);
}

}  // namespace
}  // namespace platform
