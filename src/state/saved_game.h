// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/character_record.h"

class CPictDoc;

// The saveable part of one play: the state as it was when the current day began (day
// flags, affection and picture flags from the day-start snapshot) and the diary texts
// of every day, in the bytes of a ".kva" file.
//
// The file, all integers 32-bit little-endian: the signature 97 06 13; the day; per
// character slot 0..11 its 28 day-flag words, its affection and its 28 day texts, each
// a byte count followed by the text with the two halves of every byte exchanged; then
// the first-series picture flags of all slots (12 x 20 bytes) and the second-series
// ones (12 x 8). Nothing follows.
class SavedGame {
  public:
    struct Character {
        DayFlags dayFlags{};
        std::int32_t affection = 0;
        std::array<std::string, kDayCount> dayTexts;
    };

    enum class Verdict {
        Ok,
        // Not a saved game at all.
        WrongSignature,
        // A saved game cut short, or with a count, a day or a flag no game can hold.
        Damaged,
    };

    static constexpr std::array<std::uint8_t, 3> kSignature = {0x97, 0x06, 0x13};
    // The reader's buffer: no day text is longer.
    static constexpr std::size_t kLongestDayText = 1024;
    // The largest file any game can save to.
    static constexpr std::size_t kLongestFile =
        kSignature.size() + 4 +
        kCharacterCount * (kDayCount * 4 + 4 + kDayCount * (4 + kLongestDayText)) +
        kCharacterCount * (kFirstSeriesCount + kSecondSeriesCount);

    SavedGame();

    // What a save of the document stores now.
    static SavedGame FromDocument(const CPictDoc& doc);

    // The file's bytes. A day text longer than a reader takes is cut at the last whole
    // character that fits, so every saved file loads again.
    std::string Encode() const;

    // Reads a whole file into game. Only a file that passes every check answers Ok;
    // otherwise game is left as it was.
    static Verdict Decode(std::string_view bytes, SavedGame& game);

    // Puts the saved day into the document as the day to start again: records, day,
    // picture flags and the day-start snapshot; the modified flag is cleared. The day
    // flow's step and the scene are the caller's to reset.
    void ApplyTo(CPictDoc& doc) const;

    std::int32_t dayIndex = 0;
    std::array<Character, kCharacterCount> characters;
    std::array<FirstSeriesFlags, kCharacterCount> firstSeriesFlags;
    std::array<SecondSeriesFlags, kCharacterCount> secondSeriesFlags;
};

// The name the save dialog proposes: "VASK" + the day's calendar name + ".kva".
std::string ProposedSaveName(int dayIndex);
