// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace demo {
namespace {

// Paints background scenes into a bitmap for a place, a time of day and a seed, and reads the
// first two out of a Japanese caption. placesNamed scans the caption against the place table,
// settingFromCaption takes its first find and looks up the hour, and drawScenery hands the result
// to the painter of that place. Painters work from back to front, so a later call covers an
// earlier one, and share the helpers for sky, ground and lighting. The indoor painters call
// drawScenery again on a small bitmap for the window view; they ask for Place::Town, whose painter
// has no window, so the nesting ends there.
struct Keyword {
    const char* word;
    Place place;
};
// At each character of a caption the longest word that starts there counts, so that
// "家の門" (out in the street) is not "家" (the room) and "商店街" is not "店".
constexpr Keyword kPlaceWords[] = {
    {"家の門", Place::Town},    {"自宅の門", Place::Town},
    {"商店街", Place::Town},    {"通学路", Place::Town},  {"教室", Place::Classroom},
    {"学校", Place::School},    {"高校", Place::School},  {"公園", Place::Park},
    {"駅", Place::Station},     {"喫茶", Place::Cafe},    {"カフェ", Place::Cafe},
    {"部屋", Place::Room},      {"自室", Place::Room},    {"自宅", Place::Room},
    {"海", Place::Beach},       {"浜", Place::Beach},     {"神社", Place::Shrine},
    {"境内", Place::Shrine},    {"川", Place::Riverside},
    {"土手", Place::Riverside}, {"橋", Place::Riverside}, {"暗転", Place::Darkness},
    {"店", Place::Cafe},        {"家", Place::Room},      {"校", Place::School},
    {"町", Place::Town},        {"街", Place::Town},
};
// Unlike the place words, these are ranked by their row and not by where they stand in the
// caption: the first row found anywhere decides. A caption with "朝" before "夜" is therefore Night.
struct TimeWord {
    const char* word;
    DayTime time;
};
constexpr TimeWord kTimeWords[] = {
    {"深夜", DayTime::Night},     {"夜", DayTime::Night},   {"夕", DayTime::Evening},
    {"放課後", DayTime::Evening}, {"朝", DayTime::Morning}, {"昼", DayTime::Day},
    {"午後", DayTime::Day},
};

// top and bottom are the ends of the gradient; light is the colour of the sun or moon and of its
// glow.
struct Sky {
    Color top, bottom, light;
};
// The hour is already in these colours, so sky() uses them without passing them through lit().
Sky skyOf(DayTime t) {
    switch (t) {
        case DayTime::Morning:
            return {0x8EC8F0, 0xF8E8D0, 0xFFF4D0};
        case DayTime::Day:
            return {0x4A9AE0, 0xBEE0F8, 0xFFFFF0};
        case DayTime::Evening:
            return {0x5A4A8A, 0xF8A060, 0xFFD080};
        case DayTime::Night:
            return {0x0A1030, 0x2A3A6A, 0xF0F0D0};
    }
    // Reached only by a value outside the enum; every named hour returns above.
    return {};
}

// Shade applied to everything on the ground: cooler and darker at night, warm at dusk.
Color lit(Color c, DayTime t) {
    // The colours handed in are daylight ones: Day returns them untouched and the other hours
    // blend them with a tint. Choose a new colour as it looks by day.
    switch (t) {
        case DayTime::Morning:
            return mix(c, 0xFFF0D8, 0.12);
        case DayTime::Day:
            return c;
        case DayTime::Evening:
            return mix(c, 0xC06040, 0.3);
        case DayTime::Night:
            return mix(c, 0x101838, 0.62);
    }
    return c;
}

// Fills the band above the horizon, but the evening sun sits at 85% of it with a glow sized at
// 60%, which can reach below. Painters therefore call this first and lay the ground over it.
void sky(Bitmap& b, DayTime t, int horizon, int seed) {
    const Sky s = skyOf(t);
    verticalGradient(b, {0, 0, b.width(), horizon}, s.top, s.bottom);
    const double w = b.width();
    if (t == DayTime::Night) {
        // The number of stars follows the area of the sky: 640 by 264 pixels give 168960 / 900 =
        // 187.
        for (int i = 0; i < b.width() * horizon / 900; ++i) {
            // The second argument keeps the noise streams apart. With the same number for both, x
            // and y would move together and the stars would line up on a diagonal.
            const double x = hashNoise(i, 1, seed) * w, y = hashNoise(i, 2, seed) * horizon * 0.8;
            fillEllipse(b, x, y, 0.9, 0.9, 0xFFFFF0, 0.4 + 0.6 * hashNoise(i, 3, seed));
        }
        fillEllipse(b, w * 0.78, horizon * 0.22, horizon * 0.07, horizon * 0.07, s.light);
        softGlow(b, w * 0.78, horizon * 0.22, horizon * 0.3, s.light, 0.25);
    } else {
        // The evening sun stands low on the left, at 85% of the way down to the horizon; in the
        // morning and by day it stands high on the right, at 20%.
        const double sx = t == DayTime::Evening ? w * 0.3 : w * 0.8;
        const double sy = t == DayTime::Evening ? horizon * 0.85 : horizon * 0.2;
        softGlow(b, sx, sy, horizon * 0.6, s.light, 0.6);
        fillEllipse(b, sx, sy, horizon * 0.06, horizon * 0.06, s.light, 0.9);
        for (int i = 0; i < 5; ++i) {
            const double cx = hashNoise(i, 4, seed) * w,
                         cy = horizon * (0.15 + 0.4 * hashNoise(i, 5, seed));
            const Color cloud = t == DayTime::Evening ? 0xF8C0A0 : 0xFFFFFF;
            // Four overlapping puffs make one cloud: their centres lie 3% of the width apart,
            // around cx, and the odd ones sit a little higher.
            for (int k = 0; k < 4; ++k)
                fillEllipse(b, cx + (k - 1.5) * w * 0.03, cy - (k % 2) * horizon * 0.03, w * 0.045,
                            horizon * 0.06, cloud, 0.55);
        }
    }
}

// The grid is in fixed pixels and does not scale with the wall. A window is drawn only if it ends
// inside the wall, so a wall of 18 pixels or less in height, or 16 or less in width, gets none.
void windowLights(Bitmap& b, const Rect& wall, DayTime t, int seed, Color glass) {
    for (int y = wall.y + 8; y + 10 < wall.bottom(); y += 18)
        for (int x = wall.x + 6; x + 10 < wall.right(); x += 16) {
            // The noise is taken from the window's own position, so which windows are lit does not
            // depend on the drawing order. In the morning and by day all are dark.
            const bool on =
                t == DayTime::Night || t == DayTime::Evening ? hashNoise(x, y, seed) > 0.4 : false;
            // A lit window skips lit(), which would dim it along with the wall around it.
            b.fillRect({x, y, 9, 10}, on ? Color{0xF8D880} : lit(glass, t));
        }
}

// Buildings are laid from left to right with their feet on the horizon until the width is used up.
// The first starts at -10 and the last may run past the right edge, so the row shows no bare
// margin.
void skyline(Bitmap& b, DayTime t, int horizon, int seed) {
    for (int i = 0, x = -10; x < b.width(); ++i) {
        const int w = 40 + int(hashNoise(i, 7, seed) * 50);
        const int h = 30 + int(hashNoise(i, 8, seed) * horizon * 0.45);
        const Color wall = lit(mix(0xC8C0B8, 0x9AA8B8, hashNoise(i, 9, seed)), t);
        const Rect r{x, horizon - h, w, h};
        b.fillRect(r, wall);
        // A darker strip on the left edge keeps neighbours apart where the gap between them comes
        // out as 0.
        b.fillRect({x, horizon - h, 3, h}, darker(wall, 0.15));
        windowLights(b, r, t, seed + i, 0x8AB0D0);
        x += w + int(hashNoise(i, 10, seed) * 8);
    }
}

// The arguments run near, far, but the gradient starts at the horizon and so takes far first. This
// covers everything below the horizon, so things standing on the ground are drawn after it.
void ground(Bitmap& b, DayTime t, int horizon, Color near, Color far) {
    verticalGradient(b, {0, horizon, b.width(), b.height() - horizon}, lit(far, t), lit(near, t));
}

void tree(Bitmap& b, double x, double base, double size, DayTime t, int seed) {
    const Color trunk = lit(0x7A5A3A, t), leaf = lit(0x4A9A4A, t);
    // The + 1 keeps the trunk visible on a small tree, where size * 0.16 cuts down to 0.
    b.fillRect(
        {int(x - size * 0.08), int(base - size * 0.9), int(size * 0.16) + 1, int(size * 0.9)},
        trunk);
    for (int k = 0; k < 6; ++k) {
        const double dx = (hashNoise(k, 11, seed) - 0.5) * size * 0.9,
                     dy = hashNoise(k, 12, seed) * size * 0.6;
        // Later puffs are lighter, up to 5/6 of the way. The divisor must stay 6.0: k / 6 in
        // integers would be 0 for every puff.
        fillEllipse(b, x + dx, base - size * 1.1 - dy, size * 0.42, size * 0.36,
                    mix(leaf, lighter(leaf, 0.3), k / 6.0));
    }
}

// The head is warm in the evening and at night, but the glow comes only at night. Post and head
// differ in that only the post is shaded by lit().
void lamp(Bitmap& b, double x, double base, double h, DayTime t) {
    strokeLine(b, {x, base}, {x, base - h}, 3, lit(0x505860, t));
    fillEllipse(b, x, base - h, 5, 4,
                t == DayTime::Night || t == DayTime::Evening ? 0xFFF0B0 : 0xE0E0E0);
    if (t == DayTime::Night) softGlow(b, x, base - h, h * 0.7, 0xFFE8A0, 0.35);
}

void drawTown(Bitmap& b, DayTime t, int seed) {
    const int horizon = b.height() * 55 / 100;
    sky(b, t, horizon, seed);
    skyline(b, t, horizon, seed);
    ground(b, t, horizon, 0x9A9088, 0xB8B0A8);
    const double w = b.width(), h = b.height();
    // The road narrows from 80% of the width at the bottom edge to 16% at the horizon, which gives
    // the depth.
    fillPolygon(
        b, {{w * 0.42, double(horizon)}, {w * 0.58, double(horizon)}, {w * 0.9, h}, {w * 0.1, h}},
        lit(0x787070, t));
    // At a height of 480 the horizon is 264, the posts stand at 360 and their heads reach 216,
    // above the horizon; so they come after sky, houses and road.
    for (int i = 0; i < 4; ++i) lamp(b, w * (0.08 + 0.28 * i), horizon + h * 0.2, h * 0.3, t);
}

void drawSchool(Bitmap& b, DayTime t, int seed) {
    const int horizon = b.height() * 6 / 10;
    sky(b, t, horizon, seed);
    const double w = b.width(), h = b.height();
    const Rect building{int(w * 0.1), int(horizon - h * 0.32), int(w * 0.8), int(h * 0.32)};
    b.fillRect(building, lit(0xE8E4DA, t));
    b.fillRect({building.x, building.y, building.width, 6}, lit(0xA09A90, t));
    // The windows start 10 pixels down to stay clear of the roof strip, which is 6 high.
    windowLights(b, {building.x, building.y + 10, building.width, building.height - 10}, t, seed,
                 0x88B8E0);
    // The tower ends 31% of the height above the horizon and the building begins at 32%, so the
    // two overlap and no sky shows between them.
    const Rect tower{int(w * 0.44), int(horizon - h * 0.45), int(w * 0.12), int(h * 0.14)};
    b.fillRect(tower, lit(0xE8E4DA, t));
    fillEllipse(b, w * 0.5, tower.y + tower.height * 0.5, h * 0.04, h * 0.04, 0xFFFFFF);
    frame(b,
          {int(w * 0.5 - h * 0.04), int(tower.y + tower.height * 0.5 - h * 0.04), int(h * 0.08),
           int(h * 0.08)},
          lit(0x404040, t));
    ground(b, t, horizon, 0xC8A878, 0xD8C098);
    // The trunks stand 4 pixels below the horizon, so the trees must follow the ground or lose
    // their feet.
    for (int i = 0; i < 5; ++i) tree(b, w * (0.05 + 0.22 * i), horizon + 4, h * 0.14, t, seed + i);
}

void drawClassroom(Bitmap& b, DayTime t, int seed) {
    const double w = b.width(), h = b.height();
    verticalGradient(b, b.bounds(), lit(0xF0E8D8, t), lit(0xD8CCB8, t));
    for (int i = 0; i < 3; ++i) {
        // The view has the size of the pane and the painters work in proportions, so the window
        // holds a whole small town and not a cut-out. seed + i gives each pane its own.
        Bitmap view(int(w * 0.22), int(h * 0.42));
        drawScenery(view, {Place::Town, t}, seed + i);
        blit(b, int(w * (0.05 + 0.3 * i)), int(h * 0.1), view, view.bounds());
        // The frame follows the blit, which would otherwise paint over it.
        frame(b, {int(w * (0.05 + 0.3 * i)), int(h * 0.1), view.width(), view.height()},
              lit(0x8A7A60, t), 4);
    }
    b.fillRect({0, int(h * 0.66), int(w), int(h * 0.34)}, lit(0xB08A5A, t));
    for (int i = 0; i < 4; ++i) {
        const Rect desk{int(w * (0.04 + 0.25 * i)), int(h * 0.72), int(w * 0.18), int(h * 0.06)};
        b.fillRect(desk, lit(0xD8B880, t));
        // The legs are 6 wide and set in by 6 on both sides, hence right() - 12 for the second.
        b.fillRect({desk.x + 6, desk.bottom(), 6, int(h * 0.2)}, lit(0x707070, t));
        b.fillRect({desk.right() - 12, desk.bottom(), 6, int(h * 0.2)}, lit(0x707070, t));
    }
}

void drawPark(Bitmap& b, DayTime t, int seed) {
    const int horizon = b.height() / 2;
    sky(b, t, horizon, seed);
    ground(b, t, horizon, 0x5AA050, 0x8AC070);
    const double w = b.width(), h = b.height();
    fillPolygon(
        b, {{w * 0.46, double(horizon)}, {w * 0.54, double(horizon)}, {w * 0.8, h}, {w * 0.2, h}},
        lit(0xD8C8A0, t));
    // i % 2 sets the trees in two rows, 5% and 10% of the height below the horizon.
    for (int i = 0; i < 7; ++i)
        tree(b, w * (0.02 + 0.16 * i), horizon + h * (0.05 + 0.05 * (i % 2)), h * 0.2, t, seed + i);
    b.fillRect({int(w * 0.64), int(h * 0.78), int(w * 0.2), int(h * 0.03)}, lit(0x9A6A3A, t));
    b.fillRect({int(w * 0.64), int(h * 0.72), int(w * 0.2), int(h * 0.02)}, lit(0x9A6A3A, t));
    lamp(b, w * 0.3, h * 0.85, h * 0.35, t);
}

void drawStation(Bitmap& b, DayTime t, int seed) {
    const int horizon = b.height() * 55 / 100;
    sky(b, t, horizon, seed);
    // The shifted seed gives the station other houses than drawTown shows for the same seed.
    skyline(b, t, horizon, seed + 3);
    const double w = b.width(), h = b.height();
    ground(b, t, horizon, 0x8A8A8A, 0xA0A0A0);
    for (int k = 0; k < 2; ++k)
        strokeLine(b, {0, h * (0.66 + 0.06 * k)}, {w, h * (0.66 + 0.06 * k)}, 3, lit(0x505050, t));
    b.fillRect({0, int(h * 0.78), int(w), int(h * 0.22)}, lit(0xC8C0B0, t));
    b.fillRect({0, int(h * 0.78), int(w), 5}, lit(0xE8D050, t));
    b.fillRect({0, 0, int(w), int(h * 0.12)}, lit(0x6A6A70, t));
    // The posts run from the lower edge of the roof at 12% to the platform at 78%; changing either
    // edge means changing the 0.66 here too.
    for (int i = 0; i < 5; ++i)
        b.fillRect({int(w * (0.1 + 0.2 * i)), int(h * 0.12), 6, int(h * 0.66)}, lit(0x6A6A70, t));
    b.fillRect({int(w * 0.38), int(h * 0.14), int(w * 0.24), int(h * 0.07)}, lit(0x2A4A8A, t));
}

// The hour reaches only the window view. The interior has its own lamps and uses its colours
// without lit(), so it looks the same all day.
void drawCafe(Bitmap& b, DayTime t, int seed) {
    const double w = b.width(), h = b.height();
    verticalGradient(b, b.bounds(), 0xE8C8A0, 0xB08058);
    Bitmap view(int(w * 0.5), int(h * 0.4));
    drawScenery(view, {Place::Town, t}, seed);
    blit(b, int(w * 0.25), int(h * 0.12), view, view.bounds());
    frame(b, {int(w * 0.25), int(h * 0.12), view.width(), view.height()}, 0x6A4A2A, 6);
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.2 + 0.3 * i);
        strokeLine(b, {x, 0}, {x, h * 0.08}, 2, 0x4A3020);
        fillEllipse(b, x, h * 0.09, w * 0.04, h * 0.03, 0xF0D090);
        softGlow(b, x, h * 0.1, h * 0.18, 0xFFE0A0, 0.35);
    }
    b.fillRect({0, int(h * 0.7), int(w), int(h * 0.3)}, 0x7A5030);
    b.fillRect({0, int(h * 0.7), int(w), int(h * 0.04)}, 0xA07048);
    // These use the same x as the hanging lamps, so each stands right below one.
    for (int i = 0; i < 3; ++i)
        fillEllipse(b, w * (0.2 + 0.3 * i), h * 0.68, w * 0.03, h * 0.025, 0xF8F8F0);
}

