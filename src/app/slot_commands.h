// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "app/play_saves.h"
#include "app/save_slots_dlg.h"

class CPictView;
class MessageReporter;
class NameTable;

namespace platform {
class Desktop;
class Window;
}  // namespace platform

// What the slot commands work on; everything here outlives them.
struct SlotCommandLinks {
    platform::Desktop& desktop;
    platform::Window& owner;  // the panel and its boxes stand above it
    CPictView& view;
    const NameTable& names;
    std::filesystem::path folder;  // the save folder, made when first needed
    MessageReporter& reporter;     // what the player is told
};

// The game menu's セーブ and ロード, which open the slot panel, and the autosave, which
// is written at each day start and when the program closes with a game running. They
// act through the saves given, and stand greyed and silent until there are some.
class CSlotCommands {
  public:
    explicit CSlotCommands(const SlotCommandLinks& links);
    CSlotCommands(const CSlotCommands&) = delete;
    CSlotCommands& operator=(const CSlotCommands&) = delete;

    void SetSaves(PlaySaves* saves) { saves_ = saves; }
    PlaySaves* Saves() const { return saves_; }
    const std::filesystem::path& Folder() const { return links_.folder; }

    static bool HandlesCommand(platform::CommandId command);
    bool IsCommandEnabled(platform::CommandId command) const;
    // Carries out the command if it is one of the slot panel's; false for any other.
    bool OnCommand(platform::CommandId command);
    // Saving says why it cannot instead when the game does not wait for the player.
    void ShowSlots(SlotPanelMode mode);

    void AutosaveAtDayStart();
    // After the offer to save a changed game, before the program closes.
    void AutosaveAtExit();

  private:
    void Autosave();
    bool MakeFolder();

    SlotCommandLinks links_;
    PlaySaves* saves_ = nullptr;
    // A failing autosave is told once on standard error, not every day again.
    bool autosaveFailing_ = false;
};
