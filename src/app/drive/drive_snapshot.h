#pragma once

#include <string>
#include <vector>

#include "platform/core/geometry.h"

namespace drive {

// The play's numbers, as the document holds them.
struct GameFields {
    int dayIndex = 0;
    int timeSlot = 0;
    int hasDayEvent = 0;
    int phase = 0;
    int currentCharacter = 0;
    int pendingCharacter = 0;
    int endingCharacter = 0;
    int endingKind = 0;
    std::vector<int> affection;  // one per character
};

// The main view's flags and music state.
struct ViewFields {
    int titleShown = 0;
    int endingShown = 0;
    int fileBusy = 0;
    int timeOfDay = 0;
    int titleStep = 0;
    int bgmMode = 0;
    int bgmDevice = 0;     // the loop kind of the music opened last; 0 when sound failed
    std::string bgmTrack;  // UTF-8, like the file
    std::string bgmFile;
    int voicePlaying = 0;  // 1 while a voice clip plays
};

struct WindowFields {
    std::string section;   // its settings section, or VIEW for the game window
    std::string panel;     // what the window is called: "command window" for TWOSHOT
    platform::Rect frame;  // desktop coordinates
    bool visible = false;
    bool active = false;
};

// What `state` reports about the running program at one moment.
struct DriveSnapshot {
    GameFields game;
    ViewFields view;
    std::string messageText;  // the message window's text line, UTF-8
    std::vector<WindowFields> windows;
    std::string lastMessageBox;  // UTF-8; empty before the first box
    int unhandledMessages = 0;   // posted messages their window did not handle
};

// One line of JSON, keys in the order of the fields above.
std::string snapshotJson(const DriveSnapshot& snapshot);

}  // namespace drive
