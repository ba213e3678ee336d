// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frame_menus.h"

#include "app/file_commands.h"
#include "app/play_saves.h"
#include "builtin/texts.h"

std::vector<platform::Menu> GameMenus() {
    using namespace texts;
    return {
        {kFileMenu,
         {{kNewGameCommand, kNewGameItem},
          {kOpenCommand, kOpenItem},
          {kSaveCommand, kSaveItem},
          {},
          {kExitCommand, kExitApplicationItem}}},
        {kMusicMenu,
         {{kMusicOffCommand, kMusicOffItem},
          {kWaveMusicCommand, kWaveMusicItem},
          {kMidiMusicCommand, kMidiMusicItem}}},
        {kWindowMenu,
         {{kMapCommand, kMapTitle},
          {kGuideCommand, kGuideTitle},
          {kDiaryCommand, kDiaryTitle},
          {kPhotoCommand, kPhotoTitle},
          {kProfileCommand, kProfileTitle},
          {kMessageCommand, kMessageTitle},
          {kAlbumCommand, kAlbumTitle}}},
        // The player's options, which the game as first designed did not have.
        {kOptionsMenu, {{kSettingsCommand, kSettingsItem}, {kSkipCommand, kSkipItem}}},
        // The play's own saves, and a way out of every screen: back to the title or out of
        // the program.
        {kGameMenu,
         {{kSaveSlotsCommand, kSaveSlotsItem},
          {kLoadSlotsCommand, kLoadSlotsItem},
          {},
          {kQuickSaveCommand, kQuickSaveItem},
          {kQuickLoadCommand, kQuickLoadItem},
          {kRollbackCommand, kRollbackItem},
          {},
          {kTitleCommand, kTitleItem},
          {},
          {kExitCommand, kExitItem}}},
        // The frame's own help menu: the game window is always there, so its menu bar
        // is the only one the player sees and has to reach the about box.
        {kHelpMenu, {{kAboutCommand, kAboutItem}}},
    };
}

int GameMenuPosition() {
    const std::vector<platform::Menu> menus = GameMenus();
    for (std::size_t i = 0; i < menus.size(); ++i) {
        for (const platform::MenuItem& item : menus[i].items)
            if (item.id == kTitleCommand) return static_cast<int>(i);
    }
    return -1;
}

std::vector<platform::Accelerator> GameAccelerators() {
    return {{platform::keyForAscii('O'), platform::kCtrlKey, kOpenCommand},
            {platform::keyForAscii('S'), platform::kCtrlKey, kSaveCommand},
            {platform::Key::F2, platform::KeyState{}, kSettingsCommand},
            {platform::Key::F5, platform::KeyState{}, kQuickSaveCommand},
            {platform::Key::F9, platform::KeyState{}, kQuickLoadCommand},
            {platform::keyForAscii('Z'), platform::kCtrlKey, kRollbackCommand}};
}
