// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gfx/picture_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace platform {

namespace {

// Turns the bytes of a BMP file into a Bitmap. readLayout checks the headers and fills a Layout;
// decodePictureInto sizes the target from it and hands both to decodeRunLength for run-length data
// or to decodeRows for the rest. Those two rely on the header checks having passed, and test only
// the length of the pixel data and where its runs land. Failure travels back as a sentence of
// text, and an empty string means success.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// Built byte by byte, so neither alignment nor the machine's byte order matters; the caller must
// have checked that the bytes exist.
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
           (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// One colour channel described by a bit mask, widened or narrowed to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // 0x03E0 gives shift 5 and 5 bits. A zero mask returns early because countr_zero would answer
    // 32, too wide a shift for a 32-bit value.
    static Channel of(std::uint32_t mask) {
        if (mask == 0) return {};
        return {mask, std::countr_zero(mask), std::popcount(mask)};
    }
    // A solid run of ones shares no bit with itself plus one: 0x1F & 0x20 is 0, while a mask with
    // a gap such as 101 & 110 (binary) leaves 100. extract needs this, since it takes the count of
    // ones as the channel's width.
    bool contiguous() const { return mask == 0 || ((mask >> shift) & ((mask >> shift) + 1)) == 0; }
    std::uint8_t extract(std::uint32_t value) const {
        if (bits == 0) return 0;
        const std::uint32_t v = (value & mask) >> shift;
        // A wide channel keeps its top 8 bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
        if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
        const std::uint32_t max = (1u << bits) - 1;
        // Scales with rounding so that the largest value reaches exactly 255: for 5 bits, 31 gives
        // (7905 + 15) / 31 = 255 and 16 gives (4080 + 15) / 31 = 132.
        return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
    }
};

// What the headers say, once checked against the file's size.
struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = kRgb;
    // The full table for the depth: indices past a short colour table stay black.
    std::array<Color, 256> palette{};
    std::array<Channel, 3> channels;  // red, green, blue
    std::size_t pixelOffset = 0;
};

