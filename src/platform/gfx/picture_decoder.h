// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/bitmap.h"

namespace platform {

struct PictureOptions {
    // Archive pictures carry anything in the first two bytes of the file header.
    bool ignoreSignature = false;
};

// A decoded picture, or the reason it was refused.
struct DecodedPicture {
    std::optional<Bitmap> bitmap;
    std::string error;

    explicit operator bool() const { return bitmap.has_value(); }
};

// The largest width and height accepted; the game's pictures are far smaller.
constexpr int kMaxPictureSide = 4096;

// Decodes a Windows bitmap file held in memory: 1, 4, 8, 16, 24 and 32 bits per
// pixel, colour tables of any length up to the depth's (without a count, what fits
// before the pixels), RLE4 and RLE8, bit fields, bottom-up and top-down rows. The
// whole file is checked before any pixel is read; a malformed file is refused with a
// reason and nothing past its end is read.
DecodedPicture decodePicture(std::span<const std::uint8_t> bytes,
                             const PictureOptions& options = {});

// The same into target, whose pixels are reused when it already has the picture's
// size (a surface decoding picture after picture allocates nothing). Answers the
// reason for a refusal, empty on success; a refused picture may leave target half
// written.
std::string decodePictureInto(std::span<const std::uint8_t> bytes, Bitmap& target,
                              const PictureOptions& options = {});

}  // namespace platform
