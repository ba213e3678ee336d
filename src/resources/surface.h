// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/raster.h"

class CBindFile;
class MessageReporter;
class PictureCache;

namespace platform {
class TextRenderer;
}

// What a surface reaches outside itself: where its failure messages go, the text
// renderer it draws with and the archive pictures decoded last. Any may be null
// (silent, no text drawn, every picture decoded afresh); all must outlive every surface
// made with them.
struct SurfaceServices {
    MessageReporter* reporter = nullptr;
    platform::TextRenderer* text = nullptr;
    PictureCache* pictures = nullptr;
};

// An off-screen picture the game composes in before a window copies it to the screen.
// A surface starts empty; Create gives it a bitmap, which it keeps until Release, so a
// released surface loads its pictures afresh the next time it is used. Drawing on an
// empty surface draws nothing. The memory behind a released bitmap and behind the
// pictures it decodes (up to the picture area's size) is kept for the next one of the
// same size, so a view changing scenes allocates nothing.
class CSurface {
  public:
    explicit CSurface(const SurfaceServices& services = {}) : services_(services) {}
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // Makes a width x height bitmap (black). False, keeping the old bitmap, when the
    // surface already has one: the size changes only through Release.
    bool Create(int width, int height);
    void Release();
    bool HasBitmap() const { return bitmap_.has_value(); }

    // Draws the archive's picture name + ".KVC" at (x, y); whatever its first two bytes
    // hold. A missing or broken picture is reported and answers false.
    bool DrawArchiveImage(const CBindFile& archive, std::string_view name, int x, int y);
    // Draws the bitmap file at path with rop. A file that cannot be read answers false
    // silently (callers try optional files first); a broken one is reported.
    bool DrawBitmapFile(const std::filesystem::path& path, int x, int y,
                        platform::RasterOp rop = platform::RasterOp::Copy);
    // The same at each of the positions, the file read and decoded once.
    bool DrawBitmapFileTiles(const std::filesystem::path& path,
                             std::span<const platform::Point> positions,
                             platform::RasterOp rop = platform::RasterOp::Copy);

    // Copies the width x height block at (sx, sy) of source to (dx, dy) of this surface.
    // source may be this surface itself. pattern is needed by the pattern operations.
    bool CopyRect(int dx, int dy, int width, int height, const CSurface& source, int sx, int sy,
                  platform::RasterOp rop = platform::RasterOp::Copy,
                  const platform::Pattern* pattern = nullptr);
    // The same from any bitmap (a window's client area, a decoded picture).
    bool CopyFromBitmap(int dx, int dy, int width, int height, const platform::Bitmap& source,
                        int sx, int sy, platform::RasterOp rop = platform::RasterOp::Copy,
                        const platform::Pattern* pattern = nullptr);
    // Fills the area with an 8x8 pattern anchored at the surface's origin.
    void FillPattern(const platform::Rect& area, const platform::Pattern& pattern);

    // Black for an empty surface or a point outside it.
    platform::Color GetPixel(int x, int y) const;

    // Draws CP932 text, bytesPerLine bytes to a line, each line height + lineGap below
    // the last. A line never ends inside a double-byte character, and a closing mark
    // ("。", "）", "？", "！", "、", "ー") or a full-width space that would start a line
    // stays at the end of the line before (a space there is dropped). Answers the
    // number of lines.
    int DrawWrappedText(int x, int y, std::string_view text, platform::Color colour, int height,
                        int weight, int lineGap, int bytesPerLine, std::string_view faceName);
    // One 14-pixel Mincho line of up to 256 bytes, with a gap of 2.
    int DrawText(int x, int y, std::string_view text, platform::Color colour, int weight);

    // The pixels, for windows that paint from the surface; null while empty.
    platform::Bitmap* bitmap() { return bitmap_ ? &*bitmap_ : nullptr; }
    const platform::Bitmap* bitmap() const { return bitmap_ ? &*bitmap_ : nullptr; }

  private:
    void Report(std::string_view cp932Text) const;
    // Decodes fileBytes_ into picture_; a refusal is reported.
    bool DecodePicture(bool ignoreSignature);
    // Copies picture_ to each position.
    bool DrawPicture(std::span<const platform::Point> positions, platform::RasterOp rop);

    SurfaceServices services_;
    std::optional<platform::Bitmap> bitmap_;
    platform::Bitmap released_;            // the last released bitmap's memory
    std::vector<std::uint8_t> fileBytes_;  // the picture file being drawn
    platform::Bitmap picture_;             // and its decoded pixels
};

// Splits text into the lines DrawWrappedText draws (exposed for layout checks).
std::vector<std::string> WrapCp932Lines(std::string_view text, int bytesPerLine);
