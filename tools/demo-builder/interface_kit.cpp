// SPDX-License-Identifier: GPL-3.0-or-later
#include "interface_kit.h"

#include <algorithm>

#include "platform/text/cp932.h"

namespace demo {

// Paints the parts of the interface, such as buttons, tabs, name plates and portraits, into a
// bitmap the caller supplies. The rounded parts first fill their rectangle with a fixed backing
// colour that stays visible at the corners, then lay a darker shape and a smaller, lighter one
// over it, which leaves a rim. Text goes on last through ctx.labels, and speakers get their
// colours from lookOf.
void InterfaceKit::face(Bitmap& b, const Rect& r, Color tint) {
    verticalGradient(b, r, lighter(tint, 0.4), tint);
    // Faint dots on a grid, with alternate rows shifted by 3: y = 0 starts at r.x, y = 3 at r.x +
    // 3.
    for (int y = r.y; y < r.bottom(); y += 3)
        for (int x = r.x + (y / 3) % 2 * 3; x < r.right(); x += 6)
            blendPixel(b, x, y, darker(tint, 0.2), 0.12);
    bevel(b, r, tint, false, 2);
}

void InterfaceKit::well(Bitmap& b, const Rect& r, Color fill) {
    b.fillRect(r, fill);
    bevel(b, r, darker(fill, 0.1), true, 1);
}

void InterfaceKit::button(Bitmap& b, const Rect& r, std::string_view text, bool pressed,
                          bool disabled, Color colour) {
    // Disabled wins over pressed for the colour, though the text still shifts when pressed.
    const Color base = disabled ? 0xB8B4B0 : pressed ? darker(colour, 0.2) : colour;
    b.fillRect(r, 0xE8E0D0);
    fillRoundRect(b, {r.x + 1, r.y + 1, r.width - 2, r.height - 2}, r.height / 3.0,
                  darker(base, 0.3));
    fillRoundRect(b, {r.x + 2, r.y + 2, r.width - 4, r.height - 4}, r.height / 3.0 - 1, base);
    if (!pressed)
        fillRoundRect(b, {r.x + 4, r.y + 3, r.width - 8, r.height / 2 - 2}, r.height / 4.0,
                      0xFFFFFF, 0.25);
    // The largest of the usual label sizes that fits the button.
    const int bytes = static_cast<int>(platform::utf8ToCp932(text).size());
    // Counts half the text height as the width of one CP932 byte. A button 80 wide with a 12-byte
    // label allows 72 * 2 / 12 = 12. The lower limit of 1 avoids dividing by zero for an empty
    // label.
    const int h = std::min(r.height >= 30 ? 16 : 12, (r.width - 8) * 2 / std::max(bytes, 1));
    const Rect textBox = pressed ? r.translated(1, 1) : r;
    ctx.labels.centred(
        b, textBox, text,
        {h, disabled ? Color{0xE8E4E0} : Color{0xFFFFFF}, platform::FontFace::Gothic, 600},
        darker(base, 0.4), !disabled);
}

void InterfaceKit::tab(Bitmap& b, const Rect& r, bool selected) {
    const Color c = selected ? 0xFFF8E8 : 0xD8CCB8;
    b.fillRect(r, 0xE8DCC8);
    // The shape runs up to 8 pixels past the bottom of r to keep its lower corners out of the tab,
    // so whatever belongs below must be drawn afterwards.
    fillRoundRect(b, {r.x + 1, r.y + (selected ? 0 : 2), r.width - 2, r.height + 6}, 6,
                  darker(c, 0.35));
    fillRoundRect(b, {r.x + 2, r.y + (selected ? 1 : 3), r.width - 4, r.height + 4}, 5, c);
    b.fillRect({r.x, r.bottom() - 1, r.width, 1}, selected ? c : darker(c, 0.35));
}

void InterfaceKit::plate(Bitmap& b, const Rect& r, int speaker, bool pressed, bool busy) {
    const Color accent = busy ? 0x9A9A9A : lookOf(speaker).accent;
    b.fillRect(r, 0xF0E8D8);
    fillRoundRect(b, {r.x + 1, r.y + 1, r.width - 2, r.height - 2}, 6,
                  darker(accent, pressed ? 0.4 : 0.25));
    fillRoundRect(b, {r.x + 2, r.y + 2, r.width - 4, r.height - 4}, 5,
                  pressed ? darker(lighter(accent, 0.5), 0.15) : lighter(accent, 0.55));
    fillEllipse(b, r.x + 10, r.y + r.height / 2.0, 4, 4, accent);
    const Rect text = pressed ? r.translated(1, 1) : r;
    ctx.labels.centredCp932(
        b, {text.x + 8, text.y, text.width - 8, text.height}, ctx.names.Name(speaker),
        {14, busy ? Color{0x707070} : Color{0x3A2A2A}, platform::FontFace::Gothic, 600});
    if (busy)
        strokeLine(b, {r.x + 8.0, r.y + r.height - 6.0}, {r.right() - 8.0, r.y + 6.0}, 1.5,
                   0x707070, 0.6);
}

void InterfaceKit::portrait(Bitmap& b, int x, int y, int speaker, Expression e, int size) {
    // A bitmap of its own is needed because drawFigure extends the body to the bottom edge of its
    // target; drawn straight into b, the torso would run on below the portrait.
    Bitmap p(size, size);
    const Look& look = lookOf(speaker);
    verticalGradient(p, p.bounds(), lighter(look.accent, 0.7), lighter(look.accent, 0.35));
    softGlow(p, size * 0.5, size * 0.4, size * 0.6, 0xFFFFFF, 0.5);
    drawFigure(p, look, size * 0.5, size * 0.47, size * 0.3, e, Outfit::Winter);
    frame(p, p.bounds(), darker(look.accent, 0.3), 1);
    blit(b, x, y, p, p.bounds());
}

void InterfaceKit::label(Bitmap& b, const Rect& r, std::string_view text, Color colour, int height,
                         Color fill) {
    b.fillRect(r, fill);
    ctx.labels.centred(b, r, text, {height, colour, platform::FontFace::Gothic, 0});
}

}  // namespace demo
