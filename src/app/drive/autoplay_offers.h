// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/core/geometry.h"

namespace drive {

class GameDriveTarget;

// Something the player can click: a window's section and a client point.
struct Offer {
    const char* section;
    platform::Point at;
    const char* what;  // for the day's notes and the fault report
    int choice = -1;   // the bar, topic row, way or plate it stands for, if any
};

// The go button of the command window, in its client coordinates.
constexpr platform::Point kGoButton{62, 22};

// What the visible panels of the game on target offer the player now, in a fixed order
// of panels: nothing while a voice clip holds the input back, the title alone while it
// shows. The game must be running.
std::vector<Offer> OffersNow(const GameDriveTarget& target);

}  // namespace drive
