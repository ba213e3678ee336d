// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin.h"

#include <algorithm>

namespace platform::demo {

namespace {

// Draws panel backgrounds and button faces from plain rectangle fills, deriving the edge shades
// from the caller's colours. Both painters fill the area first, then bevel draws over its border.
// Channels are mixed in int, so a falling gradient works too.
std::uint8_t blend(std::uint8_t a, std::uint8_t b, int num, int den) {
    return static_cast<std::uint8_t>(a + (b - a) * num / std::max(den, 1));
}

Color lighter(Color c) {
    return rgb(blend(redOf(c), 255, 1, 2), blend(greenOf(c), 255, 1, 2),
               blend(blueOf(c), 255, 1, 2));
}

Color darker(Color c) {
    return rgb(redOf(c) / 2, greenOf(c) / 2, blueOf(c) / 2);
}

// The dark edges come last and so take the top-right and bottom-left corners, which the light
// edges also cover.
void bevel(Bitmap& target, const Rect& r, Color light, Color dark) {
    target.fillRect({r.x, r.y, r.width, 1}, light);
    target.fillRect({r.x, r.y, 1, r.height}, light);
    target.fillRect({r.x, r.bottom() - 1, r.width, 1}, dark);
    target.fillRect({r.right() - 1, r.y, 1, r.height}, dark);
}

}  // namespace

void paintPanelSkin(Bitmap& target, const Rect& area, Color top, Color bottom) {
    for (int i = 0; i < area.height; ++i) {
        // Dividing by height - 1 makes the last row exactly `bottom`; for a single row blend
        // raises the zero divisor to 1 and yields `top`.
        const Color c = rgb(blend(redOf(top), redOf(bottom), i, area.height - 1),
                            blend(greenOf(top), greenOf(bottom), i, area.height - 1),
                            blend(blueOf(top), blueOf(bottom), i, area.height - 1));
        target.fillRect({area.x, area.y + i, area.width, 1}, c);
    }
    bevel(target, area, lighter(top), darker(bottom));
}

void paintButton(Bitmap& target, const Rect& area, Color face, bool pressed) {
    target.fillRect(area, pressed ? darker(face) : face);
    if (pressed) {
        // A face channel of 200 fills at 100, with 50 along the top and left and 227 along the
        // bottom and right.
        bevel(target, area, darker(darker(face)), lighter(face));
    } else {
        bevel(target, area, lighter(face), darker(face));
    }
}

}  // namespace platform::demo
