// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/surface.h"

#include <algorithm>
#include <array>

#include "builtin/texts.h"
#include "platform/gfx/picture_decoder.h"
#include "platform/gfx/text_renderer.h"
#include "platform/sys/regular_file.h"
#include "platform/text/cp932.h"
#include "resources/bind_file.h"
#include "resources/message_reporter.h"
#include "resources/picture_cache.h"

namespace {

constexpr Text kBitmapFailed = texts::kBitmapFailed;
constexpr Text kMemoryHint = texts::kMemoryHint;
// The largest picture the decoder takes (4096 x 4096) at 24 bits per pixel, with room
// to spare; no picture file is read into memory past it.
constexpr std::uint64_t kLargestPictureFile = platform::kLargestFileRead;
// Decoded pictures up to the size of the picture area keep their memory for the next.
constexpr std::int64_t kLargestKeptPicture = 640 * 480;
constexpr Text kMincho = texts::kMinchoFace;

constexpr Text kFullWidthSpace = texts::kFullWidthSpace;
// Marks that read wrongly at the start of a line: 。 ） ？ ！ 、 ー
constexpr std::array<Text, 6> kClosingMarks = {texts::kPeriodMark,   texts::kClosingParenthesisMark,
                                               texts::kQuestionMark, texts::kExclamationMark,
                                               texts::kCommaMark,    texts::kLongVowelMark};

// A lead byte at the very end counts as one byte, so stepping by this length never passes the end
// of the text.
std::size_t CharLength(std::string_view text, std::size_t at) {
    return at + 1 < text.size() && platform::isCp932LeadByte(text[at]) ? 2 : 1;
}

// Byte offset of the first occurrence of a character in text, stepping character by
// character so that a trail byte never starts a match; npos when absent.
std::size_t FindChar(std::string_view text, std::string_view character) {
    for (std::size_t at = 0; at < text.size(); at += CharLength(text, at)) {
        if (text.substr(at, character.size()) == character) return at;
    }
    return std::string_view::npos;
}

// The longest head of text of at most limit bytes that ends on a character boundary,
// but at least one character so that every line makes progress.
std::size_t CutAtCharBoundary(std::string_view text, std::size_t limit) {
    // With three double-byte characters and a limit of 5, the cut moves to 2, then 4, and stops
    // there because 6 is over the limit.
    std::size_t cut = 0;
    while (cut < text.size()) {
        const std::size_t next = cut + CharLength(text, cut);
        if (next > limit) break;
        cut = next;
    }
    // Reached with 0 when the first character alone exceeds the limit, as a double-byte one does
    // at limit 1. Cutting nothing would keep WrapCp932Lines looping forever.
    return cut == 0 ? CharLength(text, 0) : cut;
}

bool StartsWithClosingMark(std::string_view text) {
    return std::ranges::any_of(kClosingMarks,
                               [&](std::string_view mark) { return text.starts_with(mark); });
}

}  // namespace

// Cuts by bytes, a full-width character counting as two, and gives line feeds no special
// treatment. A negative width counts as 0, which puts one character on a line. The answer has at
// least one line, so an empty text gives one empty line.
std::vector<std::string> WrapCp932Lines(std::string_view text, int bytesPerLine) {
    const std::size_t limit = static_cast<std::size_t>(std::max(bytesPerLine, 0));
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (limit < rest.size()) {
        const std::size_t cut = CutAtCharBoundary(rest, limit);
        std::string line(rest.substr(0, cut));
        rest.remove_prefix(cut);
        // Pulling the mark back is pointless when another kind of mark follows it: the
        // next line would start with a mark all the same.
        const bool nextIsMark = std::ranges::any_of(
            kClosingMarks, [&](std::string_view mark) { return FindChar(rest, mark) == 2; });
        // A closing mark or full-width space that would open the next line is moved to the end of
        // this one, which may then exceed the limit by two bytes. With limit 4, "ABCD。EF" becomes
        // "ABCD。" and "EF". FindChar gives the first place of a mark, so a second mark of the same
        // kind does not count as following: its first place is 0, not 2.
        if ((StartsWithClosingMark(rest) || rest.starts_with(kFullWidthSpace)) && !nextIsMark) {
            line.append(rest.substr(0, 2));
            rest.remove_prefix(2);
            // Drops a single space after the character pulled back, so that the next line does not
            // open with it; further spaces stay.
            if (rest.starts_with(kFullWidthSpace)) rest.remove_prefix(2);
        }
        lines.push_back(std::move(line));
    }
    // The remainder fits the limit, and may be empty when the last cut took everything.
    lines.emplace_back(rest);
    return lines;
}

// Refuses while a bitmap exists, so a change of size needs Release first. Negative sizes become 0.
bool CSurface::Create(int width, int height) {
    if (bitmap_) return false;
    const platform::Size size{std::max(width, 0), std::max(height, 0)};
    if (released_.size() == size) {
        // The set-aside bitmap still holds its old pixels, so they are cleared before it is used
        // again.
        released_.fill(0);
        bitmap_ = std::move(released_);
        released_ = {};
    } else {
        // Frees the unsuitable bitmap before the new one is made, so that memory for both is not
        // held at once.
        released_ = {};
        bitmap_.emplace(size.width, size.height);
    }
    return true;
}

void CSurface::Release() {
    if (!bitmap_) return;
    released_ = std::move(*bitmap_);
    // Moving from the bitmap leaves the optional filled; without the reset, Create would refuse
    // and drawing would go on into a moved-from bitmap.
    bitmap_.reset();
}

void CSurface::Report(std::string_view cp932Text) const {
    if (services_.reporter) services_.reporter->Report(cp932Text);
}

