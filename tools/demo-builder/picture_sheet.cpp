// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_sheet.h"

#include <algorithm>

#include "canvas.h"
#include "platform/gfx/picture_decoder.h"
#include "platform/gfx/png_writer.h"
#include "platform/gfx/text_renderer.h"

namespace demo {
namespace {

// Decodes the encoded pictures of the output again, shrinks large ones and packs them in rows on
// one PNG with their names below. Packing only records positions, since the sheet's height is
// known only after the last row; a second pass then draws. A picture that does not decode or a
// failed save sets the error and returns false.
constexpr int kSheetWidth = 2400;
constexpr int kGap = 12;
constexpr int kLabelHeight = 18;
constexpr int kLargestSide = 480;

struct Tile {
    std::string name;
    Bitmap picture;
};

}  // namespace

bool writePictureSheet(const DemoOutput& out, const std::filesystem::path& png,
                       std::string& error) {
    std::vector<Tile> tiles;
    auto addTile = [&](const std::string& name, const Bytes& bytes) {
        // Pictures of ObjCG.bid start with KV instead of BM, so the signature must not decide
        // here.
        const auto decoded = platform::decodePicture(bytes, {.ignoreSignature = true});
        if (!decoded) {
            error = name + " does not decode: " + decoded.error;
            return false;
        }
        const Bitmap& full = *decoded.bitmap;
        // Ends as the smallest whole divisor that brings the longer side to 480 or less: 640 x 480
        // becomes 320 x 240, and 470 x 2125 is divided by 5 to 94 x 425.
        int scale = 1;
        while (std::max(full.width(), full.height()) / scale > kLargestSide) ++scale;
        Bitmap shown(full.width() / scale, full.height() / scale);
        drawScaled(shown, full, shown.bounds());
        tiles.push_back({name, std::move(shown)});
        return true;
    };
    for (const std::string archive : {"Parts.bid", "BACK.bid", "ObjCG.bid"}) {
        const auto found = out.archives().find(archive);
        if (found == out.archives().end()) continue;
        for (const auto& entry : found->second)
            if (entry.name.ends_with(".KVC") &&
                !addTile(entry.name.substr(0, entry.name.size() - 4), entry.data))
                return false;
    }
    if (const auto wallpaper = out.files().find("BACK.BMP"); wallpaper != out.files().end())
        if (!addTile("BACK.BMP", wallpaper->second)) return false;

    // Shelf packing in catalogue order keeps related parts side by side.
    struct Placed {
        int x, y;
    };
    std::vector<Placed> places;
    int x = kGap, y = kGap, shelf = 0;
    for (const Tile& t : tiles) {
        // A picture 400 wide at x 2000 would need 2412 with its gap, so it starts a new row below
        // the tallest picture and the label of this one.
        if (x + t.picture.width() + kGap > kSheetWidth)
            x = kGap, y += shelf + kLabelHeight + kGap, shelf = 0;
        places.push_back({x, y});
        // Narrow pictures still advance by 120 to leave room for the name: one 48 wide at x 12
        // puts the next at 144.
        x += std::max(t.picture.width(), 120) + kGap;
        shelf = std::max(shelf, t.picture.height());
    }
    Bitmap sheet(kSheetWidth, y + shelf + kLabelHeight + kGap, 0x808890);
    platform::TextRenderer text;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        blit(sheet, places[i].x, places[i].y, t.picture, t.picture.bounds());
        // The frame lies one pixel outside the picture, so it covers none of it.
        frame(sheet,
              {places[i].x - 1, places[i].y - 1, t.picture.width() + 2, t.picture.height() + 2},
              0xFF00FF);
        text.drawCp932(sheet, places[i].x, places[i].y + t.picture.height() + 2, t.name,
                       {platform::FontFace::Gothic, 14, 0, 0xFFFFFF});
    }
    if (!platform::savePng(sheet, png.string())) {
        error = "cannot write the picture sheet " + png.string();
        return false;
    }
    return true;
}

}  // namespace demo
