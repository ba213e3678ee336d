// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string_view>

#include "player/player_options.h"
#include "player/read_line_memory.h"

// What the player switched on, shared by the panels and the settings dialog: the
// options, the lines read in every play, the skip toggle, and the way to the settings
// dialog from the keyboard. The application owns it; panels without one play as the
// game always did.
struct PlayerComforts {
    PlayerOptions options;
    ReadLineMemory readLines;
    // The skip toggle: read lines pass by themselves until an unread line or a choice.
    bool skipping = false;
    std::function<void()> openSettings;
    // What a journal of the play makes of the memory's answer: in a replay, the answer
    // the line had when the play first showed it. None answers as the memory does.
    std::function<bool(bool)> playedAnswer;

    // Whether the line was read before, as this play first found it.
    bool LineRead(std::string_view line) const {
        const bool read = readLines.IsRead(line);
        return playedAnswer ? playedAnswer(read) : read;
    }
};
