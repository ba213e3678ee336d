// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/drive/route_map.h"
#include "app/drive/routes_reached.h"

namespace drive {

// The coverage of a scenario by a number of plays: per character and day what the day's
// sections offer and how much of it was reached, what never was (with its script line),
// and the endings.
class CoverageReport {
  public:
    // Counts of one kind of thing: reached of total.
    struct Tally {
        int reached = 0;
        int total = 0;
        void Add(bool wasReached) {
            ++total;
            reached += wasReached ? 1 : 0;
        }
        void Add(const Tally& other) {
            reached += other.reached;
            total += other.total;
        }
    };
    struct EntryTally {
        Tally segments, topics, ways, answers, tickets, pictures;
        void Add(const EntryTally& other);
    };
    // Something never reached: where it stands and what it is (UTF-8).
    struct Missed {
        int line = 0;
        std::string what;
    };

    // Only the first `days` days count: those the plays were asked to play.
    CoverageReport(const RouteMap& map, const RoutesReached& reached, int days = kDayCount);

    const EntryTally& At(int character, int day) const {
        return tallies_[static_cast<std::size_t>(character)][static_cast<std::size_t>(day)];
    }
    const std::vector<Missed>& MissedAt(int character, int day) const {
        return missed_[static_cast<std::size_t>(character)][static_cast<std::size_t>(day)];
    }
    const EntryTally& Total() const { return total_; }
    // "春菜 kind 1" or "no partner".
    std::string EndingName(const RouteMap::Ending& ending) const;

    // The table: totals, one line per character and day, the never reached, the endings.
    void WriteText(std::ostream& out) const;
    // The same as one page: a grid of days by characters coloured by the share of the
    // day's segments reached, the never reached linked to their script lines.
    void WriteHtml(std::ostream& out) const;

  private:
    void Count(int character, int day);
    std::string CharacterName(int character) const;
    std::string Location(int character, int day) const;

    const RouteMap& map_;
    const RoutesReached& reached_;
    int days_;
    std::array<std::array<EntryTally, kDayCount>, kCharacterCount> tallies_{};
    std::array<std::array<std::vector<Missed>, kDayCount>, kCharacterCount> missed_{};
    EntryTally total_;
};

}  // namespace drive
