// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "builtin/texts.h"

// The game runs over 28 days; day d is named by its month and day, "0519" .. "0615".
inline constexpr int kDayCount = 28;

inline constexpr std::array<std::string_view, kDayCount> CalendarDays = {
    "0519", "0520", "0521", "0522", "0523", "0524", "0525", "0526", "0527", "0528",
    "0529", "0530", "0531", "0601", "0602", "0603", "0604", "0605", "0606", "0607",
    "0608", "0609", "0610", "0611", "0612", "0613", "0614", "0615"};

// The name of day 0..27; empty for any other day.
constexpr std::string_view DayName(int day) {
    return day >= 0 && day < kDayCount ? CalendarDays[static_cast<std::size_t>(day)]
                                       : std::string_view{};
}

// The date of day 0..27 as the player reads it, "5月19日（月）" (CP932): day 0 is
// Monday, May 19th, and June starts on day 13. Empty for any other day.
inline std::string DateLabel(int day) {
    constexpr int firstJuneDay = 13;
    constexpr int mayDateOfDay0 = 19;
    const std::array<Text, 7> weekdays = {
        texts::kMonday, texts::kTuesday,  texts::kWednesday, texts::kThursday,
        texts::kFriday, texts::kSaturday, texts::kSunday,
    };
    if (DayName(day).empty()) return {};
    const bool june = day >= firstJuneDay;
    const int date = june ? day - firstJuneDay + 1 : day + mayDateOfDay0;
    return std::string(june ? texts::kJune : texts::kMay) + std::to_string(date) +
           std::string(texts::kDaySuffix) +
           std::string(weekdays[static_cast<std::size_t>(day) % weekdays.size()]);
}

// The days a date ticket books, by the digit 1..5 of the date command (0 books nothing).
inline constexpr std::array<int, 6> DateTicketDays = {-1, 5, 6, 13, 20, 26};

// Whether a date ticket can book the day: a date is only ever set through a ticket, so
// no other day of a play holds one.
constexpr bool IsDateTicketDay(int day) {
    for (std::size_t n = 1; n < DateTicketDays.size(); ++n) {
        if (DateTicketDays[n] == day) return true;
    }
    return false;
}