// The interior knows only night and not night; morning and evening share the day colours and show
// their hour through the window alone.
void drawRoom(Bitmap& b, DayTime t, int seed) {
    const double w = b.width(), h = b.height();
    const Color wall = t == DayTime::Night ? 0x4A4868 : 0xF0E4D0;
    verticalGradient(b, b.bounds(), wall, darker(wall, 0.12));
    Bitmap view(int(w * 0.34), int(h * 0.38));
    drawScenery(view, {Place::Town, t}, seed);
    blit(b, int(w * 0.56), int(h * 0.12), view, view.bounds());
    frame(b, {int(w * 0.56), int(h * 0.12), view.width(), view.height()}, 0xF8F8F8, 5);
    // Half of the bar's 4 pixels is taken off to centre it in the pane.
    b.fillRect({int(w * 0.56 + view.width() / 2.0 - 2), int(h * 0.12), 4, view.height()}, 0xF8F8F8);
    b.fillRect({0, int(h * 0.72), int(w), int(h * 0.28)},
               t == DayTime::Night ? 0x4A3A3A : 0xC09A70);
    fillRoundRect(b, {int(w * 0.05), int(h * 0.6), int(w * 0.4), int(h * 0.22)}, 10,
                  t == DayTime::Night ? 0x5A6A9A : 0x9AB8E8);
    fillRoundRect(b, {int(w * 0.05), int(h * 0.56), int(w * 0.12), int(h * 0.07)}, 8, 0xF8F8F8);
    // The glow comes last so that it also falls on the furniture. At night it spreads from the
    // middle of the room, otherwise from near the window's centre.
    if (t == DayTime::Night)
        softGlow(b, w * 0.5, h * 0.5, h * 0.5, 0xFFE0A0, 0.25);
    else
        softGlow(b, w * 0.7, h * 0.3, h * 0.6, 0xFFF8E0, 0.3);
}

