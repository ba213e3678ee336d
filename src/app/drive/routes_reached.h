// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/drive/autoplayer.h"
#include "app/drive/route_map.h"

namespace drive {

// What a number of plays reached of a scenario: every script line the interpreter read
// (by character, day and position in the loaded list), every answer given to a question
// and every ending shown. Plays in other processes send theirs as text, merged here.
struct RoutesReached {
    std::set<std::tuple<int, int, std::size_t>> lines;
    std::set<std::tuple<int, int, std::size_t, int>> answers;  // the question's position, 0..2
    std::map<RouteMap::Ending, int> endings;                   // how many plays ended so
    int plays = 0;
    int ended = 0;
    std::vector<std::string> faults;  // one line each
    std::string dataFolder;           // as the game chose it

    void Merge(const RoutesReached& other);
    std::string Serialize() const;
    // False when text is not what Serialize writes.
    bool Parse(std::string_view text);

    bool LineReached(int character, int day, std::size_t position) const {
        return lines.contains({character, day, position});
    }
    bool AnswerReached(int character, int day, std::size_t question, int answer) const {
        return answers.contains({character, day, question, answer});
    }
    // Whether a line of the segment of that character's day was read.
    bool SegmentReached(int character, int day, const RouteMap::Segment& segment) const;
};

// Records one play into RoutesReached: listens to the interpreter's lines and reads the
// ending the game shows.
class RouteRecorder : public PlayWatcher {
  public:
    explicit RouteRecorder(RoutesReached& reached) : reached_(reached) {}

    void GameStarted(GameSession& session) override;
    void PlayEnded(GameSession& session) override;

  private:
    void LineRead(GameSession& session, const LineList& list, LinePosition position);

    RoutesReached& reached_;
    // The question last read, answered by the code the next line finds.
    std::optional<std::tuple<int, int, std::size_t>> question_;
};

}  // namespace drive
