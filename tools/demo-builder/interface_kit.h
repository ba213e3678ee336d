// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "figures.h"
#include "picture_context.h"

namespace demo {

// The common look of the panels: warm paper faces, rounded buttons, tabs, name
// plates and portraits, so that every skin of the game belongs to one family.
struct InterfaceKit {
    PictureContext& ctx;

    void face(Bitmap& b, const Rect& r, Color tint = 0xF4ECDC);
    void well(Bitmap& b, const Rect& r,
              Color fill = 0xFFFDF6);  // a sunken area for text or pictures
    void button(Bitmap& b, const Rect& r, std::string_view label, bool pressed,
                bool disabled = false, Color colour = 0x6A8AC8);
    void tab(Bitmap& b, const Rect& r, bool selected);
    void plate(Bitmap& b, const Rect& r, int speaker, bool pressed = false, bool busy = false);
    void portrait(Bitmap& b, int x, int y, int speaker, Expression e = Expression::Calm,
                  int size = 80);
    void label(Bitmap& b, const Rect& r, std::string_view text, Color colour = 0x3A3040,
               int height = 14, Color fill = 0xFFF8E8);
};

}  // namespace demo
