// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures.h"

#include <cmath>
#include <numbers>

namespace demo {
namespace {

// Paints a head-and-shoulders figure from canvas shapes, coloured by one of fifteen fixed looks.
// drawFigure works from back to front, rear hair, body, face and then front hair, and each layer
// hides part of the one before, so the order of the calls shapes the picture. The parts share one
// head centre and radius r, and their offsets and line widths are fractions of r, so the figure
// scales as a whole. The look's style, age and attire, with the expression and outfit passed in,
// choose the branches.
constexpr Color kSkin = 0xFCE2CF;
constexpr Color kLine = 0x4A3030;

// One row per speaker 0..14; hue families keep the twelve apart at a glance.
constexpr Look kLooks[15] = {
    {0x5A3A2A, 0x7A4A2A, kSkin, 0x2E3A6A, 0xE05A6A, 0xE06A8A, 0xE04A5A, HairStyle::Long},
    {0xE8C070, 0x4A8AC0, kSkin, 0x3A4A7A, 0x4A90D0, 0x50A0E0, 0x4A90D0, HairStyle::TwinTails},
    {0x2A2A3A, 0x5A4A8A, kSkin, 0x2A2A4A, 0x8A6AC0, 0x6A4AA0, 0x8A6AC0, HairStyle::Long},
    {0xC05A3A, 0x5A8A3A, kSkin, 0x5A3A2A, 0xE08A3A, 0xF0A040, 0xF08A30, HairStyle::Ponytail},
    {0x8A5A3A, 0x6A4A3A, kSkin, 0x3A5A4A, 0x50A070, 0x40B080, 0x40A060, HairStyle::Bob},
    {0xF0E0B0, 0x3A7AB0, kSkin, 0x4A4A6A, 0x70C0E0, 0x40C0D0, 0x60B0E0, HairStyle::Long},
    {0x3A2A2A, 0x8A3A3A, kSkin, 0x6A2A3A, 0xD04060, 0xC03050, 0xC02040, HairStyle::Short},
    {0xE090B0, 0xB04A7A, kSkin, 0x5A3A5A, 0xF080B0, 0xF070A0, 0xF060A0, HairStyle::TwinTails},
    {0x4A3A5A, 0x4A6A9A, kSkin, 0x2A3A5A, 0x6080C0, 0x3050A0, 0x5070C0, HairStyle::Bob},
    {0x7A4A2A, 0x3A6A4A, kSkin, 0x4A3A2A, 0xC0A040, 0xE0C040, 0xD0A030, HairStyle::Ponytail},
    {0x1A1A2A, 0x3A3A5A, kSkin, 0x1A2A3A, 0x5A5A8A, 0x2A2A5A, 0x8A8AC0, HairStyle::Short},
    {0xA06A3A, 0x9A6A2A, kSkin, 0x6A4A2A, 0xF0B070, 0xF09060, 0xF0A050, HairStyle::Long},
    {0x6A6A6A, 0x4A4A4A, 0xF0D4C0, 0x4A4A4A, 0x909090, 0x707070, 0xA0A0A0, HairStyle::Short,
     Age::Man},
    {0x2A2A2A, 0x3A3A3A, 0xF4D8C4, 0x1A2A4A, 0x4A6A9A, 0x3A5A8A, 0x4A6A9A, HairStyle::Spiky},
    {0x7A4A2A, 0x5A3A2A, 0xF4D8C4, 0xC08A70, 0x8AA060, 0x7A9050, 0x8AA060, HairStyle::TiedBack,
     Age::Woman, Attire::Apron},
};

PointF at(double cx, double cy, double r, double angle) {
    return {cx + r * std::cos(angle), cy + r * std::sin(angle)};
}

void arc(Bitmap& bmp, double cx, double cy, double rx, double ry, double from, double to,
         double width, Color c) {
    // The curve is drawn as twelve straight strokes, whose round ends overlap and hide the joints.
    // Angles are in radians, and from may be larger than to.
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
        const double a = from + (to - from) * i / kSteps, b = from + (to - from) * (i + 1) / kSteps;
        strokeLine(bmp, {cx + rx * std::cos(a), cy + ry * std::sin(a)},
                   {cx + rx * std::cos(b), cy + ry * std::sin(b)}, width, c);
    }
}

// Painted first, so what remains visible is mostly what reaches past the face and body. Short hair
// is 1.08 r wide to each side against 0.92 r for the face, which leaves a rim of about 0.16 r.
void backHair(Bitmap& bmp, const Look& look, double cx, double cy, double r) {
    const Color h = look.hair;
    switch (look.style) {
        case HairStyle::Long:
            // Reaches from 1.2 r above the head's centre to 2.6 r below it; the torso later covers
            // the middle of the lower part.
            fillEllipse(bmp, cx, cy + 0.7 * r, 1.22 * r, 1.9 * r, h);
            break;
        case HairStyle::Bob:
            fillEllipse(bmp, cx, cy + 0.25 * r, 1.2 * r, 1.15 * r, h);
            break;
        case HairStyle::Ponytail:
            fillEllipse(bmp, cx + 1.0 * r, cy + 0.7 * r, 0.45 * r, 1.2 * r, h);
            fillEllipse(bmp, cx, cy, 1.1 * r, 1.08 * r, h);
            break;
        case HairStyle::TwinTails:
            fillEllipse(bmp, cx - 1.3 * r, cy + 0.9 * r, 0.42 * r, 1.25 * r, h);
            fillEllipse(bmp, cx + 1.3 * r, cy + 0.9 * r, 0.42 * r, 1.25 * r, h);
            fillEllipse(bmp, cx, cy, 1.1 * r, 1.08 * r, h);
            // The hair ties follow the tails and the skull so that they lie on top of both.
            fillEllipse(bmp, cx - 1.02 * r, cy - 0.5 * r, 0.18 * r, 0.14 * r, look.accent);
            fillEllipse(bmp, cx + 1.02 * r, cy - 0.5 * r, 0.18 * r, 0.14 * r, look.accent);
            break;
        // These styles share a plain cap here. Spiky gets its points in fringe, and the tail of
        // TiedBack is left to tiedBackFringe because the torso would hide one drawn now.
        case HairStyle::Short:
        case HairStyle::Spiky:
        case HairStyle::TiedBack:  // the tail comes forward over the shoulder
            fillEllipse(bmp, cx, cy - 0.05 * r, 1.08 * r, 1.05 * r, h);
            break;
    }
}

// A blouse with a round white collar under an apron bib on neck straps.
void apron(Bitmap& bmp, const Look& look, double cx, double cy, double r,
           const std::vector<PointF>& torso) {
    const double bottom = bmp.height() + 2.0;
    const Color bib = lighter(look.accent, 0.65);
    // Blouse, collar, straps, bib and trim follow in this order so that each overlaps the last.
    fillPolygon(bmp, torso, look.winter);
    fillEllipse(bmp, cx - 0.24 * r, cy + 1.24 * r, 0.3 * r, 0.16 * r, 0xFAF8F2);
    fillEllipse(bmp, cx + 0.24 * r, cy + 1.24 * r, 0.3 * r, 0.16 * r, 0xFAF8F2);
    // The bib starts high enough to show in the 80-pixel message window face.
    const std::vector<PointF> front = {{cx - 0.62 * r, cy + 1.52 * r},
                                       {cx + 0.62 * r, cy + 1.52 * r},
                                       {cx + 0.8 * r, bottom},
                                       {cx - 0.8 * r, bottom}};
    // The straps start on the bib's top edge, slightly in from its corners. Their round lower ends
    // reach below that edge and are covered by the bib and its trim.
    strokeLine(bmp, {front[0].x + 0.06 * r, front[0].y}, {cx - 0.3 * r, cy + 1.2 * r}, 0.1 * r,
               look.accent);
    strokeLine(bmp, {front[1].x - 0.06 * r, front[1].y}, {cx + 0.3 * r, cy + 1.2 * r}, 0.1 * r,
               look.accent);
    // In a portrait of size 80 the head's centre is at 37.6 and r is 24, so the bib begins at 37.6
    // + 36.48 = 74.08 and about six rows of it show. Moving its top down by 0.25 r would push it
    // out of that picture.
    fillPolygon(bmp, front, bib);
    strokeLine(bmp, front[0], front[1], 0.08 * r, look.accent);
}

void body(Bitmap& bmp, const Look& look, double cx, double cy, double r, Outfit outfit) {
    // Two pixels below the bitmap, so the soft lower edge of the polygons falls outside and the
    // last row is fully covered.
    const double bottom = bmp.height() + 2.0;
    // The neck goes in before the clothes and the face, which hide its two ends. Its slightly
    // darker skin sets it off from the chin.
    fillPolygon(bmp,
                {{cx - 0.3 * r, cy + 0.6 * r},
                 {cx + 0.3 * r, cy + 0.6 * r},
                 {cx + 0.32 * r, cy + 1.4 * r},
                 {cx - 0.32 * r, cy + 1.4 * r}},
                darker(look.skin, 0.08));
    // One outline serves all outfits: neckline, right shoulder, bottom edge, left shoulder. The
    // points must follow the outline in sequence, or the even-odd fill would leave holes.
    const std::vector<PointF> torso = {
        {cx - 0.55 * r, cy + 1.15 * r}, {cx + 0.55 * r, cy + 1.15 * r},
        {cx + 1.45 * r, cy + 1.55 * r}, {cx + 1.7 * r, bottom},
        {cx - 1.7 * r, bottom},         {cx - 1.45 * r, cy + 1.55 * r}};
    switch (outfit) {
        case Outfit::Winter:
            // Attire matters for the winter outfit alone; in summer and swim clothes an apron
            // wearer is drawn like the others.
            if (look.attire == Attire::Apron) {
                apron(bmp, look, cx, cy, r, torso);
                break;
            }
            fillPolygon(bmp, torso, look.winter);
            fillPolygon(bmp,
                        {{cx - 0.42 * r, cy + 1.18 * r},
                         {cx + 0.42 * r, cy + 1.18 * r},
                         {cx, cy + 2.2 * r}},
                        0xF4F4F0);
            // This piece ends at 2.45 r, below the tip of the light triangle at 2.2 r, and so runs
            // on over the coat.
            fillPolygon(bmp,
                        {{cx - 0.14 * r, cy + 1.5 * r},
                         {cx + 0.14 * r, cy + 1.5 * r},
                         {cx + 0.2 * r, cy + 2.3 * r},
                         {cx, cy + 2.45 * r},
                         {cx - 0.2 * r, cy + 2.3 * r}},
                        look.accent);
            // The triangle's slanted sides are traced after the accent piece, which is wider than
            // the triangle near its tip and would otherwise hide the lines there.
            strokeLine(bmp, {cx - 0.42 * r, cy + 1.18 * r}, {cx, cy + 2.2 * r}, 0.06 * r,
                       darker(look.winter, 0.3));
            strokeLine(bmp, {cx + 0.42 * r, cy + 1.18 * r}, {cx, cy + 2.2 * r}, 0.06 * r,
                       darker(look.winter, 0.3));
            break;
        case Outfit::Summer:
            fillPolygon(bmp, torso, 0xF8F8F4);
            fillPolygon(bmp,
                        {{cx - 0.5 * r, cy + 1.15 * r},
                         {cx + 0.5 * r, cy + 1.15 * r},
                         {cx + 0.8 * r, cy + 1.55 * r},
                         {cx, cy + 1.75 * r},
                         {cx - 0.8 * r, cy + 1.55 * r}},
                        look.summer);
            // The two ellipses sit 0.16 r off the middle but are 0.2 r wide to each side, so they
            // overlap by 0.08 r and read as one bow.
            fillEllipse(bmp, cx - 0.16 * r, cy + 1.75 * r, 0.2 * r, 0.12 * r, look.accent);
            fillEllipse(bmp, cx + 0.16 * r, cy + 1.75 * r, 0.2 * r, 0.12 * r, look.accent);
            break;
        case Outfit::Swim:
            fillPolygon(bmp, torso, darker(look.skin, 0.04));
            fillPolygon(bmp,
                        {{cx - 1.25 * r, cy + 2.25 * r},
                         {cx + 1.25 * r, cy + 2.25 * r},
                         {cx + 1.5 * r, bottom},
                         {cx - 1.5 * r, bottom}},
                        look.swim);
            // The straps end at 2.3 r, a little below the top of the suit at 2.25 r, so no gap can
            // open between them.
            strokeLine(bmp, {cx - 0.6 * r, cy + 1.3 * r}, {cx - 0.7 * r, cy + 2.3 * r}, 0.09 * r,
                       look.swim);
            strokeLine(bmp, {cx + 0.6 * r, cy + 1.3 * r}, {cx + 0.7 * r, cy + 2.3 * r}, 0.09 * r,
                       look.swim);
            break;
    }
}

void eye(Bitmap& bmp, const Look& look, double x, double y, double r, Expression e, double side) {
    // With y growing downwards, this arc sags in the middle like a lowered lid. Returning here
    // leaves out the white, the iris and the lashes.
    if (e == Expression::Closed) {
        arc(bmp, x, y - 0.02 * r, 0.15 * r, 0.08 * r, 0.15 * std::numbers::pi,
            0.85 * std::numbers::pi, 0.06 * r, kLine);
        return;
    }
    // Side is -1 for the eye on the left of the picture and 1 for the right one, so the shift
    // moves both irises towards the nose.
    const double look_x = e == Expression::Shy ? -0.05 * r * side : 0.0;
    const double open = look.age == Age::Student ? 1.0 : look.age == Age::Woman ? 0.86 : 0.78;
    // Age and mood change the height alone while the width stays, so an eye narrows instead of
    // shrinking. A calm student gets 0.23 r, a sad woman 0.19 * 0.86, about 0.163 r.
    const double h = (e == Expression::Sad ? 0.19 * r : 0.23 * r) * open;
    // From here each ellipse lies on top of the one before: white, iris, a paler lower part, pupil
    // and highlight.
    fillEllipse(bmp, x, y, 0.17 * r, h, 0xFFFFFF);
    fillEllipse(bmp, x + look_x, y + 0.02 * r, 0.13 * r, h * 0.9, look.eyes);
    fillEllipse(bmp, x + look_x, y + 0.07 * r, 0.1 * r, h * 0.5, lighter(look.eyes, 0.35), 0.7);
    fillEllipse(bmp, x + look_x, y + 0.01 * r, 0.06 * r, h * 0.45, darker(look.eyes, 0.6));
    // The offset is not mirrored by side, so both highlights sit on the same side as if lit by one
    // lamp.
    fillEllipse(bmp, x + look_x - 0.05 * r, y - 0.07 * r, 0.04 * r, 0.04 * r, 0xFFFFFF);
    strokeLine(bmp, {x - 0.19 * r, y - h * 0.8}, {x + 0.19 * r, y - h * 0.95 + 0.02 * r * side},
               0.07 * r, kLine);
    // Multiplying by side makes the extra lash point outwards at the outer corner of either eye.
    if (look.age == Age::Woman)
        strokeLine(bmp, {x + 0.17 * r * side, y - h * 0.85}, {x + 0.27 * r * side, y - h * 1.15},
                   0.05 * r, kLine);
}

void brows(Bitmap& bmp, const Look& look, double cx, double cy, double r, Expression e) {
    // For students and men, lift raises the inner end of the brow alone. When sad, that end goes
    // from 0.2 r to 0.29 r above the centre while the outer end stays at 0.18 r, which gives the
    // troubled slant.
    const double lift = e == Expression::Sad ? 0.09 * r : 0.0;
    const Color c = darker(look.hair, 0.2);
    for (const double side : {-1.0, 1.0}) {
        if (look.age == Age::Woman) {
            // Thin and arched, lifted a little for a troubled look.
            const double from = side < 0 ? 1.15 : 1.85, to = side < 0 ? 1.6 : 1.4;
            // The angle pairs mirror each other: 3 pi minus 1.15 pi is 1.85 pi, and 3 pi minus 1.6
            // pi is 1.4 pi. Here half the lift moves the whole arc.
            arc(bmp, cx + side * 0.38 * r, cy - 0.12 * r - lift * 0.5, 0.18 * r, 0.1 * r,
                from * std::numbers::pi, to * std::numbers::pi, 0.05 * r, c);
            continue;
        }
        const double width = look.age == Age::Man ? 0.07 * r : 0.05 * r;
        strokeLine(bmp, {cx + side * 0.55 * r, cy - 0.18 * r},
                   {cx + side * 0.22 * r, cy - 0.2 * r - lift}, width, c);
    }
}

void face(Bitmap& bmp, const Look& look, double cx, double cy, double r, Expression e) {
    // The ears go first; the face then covers all but their outer 0.12 r.
    fillEllipse(bmp, cx - 0.9 * r, cy + 0.1 * r, 0.14 * r, 0.2 * r, look.skin);
    fillEllipse(bmp, cx + 0.9 * r, cy + 0.1 * r, 0.14 * r, 0.2 * r, look.skin);
    // A woman's jaw is rounder and her chin less pointed.
    const bool soft = look.age == Age::Woman;
    // Without the soft jaw, the two chin points fall together at 1.02 r and form a single tip. The
    // zero-length edge between them does no harm, since fillPolygon skips edges that do not cross
    // a sample line.
    fillPolygon(bmp,
                {{cx - 0.92 * r, cy},
                 {cx + 0.92 * r, cy},
                 {cx + (soft ? 0.7 : 0.62) * r, cy + 0.72 * r},
                 {cx + (soft ? 0.3 : 0.0) * r, cy + (soft ? 0.98 : 1.02) * r},
                 {cx - (soft ? 0.3 : 0.0) * r, cy + (soft ? 0.98 : 1.02) * r},
                 {cx - (soft ? 0.7 : 0.62) * r, cy + 0.72 * r}},
                look.skin);
    // Adds the forehead and rounds the cheeks. It ends at 0.85 r, so the chin below that comes
    // from the polygon alone.
    fillEllipse(bmp, cx, cy - 0.05 * r, 0.92 * r, 0.9 * r, look.skin);

    const double ey = cy + 0.16 * r;
    eye(bmp, look, cx - 0.38 * r, ey, r, e, -1);
    eye(bmp, look, cx + 0.38 * r, ey, r, e, 1);
    brows(bmp, look, cx, cy, r, e);
    strokeLine(bmp, {cx + 0.02 * r, cy + 0.38 * r}, {cx - 0.02 * r, cy + 0.44 * r}, 0.04 * r,
               darker(look.skin, 0.25));

    const double my = cy + 0.64 * r;
    const double pi = std::numbers::pi;
    const Color lips = soft ? Color{0xC8505E} : Color{0xB04A4A};
    const double lipWidth = soft ? 0.06 * r : 0.05 * r;
    // Angles between 0 and pi bend the mouth down in the middle for a smile, and those between pi
    // and 2 pi bend it up for a frown. The centres are shifted against the bend, so either curve
    // has its middle close to my.
    switch (e) {
        case Expression::Calm:
            arc(bmp, cx, my - 0.08 * r, 0.16 * r, 0.1 * r, 0.2 * pi, 0.8 * pi, lipWidth, lips);
            break;
        case Expression::Sad:
            arc(bmp, cx, my + 0.06 * r, 0.13 * r, 0.07 * r, 1.2 * pi, 1.8 * pi, lipWidth, lips);
            break;
        case Expression::Shy:
            // Three strokes that share their end points form a small wavering line.
            strokeLine(bmp, {cx - 0.1 * r, my}, {cx - 0.03 * r, my - 0.03 * r}, 0.045 * r, lips);
            strokeLine(bmp, {cx - 0.03 * r, my - 0.03 * r}, {cx + 0.04 * r, my}, 0.045 * r, lips);
            strokeLine(bmp, {cx + 0.04 * r, my}, {cx + 0.1 * r, my - 0.03 * r}, 0.045 * r, lips);
            break;
        case Expression::Closed:
            fillEllipse(bmp, cx, my, 0.06 * r, 0.05 * r, 0xC05A5A);
            break;
    }
    if (look.age == Age::Man) {
        const Color moustache = darker(look.hair, 0.1);
        // Lies between the nose, which ends at 0.44 r, and the mouth at 0.64 r; the halves overlap
        // in the middle.
        fillEllipse(bmp, cx - 0.12 * r, cy + 0.5 * r, 0.14 * r, 0.05 * r, moustache);
        fillEllipse(bmp, cx + 0.12 * r, cy + 0.5 * r, 0.14 * r, 0.05 * r, moustache);
    }
    // The blush is partly transparent, so the skin tone still shows through it.
    if (e == Expression::Shy || e == Expression::Closed) {
        fillEllipse(bmp, cx - 0.55 * r, cy + 0.45 * r, 0.18 * r, 0.09 * r, 0xF08A8A, 0.55);
        fillEllipse(bmp, cx + 0.55 * r, cy + 0.45 * r, 0.18 * r, 0.09 * r, 0xF08A8A, 0.55);
    }
}

// Parted on one side and swept back to a tie at the nape, from where the tail falls
// forward over the shoulder.
void tiedBackFringe(Bitmap& bmp, const Look& look, double cx, double cy, double r) {
    const double pi = std::numbers::pi;
    std::vector<PointF> cap;
    // Seventeen points trace the skull from left to right over the top. The hairline that follows
    // must run back from right to left to close the outline without crossing it.
    for (int i = 0; i <= 16; ++i) cap.push_back(at(cx, cy - 0.02 * r, 1.0 * r, pi + pi * i / 16));
    for (const PointF p :
         {PointF{cx + 0.95 * r, cy + 0.2 * r}, PointF{cx + 0.75 * r, cy - 0.3 * r},
          PointF{cx + 0.35 * r, cy - 0.5 * r}, PointF{cx - 0.15 * r, cy - 0.66 * r},
          PointF{cx - 0.5 * r, cy - 0.42 * r}, PointF{cx - 0.8 * r, cy - 0.05 * r},
          PointF{cx - 0.86 * r, cy + 0.3 * r}})
        cap.push_back(p);
    fillPolygon(bmp, cap, look.hair);
    fillPolygon(bmp,
                {{cx - 1.02 * r, cy},
                 {cx - 0.82 * r, cy + 0.1 * r},
                 {cx - 0.68 * r, cy + 0.8 * r},
                 {cx - 0.95 * r, cy + 0.85 * r}},
                look.hair);
    // The tail spans 0.82 r to 2.18 r below the head's centre and lies in front of the clothes,
    // because this runs after body.
    fillEllipse(bmp, cx - 0.9 * r, cy + 1.5 * r, 0.27 * r, 0.68 * r, look.hair);
    strokeLine(bmp, {cx - 0.9 * r, cy + 1.0 * r}, {cx - 0.95 * r, cy + 2.0 * r}, 0.05 * r,
               darker(look.hair, 0.25));
    // Painted after the tail to cover its upper end.
    fillEllipse(bmp, cx - 0.84 * r, cy + 0.86 * r, 0.2 * r, 0.12 * r, look.accent);
    strokeLine(bmp, {cx - 0.2 * r, cy - 0.8 * r}, {cx + 0.25 * r, cy - 0.78 * r}, 0.1 * r,
               lighter(look.hair, 0.3), 0.6);
}

void fringe(Bitmap& bmp, const Look& look, double cx, double cy, double r) {
    // This style replaces the whole fringe, including the highlight and the accent drawn further
    // down.
    if (look.style == HairStyle::TiedBack) {
        tiedBackFringe(bmp, look, cx, cy, r);
        return;
    }
    const double pi = std::numbers::pi;
    std::vector<PointF> cap;
    for (int i = 0; i <= 16; ++i) cap.push_back(at(cx, cy - 0.02 * r, 1.0 * r, pi + pi * i / 16));
    const int spikes = look.style == HairStyle::Spiky ? 6 : 5;
    // Counting down continues from the right end of the arc back to the left. Odd steps are the
    // tips at 0.1 r above the centre and even ones the notches between them, so 5 spikes take 11
    // points and 6 take 13.
    for (int i = spikes * 2; i >= 0; --i) {
        const double t = double(i) / (spikes * 2);
        const double x = cx + (t - 0.5) * 1.9 * r;
        const double y = (i % 2) ? cy - 0.1 * r : cy - 0.38 * r + std::abs(t - 0.5) * 0.4 * r;
        cap.push_back({x, y});
    }
    fillPolygon(bmp, cap, look.hair);
    // Strands at both sides of the face, which also cover most of the ears.
    if (look.style == HairStyle::Long || look.style == HairStyle::Bob) {
        fillPolygon(bmp,
                    {{cx - 1.0 * r, cy - 0.2 * r},
                     {cx - 0.78 * r, cy - 0.2 * r},
                     {cx - 0.86 * r, cy + 0.9 * r},
                     {cx - 1.05 * r, cy + 0.7 * r}},
                    look.hair);
        fillPolygon(bmp,
                    {{cx + 1.0 * r, cy - 0.2 * r},
                     {cx + 0.78 * r, cy - 0.2 * r},
                     {cx + 0.86 * r, cy + 0.9 * r},
                     {cx + 1.05 * r, cy + 0.7 * r}},
                    look.hair);
    }
    strokeLine(bmp, {cx - 0.35 * r, cy - 0.75 * r}, {cx - 0.05 * r, cy - 0.82 * r}, 0.1 * r,
               lighter(look.hair, 0.3), 0.6);
    // Twin tails and tied-back hair have their accent drawn elsewhere; short and spiky hair get
    // none.
    if (look.style == HairStyle::Long || look.style == HairStyle::Ponytail ||
        look.style == HairStyle::Bob)
        fillEllipse(bmp, cx + 0.62 * r, cy - 0.55 * r, 0.13 * r, 0.09 * r, look.accent);
}

}  // namespace

const Look& lookOf(int speaker) {
    // Any number outside 0..14 falls back to row 12. The reference points into the constant table,
    // so it stays valid and may be kept.
    return kLooks[(speaker >= 0 && speaker < 15) ? speaker : 12];
}

void drawFigure(Bitmap& bmp, const Look& look, double cx, double cy, double r,
                Expression expression, Outfit outfit) {
    // The background has to be in the bitmap already, since nothing is cleared here. Parts that
    // reach past the edges are clipped by blendPixel.
    backHair(bmp, look, cx, cy, r);
    body(bmp, look, cx, cy, r, outfit);
    face(bmp, look, cx, cy, r, expression);
    fringe(bmp, look, cx, cy, r);
}

}  // namespace demo
