// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Conversion and checks of the scenario sources for the scenario stage. The sources are
// UTF-8; they are checked in the CP932 the game reads, with the game's own words.

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "demo_output.h"
#include "state/calendar.h"
#include "state/character_record.h"

namespace demo::scenario {

constexpr int kCharacters = kCharacterCount;
constexpr int kDays = kDayCount;

struct Line {
    std::string text;   // CP932, without its line end
    std::string where;  // "file:line" for messages
};
using Lines = std::vector<Line>;

class Diagnostics {
  public:
    void error(const std::string& where, const std::string& message);
    bool ok() const { return ok_; }

  private:
    bool ok_ = true;
    std::set<std::string> reported_;  // shared segments would repeat their messages per day
};

// Names the scripts may use, from the lists that the picture and sound stages read.
struct Catalog {
    std::set<std::string> events;
    std::set<std::string> objects;
    std::set<std::string> voices;
};

struct Booking {
    int character;
    int day;
    std::string where;
};

// What the scripts used, gathered over all entries.
struct Usage {
    std::set<std::string> events;
    std::set<std::string> objects;
    std::set<std::string> voices;
    std::vector<Booking> bookings;
};

struct EntryFacts {
    bool hasMeeting = false;  // the main section starts something
    std::vector<int> bookedDays;
};

std::string twoDigits(int value);
// The calendar index of "0519" .. "0615", or -1.
int dayIndex(std::string_view mmdd);

// The CP932 form of a source line; a character that does not convert is reported.
std::string toCp932(std::string_view utf8, const std::string& where, Diagnostics& diag);
// The lines, each ended by CR LF; a line the game's line reader would refuse is reported.
Bytes encode(const Lines& lines, Diagnostics& diag);

EntryFacts checkDayEntry(const Lines& entry, int character, const Catalog& catalog, Usage& usage,
                         Diagnostics& diag);
// Every booked date day has an entry of the booking character.
void checkBookings(const Usage& usage,
                   const std::array<std::set<std::string>, kCharacters>& daysWritten,
                   Diagnostics& diag);
// The heading and twelve lines of 28 marks; a character free on a day has a meeting
// that day.
void checkAvailability(const Lines& table,
                       const std::array<std::set<std::string>, kCharacters>& daysWithMeeting,
                       Diagnostics& diag);
void checkObjectText(const Lines& text, const std::string& file, Diagnostics& diag);
// Every listed name is used, so that the other stages draw nothing in vain.
void checkCatalogUse(const Catalog& catalog, const Usage& usage, Diagnostics& diag);

}  // namespace demo::scenario