void drawBeach(Bitmap& b, DayTime t, int seed) {
    const int horizon = b.height() * 45 / 100;
    sky(b, t, horizon, seed);
    const double w = b.width(), h = b.height();
    verticalGradient(b, {0, horizon, int(w), int(h * 0.25)}, lit(0x3A80C0, t), lit(0x60B0D8, t));
    // The strokes lie 4% to 24% of the height below the horizon, inside the sea's 25%. Both ends
    // ask for the same noise, which keeps the length fixed at 12% of the width.
    for (int i = 0; i < 6; ++i)
        strokeLine(b, {w * hashNoise(i, 20, seed), horizon + h * 0.04 * (i + 1)},
                   {w * hashNoise(i, 20, seed) + w * 0.12, horizon + h * 0.04 * (i + 1)}, 2,
                   0xFFFFFF, 0.5);
    verticalGradient(b, {0, horizon + int(h * 0.25), int(w), int(h)}, lit(0xF0E0B0, t),
                     lit(0xE0C890, t));
    // The foam lies across the seam between sea and sand and hides the hard edge.
    fillEllipse(b, w * 0.5, horizon + h * 0.26, w * 0.7, h * 0.02, 0xFFFFFF, 0.6);
}

void drawShrine(Bitmap& b, DayTime t, int seed) {
    const int horizon = b.height() * 6 / 10;
    sky(b, t, horizon, seed);
    const double w = b.width(), h = b.height();
    // Here the trees come before the ground, which cuts off the 2 pixels of trunk below the
    // horizon.
    for (int i = 0; i < 9; ++i) tree(b, w * (0.0 + 0.12 * i), horizon + 2, h * 0.24, t, seed + i);
    ground(b, t, horizon, 0xB8A888, 0xC8B898);
    const Color red = lit(0xD04030, t);
    b.fillRect({int(w * 0.3), int(h * 0.25), int(w * 0.03), int(h * 0.5)}, red);
    b.fillRect({int(w * 0.67), int(h * 0.25), int(w * 0.03), int(h * 0.5)}, red);
    fillPolygon(
        b, {{w * 0.22, h * 0.2}, {w * 0.78, h * 0.2}, {w * 0.75, h * 0.25}, {w * 0.25, h * 0.25}},
        red);
    b.fillRect({int(w * 0.27), int(h * 0.3), int(w * 0.46), int(h * 0.03)}, red);
    // The dark cap reaches from 18% to 20.5% and overlaps the red beam starting at 20%, so it must
    // be drawn after it.
    b.fillRect({int(w * 0.22), int(h * 0.18), int(w * 0.56), int(h * 0.025)}, lit(0x2A2A2A, t));
    for (int i = 0; i < 6; ++i)
        fillRoundRect(b, {int(w * 0.44), int(h * (0.76 + 0.04 * i)), int(w * 0.12), int(h * 0.03)},
                      3, lit(0x9A9A9A, t));
}