bool CSurface::DecodePicture(bool ignoreSignature) {
    if (platform::decodePictureInto(fileBytes_, picture_, {.ignoreSignature = ignoreSignature})
            .empty())
        return true;
    // The bytes are not a picture; memory has nothing to do with it.
    Report(kBitmapFailed);
    return false;
}

bool CSurface::DrawPicture(std::span<const platform::Point> positions, platform::RasterOp rop) {
    bool drawn = true;
    for (const platform::Point at : positions) {
        drawn =
            CopyFromBitmap(at.x, at.y, picture_.width(), picture_.height(), picture_, 0, 0, rop) &&
            drawn;
    }
    // The scenes' pictures, none larger than the picture area, reuse their memory; a
    // larger one (the title's tall strip) gives it back at once.
    if (std::int64_t{picture_.width()} * picture_.height() > kLargestKeptPicture) {
        picture_ = {};
        fileBytes_ = {};
    }
    return drawn;
}

bool CSurface::DrawArchiveImage(const CBindFile& archive, std::string_view name, int x, int y) {
    const std::string entry = std::string(name) + ".KVC";
    if (services_.pictures) {
        if (const platform::Bitmap* kept = services_.pictures->Find(archive, entry))
            return CopyFromBitmap(x, y, kept->width(), kept->height(), *kept, 0, 0);
    }
    const std::int32_t length = archive.FindLength(entry);
    if (length <= 0 || static_cast<std::uint64_t>(length) > kLargestPictureFile) {
        Report(kResourceReadFailed);
        return false;
    }
    fileBytes_.resize(static_cast<std::size_t>(length));
    // The archive reports a failed read itself.
    if (archive.ReadEntry(entry, fileBytes_.data(), fileBytes_.size()) != fileBytes_.size())
        return false;
    if (!DecodePicture(true)) return false;
    const platform::Point at{x, y};
    const bool drawn = DrawPicture({&at, 1}, platform::RasterOp::Copy);
    // A picture larger than the picture area has given its memory back already; the
    // memory of one the cache drops is the next one's.
    if (services_.pictures && !picture_.empty())
        picture_ = services_.pictures->Keep(archive, entry, std::move(picture_));
    return drawn;
}

bool CSurface::DrawBitmapFile(const std::filesystem::path& path, int x, int y,
                              platform::RasterOp rop) {
    const platform::Point at{x, y};
    return DrawBitmapFileTiles(path, {&at, 1}, rop);
}

bool CSurface::DrawBitmapFileTiles(const std::filesystem::path& path,
                                   std::span<const platform::Point> positions,
                                   platform::RasterOp rop) {
    // A special file or a folder is as silent as a missing file; a file too large for
    // any picture is a picture that cannot be made, refused before it is taken in.
    const std::optional<platform::RegularFile> file = platform::RegularFile::open(path);
    if (!file) return false;
    if (file->size() > kLargestPictureFile) {
        Report(kBitmapFailed);
        Report(kMemoryHint);
        return false;
    }
    fileBytes_.resize(static_cast<std::size_t>(file->size()));
    if (file->readAt(fileBytes_.data(), fileBytes_.size(), 0) != fileBytes_.size()) return false;
    return DecodePicture(false) && DrawPicture(positions, rop);
}

bool CSurface::CopyRect(int dx, int dy, int width, int height, const CSurface& source, int sx,
                        int sy, platform::RasterOp rop, const platform::Pattern* pattern) {
    // The source needs a bitmap of its own; the target's is checked in CopyFromBitmap.
    if (!source.bitmap_) return false;
    return CopyFromBitmap(dx, dy, width, height, *source.bitmap_, sx, sy, rop, pattern);
}

bool CSurface::CopyFromBitmap(int dx, int dy, int width, int height, const platform::Bitmap& source,
                              int sx, int sy, platform::RasterOp rop,
                              const platform::Pattern* pattern) {
    if (!bitmap_) return false;
    return platform::copyRect(*bitmap_, dx, dy, width, height, source, sx, sy, rop, pattern);
}

void CSurface::FillPattern(const platform::Rect& area, const platform::Pattern& pattern) {
    if (bitmap_) platform::fillPattern(*bitmap_, area, pattern);
}

platform::Color CSurface::GetPixel(int x, int y) const {
    // Without a bitmap the answer is 0, which a caller cannot tell from a pixel of that value.
    return bitmap_ ? bitmap_->pixel(x, y) : 0;
}

int CSurface::DrawWrappedText(int x, int y, std::string_view text, platform::Color colour,
                              int height, int weight, int lineGap, int bytesPerLine,
                              std::string_view faceName) {
    const platform::TextStyle style{.face = platform::fontFaceFromCp932Name(faceName),
                                    .cellHeight = height,
                                    .weight = weight,
                                    .color = colour};
    const bool drawn = bitmap_ && services_.text;
    // A text that fits its line, as each character the message window draws does, is
    // drawn as it is: no lines are built for it.
    if (text.size() <= static_cast<std::size_t>(std::max(bytesPerLine, 0))) {
        if (drawn) services_.text->drawCp932(*bitmap_, x, y, text, style);
        return 1;
    }
    const std::vector<std::string> lines = WrapCp932Lines(text, bytesPerLine);
    if (drawn) {
        int lineY = y;
        for (const std::string& line : lines) {
            services_.text->drawCp932(*bitmap_, x, lineY, line, style);
            lineY += height + lineGap;
        }
    }
    return static_cast<int>(lines.size());
}

// Fixed style: cells 14 high, a gap of 2, and a wrap at 256 bytes, which is 128 full-width
// characters.
int CSurface::DrawText(int x, int y, std::string_view text, platform::Color colour, int weight) {
    return DrawWrappedText(x, y, text, colour, 14, weight, 2, 256, kMincho);
}
