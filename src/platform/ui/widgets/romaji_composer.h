// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Turns romaji typed letter by letter into hiragana, as the usual input methods do:
// "yamada" gives やまだ, "nn" (or an n before a consonant) ん, a doubled consonant っ,
// an x or l before a vowel or ya/yu/yo/tu/wa the small kana, and '-' the long-vowel
// mark ー. Letters that may still begin a syllable wait until the next one tells;
// text that is not a letter or '-' passes as it is. All text is UTF-8.
class RomajiComposer {
  public:
    // Takes typed text and gives back what is settled; the rest waits in pending().
    std::string feed(std::string_view typed);
    // The letters waiting for the rest of a syllable, lower case.
    const std::string& pending() const { return pending_; }
    // Settles what waits: a lone n becomes ん, other letters stay as they were typed.
    std::string flush();
    // Forgets the last waiting letter (a Backspace while a syllable is unfinished).
    void dropLast();

  private:
    // Settles what the waiting letters already decide.
    std::string settle();

    std::string pending_;
};

// Hiragana to katakana and back; other characters stay. A katakana with no hiragana
// of its own (ヴ, ヵ, ヶ) stays katakana.
std::string toKatakana(std::string_view utf8);
std::string toHiragana(std::string_view utf8);

}  // namespace platform
