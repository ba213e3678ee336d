// SPDX-License-Identifier: GPL-3.0-or-later
// Skins of the panels and the message window, the wallpaper tile, the speakers'
// face strips and the character pages (photos, profiles, album strips). Every
// position below is a block the game copies out of the skin.

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>

#include "interface_kit.h"
#include "scenery.h"
#include "state/calendar.h"

namespace demo {
namespace {

using Painter = std::function<Bitmap(InterfaceKit&, const PictureLayout&)>;
using platform::FontFace;

constexpr Color kInk = 0x3A3040;

const char* const kWeekdays[7] = {"月", "火", "水", "木", "金", "土", "日"};

// The calendar: day 0 is Monday the 19th of the fifth month.
std::string dateLabel(int day) {
    // Days 0 to 12 fall in the fifth month and later ones in the sixth: day 12 is 12 + 19 = 31,
    // day 13 is 13 - 12 = 1. The day must not be negative, because it also indexes kWeekdays by
    // its remainder.
    const int month = day <= 12 ? 5 : 6, date = day <= 12 ? day + 19 : day - 12;
    return std::to_string(month) + "月" + std::to_string(date) + "日（" + kWeekdays[day % 7] + "）";
}

Bitmap wallpaper(InterfaceKit&, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height);
    // Seamless: the shading is darkest mid-tile and the same at the top and bottom
    // edges, and every shape repeats inside the tile.
    for (int y = 0; y < layout.height; ++y) {
        // One full cosine period over the height makes t 0 at the top row, 1 at half height and
        // nearly 0 again at the last row, so the shade carries on smoothly into the next tile
        // below.
        const double t = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * y / layout.height);
        b.fillRect({0, y, layout.width, 1}, mix(0x56668A, 0x4A5A7C, t));
    }
    for (int i = 0; i < 14; ++i) {
        // One blossom in each fourteenth of the width, at a height of its own.
        const double x = (i + hashNoise(i, 1, 41)) * layout.width / 14.0;
        const double y = hashNoise(i, 2, 41) * layout.height;
        // Each blossom is drawn nine times, shifted by a whole tile in both directions. A part
        // that is cut off at one edge is then supplied at the opposite edge by one of the shifted
        // copies.
        for (int dx : {-layout.width, 0, layout.width})
            for (int dy : {-layout.height, 0, layout.height}) {
                fillEllipse(b, x + dx, y + dy, 9, 9, 0xF0C8D8, 0.35);
                fillEllipse(b, x + dx + 7, y + dy - 4, 6, 6, 0xF8E0E8, 0.3);
            }
    }
    return b;
}

Bitmap nameEntry(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xE8E0D0);
    const Rect face{0, 0, 409, 360};
    verticalGradient(b, face, 0xFFF4F0, 0xF0D8E0);
    drawScenery(b, {Place::Town, DayTime::Morning}, 5);
    // The veil is light over the upper part, where the outlined title stands, and heavy from row
    // 200 down, where the plain ink text and the input wells need a calm ground.
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 409; ++x) blendPixel(b, x, y, 0xFFF8F4, y < 200 ? 0.35 : 0.75);
    // The scenery was drawn on the whole bitmap and not just the face, so the strip below has to
    // be filled again before the button cells go on it. The bevel also comes after the scenery, or
    // it would be covered.
    b.fillRect({0, 360, 409, 32}, 0xE8E0D0);
    bevel(b, face, 0xD8B8C8, false, 3);
    kit.ctx.labels.centred(b, {0, 40, 409, 40}, "ようこそ羽森町へ",
                           {28, 0xFFFFFF, FontFace::Mincho, 700}, 0x8A4A6A, true);
    kit.ctx.labels.centred(b, {0, 200, 409, 20}, "あなたのお名前を教えてください",
                           {16, kInk, FontFace::Gothic, 0});
    kit.ctx.labels.centred(b, {0, 226, 409, 16}, "（全角文字で四文字まで）",
                           {12, 0x6A6070, FontFace::Gothic, 0});
    kit.well(b, {100, 288, 110, 22});
    kit.well(b, {220, 288, 110, 22});
    kit.button(b, {0, 360, 77, 32}, "ＯＫ", false);
    kit.button(b, {77, 360, 77, 32}, "ＯＫ", true);
    return b;
}

Bitmap messageSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height);
    kit.face(b, b.bounds(), 0xE8DCF0);
    kit.well(b, {22, 13, 86, 86}, 0xFFFFFF);
    kit.well(b, {112, 10, 308, 88});
    // The four ruled lines lie at 34, 55, 76 and 97, which is 21 apart. The last one falls on the
    // bottom row of the well, whose rows run from 10 to 97.
    for (int r = 0; r < 4; ++r) b.fillRect({116, 34 + 21 * r, 296, 1}, 0xE8E0F0);
    kit.well(b, {104, 109, 314, 26}, 0xF0E8F4);
    // The caret glyph sits where the speaker's face always covers the skin.
    fillPolygon(b, {{27, 19}, {37, 19}, {32, 28}}, 0xC04A6A);
    return b;
}

