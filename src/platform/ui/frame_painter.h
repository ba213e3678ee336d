// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gfx/bitmap.h"

namespace platform {

class TextRenderer;
class Window;

// Draws a window's non-client parts (border, caption with title and close box)
// into `target`, whose top left is the window's frame top left; what falls outside a
// smaller target is left out. The client area and the menu strip band are left for
// others. `text` may be null: no title then.
void paintWindowFrame(Bitmap& target, const Window& window, bool active, TextRenderer* text);

// The colour of a window's border lines.
Color windowBorderColor();

// The close box's rectangle relative to the frame's top left; empty without one.
Rect closeBoxRect(const Window& window);

}  // namespace platform
