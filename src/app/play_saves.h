// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/sys/write_result.h"
#include "platform/ui/widgets/menu.h"

// The game menu's saving commands, beside the Part's menus and the title/exit commands.
enum PlaySaveCommand : platform::CommandId {
    kSaveSlotsCommand = 32810,  // セーブ...: the slot panel, saving
    kLoadSlotsCommand = 32811,  // ロード...: the slot panel, loading
    kQuickSaveCommand = 32812,  // クイックセーブ, F5
    kQuickLoadCommand = 32813,  // クイックロード, F9
    kRollbackCommand = 32814,   // 一つ前の選択肢へ戻る, Ctrl+Z
};

// The save folder's own files: twelve slots, the quick slot and the autosave, each an
// ordinary saved game (the day start, byte for byte as the File menu writes it) with a
// companion beside it that brings the play on to the moment it was saved.
inline constexpr int kSaveSlotCount = 12;
inline std::filesystem::path SlotPath(const std::filesystem::path& folder, int slot) {
    const std::string number = (slot < 9 ? "0" : "") + std::to_string(slot + 1);
    return folder / ("slot" + number + ".kva");
}
inline std::filesystem::path QuickSlotPath(const std::filesystem::path& folder) {
    return folder / "quick.kva";
}
inline std::filesystem::path AutoSlotPath(const std::filesystem::path& folder) {
    return folder / "auto.kva";
}

// What a slot shows of a save without loading it.
struct SaveSummary {
    int dayIndex = 0;              // 0..27, the in-game date
    int timeSlot = 0;              // the time of day the play had reached
    int character = -1;            // the one with whom the player is, -1 for nobody
    std::int64_t savedAt = 0;      // real time of the save, seconds since 1970 (UTC)
    std::int64_t playSeconds = 0;  // the play's length when it was saved
    bool resumesMidDay = false;    // a companion brings it past the day start
    platform::Bitmap thumbnail;    // the picture area, 160 x 120; empty without companion
};

// Saves made at any moment the game waits for the player. A save writes the day
// start's .kva and its companion so that a kill at any instant leaves the old save or
// the new one, whole; a load opens the .kva and replays its companion to the saved
// moment. A .kva whose companion is missing opens at its day start; one whose companion
// does not match it, or fails its check, opens at its day start after a message.
class PlaySaves {
  public:
    virtual ~PlaySaves() = default;
    // Whether the game waits for the player now (a save made now resumes here).
    virtual bool CanSaveNow() const = 0;
    virtual platform::WriteResult Save(const std::filesystem::path& kva) = 0;
    // The autosave: the play up to the last moment the game waited for the player (at a
    // day's start, the day start), whatever runs now; nothing while a save is replayed.
    // It leaves the game the title continues from as it was.
    virtual platform::WriteResult Autosave(const std::filesystem::path& kva) = 0;
    // False, after the File menu's own message, when the .kva itself is refused; the
    // running game is then left as it was.
    virtual bool Load(const std::filesystem::path& kva) = 0;
    // Nothing when there is no such save or its .kva is refused.
    virtual std::optional<SaveSummary> Summary(const std::filesystem::path& kva) const = 0;
};
