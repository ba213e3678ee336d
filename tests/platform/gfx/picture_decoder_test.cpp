// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gfx/picture_decoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/gfx/bmp_writer.h"

namespace platform {
namespace {

using testing_bmp::BmpFormat;
using testing_bmp::buildBmp;
using testing_bmp::paddedRows;
using Bytes = std::vector<std::uint8_t>;

// Colours are 0xRRGGBB, the same layout as the palette entries of the bitmap builder, so one set
// of constants serves both for input and for expected pixels.
constexpr Color R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000, Y = 0xFFFF00;
// The order is that of the picture read from the top left, so a pixel's palette index is also its
// place: 0, 1, 2 on top and 3, 4, 5 below. Reordering the list would break every indexed case that
// uses it.
const std::vector<std::uint32_t> kSixColors = {R, G, B, W, K, Y};

// Most cases store the same 3x2 picture: top row red green blue, bottom row white
// black yellow.
Bitmap expectedPicture() {
    Bitmap b(3, 2);
    const Color colors[] = {R, G, B, W, K, Y};
    // The remainder is the column and the quotient the row: i = 4 gives column 1 of row 1, the
    // black pixel.
    for (int i = 0; i < 6; ++i) b.setPixel(i % 3, i / 3, colors[i]);
    return b;
}

Bitmap pictureOf(int width, const std::vector<Color>& topDownPixels) {
    // The height follows from the number of pixels, so that must be a multiple of the width: six
    // pixels at width 3 make two rows.
    Bitmap b(width, static_cast<int>(topDownPixels.size()) / width);
    for (std::size_t i = 0; i < topDownPixels.size(); ++i)
        b.setPixel(static_cast<int>(i) % width, static_cast<int>(i) / width, topDownPixels[i]);
    return b;
}

// 16- and 32-bit values stored little-endian.
Bytes words16(std::initializer_list<std::uint16_t> values) {
    // 0x7C00 becomes the bytes 00 7C. Three values take six bytes, so the callers still pass such
    // rows through paddedRows, which adds two more.
    Bytes out;
    for (auto v : values) testing_bmp::put16(out, v);
    return out;
}
// Each value fills four bytes, so rows need no padding and the cases can pass both rows as one
// flat list, the bottom row first.
Bytes words32(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (auto v : values) testing_bmp::put32(out, v);
    return out;
}

// The well-formed file that other tests change one field at a time. With a positive height the
// bottom row is stored first, hence 3, 4, 5 before 0, 1, 2. It is 86 bytes long: 14 + 40 of
// headers, 24 of colour table and 8 of pixels, each row of three bytes being padded to four.
BmpFormat eightBit() {
    return {.width = 3,
            .height = 2,
            .bitCount = 8,
            .palette = kSixColors,
            .pixels = paddedRows({{3, 4, 5}, {0, 1, 2}})};
}

TEST(PictureDecoderTest, DecodesEachFormat) {
    struct Case {
        const char* name;
        BmpFormat format;
        Bitmap expected;
    };
    // Packed pixels start at the high bits: 0xA0 is 1, 0, 1, or white, red, white, and 0x34 0x50
    // is 3, 4, 5. An index past a short palette, such as 3 with two colours, gives black. Mask
    // fields are widened to the full range, so 0x0F80 under 4-4-4 becomes FF, 88, 00. In
    // run-length data, 0, 3 starts a literal of three pixels, padded to an even number of bytes,
    // and 0, 2, 1, 1 moves one right and one up; pixels jumped over are black, not palette entry
    // 0, which is red.
    const Case cases[] = {
        {"1 bit",
         {.width = 3,
          .height = 2,
          .bitCount = 1,
          .palette = {R, W},
          .pixels = paddedRows({{0xA0}, {0x40}})},
         pictureOf(3, {R, W, R, W, R, W})},
        {"4 bits",
         {.width = 3,
          .height = 2,
          .bitCount = 4,
          .palette = kSixColors,
          .pixels = paddedRows({{0x34, 0x50}, {0x01, 0x20}})},
         expectedPicture()},
        {"8 bits", eightBit(), expectedPicture()},
        {"8 bits top-down",
         {.width = 3,
          .height = -2,
          .bitCount = 8,
          .palette = kSixColors,
          .pixels = paddedRows({{0, 1, 2}, {3, 4, 5}})},
         expectedPicture()},
        {"8 bits, core header",
         {.width = 3,
          .height = 2,
          .bitCount = 8,
          .headerSize = 12,
          .palette = kSixColors,
          .pixels = paddedRows({{3, 4, 5}, {0, 1, 2}})},
         expectedPicture()},
        {"4 bits, short palette",
         {.width = 3,
          .height = 1,
          .bitCount = 4,
          .palette = {R, G},
          .pixels = paddedRows({{0x01, 0x30}})},
         pictureOf(3, {R, G, K})},
        // A count of 0 stands for the whole table, but some writers store only the
        // colours used; the table is then the space before the pixels.
        {"8 bits, no count and a short table",
         {.width = 3,
          .height = 2,
          .bitCount = 8,
          .palette = kSixColors,
          .colorsUsed = 0,
          .pixels = paddedRows({{3, 4, 5}, {0, 1, 2}})},
         expectedPicture()},
        {"4 bits, no count and a short table",
         {.width = 3,
          .height = 1,
          .bitCount = 4,
          .palette = {R, G},
          .colorsUsed = 0,
          .pixels = paddedRows({{0x01, 0x30}})},
         pictureOf(3, {R, G, K})},
        {"1 bit, no count and a one-colour table",
         {.width = 3,
          .height = 1,
          .bitCount = 1,
          .palette = {Y},
          .colorsUsed = 0,
          .pixels = paddedRows({{0x40}})},
         pictureOf(3, {Y, K, Y})},
        {"16 bits 5-5-5",
         {.width = 3,
          .height = 2,
          .bitCount = 16,
          .pixels =
              paddedRows({words16({0x7FFF, 0x0000, 0x7FE0}), words16({0x7C00, 0x03E0, 0x001F})})},
         expectedPicture()},
        {"16 bits 5-6-5 bit fields",
         {.width = 3,
          .height = 2,
          .bitCount = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels =
              paddedRows({words16({0xFFFF, 0x0000, 0xFFE0}), words16({0xF800, 0x07E0, 0x001F})})},
         expectedPicture()},
        {"16 bits 4-4-4 bit fields, large header",
         {.width = 1,
          .height = 1,
          .bitCount = 16,
          .compression = 3,
          .headerSize = 108,
          .masks = {0x0F00, 0x00F0, 0x000F},
          .pixels = paddedRows({words16({0x0F80})})},
         pictureOf(1, {rgb(0xFF, 0x88, 0x00)})},
        {"24 bits",
         {.width = 3,
          .height = 2,
          .bitCount = 24,
          .pixels = paddedRows({{0xFF, 0xFF, 0xFF, 0, 0, 0, 0x00, 0xFF, 0xFF},
                                {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}})},
         expectedPicture()},
        {"32 bits",
         {.width = 3,
          .height = 2,
          .bitCount = 32,
          .pixels =
              words32({0xABFFFFFF, 0xAB000000, 0xABFFFF00, 0xABFF0000, 0xAB00FF00, 0xAB0000FF})},
         expectedPicture()},
        {"32 bits bit fields, blue lowest",
         {.width = 3,
          .height = 2,
          .bitCount = 32,
          .compression = 3,
          .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
          .pixels = words32({0xFFFFFF, 0x000000, 0x00FFFF, 0x0000FF, 0x00FF00, 0xFF0000})},
         expectedPicture()},
        {"RLE8",
         {.width = 3,
          .height = 2,
          .bitCount = 8,
          .compression = 1,
          .palette = kSixColors,
          .pixels = {0, 3, 3, 4, 5, 0, 0, 0, 1, 0, 1, 1, 1, 2, 0, 1}},
         expectedPicture()},
        {"RLE4",
         {.width = 3,
          .height = 2,
          .bitCount = 4,
          .compression = 2,
          .palette = kSixColors,
          .pixels = {0, 3, 0x34, 0x50, 0, 0, 2, 0x01, 1, 0x20, 0, 1}},
         expectedPicture()},
        {"RLE8 jump leaves black",
         {.width = 3,
          .height = 2,
          .bitCount = 8,
          .compression = 1,
          .palette = kSixColors,
          .pixels = {0, 2, 1, 1, 1, 2, 0, 1}},
         pictureOf(3, {K, B, K, K, K, K})},
        {"RLE8 without end mark after the last line",
         {.width = 1,
          .height = 1,
          .bitCount = 8,
          .compression = 1,
          .palette = kSixColors,
          .pixels = {1, 5, 0, 0}},
         pictureOf(1, {Y})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = buildBmp(c.format);
        const DecodedPicture picture = decodePicture(file);
        // A picture converts to true when it was decoded. The check has to stop the test on
        // failure, since the next line dereferences the bitmap.
        ASSERT_TRUE(picture) << picture.error;
        EXPECT_EQ(*picture.bitmap, c.expected);
    }
}

TEST(PictureDecoderTest, ArchivePicturesMayIgnoreTheSignature) {
    BmpFormat format = eightBit();
    // Only the two signature bytes differ from the good file, so the refusal below can come from
    // nothing else, and the option has to lift just that check.
    format.signature[0] = 'K';
    format.signature[1] = 'V';
    const Bytes file = buildBmp(format);
    EXPECT_FALSE(decodePicture(file));
    const DecodedPicture picture = decodePicture(file, {.ignoreSignature = true});
    ASSERT_TRUE(picture) << picture.error;
    EXPECT_EQ(*picture.bitmap, expectedPicture());
}

TEST(PictureDecoderTest, DecodingIntoABitmapOfThePictureSizeReusesItsPixels) {
    Bitmap target;
    // Returns the error text, empty on success. The target starts as a default bitmap, so this
    // first call also has to give it its size.
    ASSERT_EQ(decodePictureInto(buildBmp(eightBit()), target), "");
    EXPECT_EQ(target, expectedPicture());
    // Remembered so that the next decode, of the same 3x2 size, can be shown to write into the
    // same storage.
    const Color* pixels = target.data();

    // A run-length picture that skips pixels: they are black, not what was there before.
    const BmpFormat sparse{.width = 3,
                           .height = 2,
                           .bitCount = 8,
                           .compression = 1,
                           .palette = kSixColors,
                           .pixels = {1, 1, 0, 0, 0, 1}};
    // The stream sets one pixel to index 1, ends the line and then ends the picture. The other
    // five pixels are never written, and the target still holds the six colours from before, so
    // any that were not cleared would show.
    ASSERT_EQ(decodePictureInto(buildBmp(sparse), target), "");
    EXPECT_EQ(target, pictureOf(3, {K, K, K, G, K, K}));
    EXPECT_EQ(target.data(), pixels);

    BmpFormat narrower = eightBit();
    narrower.width = 1;
    // Each row is one pixel and three bytes of padding. The bottom row is stored first, so index
    // 1, green, ends up below index 2, blue.
    narrower.pixels = paddedRows({{1}, {2}});
    ASSERT_EQ(decodePictureInto(buildBmp(narrower), target), "");
    // A target of another size takes on the new picture's size, here 1x2, instead of keeping the
    // old one.
    EXPECT_EQ(target, pictureOf(1, {B, G}));
}

TEST(PictureDecoderTest, RefusesMalformedFiles) {
    // Applies one change to the good file, so a refusal can be put down to that change. The
    // builder writes the fields as given and does not check them, which is what makes broken files
    // possible.
    const auto with = [](std::function<void(BmpFormat&)> change) {
        BmpFormat format = eightBit();
        change(format);
        return buildBmp(format);
    };
    // The streams are for a 3x2 picture. A run of 4 is too long for a row, and so are two runs of
    // 2. Two line ends leave both rows behind, so a run after them has nowhere to go. A jump fails
    // when it moves 4 to the right or 2 up.
    const auto rle8 = [](Bytes stream, int width = 3, int height = 2) {
        return buildBmp({.width = width,
                         .height = height,
                         .bitCount = 8,
                         .compression = 1,
                         .palette = kSixColors,
                         .pixels = std::move(stream)});
    };
    // The first byte counts pixels, not bytes: a run of 4 passes the width of 3 though it is
    // stored in one byte, and a literal of 3 needs two bytes, so one is too few.
    const auto rle4 = [](Bytes stream) {
        return buildBmp({.width = 3,
                         .height = 2,
                         .bitCount = 4,
                         .compression = 2,
                         .palette = kSixColors,
                         .pixels = std::move(stream)});
    };
    // Works on its own copy, so the good file can be cut again and again. The size has to be below
    // the file's own, or the resize would add zero bytes instead.
    const auto cut = [](Bytes file, std::size_t size) {
        file.resize(size);
        return file;
    };
    const Bytes good = buildBmp(eightBit());

    // The numbers follow from the good file's layout: headers up to byte 54, colour table up to
    // 78, pixels up to 86. A cut at 64 or a pixel offset of 60 falls inside the table, and an
    // offset of 86 leaves no pixels. A count of 257 is more than 8 bits can index, while 200 is
    // allowed by the depth but needs 800 bytes. The most negative height has no positive
    // counterpart in 32 bits. The mask 0xF00F has two separate groups of bits.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"cut in the file header", cut(good, 10)},
        {"cut in the information header", cut(good, 30)},
        {"cut in the colour table", cut(good, 14 + 40 + 10)},
        {"cut in the last row", cut(good, good.size() - 2 - 4)},
        {"cut in a middle row", cut(good, good.size() - 6)},
        {"bad signature", with([](BmpFormat& s) { s.signature[0] = 'X'; })},
        {"pixel offset past the end", with([](BmpFormat& s) { s.pixelOffset = 5000; })},
        {"pixel offset at the end", with([](BmpFormat& s) { s.pixelOffset = 14 + 40 + 24 + 8; })},
        {"pixel offset into the colour table", with([](BmpFormat& s) { s.pixelOffset = 60; })},
        {"unknown header size", with([](BmpFormat& s) { s.headerSize = 20; })},
        {"zero width", with([](BmpFormat& s) { s.width = 0; })},
        {"zero height", with([](BmpFormat& s) { s.height = 0; })},
        {"negative width", with([](BmpFormat& s) { s.width = -3; })},
        {"too wide", with([](BmpFormat& s) { s.width = 4097; })},
        {"too tall top-down", with([](BmpFormat& s) { s.height = -4097; })},
        {"huge height", with([](BmpFormat& s) { s.height = 0x7FFFFFFF; })},
        {"most negative height", with([](BmpFormat& s) { s.height = INT32_MIN; })},
        {"large but truncated", with([](BmpFormat& s) { s.width = s.height = 4096; })},
        {"depth 2", with([](BmpFormat& s) { s.bitCount = 2; })},
        {"depth 0", with([](BmpFormat& s) { s.bitCount = 0; })},
        {"colour count past the depth", with([](BmpFormat& s) { s.colorsUsed = 257; })},
        {"colour count past the file", with([](BmpFormat& s) { s.colorsUsed = 200; })},
        {"no count and no table", with([](BmpFormat& s) {
             // Both changes are needed: a count of 0 with even one colour in the table is
             // accepted, so the refusal rests on there being no colours at all.
             s.palette.clear();
             s.colorsUsed = 0;
         })},
        {"JPEG compression", with([](BmpFormat& s) { s.compression = 4; })},
        {"RLE4 at 8 bits", with([](BmpFormat& s) { s.compression = 2; })},
        {"bit fields at 8 bits", with([](BmpFormat& s) { s.compression = 3; })},
        {"bit fields at 24 bits", buildBmp({.width = 1,
                                            .height = 1,
                                            .bitCount = 24,
                                            .compression = 3,
                                            .masks = {0xFF0000, 0xFF00, 0xFF},
                                            .pixels = {0, 0, 0, 0}})},
        {"scattered bit field mask", buildBmp({.width = 1,
                                               .height = 1,
                                               .bitCount = 16,
                                               .compression = 3,
                                               .masks = {0xF00F, 0x07E0, 0x001F},
                                               .pixels = {0, 0, 0, 0}})},
        {"16-bit mask wider than the pixel", buildBmp({.width = 1,
                                                       .height = 1,
                                                       .bitCount = 16,
                                                       .compression = 3,
                                                       .masks = {0xFF0000, 0xFF00, 0xFF},
                                                       .pixels = {0, 0, 0, 0}})},
        {"RLE8 top-down", buildBmp({.width = 1,
                                    .height = -1,
                                    .bitCount = 8,
                                    .compression = 1,
                                    .palette = kSixColors,
                                    .pixels = {1, 0, 0, 1}})},
        {"RLE8 run past the row", rle8({4, 1, 0, 1})},
        {"RLE8 runs adding up past the row", rle8({2, 1, 2, 1, 0, 1})},
        {"RLE8 literal past the row", rle8({0, 4, 1, 1, 1, 1, 0, 1})},
        {"RLE8 run past the last row", rle8({0, 0, 0, 0, 1, 1, 0, 1})},
        {"RLE8 lines past the picture", rle8({0, 0, 0, 0, 0, 0, 0, 1})},
        {"RLE8 jump past the right edge", rle8({0, 2, 4, 0, 0, 1})},
        {"RLE8 jump past the top", rle8({0, 2, 0, 2, 0, 1})},
        {"RLE8 cut in a jump", rle8({0, 2, 1})},
        {"RLE8 cut in a literal", rle8({0, 3, 1, 2})},
        {"RLE8 cut before the picture ends", rle8({3, 1})},
        {"RLE8 with no data", cut(rle8({0, 1}), 14 + 40 + 24)},
        {"RLE4 run past the row", rle4({4, 0x12, 0, 1})},
        {"RLE4 literal cut off", rle4({0, 3, 0x12})},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        const DecodedPicture picture = decodePicture(file);
        EXPECT_FALSE(picture);
        // The reason must be given, but its wording is left open, so messages can be reworded
        // without touching this test.
        EXPECT_FALSE(picture.error.empty());
    }
}

}  // namespace
}  // namespace platform
