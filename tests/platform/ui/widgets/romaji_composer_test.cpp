// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/romaji_composer.h"

#include <gtest/gtest.h>

namespace {

using platform::RomajiComposer;

// Typed text, what it settles into at once, and what still waits for the next letter.
struct Typing {
    const char* typed;
    const char* settled;
    const char* pending;
};

TEST(RomajiComposer, ComposesKanaAsTheUsualInputMethodsDo) {
    const Typing cases[] = {
        {"yamada", "やまだ", ""},
        {"hanako", "はなこ", ""},
        {"YAMADA", "やまだ", ""},  // caps lock on
        {"shinji", "しんじ", ""},  // n before a consonant
        {"kannna", "かんな", ""},  // nn is ん, then na
        {"kenn", "けん", ""},
        {"ken", "け", "n"},  // the n may still begin a syllable
        {"nyan", "にゃ", "n"},
        {"kitte", "きって", ""},  // doubled consonants
        {"macchi", "まっち", ""},
        {"xtu", "っ", ""},
        {"ltsu", "っ", ""},
        {"xyakya", "ゃきゃ", ""},  // small kana through x and l
        {"la", "ぁ", ""},
        {"fairu", "ふぁいる", ""},
        {"ra-men", "らーめ", "n"},  // the hyphen is the long vowel
        {"chi", "ち", ""},
        {"tsu", "つ", ""},
        {"sh", "", "sh"},
        {"kq", "kq", ""},  // no syllable starts with kq or q: they stay letters
        {"a1", "あ1", ""},  // what is not a letter passes as it is
        {"n1", "ん1", ""},
        {"山田", "山田", ""},
    };
    for (const Typing& c : cases) {
        RomajiComposer composer;
        EXPECT_EQ(composer.feed(c.typed), c.settled) << c.typed;
        EXPECT_EQ(composer.pending(), c.pending) << c.typed;
    }
}

TEST(RomajiComposer, LettersTypedOneByOneGiveWhatTheWholeWordGives) {
    RomajiComposer composer;
    std::string settled;
    for (const char c : std::string_view("kyouhaiitennkidesune")) settled += composer.feed({&c, 1});
    settled += composer.flush();
    EXPECT_EQ(settled, "きょうはいいてんきですね");
}

TEST(RomajiComposer, FlushSettlesALoneNAndLeavesOtherLettersAsLetters) {
    RomajiComposer composer;
    composer.feed("hon");
    EXPECT_EQ(composer.flush(), "ん");
    EXPECT_EQ(composer.pending(), "");
    composer.feed("ky");
    EXPECT_EQ(composer.flush(), "ky");
    composer.feed("ky");
    composer.dropLast();
    EXPECT_EQ(composer.feed("a"), "か");
}

TEST(KanaScripts, HiraganaTurnToKatakanaAndBack) {
    const struct {
        const char* hiragana;
        const char* katakana;
    } cases[] = {
        {"やまだ", "ヤマダ"},
        {"ぁゃっゎをん", "ァャッヮヲン"},
        {"らーめん", "ラーメン"},
        {"山田はなこ", "山田ハナコ"},
        {"abc", "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::toKatakana(c.hiragana), c.katakana) << c.hiragana;
        EXPECT_EQ(platform::toHiragana(c.katakana), c.hiragana) << c.katakana;
    }
    // Katakana with no hiragana of their own in the game's code page stay.
    EXPECT_EQ(platform::toHiragana("ヴヵヶ"), "ヴヵヶ");
}

}  // namespace
