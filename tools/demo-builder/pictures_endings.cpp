// SPDX-License-Identifier: GPL-3.0-or-later
// The ending slideshow: nine 450 x 409 slides and eight 396 x 28 captions per
// ending, packed into two pictures the game draws one above the other.

#include "figures.h"
#include "picture_context.h"
#include "scenery.h"

namespace demo {
namespace {

// Draws the slideshow pictures of the endings. For each ending picture in the catalogue, placeOf
// tells which of the nine slides belong to it; slide composes those from scenery, figure and
// effects, and they are copied into two columns. The taller kind of picture also gets the caption
// strips in its right column. Two columns of 450 make the catalogue's width of 900, and rows of
// 409 make its heights, 818 for two and 1227 for three.
constexpr int kSlideWidth = 450, kSlideHeight = 409;
constexpr int kCaptionWidth = 396, kCaptionHeight = 28;
// Equals the last ending number of the catalogue and has to stay outside the characters' 0 to 11.
constexpr int kNoPartner = 12;

// The walk through the four weeks that every ending retells.
struct Slide {
    Setting setting;
    Expression expression;
    Outfit outfit;
};
// The index is the slide number that placeOf positions, so reordering rows changes which scene
// appears at each place.
constexpr Slide kSlides[9] = {
    {{Place::School, DayTime::Morning}, Expression::Calm, Outfit::Winter},
    {{Place::Park, DayTime::Day}, Expression::Calm, Outfit::Summer},
    {{Place::Cafe, DayTime::Day}, Expression::Shy, Outfit::Summer},
    {{Place::Beach, DayTime::Day}, Expression::Calm, Outfit::Swim},
    {{Place::Shrine, DayTime::Evening}, Expression::Sad, Outfit::Summer},
    {{Place::Riverside, DayTime::Evening}, Expression::Shy, Outfit::Summer},
    {{Place::Station, DayTime::Night}, Expression::Calm, Outfit::Winter},
    {{Place::Town, DayTime::Night}, Expression::Closed, Outfit::Winter},
    {{Place::Room, DayTime::Morning}, Expression::Calm, Outfit::Summer},
};

constexpr const char* kPartnerCaptions[8] = {
    "はじまりは、いつもの朝だった。",       "一緒に歩いた公園の小道。",
    "向かいの席で、君が笑った。",           "夏の海は、思ったより眩しかった。",
    "夕暮れの境内で聞いた本当の気持ち。",   "川べりで、言葉はいらなかった。",
    "駅のホームで、また明日と手を振った。", "四週間が、たからものになった。",
};
constexpr const char* kAloneCaptions[8] = {
    "はじまりは、いつもの朝だった。",
    "ひとりで歩いた公園の小道。",
    "窓際の席で、紅茶が冷めていく。",
    "夏の海は、少しだけ広すぎた。",
    "夕暮れの境内で、鈴が鳴った。",
    "それでも、町は優しかった。",
    "また、明日が来る。",
    "――羽森町の四週間　おわり",
};

// Slide k sits in the left column (k <= 4) or the right one, in one of the two pictures.
struct SlidePlace {
    bool second;
    int x, y;
};
// Slides 0, 1, 5 and 6 go to the first picture, the others to the second. Slide 3 lands at (0,
// 409) in the second, slide 6 at (450, 409) in the first.
SlidePlace placeOf(int k) {
    if (k <= 1) return {false, 0, kSlideHeight * k};
    if (k <= 4) return {true, 0, kSlideHeight * (k - 2)};
    if (k <= 6) return {false, kSlideWidth, kSlideHeight * (k - 5)};
    return {true, kSlideWidth, kSlideHeight * (k - 7)};
}

Bitmap slide(int partner, bool complete, int k) {
    Bitmap b(kSlideWidth, kSlideHeight);
    // The seed depends on k alone, so slide k uses the same setting and seed in each ending.
    drawScenery(b, kSlides[k].setting, 900 + k);
    // Without a partner the scene has no figure, and lookOf is not called with 12.
    if (partner != kNoPartner)
        drawFigure(b, lookOf(partner), 225, 170, 62, kSlides[k].expression, kSlides[k].outfit);
    if (complete)
        for (int i = 0; i < 24; ++i)
            softGlow(b, hashNoise(i, k, 3) * kSlideWidth, hashNoise(i, k, 4) * kSlideHeight * 0.6,
                     10, 0xFFF4C0, 0.8);
    // White edges two pixels wide at the left and right, drawn last so that the figure and the
    // glows do not cover them.
    for (int y = 0; y < kSlideHeight; ++y)
        for (int x : {0, 1, kSlideWidth - 2, kSlideWidth - 1}) b.setPixel(x, y, 0xFFFFFF);
    return b;
}

}  // namespace

bool addEndingPictures(PictureContext& ctx) {
    for (const PictureLayout& layout : pictureCatalog()) {
        if (layout.group != PictureGroup::Ending) continue;
        const bool second = layout.stem == "END_GB" || layout.stem == "END_GD";
        const bool complete = layout.stem == "END_GC" || layout.stem == "END_GD";
        Bitmap picture(layout.width, layout.height, 0x101018);
        for (int k = 0; k < 9; ++k) {
            const SlidePlace place = placeOf(k);
            if (place.second != second) continue;
            const Bitmap s = slide(layout.number, complete, k);
            blit(picture, place.x, place.y, s, s.bounds());
        }
        if (second) {
            const char* const* captions =
                layout.number == kNoPartner ? kAloneCaptions : kPartnerCaptions;
            for (int k = 0; k <= 8; ++k) {
                // The strips start at y 818, below slides 7 and 8, and are 28 apart: strip 7 is at
                // 1014 and the blank one runs from 1042 to 1070, inside the height of 1227.
                const Rect r{kSlideWidth, 2 * kSlideHeight + kCaptionHeight * k, kCaptionWidth,
                             kCaptionHeight};
                picture.fillRect(r, 0x000000);
                if (k < 8)  // the ninth strip is the blank caption
                    ctx.labels.centred(picture, r, captions[k],
                                       {16, 0xFFFFFF, platform::FontFace::Mincho, 0});
            }
        }
        if (!ctx.put(layout, picture)) return false;
    }
    return true;
}

}  // namespace demo
