// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

namespace platform {

// Integer points, sizes and rectangles for pixel arithmetic. The rectangle methods return new
// values and leave their operands as they were; containment, overlap and union all rest on right()
// and bottom() lying one past the last pixel.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle of pixels: x and y are inclusive, right() and bottom() exclusive.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }

    Rect intersected(const Rect& o) const {
        const int l = std::max(x, o.x), t = std::max(y, o.y);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that only touch share no pixel: one ending at 10 and one starting at 10 give
        // the zero rectangle, which keeps no position.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        // Without these two returns an empty rectangle at 0,0 would stretch the result to the
        // origin.
        if (empty()) return o;
        if (o.empty()) return *this;
        const int l = std::min(x, o.x), t = std::min(y, o.y);
        const int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    Rect translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
