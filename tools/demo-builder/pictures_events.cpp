// SPDX-License-Identifier: GPL-3.0-or-later
// Event pictures of the story: one scene per line of content/demo/events.txt, in the
// picture archive of the character the name designates ("YTCG" or "WXCG", then the
// character's two digits, then the picture number).

#include <string_view>

#include "figures.h"
#include "picture_context.h"
#include "scenery.h"

namespace demo {
namespace {

struct Mood {
    const char* word;
    Expression expression;
};
// The order of the entries is their priority, since expressionFromCaption takes the first entry
// found anywhere in the caption. A caption with both キス and 照 gives Closed, whichever word it has
// first.
constexpr Mood kMoods[] = {
    {"キス", Expression::Closed}, {"眠", Expression::Closed},  {"涙", Expression::Sad},
    {"泣", Expression::Sad},      {"困", Expression::Sad},     {"照", Expression::Shy},
    {"赤", Expression::Shy},      {"はにか", Expression::Shy},
};

Expression expressionFromCaption(std::string_view caption) {
    for (const Mood& m : kMoods)
        if (caption.find(m.word) != std::string_view::npos) return m.expression;
    return Expression::Calm;
}

Outfit outfitFromCaption(std::string_view caption) {
    // Swim words are tried before winter ones, so a caption with both 海 and 冬 gives Swim. A match
    // inside a longer word counts too, as 海 does in 海辺.
    for (const char* word : {"水着", "海", "プール"})
        if (caption.find(word) != std::string_view::npos) return Outfit::Swim;
    for (const char* word : {"冬", "制服", "雨"})
        if (caption.find(word) != std::string_view::npos) return Outfit::Winter;
    return Outfit::Summer;
}

// The character of an event picture name, or -1 when it is not one.
int characterOfEventName(const std::string& name) {
    const bool series = name.starts_with("YTCG") || name.starts_with("WXCG");
    // The length check must come before the indexing below, which reads characters 4 and 5.
    if (!series || name.size() != 8) return -1;
    for (char c : name.substr(4))
        if (c < '0' || c > '9') return -1;
    // YTCG0712 gives 0 * 10 + 7 = 7, while YTCG1200 gives 12 and is refused. The last two digits
    // may have any value.
    const int character = (name[4] - '0') * 10 + (name[5] - '0');
    return character <= 11 ? character : -1;
}

}  // namespace

Bitmap drawEventScene(const std::string& caption, int character, int seed) {
    Bitmap picture(640, 480);
    drawScenery(picture, settingFromCaption(caption, {Place::Town, DayTime::Day}), seed);
    // The figure's centre takes one of three positions by seed: 250, 320 or 390 for remainders 0,
    // 1 and 2.
    const double cx = 250 + 140 * ((seed % 3) / 2.0);
    drawFigure(picture, lookOf(character), cx, 200, 78, expressionFromCaption(caption),
               outfitFromCaption(caption));
    return picture;
}

bool addEventPictures(PictureContext& ctx) {
    std::vector<ListLine> lines;
    if (!readContentList(ctx.contentDir / "events.txt", lines)) return false;
    // All twelve archives are added before the first picture is put, so a character without a line
    // in the list still has one.
    for (int character = 0; character <= 11; ++character)
        ctx.out.addArchive("CG" + std::string(character < 10 ? "0" : "") +
                           std::to_string(character) + ".bid");
    int seed = 100;
    for (const ListLine& line : lines) {
        const int character = characterOfEventName(line.key);
        if (character < 0)
            return failPicture("events.txt: " + line.key +
                               " is not an event picture name (YTCG or WXCG, then 4 digits)");
        if (!namesOnePlace(line.text))
            return failPicture("events.txt: the caption of " + line.key +
                               " names two places; its picture shows one");
        // The seed is raised before use, so the first line draws with 101. Inserting a line in the
        // list therefore shifts the seed of every picture after it.
        Bitmap picture = drawEventScene(line.text, character, ++seed);
        drawCaptionTag(ctx, picture, line.text);
        if (!ctx.putNamed("CG" + line.key.substr(4, 2) + ".bid", line.key, picture)) return false;
    }
    return true;
}

}  // namespace demo
