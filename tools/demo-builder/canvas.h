// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace demo {

using platform::Bitmap;
using platform::Color;
using platform::Rect;

// Small drawing toolkit for the procedural art. Shapes are anti-aliased by coverage
// and blended over what is there; alpha is 0..1.
struct PointF {
    double x, y;
};

Color mix(Color a, Color b, double t);  // t = 0 gives a, 1 gives b
Color lighter(Color c, double amount);
Color darker(Color c, double amount);

void blendPixel(Bitmap& bmp, int x, int y, Color c, double alpha);
void verticalGradient(Bitmap& bmp, const Rect& r, Color top, Color bottom);
void horizontalGradient(Bitmap& bmp, const Rect& r, Color left, Color right);
void fillEllipse(Bitmap& bmp, double cx, double cy, double rx, double ry, Color c,
                 double alpha = 1.0);
// A round light falling off from the centre, for glows, lamps and soft clouds.
void softGlow(Bitmap& bmp, double cx, double cy, double radius, Color c, double alpha);
void fillPolygon(Bitmap& bmp, const std::vector<PointF>& points, Color c, double alpha = 1.0);
void fillRoundRect(Bitmap& bmp, const Rect& r, double radius, Color c, double alpha = 1.0);
void strokeLine(Bitmap& bmp, PointF a, PointF b, double width, Color c, double alpha = 1.0);
// A raised (or, pressed, sunken) frame of the given width along the inside of r.
void bevel(Bitmap& bmp, const Rect& r, Color face, bool pressed, int width = 2);
void frame(Bitmap& bmp, const Rect& r, Color c, int width = 1);
// Copies src onto dst at (x, y), scaled to w x h by area averaging.
void drawScaled(Bitmap& dst, const Bitmap& src, const Rect& to);
void blit(Bitmap& dst, int x, int y, const Bitmap& src, const Rect& from);
Bitmap crop(const Bitmap& src, const Rect& r);

// A cheap deterministic noise in 0..1 for textures (grain, leaves, stars).
double hashNoise(int x, int y, int seed);

}  // namespace demo