Bitmap faceStrip(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xF0E8D8);
    const Expression expressions[4] = {Expression::Calm, Expression::Sad, Expression::Shy,
                                       Expression::Closed};
    // The position in the array is the cell in the strip: Calm at x 0, Sad at 80, Shy at 160 and
    // Closed at 240. Reordering the array moves the faces inside the skin.
    for (int e = 0; e < 4; ++e) kit.portrait(b, 80 * e, 0, layout.number, expressions[e]);
    kit.plate(b, {0, 80, 100, 22}, layout.number);
    return b;
}

Bitmap guideSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xF4ECDC);
    kit.face(b, {0, 0, 286, 200}, 0xF0E4C8);
    kit.well(b, {10, 8, 266, 100}, 0xFFFFFF);
    kit.well(b, {12, 110, 262, 84});
    b.fillRect({0, 200, 286, 18}, 0xF4ECDC);
    fillRoundRect(b, {0, 200, 50, 18}, 5, 0xD05A4A);
    kit.ctx.labels.centred(b, {0, 200, 50, 18}, "案内", {12, 0xFFFFFF, FontFace::Gothic, 600});
    return b;
}

// Where the select window shows each character's plate.
constexpr std::array<platform::Point, 12> kSelectPlates = {{{140, 30},
                                                            {36, 30},
                                                            {140, 54},
                                                            {244, 30},
                                                            {140, 78},
                                                            {244, 54},
                                                            {36, 54},
                                                            {36, 78},
                                                            {244, 78},
                                                            {244, 102},
                                                            {36, 102},
                                                            {140, 102}}};

Bitmap selectSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xF0E8D8);
    kit.face(b, {0, 0, 353, 130}, 0xE8E0F4);
    kit.ctx.labels.centred(b, {0, 6, 353, 18}, "今日は誰に会いに行こう？",
                           {14, kInk, FontFace::Mincho, 600});
    // Each well is one pixel larger on every side than the 100 by 22 plate it surrounds.
    // kSelectPlates is indexed by character and does not run in reading order: character 0 is at
    // the middle of the top row and character 1 to the left of it.
    for (const auto& p : kSelectPlates) kit.well(b, {p.x - 1, p.y - 1, 102, 24}, 0xF4F0F8);
    // Below the face each character has one row of four plates, covering the four combinations of
    // the two flags that plate takes. Character 3 has its row at 130 + 66 = 196, and the last row
    // ends at 394.
    for (int i = 0; i < 12; ++i) {
        const int y = 130 + 22 * i;
        kit.plate(b, {0, y, 100, 22}, i);
        kit.plate(b, {100, y, 100, 22}, i, true);
        kit.plate(b, {200, y, 100, 22}, i, false, true);
        kit.plate(b, {300, y, 100, 22}, i, true, true);
    }
    return b;
}

Bitmap commandSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xE8E0D0);
    kit.face(b, {0, 0, 340, 44}, 0xE0E4F0);
    // The wells leave a one pixel rim around 96 by 32 buttons that start at x 14, 122 and 230 and
    // at y 6. The button cells from row 44 down have that same size.
    for (int x : {14, 122, 230}) kit.well(b, {x - 1, 5, 98, 34}, 0xD8DCE8);
    kit.button(b, {0, 44, 96, 32}, "会いに行く", false, false, 0xD86A7A);
    kit.button(b, {96, 44, 96, 32}, "会いに行く", true, false, 0xD86A7A);
    kit.button(b, {192, 44, 96, 32}, "会いに行く", false, true);
    kit.button(b, {0, 76, 96, 32}, "アルバム", false, false, 0x6AA87A);
    kit.button(b, {96, 76, 96, 32}, "アルバム", true, false, 0x6AA87A);
    kit.button(b, {0, 108, 96, 32}, "もどる", false);
    kit.button(b, {96, 108, 96, 32}, "もどる", true);
    return b;
}

void arrow(Bitmap& b, const Rect& r, bool right, Color c) {
    // The size follows the width of the cell: a 20 pixel key gives s = 5.6, so the base lies 5.6
    // from the centre and the tip about 6.2 beyond it on the other side.
    const double cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0, s = r.width * 0.28;
    if (right)
        fillPolygon(b, {{cx - s, cy - s * 1.2}, {cx + s * 1.1, cy}, {cx - s, cy + s * 1.2}}, c);
    else
        fillPolygon(b, {{cx + s, cy - s * 1.2}, {cx - s * 1.1, cy}, {cx + s, cy + s * 1.2}}, c);
}

