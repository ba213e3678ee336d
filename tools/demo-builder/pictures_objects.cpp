// The town: the map panel's frame, the whole town it shows a cut of, and the town
// guide's object pictures (content/demo/objects.txt: id TAB label).

#include <map>

#include "picture_context.h"
#include "scenery.h"

namespace demo {
namespace {

constexpr int kMapWidth = 1152, kMapHeight = 960;

// Landmarks of the town map as data: place, label, rectangle on the map.
struct Landmark {
    Place place;
    const char* label;
    Rect area;
};
const Landmark kLandmarks[] = {
    {Place::School, "羽森学園", {120, 120, 200, 130}},
    {Place::Station, "羽森駅", {560, 330, 180, 80}},
    {Place::Park, "中央公園", {820, 120, 220, 180}},
    {Place::Shrine, "羽森神社", {150, 520, 150, 130}},
    {Place::Cafe, "喫茶・木漏れ日", {420, 190, 110, 70}},
    {Place::Town, "商店街", {380, 450, 260, 60}},
    {Place::Room, "自宅", {760, 520, 90, 70}},
    {Place::Beach, "羽森海岸", {0, 830, 1152, 130}},
};

Color placeColour(Place p) {
    switch (p) {
        case Place::School:
            return 0xE8D8B0;
        case Place::Station:
            return 0xC8C8D8;
        case Place::Park:
            return 0x6AB060;
        case Place::Shrine:
            return 0xD87060;
        case Place::Cafe:
            return 0xC89868;
        case Place::Room:
            return 0xE8B8A8;
        case Place::Beach:
            return 0xF0E0A8;
        default:
            return 0xE0D0C0;
    }
}

Bitmap townMap(PictureContext& ctx) {
    Bitmap map(kMapWidth, kMapHeight, 0xA8D098);
    for (int y = 0; y < kMapHeight; y += 4)
        for (int x = 0; x < kMapWidth; x += 4)
            if (hashNoise(x, y, 5) > 0.7) map.fillRect({x, y, 2, 2}, 0x98C088);
    // The river runs from the hills to the sea; the railway crosses the town.
    fillPolygon(map, {{900, 0}, {960, 0}, {700, 500}, {620, 830}, {540, 830}, {640, 480}},
                0x6AA8E0);
    for (int x = 0; x < kMapWidth; x += 24) map.fillRect({x, 366, 14, 8}, 0x707070);
    map.fillRect({0, 369, kMapWidth, 2}, 0x404040);
    for (int x = 80; x < kMapWidth; x += 240) map.fillRect({x, 0, 28, 830}, 0xF0F0E8);
    for (int y = 90; y < 830; y += 200) map.fillRect({0, y, kMapWidth, 24}, 0xF0F0E8);
    for (int i = 0; i < 60; ++i) {
        const int x = int(hashNoise(i, 1, 9) * 1100), y = int(hashNoise(i, 2, 9) * 780);
        map.fillRect({x, y, 26, 20}, mix(0xD8C8B8, 0xB8A898, hashNoise(i, 3, 9)));
    }
    for (const Landmark& l : kLandmarks) {
        fillRoundRect(map, l.area, 10, placeColour(l.place));
        frame(map, l.area, darker(placeColour(l.place), 0.3), 2);
        ctx.labels.centred(map, l.area, l.label, {18, 0x302020, platform::FontFace::Gothic, 600},
                           0xFFFFFF, true);
    }
    for (int x = 0; x < kMapWidth; x += 18)
        strokeLine(map, {double(x), 840}, {x + 9.0, 846}, 2, 0x4A90D0, 0.6);
    return map;
}

Bitmap mapFrame(PictureContext& ctx) {
    Bitmap frameBitmap(216, 140);
    verticalGradient(frameBitmap, frameBitmap.bounds(), 0x8A6A4A, 0x5A4028);
    bevel(frameBitmap, frameBitmap.bounds(), 0x7A5A3A, false, 3);
    frameBitmap.fillRect({12, 10, 192, 120}, 0x203020);
    frame(frameBitmap, {10, 8, 196, 124}, 0xE8D8B0, 2);
    ctx.labels.centred(frameBitmap, {12, 60, 192, 20}, "羽森町",
                       {14, 0xC0D0C0, platform::FontFace::Gothic, 0});
    return frameBitmap;
}

Bitmap objectPicture(const std::string& label, int seed) {
    Bitmap picture(262, 96);
    Bitmap scene(524, 192);
    drawScenery(scene, settingFromCaption(label, {Place::Town, DayTime::Day}), seed);
    drawScaled(picture, scene, picture.bounds());
    frame(picture, picture.bounds(), 0xFFFFFF, 2);
    frame(picture, {2, 2, 258, 92}, 0x6A5A4A, 1);
    return picture;
}

std::string objectName(const std::string& id) {
    return id.starts_with("OBJCG") ? id : "OBJCG" + id;
}

}  // namespace

bool addObjectAndMapPictures(PictureContext& ctx) {
    if (!ctx.put(*findPicture("PART_MAP"), mapFrame(ctx)) ||
        !ctx.put(*findPicture("VASK_MAP"), townMap(ctx)))
        return false;

    std::vector<ListLine> lines;
    if (!readContentList(ctx.contentDir / "objects.txt", lines)) return false;
    std::map<std::string, std::string> labels = {{"OBJCG000", "羽森町"}};
    std::vector<std::string> order = {"OBJCG000"};
    for (const ListLine& line : lines) {
        const std::string name = objectName(line.key);
        if (name.size() != 8)
            return failPicture("objects.txt: " + line.key + " is not a three-digit object id");
        if (!labels.contains(name)) order.push_back(name);
        labels[name] = line.text;
    }
    int seed = 300;
    for (const std::string& name : order) {
        const Bitmap picture = objectPicture(labels[name], ++seed);
        const PictureLayout* layout = findPicture(name);
        if (!(layout ? ctx.put(*layout, picture) : ctx.putNamed("ObjCG.bid", name, picture)))
            return false;
    }
    return true;
}

}  // namespace demo
