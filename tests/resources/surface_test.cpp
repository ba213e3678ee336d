// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/surface.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/gfx/bmp_writer.h"
#include "resources/bind_file.h"
#include "resources/bind_writer.h"
#include "resources/picture_cache.h"
#include "resources/recording_reporter.h"
#include "support/scratch_folder.h"

namespace {

using platform::rgb;

// A top-down 32-bit picture of one colour.
std::vector<std::uint8_t> SolidBmp(int width, int height, platform::Color colour) {
    platform::testing_bmp::BmpFormat format;
    format.width = width;
    // In a BMP a negative height means that the rows are stored from the top down.
    format.height = -height;
    format.bitCount = 32;
    for (int i = 0; i < width * height; ++i) {
        // Writes the colour as four bytes, lowest first. A 3 by 2 picture gives 24 bytes, and
        // 32-bit rows need no padding.
        for (int shift : {0, 8, 16, 24}) format.pixels.push_back((colour >> shift) & 0xFF);
    }
    return platform::testing_bmp::buildBmp(format);
}

const std::string kFullWidthA = "\x82\xA0";  // あ
const std::string kComma = "\x81\x41";       // 、
const std::string kFullStop = "\x81\x42";    // 。
const std::string kSpace = "\x81\x40";       // full-width space

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(WrapCp932Lines, BreaksByBytesAndKeepsClosingMarksOnTheLineBefore) {
    struct Case {
        const char* what;
        std::string text;
        int bytesPerLine;
        // Lengths are in bytes, not characters; a full-width character counts as 2.
        std::vector<std::size_t> lineLengths;
    };
    // Seventeen full-width characters fill 34 bytes exactly. A comma after them is pulled back,
    // making 36, and the two characters behind it give 4. With a space after the comma the text
    // has 40 bytes but the lines only 36 + 2, because the space is dropped. In the last case 33 +
    // 2 would pass 34, so the line ends at 33.
    const Case cases[] = {
        {"40 bytes at 34", Repeat(kFullWidthA, 20), 34, {34, 6}},
        {"comma at 34..35 ends the first line",
         Repeat(kFullWidthA, 17) + kComma + Repeat(kFullWidthA, 2),
         34,
         {36, 4}},
        {"a space pulled back is dropped after the mark",
         Repeat(kFullWidthA, 17) + kComma + kSpace + kFullWidthA,
         34,
         {36, 2}},
        {"a mark followed by another kind of mark stays",
         Repeat(kFullWidthA, 17) + kComma + kFullStop + kFullWidthA,
         34,
         {34, 6}},
        {"a mark followed by the same mark is pulled back",
         Repeat(kFullWidthA, 17) + kComma + kComma + kFullWidthA,
         34,
         {36, 4}},
        {"short text", Repeat(kFullWidthA, 5), 34, {10}},
        {"exactly one line", Repeat(kFullWidthA, 17), 34, {34}},
        {"never ends inside a double-byte character",
         std::string(33, 'a') + Repeat(kFullWidthA, 2),
         34,
         {33, 4}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = WrapCp932Lines(c.text, c.bytesPerLine);
        std::vector<std::size_t> lengths;
        for (const std::string& line : lines) lengths.push_back(line.size());
        EXPECT_EQ(lengths, c.lineLengths) << c.what;
    }
}

TEST(CSurface, DrawWrappedTextAnswersTheLineCount) {
    CSurface surface;
    ASSERT_TRUE(surface.Create(100, 100));
    // These 40 bytes break at 34 into two lines, as in the first case of the table above. DrawText
    // does not wrap and answers 1.
    EXPECT_EQ(surface.DrawWrappedText(0, 0, Repeat(kFullWidthA, 20), 0, 14, 400, 2, 34, ""), 2);
    EXPECT_EQ(surface.DrawText(0, 0, Repeat(kFullWidthA, 5), 0, 400), 1);
}

TEST(CSurface, CreateKeepsAnExistingBitmap) {
    CSurface surface;
    ASSERT_TRUE(surface.Create(4, 4));
    // A marked pixel, to show that the refused Create below leaves the contents alone as well as
    // the size. A new size needs a Release first.
    surface.bitmap()->setPixel(1, 1, rgb(1, 2, 3));
    EXPECT_FALSE(surface.Create(8, 8));
    EXPECT_EQ(surface.bitmap()->size(), (platform::Size{4, 4}));
    EXPECT_EQ(surface.GetPixel(1, 1), rgb(1, 2, 3));
    surface.Release();
    EXPECT_FALSE(surface.HasBitmap());
    EXPECT_TRUE(surface.Create(8, 8));
}

TEST(CSurface, AReleasedBitmapComesBackBlackAtItsSize) {
    CSurface surface;
    ASSERT_TRUE(surface.Create(4, 4));
    surface.bitmap()->fill(rgb(9, 9, 9));
    // Kept only to compare addresses; it is not read through after the release.
    const platform::Color* pixels = surface.bitmap()->data();
    surface.Release();
    ASSERT_TRUE(surface.Create(4, 4));
    // The same size gets the same memory back, so Create has to clear it or the old fill would
    // show through.
    EXPECT_EQ(surface.bitmap()->data(), pixels);
    EXPECT_EQ(*surface.bitmap(), platform::Bitmap(4, 4));
    surface.Release();
    // A different size after a release must give exactly that size, with nothing of the 4 by 4
    // picture left.
    ASSERT_TRUE(surface.Create(2, 3));
    EXPECT_EQ(*surface.bitmap(), platform::Bitmap(2, 3));
}

TEST(CSurface, CopyRectWithinOneSurface) {
    CSurface surface;
    ASSERT_TRUE(surface.Create(20, 20));
    surface.bitmap()->fillRect({0, 10, 5, 5}, rgb(200, 0, 0));
    // The destination comes first and the source point last. The 5 by 5 block lands on x 12 to 16
    // and y 2 to 6, so (16, 6) is its last pixel and (17, 2) lies just outside.
    EXPECT_TRUE(surface.CopyRect(12, 2, 5, 5, surface, 0, 10));
    EXPECT_EQ(surface.GetPixel(12, 2), rgb(200, 0, 0));
    EXPECT_EQ(surface.GetPixel(16, 6), rgb(200, 0, 0));
    EXPECT_EQ(surface.GetPixel(17, 2), 0u);
}

TEST(CSurface, EmptySurfaceDrawsNothing) {
    CSurface empty, source;
    ASSERT_TRUE(source.Create(4, 4));
    // The target has no bitmap although the source does: copying answers false and reading a pixel
    // gives 0.
    EXPECT_FALSE(empty.CopyRect(0, 0, 4, 4, source, 0, 0));
    EXPECT_EQ(empty.GetPixel(0, 0), 0u);
}

TEST(CSurface, ArchivePicturesDrawWhateverTheirSignatureAndMissingOnesAreReported) {
    ScratchFolder folder;
    std::vector<std::uint8_t> picture = SolidBmp(3, 2, rgb(10, 20, 30));
    // Overwrites the two signature bytes at the start of the BMP; the picture must still be
    // decoded.
    picture[0] = 'X';
    picture[1] = 'Y';
    const auto path = folder / "Parts.bid";
    ASSERT_TRUE(WriteBindArchive(path, {{"PART_X.KVC", picture}}, true));
    CBindFile archive;
    ASSERT_TRUE(archive.Open(path));

    RecordingReporter reporter;
    CSurface surface({.reporter = &reporter});
    ASSERT_TRUE(surface.Create(10, 10));
    // The entry is stored as "PART_X.KVC", so the lookup adds the extension and ignores case. The
    // picture covers x 5 to 7 and y 6 to 7, which leaves (8, 7) untouched.
    EXPECT_TRUE(surface.DrawArchiveImage(archive, "part_x", 5, 6));
    EXPECT_EQ(surface.GetPixel(5, 6), rgb(10, 20, 30));
    EXPECT_EQ(surface.GetPixel(7, 7), rgb(10, 20, 30));
    EXPECT_EQ(surface.GetPixel(8, 7), 0u);
    EXPECT_TRUE(reporter.messages.empty());

    EXPECT_FALSE(surface.DrawArchiveImage(archive, "PART_Y", 0, 0));
    // An ASSERT, because the next check reads the first message and must not run on an empty list.
    ASSERT_EQ(reporter.messages.size(), 1u);
    // リソースの読み込みに失敗しました！！
    EXPECT_EQ(reporter.messages[0],
              "\x83\x8A\x83\x5C\x81\x5B\x83\x58\x82\xCC\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xC9"
              "\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x49\x81\x49");
}

TEST(CSurface, KeptArchivePicturesDrawAsDecodedOnesAndBrokenOnesAreReportedEachTime) {
    ScratchFolder folder;
    const std::vector<std::uint8_t> picture = SolidBmp(3, 2, rgb(10, 20, 30));
    // The file header of 14 bytes and the info header of 40 make 54, so 40 bytes end inside the
    // headers. The archive entry itself is complete: reading it works and only decoding fails.
    const std::vector<std::uint8_t> broken(picture.begin(), picture.begin() + 40);
    const auto path = folder / "Parts.bid";
    ASSERT_TRUE(WriteBindArchive(path, {{"PART_X.KVC", picture}, {"PART_B.KVC", broken}}, true));
    CBindFile archive;
    ASSERT_TRUE(archive.Open(path));

    RecordingReporter reporter;
    PictureCache pictures;
    CSurface kept({.reporter = &reporter, .pictures = &pictures});
    CSurface plain({.reporter = &reporter});
    ASSERT_TRUE(kept.Create(10, 10));
    ASSERT_TRUE(plain.Create(10, 10));
    // The first round decodes the picture and keeps it, the second can draw the kept one.
    // Different places make sure that the second round really changes pixels.
    for (const platform::Point at : {platform::Point{5, 6}, platform::Point{0, 1}}) {
        EXPECT_TRUE(kept.DrawArchiveImage(archive, "part_x", at.x, at.y));
        EXPECT_TRUE(plain.DrawArchiveImage(archive, "part_x", at.x, at.y));
    }
    // Without this check the comparison below would also pass if the cache were never used.
    EXPECT_GT(pictures.BytesKept(), 0u);
    EXPECT_EQ(*kept.bitmap(), *plain.bitmap());

    // A picture that does not decode is never kept: each showing is refused again.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(kept.DrawArchiveImage(archive, "PART_B", 0, 0));
    // One message for each of the two refusals, and none from the successful draws before them.
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(*kept.bitmap(), *plain.bitmap());
    // Nor does an empty surface draw a kept one.
    CSurface empty({.reporter = &reporter, .pictures = &pictures});
    EXPECT_FALSE(empty.DrawArchiveImage(archive, "PART_X", 0, 0));
}

TEST(CSurface, BitmapFilesMissingAreSilentAndBrokenAreReported) {
    ScratchFolder folder;
    RecordingReporter reporter;
    CSurface surface({.reporter = &reporter});
    ASSERT_TRUE(surface.Create(4, 4));
    EXPECT_FALSE(surface.DrawBitmapFile(folder / "FACE.BMP", 0, 0));
    // A folder opens on Linux but cannot be read: as silent as a missing file.
    std::filesystem::create_directory(folder / "BACK.BMP");
    // Even a path that exists stays silent if it is not a regular file; only a file whose contents
    // fail is reported.
    EXPECT_FALSE(surface.DrawBitmapFile(folder / "BACK.BMP", 0, 0));
    EXPECT_TRUE(reporter.messages.empty());

    const std::vector<std::uint8_t> good = SolidBmp(2, 2, rgb(0, 90, 0));
    const auto goodFile =
        folder.write("good.bmp", {reinterpret_cast<const char*>(good.data()), good.size()});
    // Drawn at (1, 1), the 2 by 2 picture ends at (2, 2), the pixel checked next.
    EXPECT_TRUE(surface.DrawBitmapFile(goodFile, 1, 1));
    EXPECT_EQ(surface.GetPixel(2, 2), rgb(0, 90, 0));

    // A picture the decoder refuses is only that: no hint at memory follows.
    const auto broken = folder.write("broken.bmp", "BM not a picture");
    EXPECT_FALSE(surface.DrawBitmapFile(broken, 0, 0));
    // ビットマップの作成に失敗しました。
    EXPECT_EQ(reporter.messages,
              std::vector<std::string>{"\x83\x72\x83\x62\x83\x67\x83\x7D\x83\x62\x83\x76\x82\xCC"
                                       "\x8D\xEC\x90\xAC\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC"
                                       "\x82\xB5\x82\xBD\x81\x42"});
}

// Neither may block start-up or take in gigabytes: the FIFO is as silent as a missing
// file, the sparse 4 GiB file a picture that cannot be made.
TEST(CSurface, BitmapFilesThatAreSpecialOrHugeAreRefusedBeforeTheyAreRead) {
    ScratchFolder folder;
    RecordingReporter reporter;
    CSurface surface({.reporter = &reporter});
    ASSERT_TRUE(surface.Create(4, 4));
    const auto fifo = folder / "BACK.BMP";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(surface.DrawBitmapFile(fifo, 0, 0));
    std::filesystem::create_symlink("/dev/zero", folder / "FACE.BMP");
    // The link leads to a device that never runs out of bytes, so reading up to its end would not
    // return.
    EXPECT_FALSE(surface.DrawBitmapFile(folder / "FACE.BMP", 0, 0));
    EXPECT_TRUE(reporter.messages.empty());

    const auto huge = folder.write("huge.bmp", "BM");
    // Extends the two bytes to 4 GiB without filling the disk. The shift is done in off_t because
    // the result does not fit in a 32-bit int.
    ASSERT_EQ(::truncate(huge.c_str(), off_t{4} << 30), 0);
    EXPECT_FALSE(surface.DrawBitmapFile(huge, 0, 0));
    EXPECT_EQ(reporter.messages.size(), 2u);  // the failure and the memory hint
}

TEST(CSurface, PicturesDrawnOneAfterAnotherShowOnlyTheirOwnPixels) {
    ScratchFolder folder;
    // Passes the length along with the pointer, since picture data contains zero bytes that would
    // end a plain C string early.
    auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        return folder.write(name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    };
    const auto solid = write("solid.bmp", SolidBmp(3, 2, rgb(200, 0, 0)));
    // 3 x 2, run-length encoded: one green pixel at the bottom left, the rest skipped.
    const auto sparse =
        write("sparse.bmp", platform::testing_bmp::buildBmp({.width = 3,
                                                             .height = 2,
                                                             .bitCount = 8,
                                                             .compression = 1,
                                                             .palette = {0, rgb(0, 90, 0)},
                                                             .pixels = {1, 1, 0, 0, 0, 1}}));
    CSurface surface;
    ASSERT_TRUE(surface.Create(12, 2));
    // The tiles are 3 wide and start at 0 and 4, so column 3 remains an untouched gap. The sparse
    // picture later takes columns 8 to 10 of the same surface.
    const platform::Point tiles[] = {{0, 0}, {4, 0}};
    EXPECT_TRUE(surface.DrawBitmapFileTiles(solid, tiles));
    EXPECT_EQ(surface.GetPixel(2, 1), rgb(200, 0, 0));
    EXPECT_EQ(surface.GetPixel(3, 1), 0u);
    EXPECT_EQ(surface.GetPixel(6, 1), rgb(200, 0, 0));
    EXPECT_TRUE(surface.DrawBitmapFile(sparse, 8, 0));
    // A positive height stores the bottom row first, so the single green pixel lands on the lower
    // row, y 1.
    EXPECT_EQ(surface.GetPixel(8, 1), rgb(0, 90, 0));
    // The skipped pixels must be 0. If the decoder reused the memory of the red picture without
    // clearing it, red would appear here and at (10, 0).
    EXPECT_EQ(surface.GetPixel(9, 1), 0u);
    EXPECT_EQ(surface.GetPixel(10, 0), 0u);
}

}  // namespace