void roundKey(Bitmap& b, const Rect& r, bool pressed, bool unavailable) {
    b.fillRect(r, 0xF0E8D8);
    // Unavailable wins over pressed when both are set.
    const Color c = unavailable ? 0xC8C4C0 : pressed ? 0xC05A5A : 0xE07A6A;
    fillEllipse(b, r.x + r.width / 2.0, r.y + r.height / 2.0, r.width / 2.0 - 1, r.height / 2.0 - 1,
                darker(c, 0.25));
    // This ellipse is one pixel smaller in each radius than the darker one beneath, which leaves a
    // rim. When pressed it moves half a pixel right and down, so the rim gets thicker at the upper
    // left and the key seems to sink.
    fillEllipse(b, r.x + r.width / 2.0 + (pressed ? 0.5 : 0),
                r.y + r.height / 2.0 + (pressed ? 0.5 : 0), r.width / 2.0 - 2, r.height / 2.0 - 2,
                c);
}

// The diary, the photo and the profile share a face with a tab row; their blank
// faces carry a selected tab at (4, 4) and an unselected one at (65, 4).
void tabbedFace(InterfaceKit& kit, Bitmap& b, const Rect& r) {
    kit.face(b, r, 0xE8DCC8);
    // The tab row is flattened over the face first, then closed by a line at r.y + 25. The tabs
    // are 21 high from r.y + 4, so they end exactly on that line without covering it.
    b.fillRect({r.x + 2, r.y + 2, r.width - 4, 23}, 0xE8DCC8);
    b.fillRect({r.x + 2, r.y + 25, r.width - 4, 1}, 0x9A8A70);
    kit.tab(b, {r.x + 4, r.y + 4, 61, 21}, true);
    kit.tab(b, {r.x + 65, r.y + 4, 61, 21}, false);
}

Bitmap diarySkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xF0E8D8);
    tabbedFace(kit, b, {0, 0, 340, 129});
    kit.well(b, {36, 28, 94, 20});
    for (int i = 0; i < 3; ++i) kit.well(b, {170 + 56 * i, 28, 50, 20}, 0xF0E8D8);
    kit.label(b, {12, 53, 54, 16}, "運勢", 0x6A5A40, 12, 0xE8DCC8);
    kit.label(b, {12, 91, 54, 16}, "記録", 0x6A5A40, 12, 0xE8DCC8);
    kit.well(b, {70, 50, 262, 36});
    kit.well(b, {70, 88, 262, 37});
    const char* marks[3] = {"好感", "デート", "親密"};
    const Color markColours[3] = {0xE05A7A, 0x5A8AD0, 0xD07A30};
    for (int i = 0; i < 3; ++i) {
        b.fillRect({48 * i, 129, 48, 18}, 0xF0E8D8);
        fillRoundRect(b, {48 * i + 1, 129, 46, 18}, 8, markColours[i]);
        kit.ctx.labels.centred(b, {48 * i, 129, 48, 18}, marks[i],
                               {12, 0xFFFFFF, FontFace::Gothic, 600});
    }
    // Six keys follow the three 48 pixel marks, hence the start at 144. The remainder by 3 picks
    // the look (normal, pressed, unavailable), and the first three point left, the last three
    // right. Key 4 is the pressed right arrow at x 224.
    for (int k = 0; k < 6; ++k) {
        const Rect r{144 + 20 * k, 129, 20, 20};
        roundKey(b, r, k % 3 == 1, k % 3 == 2);
        arrow(b, r, k >= 3, 0xFFFFFF);
    }
    return b;
}

Bitmap photoSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height);
    tabbedFace(kit, b, b.bounds());
    kit.well(b, {7, 28, 204, 324}, 0xFFFFFF);
    return b;
}

Bitmap photo(InterfaceKit&, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height);
    // The variant serves both as the Outfit value and as the index into the places below, so it
    // must be 0 to 2 and the two orders must stay in step. Nothing here checks the range.
    const Outfit outfit = static_cast<Outfit>(layout.variant);
    const Setting where[3] = {
        {Place::Town, DayTime::Morning}, {Place::Park, DayTime::Day}, {Place::Beach, DayTime::Day}};
    Bitmap scene(400, 640);
    // Three seeds are set aside for each character, so no two photos share one: character 4 with
    // variant 2 gets 4 * 3 + 2 = 14.
    drawScenery(scene, where[layout.variant], layout.number * 3 + layout.variant);
    drawScaled(b, scene, b.bounds());
    drawFigure(b, lookOf(layout.number), 100, 118, 48,
               layout.variant == 2 ? Expression::Shy : Expression::Calm, outfit);
    // The frame goes on last so that it stays whole where the scenery or the figure reaches the
    // edge.
    frame(b, b.bounds(), 0xFFFFFF, 3);
    return b;
}

Bitmap profileSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height);
    tabbedFace(kit, b, b.bounds());
    return b;
}

