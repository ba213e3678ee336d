// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gfx/bitmap.h"

namespace platform::demo {

// Procedural stand-ins for the bitmap skins of the game's panels.
// A vertical gradient from `top` to `bottom` with a bevelled edge.
void paintPanelSkin(Bitmap& target, const Rect& area, Color top, Color bottom);
// A raised or, when pressed, sunken button face.
void paintButton(Bitmap& target, const Rect& area, Color face, bool pressed);

}  // namespace platform::demo
