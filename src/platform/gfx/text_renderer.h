// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string_view>

#include "platform/gfx/bitmap.h"

namespace platform {

// The three faces the game asks for. Mincho is a serif face, Gothic a sans face,
// ProportionalGothic the sans face the game calls "ＭＳ Ｐゴシック".
enum class FontFace { Mincho, Gothic, ProportionalGothic };

// Maps a face name as the game writes it (CP932 bytes, e.g. "ＭＳ明朝") to a face.
// Names naming no Gothic face fall back to Mincho, the game's default face.
FontFace fontFaceFromCp932Name(std::string_view cp932Name);

struct TextStyle {
    FontFace face = FontFace::Mincho;
    int cellHeight = 14;  // pixels from the top of a line to the bottom of its cell
    int weight = 0;       // 0 is the default weight; 600 and above draw bold
    Color color = 0;
};

// Draws Japanese text into bitmaps with a transparent background, blending
// anti-aliased glyphs with what is underneath. Fonts are found through fontconfig
// (IPA Mincho and IPA Gothic first, then any Japanese font) and kept open per face,
// size and weight for the renderer's life. A glyph missing from the first font is
// taken from the next one that has it.
class TextRenderer {
  public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when no usable font was found; drawing then draws nothing but still
    // answers the layout widths, so byte-counted layouts stay the same.
    bool hasFonts() const;

    // CP932 text laid out in byte cells: a character of n bytes takes n * cellHeight / 2
    // pixels, and every glyph stays inside its cell (one wider than its cell, such as a
    // proportional "W", is narrowed to fit). Bytes that do not convert leave a
    // blank cell. (x, y) is the top left of the first cell. Answers the width drawn.
    int drawCp932(Bitmap& target, int x, int y, std::string_view cp932, const TextStyle& style);
    static int measureCp932(std::string_view cp932, int cellHeight);

    // UTF-8 text for the desktop's own texts (titles, file names), laid out by the
    // font's own advances; characters no font has advance by half a cell.
    int drawUtf8(Bitmap& target, int x, int y, std::string_view utf8, const TextStyle& style);
    int measureUtf8(std::string_view utf8, const TextStyle& style);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
