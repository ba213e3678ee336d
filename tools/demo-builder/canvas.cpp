// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace demo {
namespace {

// Draws shapes, gradients and scaled copies into a Bitmap in software. The anti-aliased shapes
// work out a coverage from 0 to 1 for a pixel, multiply it by alpha and hand the result to
// blendPixel, which clips and mixes. Apart from polygons, these shapes measure a signed distance d
// in pixels from the pixel's centre to the edge, negative inside, and use 0.5 - d as coverage, so
// the edge fades over one pixel. Gradients and copies store colours outright. Nothing is kept
// between calls, so the order of calls decides what ends up on top.
double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Needs t in 0..1, which mix ensures, so that the rounded value fits a byte. The int parameters
// let b - a go negative: 200 to 100 at 0.25 gives 175.
std::uint8_t channelMix(int a, int b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

// Clamps t first, so a caller may overshoot the range. Halfway from black to white, each channel
// is 127.5 and rounds to 128.
Color mix(Color a, Color b, double t) {
    t = clamp01(t);
    return platform::rgb(channelMix(platform::redOf(a), platform::redOf(b), t),
                         channelMix(platform::greenOf(a), platform::greenOf(b), t),
                         channelMix(platform::blueOf(a), platform::blueOf(b), t));
}
// Amount is the share of the way to white, not a factor: a channel of 100 lightened by 0.4 becomes
// 100 + 155 * 0.4 = 162.
Color lighter(Color c, double amount) {
    return mix(c, 0xFFFFFF, amount);
}
Color darker(Color c, double amount) {
    return mix(c, 0x000000, amount);
}

// The bounds test lets callers pass coordinates outside the bitmap. An alpha of 1 or more stores c
// directly, and zero or less leaves the pixel alone.
void blendPixel(Bitmap& bmp, int x, int y, Color c, double alpha) {
    if (x < 0 || y < 0 || x >= bmp.width() || y >= bmp.height() || alpha <= 0) return;
    Color& p = bmp.row(y)[x];
    p = alpha >= 1 ? c : mix(p, c, alpha);
}

void verticalGradient(Bitmap& bmp, const Rect& r, Color top, Color bottom) {
    const Rect clip = r.intersected(bmp.bounds());
    for (int y = clip.y; y < clip.bottom(); ++y) {
        // The position is measured from r and not from clip, so a rectangle partly off the bitmap
        // keeps its colours in place. Dividing by height - 1 makes the last row exactly bottom; a
        // single row takes top and avoids dividing by zero.
        const Color c = mix(top, bottom, r.height > 1 ? double(y - r.y) / (r.height - 1) : 0.0);
        std::fill(bmp.row(y) + clip.x, bmp.row(y) + clip.right(), c);
    }
}

void horizontalGradient(Bitmap& bmp, const Rect& r, Color left, Color right) {
    const Rect clip = r.intersected(bmp.bounds());
    for (int x = clip.x; x < clip.right(); ++x) {
        const Color c = mix(left, right, r.width > 1 ? double(x - r.x) / (r.width - 1) : 0.0);
        for (int y = clip.y; y < clip.bottom(); ++y) bmp.row(y)[x] = c;
    }
}

void fillEllipse(Bitmap& bmp, double cx, double cy, double rx, double ry, Color c, double alpha) {
    // Both radii are divisors below, so an ellipse without extent is dropped here.
    if (rx <= 0 || ry <= 0) return;
    const int x0 = int(std::floor(cx - rx - 1)), x1 = int(std::ceil(cx + rx + 1));
    const int y0 = int(std::floor(cy - ry - 1)), y1 = int(std::ceil(cy + ry + 1));
    const double scale = std::min(rx, ry);
    for (int y = std::max(0, y0); y <= std::min(bmp.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(bmp.width() - 1, x1); ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            // The normalised radius minus 1 is turned back into pixels with the smaller radius.
            // This is exact for a circle: with radius 10, a centre 10.25 away has d 0.25 and
            // coverage 0.25. On a long ellipse the edge is softer at the far ends.
            const double d = (std::sqrt(dx * dx + dy * dy) - 1.0) * scale;
            blendPixel(bmp, x, y, c, alpha * clamp01(0.5 - d));
        }
}

void softGlow(Bitmap& bmp, double cx, double cy, double radius, Color c, double alpha) {
    const int x0 = int(cx - radius), x1 = int(cx + radius) + 1;
    const int y0 = int(cy - radius), y1 = int(cy + radius) + 1;
    for (int y = std::max(0, y0); y <= std::min(bmp.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(bmp.width() - 1, x1); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            // The squared falloff leaves a quarter of alpha at half the radius. The test on d is
            // needed because the square would grow again beyond the radius.
            if (d < 1) blendPixel(bmp, x, y, c, alpha * (1 - d) * (1 - d));
        }
}

void fillPolygon(Bitmap& bmp, const std::vector<PointF>& points, Color c, double alpha) {
    if (points.size() < 3) return;
    double top = points[0].y, bottom = points[0].y;
    for (const PointF& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const int w = bmp.width();
    // Coverage is gathered for a whole row before blending, so each pixel is mixed once and a
    // translucent polygon gets an even tone.
    std::vector<double> coverage(static_cast<std::size_t>(w) + 1);
    std::vector<double> crossings;
    constexpr int kSubRows = 4;
    for (int y = std::max(0, int(std::floor(top)));
         y <= std::min(bmp.height() - 1, int(std::ceil(bottom))); ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0);
        bool any = false;
        for (int k = 0; k < kSubRows; ++k) {
            // Samples lie in the middle of each quarter row: y + 0.125, 0.375, 0.625 and 0.875.
            const double sy = y + (k + 0.5) / kSubRows;
            crossings.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                const PointF& a = points[i];
                const PointF& b = points[(i + 1) % points.size()];
                // The half-open test counts a corner lying on the sample line consistently, which
                // keeps the number of crossings even. Horizontal edges never pass it, so the
                // division by b.y - a.y cannot be by zero.
                if ((a.y <= sy) != (b.y <= sy))
                    crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings are taken in pairs as entry and exit, the even-odd rule. Where an
            // outline overlaps itself, the doubly covered area stays empty.
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const double l = std::clamp(crossings[i], 0.0, double(w));
                const double r = std::clamp(crossings[i + 1], 0.0, double(w));
                for (int x = int(l); x < w && x < r; ++x) {
                    // Horizontal coverage is exact: a span from 2.25 to 4.5 gives pixel 2 a share
                    // of 0.75, pixel 3 a full 1 and pixel 4 a half, each then divided by the four
                    // sub-rows.
                    const double overlap = std::min(r, x + 1.0) - std::max(l, double(x));
                    if (overlap > 0) coverage[x] += overlap / kSubRows, any = true;
                }
            }
        }
        if (!any) continue;
        for (int x = 0; x < w; ++x)
            if (coverage[x] > 0) blendPixel(bmp, x, y, c, alpha * std::min(1.0, coverage[x]));
    }
}

void fillRoundRect(Bitmap& bmp, const Rect& r, double radius, Color c, double alpha) {
    const double cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0;
    // Half the size of the inner box whose outline, grown by radius, is the rounded rectangle.
    const double hx = r.width / 2.0 - radius, hy = r.height / 2.0 - radius;
    const Rect clip = r.intersected(bmp.bounds());
    for (int y = clip.y; y < clip.bottom(); ++y)
        for (int x = clip.x; x < clip.right(); ++x) {
            const double qx = std::abs(x + 0.5 - cx) - hx, qy = std::abs(y + 0.5 - cy) - hy;
            const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
            // Beyond the inner box the distance is measured to its corner or side, within it to
            // the nearest side. For a 20 x 20 rectangle with radius 5, the middle pixel of the
            // right edge has d -0.5 and full coverage, while the corner pixel has about 1.36 and
            // none.
            const double d = outside + std::min(std::max(qx, qy), 0.0) - radius;
            blendPixel(bmp, x, y, c, alpha * clamp01(0.5 - d));
        }
}

void strokeLine(Bitmap& bmp, PointF a, PointF b, double width, Color c, double alpha) {
    const double half = width / 2;
    const int x0 = int(std::min(a.x, b.x) - half - 1), x1 = int(std::max(a.x, b.x) + half + 1);
    const int y0 = int(std::min(a.y, b.y) - half - 1), y1 = int(std::max(a.y, b.y) + half + 1);
    const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
    for (int y = std::max(0, y0); y <= std::min(bmp.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(bmp.width() - 1, x1); ++x) {
            const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
            // Finds the nearest point of the segment, as a fraction from a to b. Clamping it gives
            // round ends, and a segment of no length becomes a dot.
            const double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
            const double d = std::hypot(px - t * vx, py - t * vy) - half;
            blendPixel(bmp, x, y, c, alpha * clamp01(0.5 - d));
        }
}

void bevel(Bitmap& bmp, const Rect& r, Color face, bool pressed, int width) {
    const Color light = lighter(face, 0.55), dark = darker(face, 0.35);
    const Color topLeft = pressed ? dark : light, bottomRight = pressed ? light : dark;
    for (int i = 0; i < width; ++i) {
        // Each pass draws a ring one pixel further in. The bottom and right strips come last and
        // so own the two corners they share with the top and left strips.
        bmp.fillRect({r.x + i, r.y + i, r.width - 2 * i, 1}, topLeft);
        bmp.fillRect({r.x + i, r.y + i, 1, r.height - 2 * i}, topLeft);
        bmp.fillRect({r.x + i, r.bottom() - 1 - i, r.width - 2 * i, 1}, bottomRight);
        bmp.fillRect({r.right() - 1 - i, r.y + i, 1, r.height - 2 * i}, bottomRight);
    }
}

void frame(Bitmap& bmp, const Rect& r, Color c, int width) {
    bmp.fillRect({r.x, r.y, r.width, width}, c);
    bmp.fillRect({r.x, r.bottom() - width, r.width, width}, c);
    bmp.fillRect({r.x, r.y, width, r.height}, c);
    bmp.fillRect({r.right() - width, r.y, width, r.height}, c);
}

void drawScaled(Bitmap& dst, const Bitmap& src, const Rect& to) {
    if (src.empty() || to.empty()) return;
    const double sx = double(src.width()) / to.width, sy = double(src.height()) / to.height;
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x) {
            // The box of source pixels behind one target pixel, end exclusive. Shrinking 100 to
            // 25, x = 2 averages columns 8 to 11; enlarging 10 to 20, the box would often be
            // empty, so it is widened to one column.
            const int ax = int(x * sx), bx = std::max(ax + 1, int((x + 1) * sx));
            const int ay = int(y * sy), by = std::max(ay + 1, int((y + 1) * sy));
            long r = 0, g = 0, b = 0, n = 0;
            for (int v = ay; v < by && v < src.height(); ++v)
                for (int u = ax; u < bx && u < src.width(); ++u) {
                    const Color c = src.row(v)[u];
                    r += platform::redOf(c), g += platform::greenOf(c), b += platform::blueOf(c),
                        ++n;
                }
            if (n)
                dst.setPixel(
                    to.x + x, to.y + y,
                    platform::rgb(std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n)));
        }
}

void blit(Bitmap& dst, int x, int y, const Bitmap& src, const Rect& from) {
    // Coordinates go to pixel and setPixel unclipped. The copy runs from the top left, so moving
    // an area down or right over itself within one bitmap would read pixels already overwritten.
    for (int v = 0; v < from.height; ++v)
        for (int u = 0; u < from.width; ++u)
            dst.setPixel(x + u, y + v, src.pixel(from.x + u, from.y + v));
}

Bitmap crop(const Bitmap& src, const Rect& r) {
    Bitmap out(r.width, r.height);
    blit(out, 0, 0, src, r);
    return out;
}

double hashNoise(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products give the
    // same value everywhere.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps the low 24 bits and divides by their largest value, so both 0 and 1 can occur.
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

}  // namespace demo
