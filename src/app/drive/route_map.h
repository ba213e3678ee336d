// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/name_table.h"
#include "state/calendar.h"
#include "state/character_record.h"

namespace drive {

// What a data set's day scripts offer to be reached, as the game loads them: per
// character and day the segments the day's sections can start (by the section that
// starts them: a topic, a way of leaving, a scene), and inside them the questions,
// date tickets and event pictures. Positions are those of the loaded line list (0 is
// the day part's marker line), so that what the interpreter reads maps onto them; line
// numbers are those of the script entry, as korva-lint gives them.
class RouteMap {
  public:
    enum class Kind { Scene, Topic, WayOfLeaving };

    struct Segment {
        std::string name;     // CP932, as in its header
        std::string section;  // the marker of the section that starts it
        Kind kind = Kind::Scene;
        std::size_t header = 0;              // position of the header line
        std::size_t end = 0;                 // position after its last line
        std::vector<std::size_t> questions;  // □ＳＬＴ lines
        std::vector<std::size_t> tickets;    // □ＤＴＥ lines
        std::vector<std::size_t> pictures;   // □ＣＧＭ lines of event pictures
        bool Holds(std::size_t position) const { return position > header && position < end; }
    };

    struct Entry {
        bool present = false;
        std::string name;                // "SC000519.sin"
        int markerLine = 0;              // entry line number of position 0
        std::vector<std::string> lines;  // the loaded list, CP932
        std::vector<Segment> segments;
        int LineNumber(std::size_t position) const {
            return markerLine + static_cast<int>(position);
        }
    };

    // Endings the scripts can ask for: a date ticket 6 (kind 1) or 7 (kind 2) of a
    // character; the ending without a partner is always there.
    struct Ending {
        int character = -1;
        int kind = 0;
        auto operator<=>(const Ending&) const = default;
    };

    // Reads the scenario archive of the data folder; false when it cannot be opened.
    bool Load(const std::filesystem::path& dataFolder);

    const Entry& At(int character, int day) const {
        return entries_[static_cast<std::size_t>(character)][static_cast<std::size_t>(day)];
    }
    const NameTable& Names() const { return names_; }
    const std::vector<Ending>& Endings() const { return endings_; }

  private:
    void Map(Entry& entry, int character);

    std::array<std::array<Entry, kDayCount>, kCharacterCount> entries_;
    NameTable names_;
    std::vector<Ending> endings_;
};

}  // namespace drive
