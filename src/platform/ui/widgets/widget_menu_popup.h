// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/widgets/menu.h"
#include "platform/ui/window.h"

namespace platform {

// The drop-down list of one menu, shown under its title. It only draws and maps
// points to entries; the menu bar that owns it decides everything else and gets
// every mouse event (in desktop coordinates) and every message posted to it.
class MenuPopup final : public Window {
  public:
    struct Entry {
        MenuItem item;
        bool enabled = true;
        bool checked = false;
    };

    MenuPopup(Desktop& desktop, Window& owner);

    // Fills the list and places its top left at `screen`, kept on the desktop.
    void setEntries(std::vector<Entry> entries, Point screen);
    const std::vector<Entry>& entries() const { return entries_; }
    int highlighted() const { return highlighted_; }
    void setHighlighted(int index);
    // The entry under a client point, -1 for none or a separator.
    int entryAt(Point client) const;

    std::function<void(const MouseEvent& desktopEvent)> mouseHandler;
    std::function<void(const Message&)> messageHandler;
    std::function<void()> captureLostHandler;

  protected:
    void onPaint(const Rect& area) override;
    void onMouse(const MouseEvent& event) override;
    void onMessage(const Message& message) override;
    void onCaptureLost() override;

  private:
    Rect entryRect(int index) const;

    std::vector<Entry> entries_;
    int highlighted_ = -1;
};

}  // namespace platform
