// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/autoplay_day_notes.h"

#include "state/calendar.h"
#include "state/pict_doc.h"

namespace drive {
namespace {

// Records what one autoplay day brought and writes it as a line of text. Begin takes the day's
// date and a snapshot of the booked dates; Line scans the document again and lists only bookings
// absent from that snapshot, with the other notes as they stand.
std::string List(const std::vector<int>& values) {
    if (values.empty()) return "none";
    std::string text;
    for (const int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

std::string Character(int character) {
    return character < 0 ? "none" : std::to_string(character);
}

}  // namespace

// The set sorts by character, then day, so the line lists bookings in that order and not in the
// order they were made.
std::set<std::pair<int, int>> BookedDates(const CPictDoc& doc) {
    std::set<std::pair<int, int>> booked;
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int d = 0; d < kDayCount; ++d)
            if (doc.TestDayFlag(kDayFlagDate, c, d)) booked.insert({c, d});
    }
    return booked;
}

DayNotes DayNotes::Begin(const CPictDoc& doc) {
    DayNotes notes;
    notes.date = doc.FindDateCharacter(doc.dayIndex);
    notes.bookedBefore = BookedDates(doc);
    return notes;
}

std::string DayNotes::Line(int day, const CPictDoc& doc) const {
    std::string booked;
    for (const auto& [c, d] : BookedDates(doc)) {
        // Only the two ends of the day are compared: a date booked and dropped in between leaves
        // no trace.
        if (bookedBefore.contains({c, d})) continue;
        booked += (booked.empty() ? "" : " ") + std::to_string(c) + "@" + std::string(DayName(d));
    }
    return "day " + std::to_string(day) + " " + std::string(DayName(day)) + ": date " +
           Character(date) + "; meetings " + List(meetings) + "; topics " + List(topics) +
           "; dates booked " + (booked.empty() ? "none" : booked) + "; same-day " +
           Character(sameDay) + "; doorbell " + List(doorbells);
}

}  // namespace drive
