// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace platform {

// Encodes the bitmap as an 8-bit RGB PNG; the same pixels always give the same bytes.
// Answers an empty vector when encoding fails.
std::vector<std::uint8_t> encodePng(const Bitmap& bitmap);

// Writes encodePng's bytes to `path`; false when encoding or writing fails.
bool savePng(const Bitmap& bitmap, const std::string& path);

}  // namespace platform
