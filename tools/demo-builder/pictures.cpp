// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <fstream>

#include "picture_context.h"
#include "platform/text/cp932.h"

namespace demo {

namespace {

// Archive pictures need no "BM" in their first two bytes; the object archive carries
// something else there so that the game's loader is shown not to depend on it.
const char* signatureFor(const std::string& archive) {
    return archive == "ObjCG.bid" ? "KV" : "BM";
}

// Chosen by area: from 307200 pixels on, the rows are run-length coded. The 470 x 2125 title
// animation has 998750 and is coded, a 200 x 320 photo has 64000 and stays plain.
BmpFormat formatFor(const std::string& archive, const Bitmap& picture) {
    if (archive.empty()) return BmpFormat::Rgb24;  // the wallpaper file
    // Large scenic pictures shrink a lot with run-length rows; parts stay plain.
    return picture.width() * picture.height() >= 640 * 480 ? BmpFormat::Indexed8Rle
                                                           : BmpFormat::Indexed8;
}

}  // namespace

// Returns false so that a caller can report and fail in one return statement.
bool failPicture(const std::string& message) {
    std::fprintf(stderr, "korva-demo-builder: pictures: %s\n", message.c_str());
    return false;
}

int LabelPainter::draw(Bitmap& bmp, int x, int y, std::string_view utf8, const Style& style) {
    return drawCp932(bmp, x, y, platform::utf8ToCp932(utf8), style);
}

int LabelPainter::drawCp932(Bitmap& bmp, int x, int y, std::string_view cp932, const Style& style) {
    return renderer_.drawCp932(bmp, x, y, cp932,
                               {style.face, style.height, style.weight, style.color});
}

void LabelPainter::centredCp932(Bitmap& bmp, const Rect& r, std::string_view cp932,
                                const Style& style) {
    // A 200 pixel wide text of height 16 in a 396 x 28 strip starts 98 to the right and 6 down.
    // Text wider than r gets a negative offset and sticks out on both sides; nothing here cuts it
    // to r.
    const int w = platform::TextRenderer::measureCp932(cp932, style.height);
    drawCp932(bmp, r.x + (r.width - w) / 2, r.y + (r.height - style.height) / 2, cp932, style);
}

void LabelPainter::centred(Bitmap& bmp, const Rect& r, std::string_view utf8, const Style& style,
                           Color outline, bool outlined) {
    const std::string text = platform::utf8ToCp932(utf8);
    if (outlined) {
        Style edge = style;
        edge.color = outline;
        // Eight copies, each shifted by one pixel, form the outline; the text itself has to come
        // last to lie on top of them.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) centredCp932(bmp, r.translated(dx, dy), text, edge);
    }
    centredCp932(bmp, r, text, style);
}

bool PictureContext::put(const PictureLayout& layout, const Bitmap& picture) {
    if (picture.width() != layout.width || picture.height() != layout.height)
        return failPicture(layout.name + " was drawn at the wrong size");
    // Needed for the plain-file branch below, which does not reach putNamed, where archive
    // pictures are stored for later painters.
    drawn[layout.name] = picture;
    if (layout.archive.empty()) {
        out.addFile(layout.name, encodeBmp(picture, BmpFormat::Rgb24));
        return true;
    }
    return putNamed(layout.archive, layout.name, picture);
}

bool PictureContext::putNamed(const std::string& archive, const std::string& name,
                              const Bitmap& picture) {
    drawn[name] = picture;
    // The suffix takes four of the 15 bytes an archive entry name may have, which leaves 11 for
    // the name.
    out.addEntry(archive, name + ".KVC",
                 encodeBmp(picture, formatFor(archive, picture), signatureFor(archive)));
    return true;
}

bool readContentList(const std::filesystem::path& file, std::vector<ListLine>& lines) {
    lines.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) return failPicture("cannot read " + file.string());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in the message matches the one an editor shows.
        ++number;
        // The file is read in binary mode, so the carriage return of a CRLF line end is still
        // there.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            return failPicture(file.string() + ":" + std::to_string(number) +
                               ": expected NAME<TAB>TEXT");
        // The first tab splits the line; later tabs stay in the text, and an empty text is
        // accepted.
        lines.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return true;
}

// Backgrounds and events come first: the album strips, the announcement cards and
// the endings reuse scenes drawn by them.
bool addPictures(DemoOutput& out, const std::filesystem::path& contentDir) {
    PictureContext ctx{out, contentDir, {}, {}, {}};
    if (!ctx.labels.hasFonts())
        return failPicture("no Japanese font found (install fonts-ipafont)");
    // Stops at the first group that fails; what out holds by then is not written, as main returns
    // before that step.
    return addBackgroundPictures(ctx) && addTitlePictures(ctx) && addEventPictures(ctx) &&
           addObjectAndMapPictures(ctx) && addInterfacePictures(ctx) && addEndingPictures(ctx);
}

}  // namespace demo
