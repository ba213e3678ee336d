// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "bmp_encoder.h"
#include "canvas.h"
#include "demo_output.h"
#include "picture_catalog.h"
#include "platform/gfx/text_renderer.h"
#include "resources/name_table.h"

namespace demo {

// Japanese labels for the pictures: UTF-8 in the source, drawn as CP932 cells so
// that they line up the way the game lays out its own text.
class LabelPainter {
  public:
    struct Style {
        int height = 14;
        Color color = 0;
        platform::FontFace face = platform::FontFace::Mincho;
        int weight = 0;
    };
    int draw(Bitmap& bmp, int x, int y, std::string_view utf8, const Style& style);
    int drawCp932(Bitmap& bmp, int x, int y, std::string_view cp932, const Style& style);
    // Centred in r, with an optional one-pixel outline for text over pictures.
    void centred(Bitmap& bmp, const Rect& r, std::string_view utf8, const Style& style,
                 Color outline = 0, bool outlined = false);
    void centredCp932(Bitmap& bmp, const Rect& r, std::string_view cp932, const Style& style);
    bool hasFonts() const { return renderer_.hasFonts(); }

  private:
    platform::TextRenderer renderer_;
};

// What the painters share: the output, the labels, the speakers' names and the
// pictures already drawn (the album strips and endings reuse scenes).
struct PictureContext {
    DemoOutput& out;
    std::filesystem::path contentDir;
    LabelPainter labels;
    NameTable names;
    std::map<std::string, Bitmap> drawn;

    // Encodes a catalogue picture into its archive; refuses (with a message on stderr)
    // a picture whose size differs from the catalogue's.
    bool put(const PictureLayout& layout, const Bitmap& picture);
    // Pictures named by the content lists.
    bool putNamed(const std::string& archive, const std::string& name, const Bitmap& picture);
};

// The painters of each group; each draws every catalogue picture of its group.
bool addBackgroundPictures(PictureContext& ctx);
bool addTitlePictures(PictureContext& ctx);
bool addEventPictures(PictureContext& ctx);
bool addObjectAndMapPictures(PictureContext& ctx);
bool addInterfacePictures(PictureContext& ctx);
bool addEndingPictures(PictureContext& ctx);

// Lines "name TAB text" of a UTF-8 list under the content folder, in file order;
// empty lines and lines starting with '#' are skipped. A missing file gives no lines.
struct ListLine {
    std::string key;
    std::string text;
};
bool readContentList(const std::filesystem::path& file, std::vector<ListLine>& lines);

bool failPicture(const std::string& message);

// A 640 x 480 scene of the character at the place and time its caption names.
Bitmap drawEventScene(const std::string& caption, int character, int seed);

// A small caption tag in a picture's top left corner naming the scene.
void drawCaptionTag(PictureContext& ctx, Bitmap& picture,
                    const std::string& caption);  // prints the message, answers false

}  // namespace demo