void drawRiverside(Bitmap& b, DayTime t, int seed) {
    const int horizon = b.height() / 2;
    sky(b, t, horizon, seed);
    skyline(b, t, horizon, seed + 5);
    const double w = b.width(), h = b.height();
    ground(b, t, horizon, 0x6AA858, 0x8AB870);
    fillPolygon(b, {{0, h * 0.62}, {w, h * 0.55}, {w, h * 0.72}, {0, h * 0.82}}, lit(0x5A98C8, t));
    // The rows from 62% to 70% are inside the slanted river at every x: its upper bank is lowest
    // at 62% and its lower bank highest at 72%.
    for (int i = 0; i < 8; ++i)
        strokeLine(b, {w * hashNoise(i, 30, seed), h * (0.62 + 0.02 * (i % 5))},
                   {w * hashNoise(i, 30, seed) + 30, h * (0.62 + 0.02 * (i % 5))}, 1.5, 0xFFFFFF,
                   0.45);
    fillPolygon(
        b, {{w * 0.55, h * 0.5}, {w * 0.95, h * 0.46}, {w * 0.95, h * 0.49}, {w * 0.55, h * 0.53}},
        lit(0xA09890, t));
    for (int i = 0; i < 5; ++i)
        b.fillRect({int(w * (0.6 + 0.08 * i)), int(h * 0.5), 4, int(h * 0.14)}, lit(0x807870, t));
}

