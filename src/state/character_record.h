// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "state/calendar.h"
#include "state/line_list.h"

inline constexpr int kCharacterCount = 12;
inline constexpr int kFirstSeriesCount = 20;  // pictures "YTCG" + slot + 00..19
inline constexpr int kSecondSeriesCount = 8;  // pictures "WXCG" + slot + 00..07

// Picture flags hold one byte per picture and only these two values.
inline constexpr std::uint8_t kPictureSeen = 0x01;
inline constexpr std::uint8_t kPictureNotSeen = 0xFF;

// Day-flag bit of a date scheduled with the character on that day.
inline constexpr std::int32_t kDayFlagDate = 0x08;
// Day-flag bits the day flow sets: the player met the character in the choice scene,
// and the character's own scene of the day (a date, a same-day scene) ran.
inline constexpr std::int32_t kDayFlagMet = 0x80;
inline constexpr std::int32_t kDayFlagOwnScene = 0x40;

using DayFlags = std::array<std::int32_t, kDayCount>;
using FirstSeriesFlags = std::array<std::uint8_t, kFirstSeriesCount>;
using SecondSeriesFlags = std::array<std::uint8_t, kSecondSeriesCount>;

// Everything the game knows about one character slot in the current play.
struct CharacterRecord {
    DayFlags dayFlags{};
    FirstSeriesFlags firstSeriesFlags;
    SecondSeriesFlags secondSeriesFlags;
    std::int32_t affection = 0;
    LineList scriptLines;   // today's day part of the scenario
    LineList fortuneLines;  // shown by the diary
    LineList dayTexts;      // one diary text per day while a game runs

    CharacterRecord() {
        firstSeriesFlags.fill(kPictureNotSeen);
        secondSeriesFlags.fill(kPictureNotSeen);
    }

    // Affection only grows; a value from a saved game near the top stops there instead
    // of turning round into the negative.
    void AddAffection(std::int32_t points) {
        affection = affection > std::numeric_limits<std::int32_t>::max() - points
                        ? std::numeric_limits<std::int32_t>::max()
                        : affection + points;
    }
};

// The part of a record kept at the start of each day: the day flags and the first
// eight first-series picture flags, in the order of the record.
struct DayStartRecord {
    DayFlags dayFlags{};
    std::array<std::uint8_t, 8> firstSeriesHead{};
};
