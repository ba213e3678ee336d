// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gfx/raster.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks block copies and pattern fills against a plain per-pixel rule. Most tests fill a source
// bitmap with recognisable colours, run copyRect once, then recompute each destination pixel from
// its coordinates and compare. Between them they pin down the arithmetic of the operations, the
// anchoring of patterns, clipping at both bitmaps, and copies whose source and destination
// overlap. The return value tells a missing pattern (false) from a block that merely clips away to
// nothing (true).
constexpr Color kWhite = 0xFFFFFF;
// Each byte is one row and its top bit is the leftmost column, so 0xAA sets the even columns and
// 0x55 the odd ones: a pixel is set where x + y is even.
constexpr Pattern kChecker{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr Pattern kAllSet{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
constexpr Pattern kAllClear{};

// A bitmap whose every pixel is different, so misplaced pixels show.
Bitmap numbered(int width, int height) {
    Bitmap b(width, height);
    // Red carries the column and green the row: pixel (2, 1) is rgb(0x12, 0x21, 0x32), so a wrong
    // value hints at where it was read from.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) b.setPixel(x, y, rgb(0x10 + x, 0x20 + y, 0x30 + x * y));
    return b;
}

TEST(RasterTest, EachOperationPerPixel) {
    struct Case {
        RasterOp op;
        Color source;
        Color dest;
        const Pattern* pattern;
        Color expected;
    };
    // And works bit by bit, so 0x0F0FF0 with 0x3355FF leaves 0x0305F0, and a white source changes
    // nothing. PatternFill ignores the source: set bits give white, clear bits black.
    // SourceOrNotPattern keeps the source under set bits and gives white under clear ones.
    const Case cases[] = {
        {RasterOp::Copy, 0x123456, 0xABCDEF, nullptr, 0x123456},
        {RasterOp::And, 0x0F0FF0, 0x3355FF, nullptr, 0x0305F0},
        {RasterOp::And, kWhite, 0x3355FF, nullptr, 0x3355FF},
        {RasterOp::PatternFill, 0x123456, 0xABCDEF, &kAllSet, kWhite},
        {RasterOp::PatternFill, 0x123456, 0xABCDEF, &kAllClear, 0x000000},
        {RasterOp::SourceOrNotPattern, 0x123456, 0xABCDEF, &kAllSet, 0x123456},
        {RasterOp::SourceOrNotPattern, 0x123456, 0xABCDEF, &kAllClear, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        Bitmap source(3, 3, c.source);
        Bitmap dest(3, 3, c.dest);
        // A 1x1 block in the middle of a 3x3 bitmap leaves neighbours on every side to reveal a
        // spill.
        ASSERT_TRUE(copyRect(dest, 1, 1, 1, 1, source, 0, 0, c.op, c.pattern));
        EXPECT_EQ(dest.pixel(1, 1), c.expected);
        // Only the one pixel is touched.
        EXPECT_EQ(dest.pixel(0, 0), c.dest);
        EXPECT_EQ(dest.pixel(2, 1), c.dest);
        EXPECT_EQ(dest.pixel(1, 2), c.dest);
    }
}

TEST(RasterTest, PatternOperationsWithoutPatternDrawNothing) {
    Bitmap source(2, 2, 0x111111), dest(2, 2, 0x222222);
    EXPECT_FALSE(copyRect(dest, 0, 0, 2, 2, source, 0, 0, RasterOp::PatternFill));
    EXPECT_FALSE(copyRect(dest, 0, 0, 2, 2, source, 0, 0, RasterOp::SourceOrNotPattern));
    // Returning false is not enough: the refusal has to come before any pixel is written.
    EXPECT_EQ(dest, Bitmap(2, 2, 0x222222));
}

TEST(RasterTest, PatternIsAnchoredToDestinationCoordinates) {
    // A pattern with one set bit per row at a different column shows anchoring
    // mistakes in both directions.
    const Pattern diagonal{{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}};
    const Bitmap source = numbered(20, 20);
    for (RasterOp op : {RasterOp::PatternFill, RasterOp::SourceOrNotPattern}) {
        Bitmap dest(20, 20, 0x777777);
        ASSERT_TRUE(copyRect(dest, 3, 5, 14, 13, source, 1, 2, op, &diagonal));
        for (int y = 5; y < 18; ++y)
            for (int x = 3; x < 17; ++x) {
                // Row y has its one set bit at column y % 8, counted from the bitmap's corner and
                // not from the block's. At the block's first pixel (3, 5) the bit is therefore
                // clear, though counting from the block would make it set.
                const bool set = (x % 8) == (y % 8);
                const Color expected = op == RasterOp::PatternFill
                                           ? (set ? kWhite : 0)
                                           : (set ? source.pixel(x - 2, y - 3) : kWhite);
                ASSERT_EQ(dest.pixel(x, y), expected) << x << "," << y;
            }
    }
    Bitmap filled(10, 10);
    // The rectangle reaches past all four edges of the 10x10 bitmap, so the fill has to clip
    // itself. Pixel (9, 9) uses pattern row 1, column 1, which is set in 0x55.
    fillPattern(filled, {-3, -3, 20, 20}, kChecker);
    EXPECT_EQ(filled.pixel(0, 0), kWhite);
    EXPECT_EQ(filled.pixel(1, 0), 0u);
    EXPECT_EQ(filled.pixel(0, 1), 0u);
    EXPECT_EQ(filled.pixel(9, 9), kWhite);
}

TEST(RasterTest, BlocksAreClippedToBothBitmaps) {
    struct Case {
        int dx, dy, width, height, sx, sy;
    };
    // Clipping one side has to shift the other: with the block at (-2, -1), destination (0, 0)
    // shows source (2, 1). The last cases have zero or negative sizes or miss a bitmap entirely,
    // and still count as success.
    const Case cases[] = {
        {0, 0, 4, 3, 0, 0},   {-2, -1, 4, 3, 0, 0}, {0, 0, 4, 3, -2, -1}, {3, 2, 10, 10, 0, 0},
        {0, 0, 10, 10, 2, 1}, {-1, 1, 9, 9, 1, -1}, {5, 5, 2, 2, 0, 0},   {0, 0, 2, 2, 9, 9},
        {1, 1, 0, 2, 0, 0},   {1, 1, -2, 2, 0, 0},  {-9, -9, 2, 2, 0, 0},
    };
    const Bitmap source = numbered(4, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.width << "x" << c.height
                                        << " from " << c.sx << "," << c.sy);
        Bitmap dest(5, 4, 0x010101);
        ASSERT_TRUE(
            copyRect(dest, c.dx, c.dy, c.width, c.height, source, c.sx, c.sy, RasterOp::Copy));
        for (int y = 0; y < dest.height(); ++y)
            for (int x = 0; x < dest.width(); ++x) {
                // (i, j) is the position inside the requested block before clipping. A pixel
                // changes only if it lies in the block and its source position exists; otherwise
                // the background stays.
                const int i = x - c.dx, j = y - c.dy;
                const int sx = c.sx + i, sy = c.sy + j;
                const bool inBlock = i >= 0 && j >= 0 && i < c.width && j < c.height;
                const bool inSource = sx >= 0 && sy >= 0 && sx < 4 && sy < 3;
                const Color expected = inBlock && inSource ? source.pixel(sx, sy) : 0x010101;
                ASSERT_EQ(dest.pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(RasterTest, CopiesWithinOneBitmapAreOverlapSafe) {
    // The shifts cover each direction because the right copying order depends on it: moving by {1,
    // 0} from left to right would overwrite column 4 before it is read for column 5.
    const int shifts[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 3}, {-3, 2}, {3, -2}, {-2, -3}};
    for (RasterOp op : {RasterOp::Copy, RasterOp::And, RasterOp::SourceOrNotPattern}) {
        for (const auto& shift : shifts) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(op) << " by " << shift[0] << "," << shift[1]);
            Bitmap inPlace = numbered(12, 10);
            const Bitmap before = inPlace;
            // The reference result reads from an untouched copy, so it cannot suffer from overlap.
            Bitmap expected = before;
            ASSERT_TRUE(
                copyRect(expected, 3 + shift[0], 3 + shift[1], 6, 5, before, 3, 3, op, &kChecker));
            ASSERT_TRUE(
                copyRect(inPlace, 3 + shift[0], 3 + shift[1], 6, 5, inPlace, 3, 3, op, &kChecker));
            EXPECT_EQ(inPlace, expected);
        }
    }
}

TEST(RasterTest, WideBlocksMatchThePixelRule) {
    // Blocks wider than the pattern's eight columns, starting off the pattern's grid,
    // from another bitmap and from apart in the same one.
    const Pattern uneven{{0x81, 0x42, 0x3C, 0xF0, 0x0F, 0x99, 0x00, 0xFE}};
    for (RasterOp op : {RasterOp::And, RasterOp::PatternFill, RasterOp::SourceOrNotPattern}) {
        for (const bool sameBitmap : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(op) << " same " << sameBitmap);
            const Bitmap before = numbered(40, 30);
            Bitmap dest = before;
            const Bitmap other = numbered(40, 30);
            // From column 3, the 29 pixels are 5 up to the next pattern boundary and then three
            // full groups of 8. Source rows 16 to 27 stay clear of destination rows 1 to 12.
            ASSERT_TRUE(copyRect(dest, 3, 1, 29, 12, sameBitmap ? dest : other, 5, 16, op, &uneven));
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) {
                    Color expected = before.pixel(x, y);
                    if (x >= 3 && x < 32 && y >= 1 && y < 13) {
                        // The block moves from (5, 16) to (3, 1), hence the offsets 2 and 15. Both
                        // bitmaps start out identical, so this lookup serves either source.
                        const Color s = before.pixel(x + 2, y + 15);
                        const bool set = uneven.isSet(x, y);
                        if (op == RasterOp::And) expected &= s;
                        if (op == RasterOp::PatternFill) expected = set ? kWhite : 0;
                        if (op == RasterOp::SourceOrNotPattern) expected = set ? s : kWhite;
                    }
                    ASSERT_EQ(dest.pixel(x, y), expected) << x << "," << y;
                }
        }
    }
}

}  // namespace
}  // namespace platform