// A byte search is enough: in UTF-8 one character's bytes cannot match in the middle of another.
// It needs the word tables to be compiled as UTF-8 too.
bool contains(std::string_view text, const char* word) {
    return text.find(word) != std::string_view::npos;
}

}  // namespace

std::vector<Place> placesNamed(std::string_view caption) {
    std::vector<Place> places;
    // at stands on the first byte of a character at each pass, given valid UTF-8. Repeated places
    // are kept, so the result can hold the same one twice.
    for (std::size_t at = 0; at < caption.size();) {
        const std::string_view rest = caption.substr(at);
        // Tested before the words, so "教室、窓の外の海" gives Classroom alone.
        if (rest.starts_with("窓")) break;
        const Keyword* longest = nullptr;
        for (const Keyword& k : kPlaceWords) {
            const std::string_view word = k.word;
            if (rest.starts_with(word) && (!longest || word.size() > std::strlen(longest->word)))
                longest = &k;
        }
        // The whole word is stepped over, so its parts are not found again: "学校" gives School
        // once, although "校" has a row of its own.
        if (longest) {
            places.push_back(longest->place);
            at += std::strlen(longest->word);
        } else {
            // On to the next UTF-8 character.
            do ++at;
            while (at < caption.size() && (static_cast<unsigned char>(caption[at]) & 0xC0) == 0x80);
        }
    }
    return places;
}