// Parses and checks everything but the pixel data itself; an empty reason is success.
std::string readLayout(std::span<const std::uint8_t> bytes, const PictureOptions& options,
                       Layout& out) {
    // The 4 extra bytes are the header size field at offset 14, so the reads up to line's end at
    // byte 17 stay in bounds.
    if (bytes.size() < kFileHeaderSize + 4) return "the file is too short for a bitmap header";
    if (!options.ignoreSignature && (bytes[0] != 'B' || bytes[1] != 'M'))
        return "the file does not start with \"BM\"";
    const std::uint32_t pixelOffset = le32(bytes, 10);
    const std::uint32_t headerSize = le32(bytes, kFileHeaderSize);
    const bool core = headerSize == kCoreHeaderSize;
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124)
        return "unknown bitmap header size " + std::to_string(headerSize);
    // The size is one of the few accepted above, so the sum is small; from here on the fixed
    // header fields below can be read without further checks.
    if (bytes.size() < kFileHeaderSize + headerSize) return "the bitmap header is cut off";

    // 64 bits wide, so that negating the lowest 32-bit height cannot overflow.
    std::int64_t width, height;
    std::uint32_t compression = kRgb, colorsUsed = 0;
    int bitCount;
    if (core) {
        width = le16(bytes, 18);
        height = le16(bytes, 20);
        bitCount = le16(bytes, 24);
    } else {
        width = static_cast<std::int32_t>(le32(bytes, 18));
        height = static_cast<std::int32_t>(le32(bytes, 22));
        bitCount = le16(bytes, 28);
        compression = le32(bytes, 30);
        colorsUsed = le32(bytes, 46);
    }
    // A negative height marks rows stored from the top down. The core header's sizes are unsigned,
    // so it never gets here with one.
    out.topDown = height < 0;
    if (out.topDown) height = -height;
    if (width <= 0 || height <= 0) return "the picture has no pixels";
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return "the picture is larger than " + std::to_string(kMaxPictureSide) + " pixels a side";
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);

    const bool depthKnown = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                            bitCount == 24 || bitCount == 32;
    if (!depthKnown || (core && (bitCount == 16 || bitCount == 32)))
        return "unsupported depth of " + std::to_string(bitCount) + " bits per pixel";
    out.bitCount = bitCount;

    const bool compressionFits = compression == kRgb || (compression == kRle8 && bitCount == 8) ||
                                 (compression == kRle4 && bitCount == 4) ||
                                 (compression == kBitFields && (bitCount == 16 || bitCount == 32));
    if (!compressionFits)
        return "unsupported compression " + std::to_string(compression) + " at " +
               std::to_string(bitCount) + " bits per pixel";
    // decodeRunLength counts its rows from the bottom only.
    if (out.topDown && compression != kRgb && compression != kBitFields)
        return "a run-length encoded picture cannot be top-down";
    out.compression = compression;

    std::size_t tableOffset = kFileHeaderSize + headerSize;
    if (compression == kBitFields) {
        // The masks sit at byte 54 either way: right after a 40-byte header, or inside a longer
        // one. Only in the first case do they push back the earliest place for a table or pixels.
        std::size_t maskOffset = kFileHeaderSize + kInfoHeaderSize;
        if (headerSize == kInfoHeaderSize) tableOffset += 12;  // the masks follow the header
        if (bytes.size() < maskOffset + 12) return "the bit field masks are cut off";
        // A 16-bit pixel has no bits above 0xFFFF for a mask to select.
        const std::uint64_t limit = bitCount == 16 ? 0xFFFF : 0xFFFFFFFF;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t mask = le32(bytes, maskOffset + 4 * c);
            out.channels[c] = Channel::of(mask);
            if (mask > limit || !out.channels[c].contiguous()) return "bad bit field masks";
        }
    } else if (bitCount == 16) {
        // Without masks, 16-bit pixels hold 5 bits per channel and the top bit is ignored.
        out.channels = {Channel::of(0x7C00), Channel::of(0x03E0), Channel::of(0x001F)};
    } else {
        // Only 32-bit rows read these channels; 24-bit and palette rows build their colours
        // directly.
        out.channels = {Channel::of(0xFF0000), Channel::of(0x00FF00), Channel::of(0x0000FF)};
    }

    if (bitCount <= 8) {
        const std::uint32_t maxColors = 1u << bitCount;
        const std::size_t entrySize = core ? 3 : 4;
        // The entries that fit between the headers and the pixels.
        const std::uint32_t room = pixelOffset > tableOffset
                                       ? static_cast<std::uint32_t>(std::min<std::size_t>(
                                             maxColors, (pixelOffset - tableOffset) / entrySize))
                                       : 0;
        // Example: at 8 bits with a 40-byte header the table starts at 54. Pixels at 118 leave
        // room for (118 - 54) / 4 = 16 entries, so a stored count of 0 ends up as 16. With no room
        // it stays 256, and one of the table checks below refuses the file.
        std::uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
        // The old core header has no colour count: its table fills the space up to
        // the pixels. A count of 0 stands for the whole table, yet writers store a
        // shorter one too; where the pixels leave room for fewer entries, the table is
        // that space, as other readers take it.
        if (core || (colorsUsed == 0 && room > 0)) count = room;
        // Keeps the index below within the palette's 256 places. Only a stored count can fail
        // this, as room is already capped.
        if (count > maxColors)
            return "a colour table of " + std::to_string(colorsUsed) + " entries at " +
                   std::to_string(bitCount) + " bits per pixel";
        const std::size_t tableEnd = tableOffset + count * entrySize;
        if (tableEnd > bytes.size()) return "the colour table is cut off";
        if (tableEnd > pixelOffset) return "the colour table runs into the pixel data";
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = tableOffset + i * entrySize;
            // Entries are stored blue, green, red; the fourth byte of the longer form is ignored.
            out.palette[i] = rgb(bytes[at + 2], bytes[at + 1], bytes[at]);
        }
    } else if (tableOffset > pixelOffset) {
        return "the pixel data offset points into the headers";
    }

    // This also keeps the decoders' subtractions of the offset from the file size from wrapping
    // round.
    if (pixelOffset >= bytes.size()) return "the pixel data offset is past the end of the file";
    out.pixelOffset = pixelOffset;
    return {};
}

// Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so 16
// bytes.
std::size_t rowStride(const Layout& layout) {
    return ((static_cast<std::size_t>(layout.width) * layout.bitCount + 31) / 32) * 4;
}

// One stored row into dst, the depth chosen once per row rather than per pixel.
void decodeRow(const Layout& layout, const std::uint8_t* src, Color* dst) {
    const int width = layout.width;
    const Color* palette = layout.palette.data();
    const auto& [red, green, blue] = layout.channels;
    switch (layout.bitCount) {
        case 1:
            // The leftmost pixel is the highest bit: x = 9 reads byte 1 shifted right by 6.
            for (int x = 0; x < width; ++x) dst[x] = palette[(src[x / 8] >> (7 - x % 8)) & 1];
            break;
        case 4:
            // The high half of a byte is the left pixel of the two.
            for (int x = 0; x < width; ++x) dst[x] = palette[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
            break;
        case 8:
            for (int x = 0; x < width; ++x) dst[x] = palette[src[x]];
            break;
        case 24:
            for (int x = 0; x < width; ++x, src += 3) dst[x] = rgb(src[2], src[1], src[0]);
            break;
        case 16:
            for (int x = 0; x < width; ++x, src += 2) {
                const std::uint32_t v = src[0] | (std::uint32_t{src[1]} << 8);
                dst[x] = rgb(red.extract(v), green.extract(v), blue.extract(v));
            }
            break;
        // readLayout lets no other depth through, so this is 32 bits.
        default:
            for (int x = 0; x < width; ++x, src += 4) {
                const std::uint32_t v = src[0] | (std::uint32_t{src[1]} << 8) |
                                        (std::uint32_t{src[2]} << 16) |
                                        (std::uint32_t{src[3]} << 24);
                dst[x] = rgb(red.extract(v), green.extract(v), blue.extract(v));
            }
    }
}

std::string decodeRows(std::span<const std::uint8_t> bytes, const Layout& layout, Bitmap& out) {
    const std::size_t stride = rowStride(layout);
    // The bytes that hold pixels, without padding: 15 of the 16 for 5 pixels at 24 bits. Two such
    // rows need at least 16 + 15 = 31 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(layout.width) * layout.bitCount + 7) / 8;
    // The last row may lack its padding; everything else must be there.
    const std::size_t needed = stride * (layout.height - 1) + rowBytes;
    if (bytes.size() - layout.pixelOffset < needed) return "the pixel data is cut off";

    for (int r = 0; r < layout.height; ++r) {
        // Unless top-down, the first stored row is the bottom one: of 3 rows, r = 0 lands in row
        // 2.
        decodeRow(layout, bytes.data() + layout.pixelOffset + stride * r,
                  out.row(layout.topDown ? r : layout.height - 1 - r));
    }
    return {};
}

// Run-length encoded pixels: pairs of (count, value) and escapes for end of line,
// end of picture, a jump and literal runs. Pixels the runs skip stay black.
std::string decodeRunLength(std::span<const std::uint8_t> bytes, const Layout& layout,
                            Bitmap& out) {
    const bool fourBit = layout.compression == kRle4;
    const std::uint8_t* data = bytes.data();
    std::size_t at = layout.pixelOffset;
    const std::size_t end = bytes.size();
    // A copy on the stack: the pixel stores below cannot touch it.
    const std::array<Color, 256> palette = layout.palette;
    const int width = layout.width, height = layout.height;
    Color* const pixels = out.data();
    int x = 0, row = 0;  // row 0 is the bottom row

    // Every run is checked to fit before its pixels are written straight into the row.
    const auto fits = [&](int count) { return row < height && x + count <= width; };
    // Valid only after fits() agreed: at row == height the pointer would fall before the first
    // pixel.
    const auto runStart = [&] {
        return pixels + static_cast<std::size_t>(height - 1 - row) * width + x;
    };

    for (;;) {
        // Each advance of `at` is checked first, so it never passes `end` and the difference
        // cannot wrap.
        if (end - at < 2) {
            // A stream that stops after its last line ended is complete without the
            // end-of-picture mark; anything shorter is cut off.
            if (at == end && row >= height) return {};
            return "the run-length data is cut off";
        }
        const unsigned count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            if (!fits(static_cast<int>(count))) return "a run goes past the picture";
            Color* dst = runStart();
            if (fourBit) {
                // The two halves of the byte alternate, high one first: count 3 with value 0x12
                // draws colours 1, 2, 1.
                const Color pair[2] = {palette[value >> 4], palette[value & 0xF]};
                for (unsigned i = 0; i < count; ++i) dst[i] = pair[i % 2];
            } else {
                std::fill_n(dst, count, palette[value]);
            }
            // x may come to rest at width. Nothing wraps to the next row by itself; only an escape
            // moves on.
            x += static_cast<int>(count);
        } else if (value == 0) {
            x = 0;
            ++row;
            // row may equal height, because the last line can end before the end-of-picture mark;
            // a further run is then refused by fits().
            if (row > height) return "a run goes past the picture";
        } else if (value == 1) {
            // Ends the picture at once: rows not reached stay black and later bytes are ignored.
            return {};
        } else if (value == 2) {
            if (end - at < 2) return "the run-length data is cut off";
            // The jump is relative, to the right and up, since rows count from the bottom.
            x += data[at];
            row += data[at + 1];
            at += 2;
            if (x > width || row >= height) return "a jump goes past the picture";
        } else {
            const std::size_t literalBytes = fourBit ? (value + 1) / 2 : value;
            // Literal runs are padded to an even length: 5 four-bit pixels take 3 bytes and occupy
            // 4. The padding byte must be present too.
            const std::size_t padded = (literalBytes + 1) & ~std::size_t{1};
            if (end - at < padded) return "the run-length data is cut off";
            if (!fits(static_cast<int>(value))) return "a run goes past the picture";
            Color* dst = runStart();
            const std::uint8_t* literal = data + at;
            if (fourBit) {
                for (unsigned i = 0; i < value; ++i)
                    dst[i] = palette[(literal[i / 2] >> (i % 2 ? 0 : 4)) & 0xF];
            } else {
                for (unsigned i = 0; i < value; ++i) dst[i] = palette[literal[i]];
            }
            x += static_cast<int>(value);
            at += padded;
        }
    }
}

}  // namespace

