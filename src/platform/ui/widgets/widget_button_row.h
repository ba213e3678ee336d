// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/ui/input.h"

namespace platform {

class TextRenderer;
class Window;

// The push buttons along the bottom of a dialog: one has the keyboard focus (drawn
// with a dotted frame and taken by Enter and Space), a press arms a button and the
// release over it chooses it, as classic buttons do. Each button answers an int.
class ButtonRow {
  public:
    struct Button {
        std::string label;  // UTF-8, "&" marks the mnemonic
        int answer = 0;
        Rect rect;  // client coordinates
    };

    void add(std::string label, int answer, Rect rect);
    const std::vector<Button>& buttons() const { return buttons_; }
    int focused() const { return focused_; }

    void paint(Bitmap& target, TextRenderer* text) const;
    // Returns the answer of the button clicked by this event, if any. The owner holds
    // the mouse captured while a button is armed, so the release finds the row.
    std::optional<int> mouse(const MouseEvent& event, Window& owner);
    // Tab and the arrows move the focus, Enter and Space choose the focused button,
    // a mnemonic letter chooses its button. Nothing for other keys.
    std::optional<int> key(const KeyEvent& event);
    // True while a button is held down.
    bool armed() const { return pressed_ >= 0; }

  private:
    int indexAt(Point point) const;

    std::vector<Button> buttons_;
    int focused_ = 0;
    int pressed_ = -1;  // the armed button
    bool pressedInside_ = false;
};

}  // namespace platform