// Two words for the same place still count as one. With no place at all all_of is true without
// calling the lambda, so front() is not reached on an empty list.
bool namesOnePlace(std::string_view caption) {
    const std::vector<Place> places = placesNamed(caption);
    return std::ranges::all_of(places, [&](Place p) { return p == places.front(); });
}

Setting settingFromCaption(std::string_view caption, Setting fallback) {
    Setting s = fallback;
    if (const std::vector<Place> places = placesNamed(caption); !places.empty())
        s.place = places.front();
    // The hour is looked for in the whole caption, also after "窓": "教室、窓の外は夜" is a classroom at
    // night.
    for (const TimeWord& k : kTimeWords)
        if (contains(caption, k.word)) {
            s.time = k.time;
            break;
        }
    return s;
}

void drawScenery(Bitmap& bmp, Setting setting, int seed) {
    // There is no default case, so a Place added without one would leave the bitmap as it was.
    // Darkness uses neither hour nor seed.
    switch (setting.place) {
        case Place::Town:
            drawTown(bmp, setting.time, seed);
            break;
        case Place::School:
            drawSchool(bmp, setting.time, seed);
            break;
        case Place::Classroom:
            drawClassroom(bmp, setting.time, seed);
            break;
        case Place::Park:
            drawPark(bmp, setting.time, seed);
            break;
        case Place::Station:
            drawStation(bmp, setting.time, seed);
            break;
        case Place::Cafe:
            drawCafe(bmp, setting.time, seed);
            break;
        case Place::Room:
            drawRoom(bmp, setting.time, seed);
            break;
        case Place::Beach:
            drawBeach(bmp, setting.time, seed);
            break;
        case Place::Shrine:
            drawShrine(bmp, setting.time, seed);
            break;
        case Place::Riverside:
            drawRiverside(bmp, setting.time, seed);
            break;
        case Place::Darkness:
            verticalGradient(bmp, bmp.bounds(), 0x000000, 0x101018);
            break;
    }
}

}  // namespace demo