// Profile texts per character: who she is, then one line for each later page.
struct ProfileText {
    const char* intro;
    const char* sign;
    const char* interest;
    const char* love;
    const char* review;
};
constexpr ProfileText kProfiles[12] = {
    {"隣の家の幼なじみ。陸上部", "牡羊座", "走ることと早起き", "ずっとそばにいる人が好き",
     "「面倒見がよすぎるくらい」"},
    {"クラス委員。実は漫画を描く", "獅子座", "スケッチと海辺の風景", "追いかけるより追いかけたい",
     "「真面目だけど、どこか抜けてる」"},
    {"商店街のパン屋、麦の穂の娘", "牡牛座", "新しいパンの研究", "毎日の小さな幸せが大事",
     "「朝いちばんの笑顔」"},
    {"喫茶こもれびで歌う", "乙女座", "古い歌と雨の音", "言葉にしない気持ちを信じる",
     "「歌うときだけ目を閉じる」"},
    {"星が好き。病院で育った", "山羊座", "天体観測と星座の本", "誠実な人でなければ嫌",
     "「静かで、芯が強い」"},
    {"羽森神社の巫女", "蠍座", "お守り作りと、内緒のゲーム", "ご縁はたいせつにしたい",
     "「負けず嫌いの巫女さん」"},
    {"美術部。海の青を探している", "水瓶座", "水彩画と町の散歩", "運命の出会いを待っている",
     "「どこか遠くを見ている」"},
    {"生徒会長。剣道部", "天秤座", "素振りと手帳", "頼ることを覚えたい",
     "「厳しいけれど優しい」"},
    {"駅前の花屋はなむすび", "双子座", "花言葉と紅茶", "楽しい人と楽しく過ごしたい",
     "「町でいちばんおしゃれ」"},
    {"喫茶こもれびのマスターの娘", "射手座", "パフェ作りと当てっこ", "驚かせるのが好き",
     "「いつもにぎやか」"},
    {"風見サイクルの孫娘", "魚座", "自転車と遠乗り", "一緒に冒険できる人がいい",
     "「じっとしていない」"},
    {"丘の上の洋館に越してきた", "蟹座", "ピアノと作りかけの曲", "ひとつの町にいたい",
     "「不思議な雰囲気の人」"},
};

Bitmap profilePages(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height);
    const int c = layout.number;
    // The character number indexes the table directly and must be 0 to 11. The table therefore has
    // to keep the same character order as lookOf and the names.
    const ProfileText& text = kProfiles[c];
    const char* headings[5] = {"人物", "星座", "関心事", "恋愛観", "人物評"};
    // The lines and the headings are paired by position, and page 3 is the love page, the one that
    // gets the shy portrait. A page inserted before it would need that test changed as well.
    const char* lines[5] = {text.intro, text.sign, text.interest, text.love, text.review};
    for (int page = 0; page < 5; ++page) {
        const Rect r{0, 105 * page, 340, 105};
        kit.face(b, r, 0xF4ECDC);
        kit.portrait(b, 10, r.y + 12, c, page == 3 ? Expression::Shy : Expression::Calm);
        // The name is drawn through the CP932 call, unlike the literals of this source, which go
        // through draw. Swapping the two calls would misread the bytes.
        kit.ctx.labels.drawCp932(b, 104, r.y + 14, kit.ctx.names.Name(c),
                                 {18, kInk, FontFace::Mincho, 700});
        kit.ctx.labels.draw(b, 104, r.y + 42, headings[page],
                            {12, lookOf(c).accent, FontFace::Gothic, 600});
        kit.ctx.labels.draw(b, 104, r.y + 62, lines[page], {14, kInk, FontFace::Mincho, 0});
    }
    return b;
}

Bitmap answerSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xF0E8D8);
    kit.face(b, {0, 0, 243, 80}, 0xF0E0E4);
    // The wells are 22 high with a step of 23, so one row of the face shows between them. The two
    // bars below the face have equal size and differ only in colour, a pale one and a stronger
    // one.
    for (int r = 0; r < 3; ++r) kit.well(b, {6, 6 + 23 * r, 232, 22}, 0xFFF8F8);
    fillRoundRect(b, {0, 80, 230, 20}, 8, 0xFFF0F0);
    frame(b, {0, 80, 230, 20}, 0xE0A0A8);
    fillRoundRect(b, {0, 100, 230, 20}, 8, 0xF8C8D0);
    frame(b, {0, 100, 230, 20}, 0xC06A7A);
    return b;
}

Bitmap announceSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xFFF8E8);
    kit.face(b, {0, 0, 280, 135}, 0xE8E4F4);
    kit.well(b, {10, 7, 260, 68}, 0xFFFFFF);
    kit.well(b, {54, 77, 196, 26}, 0xFFF8E8);
    for (int d = 0; d < 28; ++d) {
        // The days fill two columns of fourteen, downwards first. Day 17 is in column 1, row 3, so
        // its label is at x 90, y 201. Day 0 is a Monday, so remainder 6 is the Sunday that gets
        // the red text.
        const Rect r{90 * (d / 14), 135 + 22 * (d % 14), 90, 22};
        kit.label(b, r, dateLabel(d), d % 7 == 6 ? Color{0xD03030} : kInk, 12);
    }
    const char* situations[4] = {"昼", "夕方", "夜", "深夜"};
    // The third column is stacked without gaps in steps of 22: situations from 135, the two
    // buttons at 223 and 245, the three slots from 267 and the last day at 333. Adding an entry to
    // one group would run into the next.
    for (int i = 0; i < 4; ++i) kit.label(b, {180, 135 + 22 * i, 85, 22}, situations[i], 0x4A4A8A);
    kit.button(b, {180, 223, 80, 22}, "ＯＫ", false);
    kit.button(b, {180, 245, 80, 22}, "ＯＫ", true);
    const char* slots[3] = {"１回目", "２回目", "３回目"};
    for (int i = 0; i < 3; ++i) kit.label(b, {180, 267 + 22 * i, 85, 22}, slots[i], 0x4A7A4A);
    kit.label(b, {180, 333, 85, 22}, "最終日", 0xC03040);
    return b;
}

