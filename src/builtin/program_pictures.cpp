// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtin/program_pictures.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/gfx/text_renderer.h"

namespace {

using platform::Bitmap;
using platform::Color;
using platform::FontFace;
using platform::Rect;
using platform::TextStyle;

// Blends each channel on its own: t = 0 gives from, t = 1 gives to, and 58 to 232 at t = 0.5 gives
// 145. There is no clamping, so t has to stay within 0..1 or a channel can leave the range of a
// byte and wrap in the cast.
Color Mix(Color from, Color to, double t) {
    const auto channel = [t](int a, int b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return platform::rgb(channel(platform::redOf(from), platform::redOf(to)),
                         channel(platform::greenOf(from), platform::greenOf(to)),
                         channel(platform::blueOf(from), platform::blueOf(to)));
}

void VerticalGradient(Bitmap& b, const Rect& area, Color top, Color bottom) {
    for (int y = area.y; y < area.bottom(); ++y) {
        // Dividing by height - 1 lets the last row reach bottom exactly: with 311 rows, row 310
        // has t = 1. A single row takes the top colour, which avoids dividing by zero.
        const double t = area.height > 1 ? double(y - area.y) / (area.height - 1) : 0.0;
        b.fillRect({area.x, y, area.width, 1}, Mix(top, bottom, t));
    }
}

// A soft disc blended over what is there: the petals scattered over both pictures.
void Petal(Bitmap& b, int cx, int cy, int radius, Color colour, double strength) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // Distance from the centre in units of the radius; the corners of the square, beyond
            // 1, are left alone.
            const double d = std::hypot(x - cx, y - cy) / radius;
            if (d > 1.0) continue;
            // The weight falls with the square of the distance, so the rim fades out without an
            // edge. With strength 0.55 the centre gets 0.55, half way out 0.55 * 0.75 = 0.4125,
            // and the rim 0.
            b.setPixel(x, y, Mix(b.pixel(x, y), colour, strength * (1.0 - d * d)));
        }
    }
}

void Scatter(Bitmap& b, Color colour, int count, unsigned seed) {
    // A fixed little generator: the pictures are the same in every run.
    unsigned state = seed;
    const auto next = [&state](int below) {
        // Unsigned arithmetic wraps by definition, which this generator relies on; a signed state
        // would overflow.
        state = state * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods. The result lies in 0..below - 1, so below must be positive.
        return static_cast<int>((state >> 16) % static_cast<unsigned>(below));
    };
    // Centres fall inside the bitmap, and the radius is 3 to 8 pixels.
    for (int i = 0; i < count; ++i)
        Petal(b, next(b.width()), next(b.height()), 3 + next(6), colour, 0.55);
}

void Frame(Bitmap& b, const Rect& r, Color outer, Color inner) {
    const auto outline = [&b](const Rect& s, Color c) {
        b.fillRect({s.x, s.y, s.width, 1}, c);
        b.fillRect({s.x, s.bottom() - 1, s.width, 1}, c);
        b.fillRect({s.x, s.y, 1, s.height}, c);
        b.fillRect({s.right() - 1, s.y, 1, s.height}, c);
    };
    outline(r, outer);
    // The second line runs three pixels inside the first, hence six less in width and height: 242
    // x 34 becomes 236 x 28.
    outline({r.x + 3, r.y + 3, r.width - 6, r.height - 6}, inner);
}

void Centred(Bitmap& b, platform::TextRenderer* text, int y, std::string_view utf8,
             const TextStyle& style) {
    // Callers pass their renderer on unchecked; a null one leaves out the lettering and nothing
    // else.
    if (!text) return;
    const int width = text->measureUtf8(utf8, style);
    text->drawUtf8(b, (b.width() - width) / 2, y, utf8, style);
}

constexpr Color kInk = platform::rgb(0x4A, 0x34, 0x48);
constexpr Color kRose = platform::rgb(0xC0, 0x5A, 0x7A);

}  // namespace

