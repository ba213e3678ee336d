// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/guide_dlg.h"

#include <array>
#include <string_view>

#include "builtin/texts.h"
#include "resources/bind_file.h"
#include "script/memory_line_reader.h"

namespace {

constexpr platform::Point kPictureAt{12, 10};

// The text: "OBJTX" + the picture name's number + ".sin", its first 512 bytes read.
constexpr std::string_view kTextPrefix = "OBJTX";
constexpr std::string_view kTextSuffix = ".sin";
constexpr std::size_t kNumberLength = 3;
constexpr std::size_t kTextCapacity = 512;
constexpr std::size_t kParagraphCount = 3;  // the face has room for three; more are ignored

// The title plate lies below the blank face in the skin.
constexpr platform::Point kPlateImage{0, 400};
constexpr platform::Rect kPlate{16, 112, 50, 18};

// Every text line is Gothic, 34 bytes wide, one pixel below the one before.
constexpr Text kTextFace = texts::kGothicFace;
constexpr int kTextWeight = 400;
constexpr int kLineGap = 1;
constexpr int kBytesPerLine = 34;

// The title is drawn three times, a pixel apart: a dark edge, a red edge, and the light
// red face on top.
struct TitleStroke {
    int x;
    platform::Color colour;
};
constexpr std::array<TitleStroke, 3> kTitleStrokes = {{{78, platform::rgb(0, 0, 0)},
                                                       {76, platform::rgb(224, 0, 0)},
                                                       {77, platform::rgb(224, 64, 64)}}};
constexpr int kTitleTop = 113;
constexpr int kTitleHeight = 18;

// Paragraphs follow each other without gaps, whatever they wrap to.
constexpr platform::Point kParagraphsAt{16, 143};
constexpr int kParagraphHeight = 14;
constexpr platform::Color kParagraphColour = platform::rgb(0, 0, 0);
constexpr int kParagraphLineStep = kParagraphHeight + kLineGap;

}  // namespace

CGuideDlg::CGuideDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Guide) {}

void CGuideDlg::ShowObject(const std::string& pictureName) {
    // The skin (loaded the first time) and its blank face over whatever was shown.
    CPanelDlg::Refresh();
    surface.DrawArchiveImage(Stage().ObjectPictureArchive(), pictureName, kPictureAt.x,
                             kPictureAt.y);
    objectName_ = pictureName;
    ReadText(pictureName);
    DrawDescription();
    invalidate();
}

void CGuideDlg::ForgetObject() {
    objectName_.clear();
    title_.clear();
    paragraphs_.clear();
}

void CGuideDlg::ReadText(const std::string& pictureName) {
    title_.clear();
    paragraphs_.clear();
    if (pictureName.size() < kNumberLength) return;

    const std::string entry = std::string(kTextPrefix) +
                              pictureName.substr(pictureName.size() - kNumberLength) +
                              std::string(kTextSuffix);
    std::string text(kTextCapacity, '\0');
    text.resize(Stage().ObjectTextArchive().ReadEntry(entry, text.data(), text.size()));

    MemoryLineReader reader(text);
    std::string line;
    if (!reader.Next(title_)) return;
    while (paragraphs_.size() < kParagraphCount && reader.Next(line)) paragraphs_.push_back(line);
}

void CGuideDlg::DrawDescription() {
    surface.CopyRect(kPlate.x, kPlate.y, kPlate.width, kPlate.height, surface, kPlateImage.x,
                     kPlateImage.y);
    for (const TitleStroke& stroke : kTitleStrokes) {
        surface.DrawWrappedText(stroke.x, kTitleTop, title_, stroke.colour, kTitleHeight,
                                kTextWeight, kLineGap, kBytesPerLine, kTextFace);
    }
    int linesDrawn = 0;
    for (const std::string& paragraph : paragraphs_) {
        linesDrawn += surface.DrawWrappedText(
            kParagraphsAt.x, kParagraphsAt.y + kParagraphLineStep * linesDrawn, paragraph,
            kParagraphColour, kParagraphHeight, kTextWeight, kLineGap, kBytesPerLine, kTextFace);
    }
}