// The announcement pictures: a scene with a line saying what comes next.
struct Announcement {
    const char* stem;
    Setting setting;
    const char* line;
};
constexpr Announcement kAnnouncements[] = {
    {"ANC_ROUD", {Place::Town, DayTime::Day}, "会いに行こう"},
    {"ANC_EVEG", {Place::Riverside, DayTime::Evening}, "約束の時間"},
    {"ANC_DNIT", {Place::Town, DayTime::Night}, "夜のデート"},
    {"ANC_STOK", {Place::Station, DayTime::Evening}, "突然のお誘い"},
    {"ANC_LNLY", {Place::Room, DayTime::Evening}, "ひとりの夕べ"},
    {"ANC_MIDN", {Place::Room, DayTime::Night}, "おやすみなさい"},
    {"ANC_AFTR", {Place::Room, DayTime::Morning}, "今日も一日が始まる"},
};

Bitmap announcement(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height);
    Bitmap scene(512, 128);
    std::string line = "眠れない夜";
    // This stem carries a number: 0 to 11 shows that character asleep beside the text, and a
    // higher number gets a row of lights and a text of its own. The starting value of line is the
    // text for the character case.
    if (layout.stem == "ANC_MN") {
        drawScenery(scene, {Place::Room, DayTime::Night}, layout.number);
        drawScaled(b, scene, b.bounds());
        if (layout.number <= 11) {
            Bitmap bust(64, 64);
            // The finished background is squeezed into a 64 pixel square and the figure is drawn
            // on that, which keeps the figure inside the square. The square is then copied to x
            // 186, just clear of the 180 pixel text area.
            drawScaled(bust, b, {0, 0, 64, 64});
            drawFigure(bust, lookOf(layout.number), 32, 26, 16, Expression::Closed, Outfit::Summer);
            blit(b, 186, 0, bust, bust.bounds());
        } else {
            for (int i = 0; i < 12; ++i)
                fillEllipse(b, 180 + 6 * i, 14 + 4 * (i % 3), 2, 2, 0xFFF0A0);
            line = "特別な夜";
        }
    } else {
        // Each stem that kPainters sends here, apart from ANC_MN, needs an entry in this table.
        // Without one the scene would stay undrawn and the text for the sleepless night would
        // remain.
        for (const Announcement& a : kAnnouncements)
            if (layout.stem == a.stem) {
                drawScenery(scene, a.setting, 11);
                line = a.line;
            }
        drawScaled(b, scene, b.bounds());
    }
    kit.ctx.labels.centred(b, {0, 0, 180, 64}, line, {16, 0xFFFFFF, FontFace::Mincho, 700},
                           0x302040, true);
    return b;
}

// Portraits, plates and the confirm button share their layout between the pager
// and the date tickets. The panels copy the button only while it is pressed and
// back when it is let go, so the face carries its normal look from the start.
void castSheet(InterfaceKit& kit, Bitmap& b, int top, Color buttonColour, int buttonTop,
               bool plain = false) {
    // Portraits stand three to a row and take 320 rows, then the plates follow two to a row and
    // take 132 more. With top 135, character 7 has its portrait at (80, 295) and its plate at
    // (100, 521), and the sheet ends at 587, so buttonTop must not be less than that.
    for (int c = 0; c < 12; ++c) {
        kit.portrait(b, 80 * (c % 3), top + 80 * (c / 3), c,
                     plain ? Expression::Sad : Expression::Calm);
        kit.plate(b, {100 * (c % 2), top + 320 + 22 * (c / 2), 100, 22}, c, false, plain);
    }
    const char* label = plain ? "とじる" : "ＯＫ";
    kit.button(b, {0, buttonTop, 80, 22}, label, false, false, buttonColour);
    kit.button(b, {80, buttonTop, 80, 22}, label, true, false, buttonColour);
    // This copy lies on the face itself, so callers have to paint the face and its wells before
    // calling castSheet.
    kit.button(b, {184, 106, 80, 22}, label, false, false, buttonColour);
}

