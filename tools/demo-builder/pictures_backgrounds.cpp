// SPDX-License-Identifier: GPL-3.0-or-later
// Backgrounds of the scenes and times of day, and the ending's backdrop.

#include <map>

#include "picture_context.h"
#include "platform/text/cp932.h"
#include "scenery.h"

namespace demo {
namespace {

// Captions used when content/demo/backgrounds.txt does not name a background; the
// words in them choose the scenery.
const std::map<std::string, std::string> kDefaultCaptions = {
    {"BGRND000", "自宅の部屋・夜"}, {"BGRND001", "夕暮れの町"}, {"BGRND002", "深夜の部屋"},
    {"BGRND003", "教室・昼"},       {"BGRND004", "商店街・昼"}, {"BGRND005", "放課後の学校"},
    {"BGRND006", "朝の通学路"},     {"BGRND007", "夕方の駅前"}, {"BGRND008", "羽森町・昼"},
    {"BGRND009", "喫茶店・朝"},     {"BGRND010", "公園・昼"},   {"BGRND011", "川べり・午後"},
    {"BGRND012", "朝の部屋"},       {"BGRND013", "海辺・昼"},   {"BGRND014", "神社・夕方"},
    {"BGRND015", "夕暮れの川べり"}, {"BGRND016", "午後の公園"}, {"BGRND017", "夜の駅前"},
    {"END_BACK", "夜の羽森町"},
};

}  // namespace

void drawCaptionTag(PictureContext& ctx, Bitmap& picture, const std::string& caption) {
    LabelPainter::Style style{14, 0xFFFFFF, platform::FontFace::Gothic, 0};
    // The 20 extra pixels are 10 on each side: the tag starts at x 8 and the text at 18. Text of
    // height 14 in a tag 24 high leaves 5 above it, hence y 13 below.
    const int w = platform::TextRenderer::measureCp932(platform::utf8ToCp932(caption), 14) + 20;
    fillRoundRect(picture, {8, 8, w, 24}, 8, 0x000000, 0.45);
    ctx.labels.draw(picture, 18, 13, caption, style);
}

bool addBackgroundPictures(PictureContext& ctx) {
    std::vector<ListLine> lines;
    if (!readContentList(ctx.contentDir / "backgrounds.txt", lines)) return false;
    // Starts from the defaults, so the list need name only the backgrounds it changes; of two
    // lines for one name the later wins.
    std::map<std::string, std::string> captions = kDefaultCaptions;
    for (const ListLine& line : lines) {
        // Catches a misspelt name, which would otherwise be stored and never looked up.
        if (!captions.contains(line.key))
            return failPicture("backgrounds.txt names an unknown background " + line.key);
        if (!namesOnePlace(line.text))
            return failPicture("backgrounds.txt: the caption of " + line.key +
                               " names two places; its picture shows one");
        captions[line.key] = line.text;
    }
    // Counts the background pictures in catalogue order: BGRND000 gets 1 and END_BACK 19. A
    // background inserted before others shifts their seeds.
    int seed = 0;
    for (const PictureLayout& layout : pictureCatalog()) {
        if (layout.group != PictureGroup::Background) continue;
        Bitmap picture(layout.width, layout.height);
        // Throws if the catalogue lists a background that has no default caption, so the two
        // tables have to grow together.
        const std::string& caption = captions.at(layout.name);
        drawScenery(picture, settingFromCaption(caption, {}), ++seed);
        if (layout.name != "END_BACK") drawCaptionTag(ctx, picture, caption);
        if (!ctx.put(layout, picture)) return false;
    }
    return true;
}

}  // namespace demo
