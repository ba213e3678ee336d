// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen and the strip of its animation: the captions replace the logo,
// the texts appear under them, and the blank block restores the title behind a text.

#include "figures.h"
#include "picture_context.h"
#include "scenery.h"

namespace demo {
namespace {

// Also the size of a caption: 470 x 130, cut from this very place so that it covers the logo.
const Rect kLogoArea{92, 96, 470, 130};
const Rect kTextArea{120, 254, 400, 65};
// Encloses kTextArea on all sides, so drawing this block wipes a text completely.
const Rect kBlankArea{117, 248, 420, 85};
constexpr int kCaptionCount = 8;
// Rows in the strip; the game draws it at y = 480 of its screen.
constexpr int kCaptionTop = 0;
// Row 1040, right after the eight captions of 130 rows.
constexpr int kTextTop = 1520 - 480;
// Row 1560, right after the eight texts of 65 rows; the blank block then ends at row 1645.
constexpr int kBlankTop = 2040 - 480;

// One introduction per title pair: the character shown and two lines about them.
struct Introduction {
    // Index for both the figure's look and the name.
    int character;
    const char* line1;
    const char* line2;
};
constexpr Introduction kIntroductions[kCaptionCount] = {
    {0, "幼なじみ。となりの家に住んでいる。", "朝はいつも一緒に登校する。"},
    {1, "元気いっぱいの後輩。", "陸上部のエース候補。"},
    {2, "図書室の主と呼ばれる先輩。", "静かな声で本の話をする。"},
    {3, "商店街のパン屋の看板娘。", "焼きたての香りと笑顔が自慢。"},
    {4, "クラスの委員長。", "真面目だけれど、実は甘いもの好き。"},
    {5, "春に越してきた転校生。", "羽森町のことをまだよく知らない。"},
    {6, "神社の手伝いをしている同級生。", "夕方の境内で会えることがある。"},
    {7, "喫茶店でアルバイト中の先輩。", "おすすめはいつも季節の紅茶。"},
};

// The evening town under a violet tint of 25 percent. The title and all the strip's blocks come
// from one copy of it, so that they match where they overlap.
Bitmap titleBackdrop() {
    Bitmap b(640, 480);
    drawScenery(b, {Place::Town, DayTime::Evening}, 77);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) blendPixel(b, x, y, 0x2A1A4A, 0.25);
    return b;
}

}  // namespace

bool addTitlePictures(PictureContext& ctx) {
    const Bitmap backdrop = titleBackdrop();

    Bitmap title = backdrop;
    fillRoundRect(title, kLogoArea, 18, 0xFFFFFF, 0.25);
    ctx.labels.centred(title, {kLogoArea.x, kLogoArea.y + 8, kLogoArea.width, 72}, "ＫＯＲＶＡ",
                       {64, 0xFFF4E0, platform::FontFace::Mincho, 700}, 0x6A3A5A, true);
    ctx.labels.centred(title, {kLogoArea.x, kLogoArea.y + 88, kLogoArea.width, 28},
                       "〜羽森町の四週間〜", {24, 0xFFFFFF, platform::FontFace::Mincho, 0},
                       0x4A2A4A, true);
    ctx.labels.centred(title, {0, 400, 640, 20}, "クリックではじめる",
                       {18, 0xFFFFFF, platform::FontFace::Gothic, 0}, 0x3A2A3A, true);
    // The title is stored before the strip is begun; if that fails, the strip is not made.
    if (!ctx.put(*findPicture("Title"), title)) return false;

    const PictureLayout& stripLayout = *findPicture("PRO_ALLD");
    // The size comes from the layout, which must offer at least 1645 rows to hold all three groups
    // of blocks.
    Bitmap strip(stripLayout.width, stripLayout.height, 0x000000);
    for (int k = 0; k < kCaptionCount; ++k) {
        const Introduction& intro = kIntroductions[k];
        // The caption starts from the plain backdrop, without the logo, so it replaces the logo
        // rather than lying over it.
        Bitmap caption = crop(backdrop, kLogoArea);
        fillRoundRect(caption, {4, 4, 462, 122}, 14, 0xFFFFFF, 0.3);
        // The portrait is painted on a bitmap of its own and then copied in at (12, 6), where the
        // white frame takes the same rectangle.
        Bitmap face(110, 118, 0);
        verticalGradient(face, face.bounds(), lighter(lookOf(intro.character).accent, 0.6),
                         0xFFFFFF);
        drawFigure(face, lookOf(intro.character), 55, 52, 30, Expression::Calm, Outfit::Winter);
        blit(caption, 12, 6, face, face.bounds());
        frame(caption, {12, 6, 110, 118}, 0xFFFFFF, 2);
        // Names go through the CP932 call, while the literals of this file use the plain one.
        ctx.labels.centredCp932(caption, {130, 20, 330, 60}, ctx.names.Name(intro.character),
                                {48, 0xFFFFFF, platform::FontFace::Mincho, 700});
        ctx.labels.centred(caption, {130, 86, 330, 24}, "羽森町の住人",
                           {18, 0xFFF0D0, platform::FontFace::Gothic, 0});
        // Caption k starts at row 130 * k; the last, k = 7, fills rows 910 to 1039.
        blit(strip, 0, kCaptionTop + 130 * k, caption, caption.bounds());

        Bitmap text = crop(backdrop, kTextArea);
        fillRoundRect(text, {0, 2, 400, 61}, 10, 0x000000, 0.35);
        ctx.labels.centred(text, {0, 8, 400, 22}, intro.line1,
                           {18, 0xFFFFFF, platform::FontFace::Gothic, 0});
        ctx.labels.centred(text, {0, 36, 400, 22}, intro.line2,
                           {18, 0xFFFFFF, platform::FontFace::Gothic, 0});
        blit(strip, 0, kTextTop + 65 * k, text, text.bounds());
    }
    // Copied from the untouched backdrop, without panel or text, so it restores the title screen
    // behind a text.
    blit(strip, 0, kBlankTop, backdrop, kBlankArea);
    return ctx.put(stripLayout, strip);
}

}  // namespace demo
