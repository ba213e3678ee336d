// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/ui/widgets/menu.h"

// The commands of the game window's menus besides the file menu's.
enum FrameCommand : platform::CommandId {
    kMapCommand = 32771,
    kGuideCommand = 32772,
    kDiaryCommand = 32773,
    kPhotoCommand = 32774,
    kMessageCommand = 32778,
    kProfileCommand = 32779,
    kMusicOffCommand = 32780,
    kWaveMusicCommand = 32782,
    kMidiMusicCommand = 32783,
    kAlbumCommand = 32785,
    kSettingsCommand = 32800,
    kSkipCommand = 32801,
    kTitleCommand = 32802,
    kAboutCommand = 57664,
};

// What the options menu reaches of the application.
class OptionCommands {
  public:
    virtual ~OptionCommands() = default;
    virtual void ShowSettings() = 0;
    virtual void ToggleSkip() = 0;
    virtual bool Skipping() const = 0;
};

// The main frame's menu bar while the game window is up: the file menu, the music
// menu, the Window menu that brings the panels back, the options menu (the settings
// dialog and the skip toggle), the game menu (back to the title, quit) and the help
// menu with the about box.
std::vector<platform::Menu> GameMenus();
// Where the game menu stands among GameMenus(); a right-click opens it too.
int GameMenuPosition();
// Ctrl+O and Ctrl+S, F2 for the settings.
std::vector<platform::Accelerator> GameAccelerators();
