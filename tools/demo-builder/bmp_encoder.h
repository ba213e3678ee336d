// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace demo {

enum class BmpFormat {
    Indexed8,     // 256-colour table built for the picture, rows stored as they are
    Indexed8Rle,  // the same table, rows run-length encoded (large scenic pictures)
    Rgb24,        // true colour, no table
};

// Encodes a Windows bitmap file: bottom-up rows padded to four bytes. Indexed pictures
// keep their exact colours when they have 256 or fewer; otherwise the colours are
// reduced by median cut. signature replaces the customary "BM" (archive pictures do
// not need it). The same pixels always give the same bytes.
std::vector<std::uint8_t> encodeBmp(const platform::Bitmap& picture, BmpFormat format,
                                    const char signature[2] = "BM");

}  // namespace demo
