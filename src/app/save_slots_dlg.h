// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "app/play_saves.h"
#include "app/save_slots.h"
#include "platform/ui/widgets/widget_button_row.h"
#include "platform/ui/window.h"

class NameTable;

enum class SlotPanelMode { Save, Load };

// The slot panel: the fourteen slots of the save folder on two pages of a four by two
// grid, each with its thumbnail, the in-game date and time of day, the one with whom
// the player is, the play time and when it was saved. The arrows (PageUp and
// PageDown for the pages) or the mouse pick a slot, Enter or a click chooses it; Esc,
// 閉じる or the close box leave. Saving, an empty slot is taken at once and a full one
// after the player agrees to overwrite it; the quick slot and the autosave are only
// loaded. Loading, a full slot is taken and an empty one does nothing.
class CSaveSlotsDlg final : public platform::Window {
  public:
    static constexpr int kSlotsPerPage = 8;
    static constexpr int kColumns = 4;

    // The saves are read once, as the panel opens.
    CSaveSlotsDlg(platform::Desktop& desktop, platform::Window* owner, SlotPanelMode mode,
                  const PlaySaves& saves, const std::filesystem::path& folder,
                  const NameTable& names);

    // Shows the panel centred and waits; the slot chosen, or nothing when the player
    // left it (or the loop stopped first).
    std::optional<SaveSlot> Run();

    const std::vector<SaveSlot>& Slots() const { return slots_; }
    int Selected() const { return selected_; }
    int Page() const { return selected_ / kSlotsPerPage; }
    // Where slot index's cell lies, in client coordinates, on its page.
    static platform::Rect CellRect(int index);
    // The thumbnail's place inside a cell.
    static platform::Rect ThumbnailRect(int index);

  private:
    void onPaint(const platform::Rect& area) override;
    void onMouse(const platform::MouseEvent& event) override;
    void onKey(const platform::KeyEvent& event) override;
    bool onCloseRequest() override;

    void Select(int index);
    void ShowPage(int page);
    // As Enter on the slot: the panel ends with it, or stays as it was.
    void Choose(int index);
    bool Takes(int index);
    int CellAt(platform::Point point) const;
    void PaintCell(platform::Bitmap& target, int index) const;

    SlotPanelMode mode_;
    const NameTable& names_;
    std::vector<SaveSlot> slots_;
    std::vector<std::optional<SaveSummary>> summaries_;
    platform::ButtonRow buttons_;
    int selected_ = 0;
    int pressedCell_ = -1;
    bool done_ = false;
    std::optional<int> chosen_;
};
