// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

class CPictDoc;

namespace drive {

// What a day of the autoplay brought, for the day's line: the character of its date,
// the meetings and topics chosen, the dates booked during it, the same-day scene and
// the doorbells, characters and topic rows by number.
struct DayNotes {
    int date = -1;
    std::vector<int> meetings;
    std::vector<int> topics;
    std::set<std::pair<int, int>> bookedBefore;
    int sameDay = -1;
    std::vector<int> doorbells;

    // The notes of the day that begins in doc: its date and what was booked before.
    static DayNotes Begin(const CPictDoc& doc);
    // "day 3 THU: date none; meetings 2 5; topics 1; dates booked 2@SAT; same-day none;
    // doorbell none", with doc at the end of the day.
    std::string Line(int day, const CPictDoc& doc) const;
};

// Every character and day whose date is booked in doc.
std::set<std::pair<int, int>> BookedDates(const CPictDoc& doc);

}  // namespace drive
