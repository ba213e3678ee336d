// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/geometry.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/input.h"

namespace platform {

// A band in a window's non-client area between the caption and the client area,
// painted and driven by someone else: the frame's menu bar. The window reserves
// height() rows for it and routes the band's mouse input and the keyboard's menu
// keys to it.
class MenuStrip {
  public:
    virtual ~MenuStrip() = default;
    virtual int height() const = 0;
    // Draws the band into `target` (the desktop picture) inside `band` (desktop coordinates).
    virtual void paint(Bitmap& target, const Rect& band) = 0;
    // Mouse input over the band; `event.point` is relative to the band's top left.
    virtual void mouse(const MouseEvent& event) = 0;
    // A key pressed while the strip's window or one it owns is active, before the
    // focus window sees it (menu keys, accelerators); true when the strip used it.
    virtual bool key(const KeyEvent& event) {
        (void)event;
        return false;
    }
};

}  // namespace platform