Bitmap pagerSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xF0F0F0);
    const Rect face{0, 0, 280, 135};
    verticalGradient(b, face, 0x8AA8C8, 0x5A7898);
    bevel(b, face, 0x6A88A8, false, 3);
    kit.well(b, {12, 6, 84, 84}, 0xFFFFFF);
    kit.well(b, {110, 14, 160, 78}, 0xB8D0A0);
    kit.well(b, {11, 104, 104, 26}, 0xD0D8E0);
    kit.well(b, {182, 104, 84, 26}, 0xD0D8E0);
    castSheet(kit, b, 135, 0x5A88B8, 612);
    for (int d = 0; d < 28; ++d) {
        // The day cells use the space right of the 200 pixel wide plates, in two columns of
        // fourteen. They start at x 208, which is also where the six keys at the bottom end, so
        // the two groups do not overlap. Day 20 is at (243, 515) and reads 06/08.
        const Rect r{208 + 35 * (d / 14), 455 + 10 * (d % 14), 35, 10};
        const int month = d <= 12 ? 5 : 6, date = d <= 12 ? d + 19 : d - 12;
        b.fillRect(r, 0xB8D0A0);
        char text[8];
        std::snprintf(text, sizeof text, "%02d/%02d", month, date);
        kit.ctx.labels.draw(b, r.x + 5, r.y, text, {10, 0x203818, FontFace::Gothic, 0});
    }
    // The mask is black where a press counts: the round key without its corners.
    b.fillRect({0, 587, 26, 25}, 0xFFFFFF);
    // A pixel turns black when its squared distance from the centre (12.5, 12) is at most 11.5
    // squared, or 132.25. The corner pixel at (0, 0) has 156.25 + 144 = 300.25 and stays white.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 26; ++x)
            if ((x - 12.5) * (x - 12.5) + (y - 12) * (y - 12) <= 11.5 * 11.5)
                b.setPixel(x, 587 + y, 0x000000);
    b.fillRect({26, 587, 26, 25}, 0xF0F0F0);
    for (int k = 0; k < 6; ++k) {
        // The keys come after two 26 pixel cells, the mask and a blank one, hence the start at 52.
        // The first three point up and the last three down, each set in the order normal, pressed,
        // unavailable.
        const Rect r{52 + 26 * k, 587, 26, 25};
        roundKey(b, r, k % 3 == 1, k % 3 == 2);
        const double cx = r.x + 13, cy = r.y + 12.5;
        if (k < 3)
            fillPolygon(b, {{cx, cy - 6}, {cx + 7, cy + 5}, {cx - 7, cy + 5}}, 0xFFFFFF);
        else
            fillPolygon(b, {{cx - 7, cy - 5}, {cx + 7, cy - 5}, {cx, cy + 6}}, 0xFFFFFF);
    }
    return b;
}

// The picture over a question box: a scene in a white frame, the question across it.
void sceneHeading(InterfaceKit& kit, Bitmap& b, const Rect& r, Setting setting, int seed,
                  std::string_view question, int textHeight) {
    // The scene is 3.2 times as wide as it is high, close to the 260 by 80 and 259 by 80 areas it
    // is scaled into, so the picture is hardly distorted. The question is written last, over both
    // scene and frame.
    Bitmap scene(512, 160);
    drawScenery(scene, setting, seed);
    drawScaled(b, scene, r);
    frame(b, r, 0xFFFFFF, 2);
    kit.ctx.labels.centred(b, r, question, {textHeight, 0xFFFFFF, FontFace::Mincho, 700}, 0x403030,
                           true);
}

Bitmap topicSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xF0E8D8);
    kit.face(b, {0, 0, 280, 182}, 0xE4ECF4);
    sceneHeading(kit, b, {10, 8, 260, 80}, {Place::Cafe, DayTime::Day}, 3, "何を話そう？", 20);
    // The three wells start at 105, 129 and 153 and the last ends at 175, inside the 182 rows of
    // the face. Everything from 182 down is a pair of bars in two colourings.
    for (int r = 0; r < 3; ++r) kit.well(b, {9, 105 + 24 * r, 262, 22}, 0xF8FAFF);
    fillRoundRect(b, {0, 182, 260, 20}, 8, 0xF4F8FF);
    frame(b, {0, 182, 260, 20}, 0xA0B0D0);
    fillRoundRect(b, {0, 202, 260, 20}, 8, 0xC8D8F8);
    frame(b, {0, 202, 260, 20}, 0x5A7AB8);
    return b;
}

Bitmap timeUpSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xF0E8D8);
    kit.face(b, {0, 0, 279, 145}, 0xF4E4D4);
    sceneHeading(kit, b, {10, 8, 259, 80}, {Place::Park, DayTime::Evening}, 4, "そろそろ時間だ……",
                 18);
    // The wells surround 77 by 32 buttons at x 15, 102 and 189 with a one pixel rim, so they must
    // keep to the size of the button cells below.
    for (int x : {15, 102, 189}) kit.well(b, {x - 1, 105, 79, 34}, 0xE0D4C4);
    const char* labels[3] = {"送っていく", "また明日", "誘ってみる"};
    const Color colours[3] = {0x6A9AC8, 0x8A8AB8, 0xD8708A};
    for (int i = 0; i < 3; ++i) {
        kit.button(b, {0, 145 + 32 * i, 77, 32}, labels[i], false, false, colours[i]);
        kit.button(b, {77, 145 + 32 * i, 77, 32}, labels[i], true, false, colours[i]);
    }
    // Only the third choice has a further look. It continues that button's own row, since 145 + 32
    // * 2 = 209.
    kit.button(b, {154, 209, 77, 32}, labels[2], false, true);
    return b;
}

