// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/text_renderer.h"
#include "platform/ui/window.h"

// One line the message window showed: who spoke (empty for narration), the line with
// the player's names in (CP932), and the voice clip it was spoken with, if any.
struct BacklogEntry {
    std::string speaker;
    std::string text;
    std::string voice;

    bool operator==(const BacklogEntry&) const = default;
};

// The lines shown in this day, oldest first, in a scrollable window over the message
// window: Up and Down (or a click) select a line, PageUp and PageDown go a page, the
// wheel scrolls a line a notch, Enter, Space or a click on a spoken line plays its voice
// again, and Esc or the close box closes it and gives the keyboard back to the window
// that opened it.
class CBacklogWnd final : public platform::Window {
  public:
    static constexpr platform::Size kClientSize{440, 320};
    // The lines in the game's own cells, as the message window draws them: every
    // full-width character, marks included, takes a whole cell.
    static constexpr platform::TextStyle kRowText{platform::FontFace::Gothic, 12, 0, 0};
    using Replay = std::function<void(const std::string& clip)>;

    CBacklogWnd(platform::Desktop& desktop, platform::Window& opener, Replay replay);

    // A line of another day starts the list afresh.
    void Add(int day, BacklogEntry entry);
    const std::vector<BacklogEntry>& Entries() const { return entries_; }
    int Selected() const { return selected_; }
    // The line at the top of the window.
    int FirstShown() const { return first_; }

    // Shows the window active above its opener, the newest line selected.
    void Open();

  private:
    void onPaint(const platform::Rect& area) override;
    void onKey(const platform::KeyEvent& event) override;
    void onMouse(const platform::MouseEvent& event) override;
    bool onCloseRequest() override;

    int RowsOf(const BacklogEntry& entry) const;
    std::vector<std::string> RowsText(const BacklogEntry& entry) const;
    void Select(int index);
    // Moves the view by whole lines, never past the first line nor so far that the
    // last one leaves the bottom.
    void Scroll(int lines);
    int LastFirst() const;
    void ReplaySelected();
    int EntryAt(platform::Point point) const;

    platform::Window& opener_;
    Replay replay_;
    std::vector<BacklogEntry> entries_;
    int day_ = -1;
    int selected_ = -1;
    int first_ = 0;  // the entry at the top of the window
};