// Painted from back to front, each layer covering the ones before it: sky, petals, hill, houses,
// frame, title and name plate. Moving a step changes what stays visible; the petals, for instance,
// are hidden wherever the hill is drawn.
Bitmap StartupLogoPicture(platform::TextRenderer* text) {
    Bitmap b(kStartupLogoSize.width, kStartupLogoSize.height);
    VerticalGradient(b, b.bounds(), platform::rgb(0x3A, 0x2A, 0x5C),
                     platform::rgb(0xE8, 0x9A, 0xB0));
    Scatter(b, platform::rgb(0xFF, 0xE4, 0xEC), 70, 172);
    // A low hill line with the town's roofs against the evening sky.
    for (int x = 0; x < b.width(); ++x) {
        // Two waves of different length keep the line from looking regular; together they move it
        // at most 20 pixels from row 200.
        const int top = 200 + static_cast<int>(14 * std::sin(x / 47.0) + 6 * std::sin(x / 13.0));
        b.fillRect({x, top, 1, b.height() - top}, platform::rgb(0x5A, 0x3A, 0x5A));
    }
    for (int i = 0; i < 9; ++i) {
        // The remainders vary the houses without a random source. House 3 gets x = 150, w = 26 +
        // 21 % 12 = 35 and h = 16 + 33 % 18 = 31, so its roof is at row 191. Widths stay below the
        // 44-pixel step, so houses do not touch.
        const int x = 18 + i * 44, w = 26 + (i * 7) % 12, h = 16 + (i * 11) % 18;
        // The height of h + 30 cancels h, so all walls end at row 252, well below the hill line,
        // and no house floats.
        b.fillRect({x, 222 - h, w, h + 30}, platform::rgb(0x46, 0x2C, 0x48));
        b.fillRect({x + w / 3, 228 - h, 5, 5}, platform::rgb(0xFF, 0xD8, 0x80));
    }
    Frame(b, b.bounds(), platform::rgb(0xFF, 0xF0, 0xF4), platform::rgb(0xD8, 0xA0, 0xC0));
    Centred(b, text, 62, "コルヴァ館",
            {FontFace::Mincho, 52, 700, platform::rgb(0xFF, 0xF8, 0xFA)});
    Centred(b, text, 130, "― 羽森町の四週間 ―",
            {FontFace::Mincho, 18, 0, platform::rgb(0xFF, 0xE0, 0xEA)});
    // The band the player's name is written on.
    const Rect plate{84, 266, 242, 34};
    // Filled before its frame is drawn, since the fill would cover the lines.
    b.fillRect(plate, platform::rgb(0xFF, 0xF6, 0xF8));
    Frame(b, plate, kRose, platform::rgb(0xF0, 0xD0, 0xDC));
    return b;
}

Bitmap FirstRunNoticePicture(platform::TextRenderer* text) {
    Bitmap b(kFirstRunNoticeSize.width, kFirstRunNoticeSize.height);
    VerticalGradient(b, b.bounds(), platform::rgb(0xFF, 0xF6, 0xF0),
                     platform::rgb(0xF4, 0xDC, 0xE6));
    Scatter(b, platform::rgb(0xF0, 0xB8, 0xCC), 40, 283);
    Frame(b, b.bounds(), kRose, platform::rgb(0xE8, 0xC0, 0xD0));
    Centred(b, text, 28, "はじめまして", {FontFace::Mincho, 28, 700, kRose});
    b.fillRect({60, 72, b.width() - 120, 1}, platform::rgb(0xD8, 0xA8, 0xBC));
    const TextStyle body{FontFace::Gothic, 16, 0, kInk};
    Centred(b, text, 96, "このパソコンで遊ぶのは初めてのようです。", body);
    Centred(b, text, 122, "はじめに、あなたのお名前を登録します。", body);
    Centred(b, text, 148, "登録したお名前は物語の中で呼ばれます。", body);
    Centred(b, text, 206, "クリックして次へ進んでください", {FontFace::Gothic, 13, 0, kRose});
    return b;
}
