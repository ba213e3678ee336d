// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/frame_painter.h"

#include <algorithm>

#include "platform/gfx/raster.h"
#include "platform/gfx/text_renderer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/window.h"

namespace platform {

namespace {

// Paints a window's frame from the outside in: border lines, a caption band with a colour
// gradient, the close box, and last the title. Nothing is kept between calls; sizes come from the
// window and from Desktop's border width and caption heights. closeBoxRect alone decides where the
// box sits, and the painting code uses its result both to draw the box and to end the title before
// it.
constexpr Color kBorder = rgb(64, 64, 64);
constexpr Color kActiveLeft = rgb(0, 0, 128);
constexpr Color kActiveRight = rgb(16, 132, 208);
constexpr Color kInactiveLeft = rgb(128, 128, 128);
constexpr Color kInactiveRight = rgb(181, 181, 181);
constexpr Color kActiveTitle = rgb(255, 255, 255);
constexpr Color kInactiveTitle = rgb(212, 208, 200);
constexpr Color kButtonFace = rgb(212, 208, 200);
constexpr Color kButtonLight = rgb(255, 255, 255);
constexpr Color kButtonShadow = rgb(64, 64, 64);
constexpr Color kGlyph = rgb(0, 0, 0);

// The operands promote to int, so b - a may be negative and a channel can fall as well as rise:
// from 0 to 128, step 50 of 100 gives 64. The max keeps a band one pixel wide, where steps is 0,
// from dividing by zero.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, int step, int steps) {
    return static_cast<std::uint8_t>(a + (b - a) * step / std::max(steps, 1));
}

void paintGradient(Bitmap& target, const Rect& band, Color left, Color right) {
    for (int i = 0; i < band.width; ++i) {
        const Color c = rgb(mix(redOf(left), redOf(right), i, band.width - 1),
                            mix(greenOf(left), greenOf(right), i, band.width - 1),
                            mix(blueOf(left), blueOf(right), i, band.width - 1));
        target.fillRect({band.x + i, band.y, 1, band.height}, c);
    }
}

void paintCloseBox(Bitmap& target, const Rect& box) {
    // Three nested fills make the raised look: each leaves one pixel of the fill before it
    // showing, shadow at the right and bottom, light at the left and top.
    target.fillRect(box, kButtonShadow);
    target.fillRect({box.x, box.y, box.width - 1, box.height - 1}, kButtonLight);
    target.fillRect({box.x + 1, box.y + 1, box.width - 2, box.height - 2}, kButtonFace);
    // A diagonal cross two pixels thick, inset from the button's edges.
    const int inset = std::max(3, box.width / 4);
    // In a box 14 pixels wide the inset is 3 and the span 8, so both strokes cover rows 3 to 10.
    const int span = box.width - 2 * inset;
    for (int i = 0; i < span; ++i) {
        for (int t = 0; t < 2; ++t) {
            target.setPixel(box.x + inset + i + t, box.y + inset + i, kGlyph);
            target.setPixel(box.x + box.width - 1 - inset - i - t, box.y + inset + i, kGlyph);
        }
    }
}

}  // namespace

Color windowBorderColor() {
    return kBorder;
}

Rect closeBoxRect(const Window& window) {
    if (!window.hasCloseBox() || window.caption() == CaptionKind::None) return {};
    const int border = window.hasBorder() ? Desktop::kBorderWidth : 0;
    const int height = Desktop::captionHeight(window.caption());
    // Leaves two pixels of caption above and below the box.
    const int side = height - 4;
    return {window.frameSize().width - border - 2 - side, border + 2, side, side};
}

void paintWindowFrame(Bitmap& target, const Window& window, bool active, TextRenderer* text) {
    const Size size = window.frameSize();
    int border = 0;
    if (window.hasBorder()) {
        border = Desktop::kBorderWidth;
        target.fillRect({0, 0, size.width, border}, kBorder);
        target.fillRect({0, size.height - border, size.width, border}, kBorder);
        target.fillRect({0, 0, border, size.height}, kBorder);
        target.fillRect({size.width - border, 0, border, size.height}, kBorder);
    }
    if (window.caption() == CaptionKind::None) return;

    const int height = Desktop::captionHeight(window.caption());
    const Rect band{border, border, size.width - 2 * border, height};
    paintGradient(target, band, active ? kActiveLeft : kInactiveLeft,
                  active ? kActiveRight : kInactiveRight);
    const Rect box = closeBoxRect(window);
    if (!box.empty()) paintCloseBox(target, box);

    if (!text || window.title().empty()) return;
    // The title goes into a strip of its own so that it never runs over the close box.
    const int cell = height - 4;
    // The title ends two pixels before the close box, or before the band's end when there is none.
    // A narrow window may leave no room, and the title is then dropped before a strip is made.
    const int right = box.empty() ? band.right() - 2 : box.x - 2;
    const Rect titleArea{band.x + 3, band.y + 2, right - band.x - 3, cell};
    if (titleArea.empty()) return;
    Bitmap strip(titleArea.width, titleArea.height);
    // The strip starts as a copy of the gradient because the whole strip is copied back
    // afterwards; otherwise its own background would replace the band behind the letters.
    copyRect(strip, 0, 0, titleArea.width, titleArea.height, target, titleArea.x, titleArea.y,
             RasterOp::Copy);
    TextStyle style;
    style.face = FontFace::Gothic;
    style.cellHeight = cell;
    style.weight = window.caption() == CaptionKind::Normal ? 700 : 0;
    style.color = active ? kActiveTitle : kInactiveTitle;
    text->drawCp932(strip, 0, 0, window.title(), style);
    copyRect(target, titleArea.x, titleArea.y, titleArea.width, titleArea.height, strip, 0, 0,
             RasterOp::Copy);
}

}  // namespace platform
