// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/widget_style.h"

#include <algorithm>
#include <string>

#include "platform/gfx/raster.h"
#include "platform/text/cp932.h"

namespace platform::widget_style {

namespace {

// Bytes of the UTF-8 character that starts with `b`.
int utf8Length(unsigned char b) {
    // Tested from the largest down, since each range includes the ones above it. A stray
    // continuation byte (80..BF) counts as one, so malformed text still moves forward.
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

}  // namespace

TextStyle textStyle(Color color) {
    return TextStyle{FontFace::ProportionalGothic, kTextHeight, 0, color};
}

void drawRaised(Bitmap& target, const Rect& r) {
    // Overlapping fills leave the edges: dark outside and shadow inside at the right and bottom,
    // light at the top and left. A 75 by 23 button keeps a face of 72 by 20.
    target.fillRect(r, kDarkShadow);
    target.fillRect({r.x, r.y, r.width - 1, r.height - 1}, kLight);
    target.fillRect({r.x + 1, r.y + 1, r.width - 2, r.height - 2}, kShadow);
    target.fillRect({r.x + 1, r.y + 1, r.width - 3, r.height - 3}, kFace);
}

// The light falls the other way round, with two lines on each side, so 75 by 23 leaves a field of
// 71 by 19.
void drawSunken(Bitmap& target, const Rect& r) {
    target.fillRect(r, kLight);
    target.fillRect({r.x, r.y, r.width - 1, r.height - 1}, kShadow);
    target.fillRect({r.x + 1, r.y + 1, r.width - 2, r.height - 2}, kFace);
    target.fillRect({r.x + 1, r.y + 1, r.width - 3, r.height - 3}, kDarkShadow);
    target.fillRect({r.x + 2, r.y + 2, r.width - 4, r.height - 4}, kFieldBackground);
}

void drawUtf8Clipped(Bitmap& target, TextRenderer* text, const Rect& clip, int x, int y,
                     std::string_view utf8, Color color) {
    // Also limited to the bitmap, because the area is copied out and back as a whole.
    const Rect area = clip.intersected(target.bounds());
    if (!text || area.empty() || utf8.empty()) return;
    // Drawn on a copy of the area so that nothing spills out of it.
    Bitmap scratch(area.width, area.height);
    // The text goes over what is already there, so the background has to be in the copy before it
    // returns.
    copyRect(scratch, 0, 0, area.width, area.height, target, area.x, area.y, RasterOp::Copy);
    text->drawUtf8(scratch, x - area.x, y - area.y, utf8, textStyle(color));
    copyRect(target, area.x, area.y, area.width, area.height, scratch, 0, 0, RasterOp::Copy);
}

int measureUtf8(TextRenderer* text, std::string_view utf8) {
    if (text) return text->measureUtf8(utf8, textStyle());
    // Without fonts, a rough half cell per byte keeps layouts sensible.
    return static_cast<int>(utf8.size()) * kTextHeight / 2;
}

Mnemonic parseMnemonic(std::string_view label, bool cp932) {
    auto characterLength = [&](std::size_t at) -> std::size_t {
        const unsigned char b = static_cast<unsigned char>(label[at]);
        const std::size_t length = cp932 ? (isCp932LeadByte(b) ? 2 : 1) : utf8Length(b);
        // A label cut off inside its last character must not be read past its end.
        return std::min(length, label.size() - at);
    };
    Mnemonic result;
    for (std::size_t i = 0; i < label.size();) {
        // An "&" at the very end marks nothing and is kept as text. "Save && E&xit" gives "Save &
        // Exit" with key 'X' and the byte range 8 to 9.
        const bool marked = label[i] == '&' && i + 1 < label.size() && label[i + 1] != '&';
        if (label[i] == '&' && i + 1 < label.size()) ++i;  // the marker, or the first of "&&"
        const std::size_t length = characterLength(i);
        // The first ASCII mark wins; later markers are dropped without effect. A marked multi-byte
        // character is underlined but leaves the key 0, so a later mark can still replace it.
        if (marked && result.key == 0) {
            const unsigned char b = static_cast<unsigned char>(label[i]);
            if (b < 0x80) result.key = static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
            result.underlineStart = static_cast<int>(result.shown.size());
            result.underlineEnd = result.underlineStart + static_cast<int>(length);
        }
        result.shown.append(label.substr(i, length));
        i += length;
    }
    return result;
}

}  // namespace platform::widget_style