// A header error leaves `target` untouched, but an error in run-length data can leave it partly
// drawn, so the caller must not use the picture unless the reason is empty.
std::string decodePictureInto(std::span<const std::uint8_t> bytes, Bitmap& target,
                              const PictureOptions& options) {
    Layout layout;
    if (std::string reason = readLayout(bytes, options, layout); !reason.empty()) return reason;
    const bool runLength = layout.compression == kRle8 || layout.compression == kRle4;
    // A target of the right size keeps its memory. A new Bitmap starts black, and plain rows
    // overwrite every pixel, so only run-length data needs the clearing below.
    if (target.size() != Size{layout.width, layout.height}) {
        target = Bitmap(layout.width, layout.height);
    } else if (runLength) {
        target.fill(0);  // pixels the runs skip are black
    }
    return runLength ? decodeRunLength(bytes, layout, target) : decodeRows(bytes, layout, target);
}

// Decodes into a bitmap of its own, so a failure drops whatever was drawn and hands back the
// reason alone.
DecodedPicture decodePicture(std::span<const std::uint8_t> bytes, const PictureOptions& options) {
    Bitmap bitmap;
    if (std::string reason = decodePictureInto(bytes, bitmap, options); !reason.empty())
        return {std::nullopt, std::move(reason)};
    return {std::move(bitmap), {}};
}

}  // namespace platform
