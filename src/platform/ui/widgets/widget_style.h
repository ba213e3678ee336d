// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/text_renderer.h"

namespace platform {

// The look the platform's widgets share: grey faces with bevelled edges, navy
// selections and the game's proportional Gothic face for their texts.
namespace widget_style {

constexpr Color kFace = rgb(212, 208, 200);
constexpr Color kLight = rgb(255, 255, 255);
constexpr Color kShadow = rgb(128, 128, 128);
constexpr Color kDarkShadow = rgb(64, 64, 64);
constexpr Color kText = rgb(0, 0, 0);
constexpr Color kDisabledText = rgb(128, 128, 128);
constexpr Color kFieldBackground = rgb(255, 255, 255);
constexpr Color kSelection = rgb(0, 0, 128);
constexpr Color kSelectedText = rgb(255, 255, 255);

constexpr int kTextHeight = 12;  // cell height of widget texts
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

TextStyle textStyle(Color color = kText);

// A raised edge (buttons, menus) or a sunken one (fields, lists) around `r`.
void drawRaised(Bitmap& target, const Rect& r);
void drawSunken(Bitmap& target, const Rect& r);

// UTF-8 text clipped to `clip`; nothing is drawn without a renderer.
void drawUtf8Clipped(Bitmap& target, TextRenderer* text, const Rect& clip, int x, int y,
                     std::string_view utf8, Color color);
int measureUtf8(TextRenderer* text, std::string_view utf8);

// A label with a mnemonic: "&" marks the next character, which is underlined; "&&"
// is a literal "&". `cp932` selects the encoding of `label`.
struct Mnemonic {
    std::string shown;       // the label without its markers
    char key = 0;            // the upper-case ASCII mnemonic, 0 for none
    int underlineStart = 0;  // byte range of the marked character within `shown`
    int underlineEnd = 0;
};
Mnemonic parseMnemonic(std::string_view label, bool cp932);

}  // namespace widget_style

}  // namespace platform
