// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builds Windows bitmap files in memory for tests, including deliberately broken ones.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::testing_bmp {

struct BmpFormat {
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative for top-down rows
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t headerSize = 40;               // 12 writes the old core header
    std::vector<std::uint32_t> palette{};        // 0x00RRGGBB entries
    std::optional<std::uint32_t> colorsUsed{};   // default: the palette's size
    std::vector<std::uint32_t> masks{};          // bit field masks, red, green, blue (and alpha)
    std::vector<std::uint8_t> pixels{};          // the pixel data exactly as stored
    std::optional<std::uint32_t> pixelOffset{};  // default: right after the colour table
    char signature[2] = {'B', 'M'};
};

inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline std::vector<std::uint8_t> buildBmp(const BmpFormat& format) {
    const bool core = format.headerSize == 12;
    std::vector<std::uint8_t> info;
    put32(info, format.headerSize);
    if (core) {
        put16(info, static_cast<std::uint32_t>(format.width));
        put16(info, static_cast<std::uint32_t>(format.height));
        put16(info, 1);
        put16(info, format.bitCount);
    } else {
        put32(info, static_cast<std::uint32_t>(format.width));
        put32(info, static_cast<std::uint32_t>(format.height));
        put16(info, 1);
        put16(info, format.bitCount);
        put32(info, format.compression);
        put32(info, static_cast<std::uint32_t>(format.pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, format.colorsUsed.value_or(static_cast<std::uint32_t>(format.palette.size())));
        put32(info, 0);
        while (info.size() < format.headerSize) info.push_back(0);
    }
    // Larger headers hold the masks themselves; the 40-byte one is followed by them.
    std::vector<std::uint8_t> masks;
    for (std::uint32_t mask : format.masks) put32(masks, mask);
    if (format.headerSize >= 52)
        std::copy(masks.begin(), masks.end(), info.begin() + 40);
    else
        info.insert(info.end(), masks.begin(), masks.end());
    for (std::uint32_t color : format.palette) {
        info.push_back(color & 0xFF);
        info.push_back((color >> 8) & 0xFF);
        info.push_back((color >> 16) & 0xFF);
        if (!core) info.push_back(0);
    }
    const auto offset = static_cast<std::uint32_t>(14 + info.size());
    std::vector<std::uint8_t> file;
    file.push_back(static_cast<std::uint8_t>(format.signature[0]));
    file.push_back(static_cast<std::uint8_t>(format.signature[1]));
    put32(file, static_cast<std::uint32_t>(offset + format.pixels.size()));
    put32(file, 0);
    put32(file, format.pixelOffset.value_or(offset));
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), format.pixels.begin(), format.pixels.end());
    return file;
}

// Stored rows, each padded to a multiple of four bytes.
inline std::vector<std::uint8_t> paddedRows(const std::vector<std::vector<std::uint8_t>>& rows) {
    std::vector<std::uint8_t> out;
    for (const auto& row : rows) {
        out.insert(out.end(), row.begin(), row.end());
        for (std::size_t i = row.size(); i % 4 != 0; ++i) out.push_back(0);
    }
    return out;
}

}  // namespace platform::testing_bmp