Bitmap ticket(InterfaceKit& kit, const PictureLayout& layout) {
    // Both tickets share one layout. The refusal differs in colours and heading, and passes the
    // flag on to castSheet, which then draws sad faces, the other look of the plates and a closing
    // label in place of ＯＫ.
    const bool refusal = layout.name == "PART_NEG";
    Bitmap b(layout.width, layout.height, 0xF8F0E8);
    const Rect face{0, 0, 280, 135};
    verticalGradient(b, face, refusal ? 0xD8DCE4 : 0xFFE8EC, refusal ? 0xB8C0CC : 0xF8C8D4);
    // The circles are centred on row 0, so just their lower halves show and the top edge looks
    // punched.
    for (int x = 8; x < 280; x += 16) fillEllipse(b, x, 0, 4, 4, 0xFFFFFF);
    bevel(b, face, refusal ? 0xA8B0C0 : 0xE8A8B8, false, 2);
    kit.well(b, {12, 6, 84, 84}, 0xFFFFFF);
    kit.ctx.labels.draw(b, 106, 22, refusal ? "ごめんなさい" : "デートの約束",
                        {20, refusal ? Color{0x4A5A7A} : Color{0xC03A5A}, FontFace::Mincho, 700});
    kit.well(b, {104, 62, 122, 22}, 0xFFFFFF);
    castSheet(kit, b, 135, refusal ? 0x7A8AA8 : 0xD86A8A, 609, refusal);
    // One row for each day a ticket can book, in the order of the date command's digits.
    for (std::size_t digit = 1; digit < DateTicketDays.size(); ++digit) {
        const int row = static_cast<int>(digit) - 1;
        kit.label(b, {0, 631 + 16 * row, 118, 16}, dateLabel(DateTicketDays[digit]), 0xC03A5A,
                  12);
    }
    return b;
}

Bitmap specialTicket(InterfaceKit& kit, const PictureLayout& layout) {
    // Only the rows from 127 down reach the ticket's face (its top right corner).
    Bitmap b(layout.width, layout.height, 0xFFE8EC);
    const Rect banner{0, 127, 170, 53};
    verticalGradient(b, banner, 0xFFD860, 0xF0A030);
    for (int i = 0; i < 5; ++i) fillEllipse(b, 20 + 32 * i, 134, 3, 3, 0xFFFFFF, 0.8);
    kit.ctx.labels.centred(b, {0, 140, 170, 30}, "特別な約束",
                           {20, 0xFFFFFF, FontFace::Mincho, 700}, 0xA05020, true);
    return b;
}

Bitmap albumSkin(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height, 0xF0E8D8);
    kit.face(b, {0, 0, 324, 272}, 0xE8DCE8);
    kit.ctx.labels.draw(b, 40, 8, "アルバム", {16, kInk, FontFace::Mincho, 700});
    // The slots go four to a row. A well is 52 high but the step is 50, so each row of wells
    // overlaps the one above by two pixels. Slot 6 is at (173, 78), and a 64 by 48 thumbnail
    // leaves a margin of two pixels on each side.
    for (int s = 0; s < 16; ++s)
        kit.well(b, {37 + 68 * (s % 4), 28 + 50 * (s / 4), 68, 52}, 0xFFFFFF);
    kit.well(b, {209, 230, 100, 36}, 0xD8CCD8);
    kit.button(b, {0, 272, 96, 32}, "もどる", false);
    kit.button(b, {96, 272, 96, 32}, "もどる", true);
    // Locked slot; also laid over a thumbnail by AND to show it pressed, so it is light.
    const Rect locked{192, 272, 64, 48};
    verticalGradient(b, locked, 0xE0D8E8, 0xC8C0D8);
    fillRoundRect(b, {216, 292, 16, 14}, 3, 0x9A90A8);
    // The ellipse takes the gradient's lower colour and cuts into the top of the lock's body, so
    // it has to follow the body and precede the two strokes that form the sides of the shackle.
    fillEllipse(b, 224, 291, 5, 6, 0xC8C0D8);
    strokeLine(b, {219, 292}, {219, 287}, 2, 0x9A90A8);
    strokeLine(b, {229, 292}, {229, 287}, 2, 0x9A90A8);
    b.fillRect({256, 272, 68, 48}, 0xF0E8D8);
    return b;
}

