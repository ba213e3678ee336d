#pragma once

#include "platform/gfx/bitmap.h"

namespace platform {

class TextRenderer;
class Window;

// Draws a window's non-client parts (border, caption with title and close box)
// into `target`, whose top left is the window's frame top left. The client area and
// the menu strip band are left for others. `text` may be null: no title then.
void paintWindowFrame(Bitmap& target, const Window& window, bool active, TextRenderer* text);

// The close box's rectangle relative to the frame's top left; empty without one.
Rect closeBoxRect(const Window& window);

}  // namespace platform
