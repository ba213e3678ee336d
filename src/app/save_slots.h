// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/play_saves.h"

class NameTable;

// One place a play can be saved to or loaded from: the twelve slots, then the quick
// slot and the autosave, which the player loads but never saves into by choice.
struct SaveSlot {
    std::string key;    // "01".."12", "quick", "auto": what the drive calls it
    std::string label;  // UTF-8, as the slot panel heads it
    std::filesystem::path path;
    bool playerSaves = true;
};

// The fourteen slots of a save folder, in the order the slot panel shows them.
std::vector<SaveSlot> SaveSlots(const std::filesystem::path& folder);

// The lines the slot panel writes under a save's thumbnail (UTF-8): the in-game date
// and time of day, the one with whom the player is and the play time, then the real
// date and time of the save in local time.
struct SlotText {
    std::string gameTime;
    std::string company;
    std::string savedAt;
};
SlotText DescribeSave(const SaveSummary& summary, const NameTable& names);

// The play time as hours and minutes, "1:05"; seconds are dropped.
std::string PlayTimeText(std::int64_t seconds);
// Seconds since 1970 as "2027/01/04 09:30" in the local time zone.
std::string LocalSaveTime(std::int64_t savedAt);