// Which picture each album slot holds: 0..7 the first series, 20..27 the second.
constexpr int kAlbumSlots[12][16] = {
    {0, 1, 4, 5, 27, 2, 3, 6, 7, 26, 20, 21, 22, 23, 24, 25},
    {0, 1, 4, 5, 27, 26, 2, 3, 6, 7, 20, 21, 22, 23, 24, 25},
    {0, 1, 4, 5, 2, 3, 6, 7, 27, 20, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5, 27, 2, 3, 6, 7, 20, 21, 22, 23, 24, 25, 26},
    {0, 1, 4, 5, 27, 2, 3, 6, 7, 20, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5, 2, 3, 6, 7, 27, 20, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5, 27, 2, 3, 6, 7, 26, 20, 21, 22, 23, 24, 25},
    {0, 1, 4, 5, 27, 2, 3, 6, 7, 20, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5, 27, 2, 3, 6, 7, 20, 21, 26, 22, 23, 24, 25},
    {0, 1, 4, 5, 2, 3, 6, 7, 20, 27, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5, 27, 2, 3, 6, 7, 20, 21, 22, 26, 23, 24, 25},
    {0, 1, 4, 5, 2, 3, 6, 7, 27, 20, 21, 22, 26, 23, 24, 25},
};

Bitmap albumStrip(InterfaceKit& kit, const PictureLayout& layout) {
    Bitmap b(layout.width, layout.height);
    const int c = layout.number;
    for (int s = 0; s < 16; ++s) {
        const int v = kAlbumSlots[c][s];
        char name[16];
        // Values from 20 up choose the second series, and the remainder by 20 is the picture's
        // digit: character 4 with value 27 gives WXCG0407. The name always has eight characters,
        // the form that characterOfEventName accepts.
        std::snprintf(name, sizeof name, "%s%02d0%d", v < 20 ? "YTCG" : "WXCG", c, v % 20);
        // The lookup sees just what ctx.drawn holds at this moment. An event picture entered later
        // would not appear in the strip, which would show a scene made below instead.
        const auto drawn = kit.ctx.drawn.find(name);
        // A picture the story does not list still gets a scene of its own.
        static constexpr const char* kStandIns[] = {"朝の学校", "昼の公園",   "喫茶店",
                                                    "海辺",     "夕方の神社", "夕暮れの川べり",
                                                    "夜の駅",   "朝の部屋"};
        // The caption shifts with slot and character, and the seed is separate for each pair:
        // character 2, slot 5 takes caption 7 and seed 500 + 32 + 5 = 537. Sixteen seeds per
        // character match the sixteen slots, so no two strips share one.
        const Bitmap scene = drawn != kit.ctx.drawn.end()
                                 ? drawn->second
                                 : drawEventScene(kStandIns[(s + c) % 8], c, 500 + 16 * c + s);
        drawScaled(b, scene, {64 * (s % 4), 48 * (s / 4), 64, 48});
    }
    return b;
}

// The keys must equal the layout's stem exactly, including the mixed upper and lower case, since
// the map compares bytes. Several stems may share a painter, which then tells them apart by the
// stem, name, number or variant of the layout.
const std::map<std::string, Painter> kPainters = {
    {"BACK.BMP", wallpaper},    {"PART_PRS", nameEntry},
    {"PART_MSG", messageSkin},  {"MSG_FC", faceStrip},
    {"PART_OBJ", guideSkin},    {"PART_SLC", selectSkin},
    {"part_com", commandSkin},  {"Part_Dia", diarySkin},
    {"part_pct", photoSkin},    {"PCT_", photo},
    {"Part_PRF", profileSkin},  {"prf_tl", profilePages},
    {"Part_Ans", answerSkin},   {"PART_ANC", announceSkin},
    {"ANC_ROUD", announcement}, {"ANC_EVEG", announcement},
    {"ANC_DNIT", announcement}, {"ANC_STOK", announcement},
    {"ANC_LNLY", announcement}, {"ANC_MIDN", announcement},
    {"ANC_AFTR", announcement}, {"ANC_MN", announcement},
    {"PART_PBL", pagerSkin},    {"Part_top", topicSkin},
    {"Part_Tiu", timeUpSkin},   {"PART_DTE", ticket},
    {"PART_NEG", ticket},       {"DTE_SPCL", specialTicket},
    {"PART_ALB", albumSkin},    {"ALB_AL", albumStrip},
};

}  // namespace

bool addInterfacePictures(PictureContext& ctx) {
    InterfaceKit kit{ctx};
    for (const PictureLayout& layout : pictureCatalog()) {
        if (layout.group != PictureGroup::Interface) continue;
        // Painters are chosen by stem, but the error gives the full name, so it points at the
        // exact catalogue entry. A layout without a painter stops the whole run, as does a failed
        // put, and pictures already put are not taken back.
        const auto painter = kPainters.find(layout.stem);
        if (painter == kPainters.end()) return failPicture("no painter for " + layout.name);
        if (!ctx.put(layout, painter->second(kit, layout))) return false;
    }
    return true;
}

}  // namespace demo
