// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The steps of the day flow, in the numbers the game state has always given them (the
// drive's `state` shows the number). The section phases read one character's section
// of the day; the scan phases go through the characters and position each at the
// section its run phase reads.
enum class DayPhase : std::int32_t {
    Morning = 0,
    Main = 1,
    Topics = 2,
    Leaving = 3,
    Later = 4,
    Monologue = 5,
    Doorbell = 6,
    ScanMorning = 7,
    ScanLater = 8,
    ScanMonologue = 9,
    ScanDoorbell = 10,
    DayStart = 11,
    SameDay = 12,
};

inline constexpr DayPhase kLastDayPhase = DayPhase::SameDay;
