// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "app/drive/save_fields.h"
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

// The main view's flags (0 or 1 in the JSON, as drive files read them) and music state.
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
    std::string picture;   // the background or event picture shown last ("Title")
};

// What the panels of a day show, as a tester needs it without a screenshot. Texts are
// UTF-8 as the panel draws them; -1 where nothing is held or shown.
struct PanelFields {
    std::vector<int> plates;  // select window: 1 free, 2 busy, 3 absent, 4 met, per character
    int pressedPlate = -1;
    bool goLive = false;               // command window
    int pressedCommand = -1;           // 1 go, 2 album, 3 back
    std::string card;                  // announce window: its picture ("ANC_ROUD"), empty for none
    int cardLabel = -1;                // the skin row of the label beside the date
    std::vector<std::string> topics;   // top window: the three captions
    int pressedTopic = -1;             // 1..3
    bool thirdWayOpen = false;         // time-up window: the third button can be pressed
    int pressedWay = -1;               // 1..3
    std::vector<std::string> answers;  // answer window: the three bars
    std::string answerCode;
    int ticketKind = 0;  // date window: 0..4 a date, 5 special, 6 refusal
    std::vector<std::string> pagerMessages;
    int pagerPage = 0;   // the message shown, from 0
    int mapColumn = -1;  // town map: the grid cell shown
    int mapRow = -1;
    std::string guideObject;  // town guide: the object shown ("OBJCG000") and its title
    std::string guideTitle;
    int diaryDay = 0;  // diary: the day shown and the week whose tab is selected
    int diaryTab = 0;
    int profilePage = 0;              // profile: the tab shown
    std::vector<bool> albumUnlocked;  // album: the sixteen slots of pictures seen in this game
    std::string photo;                // photo: the outfit picture shown ("PCT_0301")
};

struct WindowFields {
    std::string section;   // its settings section, or VIEW for the game window
    std::string panel;     // what the window is called: "command window" for TWOSHOT
    platform::Rect frame;  // desktop coordinates
    bool visible = false;
    bool active = false;
};

// One entry of a drop-down menu as the player would find it if the menu opened now.
struct MenuItemFields {
    unsigned id = 0;   // the command
    std::string text;  // UTF-8, with its "&" and its tab before a shortcut
    bool enabled = false;
    bool checked = false;
};

struct MenuFields {
    std::string title;                  // UTF-8
    std::vector<MenuItemFields> items;  // separators left out
};

// What `state` reports about the running program at one moment.
struct DriveSnapshot {
    GameFields game;
    ViewFields view;
    PanelFields panels;
    std::string messageText;  // the message window's text line, UTF-8
    std::vector<WindowFields> windows;
    std::vector<MenuFields> menus;  // the main frame's menu bar
    std::string lastMessageBox;     // UTF-8; empty before the first box
    int unhandledMessages = 0;      // posted messages their window did not handle
    std::vector<SaveFields> saves;  // the filled slots of the slot panel
};

// One line of JSON, keys in the order of the fields above.
std::string snapshotJson(const DriveSnapshot& snapshot);

}  // namespace drive
