// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <random>
#include <string>

#include "app/drive/drive_command.h"
#include "platform/core/geometry.h"

namespace drive {

class GameDriveTarget;

// The autoplay's noise: random clicks, drags and keys anywhere on the desktop, through
// the same input path as the choices, as a restless player would give them. It draws
// from the play's own random numbers, so a seed and a count are one path. The exits,
// new game, the way back to the title, the about box and the settings dialog are kept
// from it, and so are the close boxes and Esc outside a menu, box or dialog.
class AutoplayNoise {
  public:
    // events are spread over the play; lastChoice is told what each event is before it
    // is given, for the fault report. All of it outlives the noise.
    AutoplayNoise(GameDriveTarget& target, std::mt19937& random, long long events,
                  std::string& lastChoice)
        : target_(target), random_(random), lastChoice_(lastChoice), left_(events) {}

    // The events left to give.
    long long Left() const { return left_; }
    // How many events go before the next choice: the events left spread evenly over
    // the days left to play, and a day's share over as many choices as the days played
    // had on average.
    long long Burst(int daysToPlay, int daysPlayed, long long choicesOfDaysPlayed);
    // One event: a click, a drag or a key.
    void Event();
    // A key as the noise gives it: Esc only to back out, a way to end the play turned
    // into Esc.
    void Key(const KeyChord& chord);

  private:
    platform::Point RandomPoint();
    void Press(platform::Point at);
    void Release(platform::Point at);
    // True when the input would choose the file menu's exit or new game: quitting or
    // throwing the play away is not the noise's to do.
    bool ChoosesEndOfPlay(std::optional<platform::Point> release,
                          std::optional<KeyChord> key) const;

    GameDriveTarget& target_;
    std::mt19937& random_;
    std::string& lastChoice_;
    long long left_;
};

}  // namespace drive
