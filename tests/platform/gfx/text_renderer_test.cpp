// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gfx/text_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Checks text drawing by measuring the pixels it leaves, since the exact glyph shapes depend on
// the installed fonts. Most tests draw onto white paper and then sum the ink, look for marks
// outside a box, or compare two whole pages. CP932 text is held to a fixed grid in which each byte
// takes half a cell, while UTF-8 text advances by the font's own widths. The fixture shares one
// renderer among its tests and skips them when no font is found.
constexpr Color kPaper = 0xFFFFFF;
const std::string kA = "\x82\xA0";              // あ
const std::string kKanji = "\x8A\xBF\x8E\x9A";  // 漢字
const std::string kSquare = "\x81\xA1";         // ■

class TextRendererTest : public testing::Test {
  protected:
    // One renderer serves the whole suite, so tests must not depend on what an earlier one drew
    // with it.
    static void SetUpTestSuite() { renderer_ = new TextRenderer; }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests below may assume that
        // fonts exist.
        if (!renderer_->hasFonts()) GTEST_SKIP() << "no Japanese font installed";
    }

    // The default position (10, 10) leaves paper on every side, so ink that strays left of or
    // above the cell is still on the page and can be detected.
    static Bitmap draw(const std::string& text, TextStyle style, int x = 10, int y = 10) {
        Bitmap page(200, 60, kPaper);
        renderer_->drawCp932(page, x, y, text, style);
        return page;
    }

    static TextRenderer* renderer_;
};

TextRenderer* TextRendererTest::renderer_ = nullptr;

// The darkness drawn onto white paper, summed over the bitmap.
long ink(const Bitmap& page) {
    // Green alone is enough for black text on white: bare paper adds 0, a fully black pixel 255,
    // and a half-covered edge something between.
    long total = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) total += 255 - greenOf(page.pixel(x, y));
    return total;
}

bool onlyPaperOutside(const Bitmap& page, const Rect& box) {
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!box.contains({x, y}) && page.pixel(x, y) != kPaper) return false;
    return true;
}

TEST_F(TextRendererTest, GlyphsStayInsideTheirCells) {
    struct Case {
        std::string text;
        FontFace face;
        int cell;
        int weight;
    };
    const Case cases[] = {
        {kA, FontFace::Mincho, 16, 0},        {kA, FontFace::Gothic, 24, 700},
        {"W", FontFace::Mincho, 16, 0},       {"W", FontFace::ProportionalGothic, 14, 700},
        {kSquare, FontFace::Gothic, 12, 900}, {"_", FontFace::ProportionalGothic, 12, 0},
        {"_", FontFace::Gothic, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " bytes, cell " << c.cell);
        const Bitmap page = draw(c.text, {c.face, c.cell, c.weight, 0});
        // Each byte is worth half a cell: the two-byte character at cell 16 may use 16 pixels, a
        // "W" at cell 14 only 7.
        const int width = static_cast<int>(c.text.size()) * c.cell / 2;
        EXPECT_GT(ink(page), 0);
        EXPECT_TRUE(onlyPaperOutside(page, {10, 10, width, c.cell}));
    }
}

TEST_F(TextRendererTest, LettersWiderThanTheirCellAreNarrowedNotCut) {
    // A proportional "O" is wider than half a cell; cut to the cell it would lose its
    // right stroke and read "C". Narrowed, it keeps its ink balanced across the cell.
    const Bitmap page = draw("O", {FontFace::ProportionalGothic, 12, 0, 0});
    // The half-width cell is 6 pixels, columns 10 to 15, and is split into two halves of 3. Each
    // half must hold more than three quarters of the other's ink.
    auto inkIn = [&](int x0, int x1) {
        long total = 0;
        for (int y = 10; y < 22; ++y)
            for (int x = x0; x < x1; ++x) total += 255 - greenOf(page.pixel(x, y));
        return total;
    };
    const long left = inkIn(10, 13), right = inkIn(13, 16);
    EXPECT_GT(left * 4, right * 3);
    EXPECT_GT(right * 4, left * 3);
    EXPECT_TRUE(onlyPaperOutside(page, {10, 10, 6, 12}));
}

TEST_F(TextRendererTest, CharactersAreLaidOutByByteOffset) {
    // A line draws each character where its byte offset puts it, half-width ones
    // taking half a cell.
    const std::string line = "A" + kA + "b" + kKanji + "c";
    const TextStyle style{FontFace::Mincho, 16, 0, 0};
    Bitmap whole(200, 60, kPaper);
    // The line has 9 bytes (1 + 2 + 1 + 4 + 1) and half a cell is 8 pixels, so the returned
    // advance is 72.
    EXPECT_EQ(renderer_->drawCp932(whole, 10, 10, line, style), 9 * 8);
    Bitmap pieces(200, 60, kPaper);
    int offset = 0;
    // The pieces land at byte offsets 0, 1, 3, 4, 6 and 8. Equal pages mean that no character
    // shifts or alters its neighbour.
    for (const std::string& piece : {std::string("A"), kA, std::string("b"), kKanji.substr(0, 2),
                                     kKanji.substr(2), std::string("c")}) {
        renderer_->drawCp932(pieces, 10 + offset * 8, 10, piece, style);
        offset += static_cast<int>(piece.size());
    }
    EXPECT_EQ(whole, pieces);
    EXPECT_EQ(TextRenderer::measureCp932(line, 16), 72);
    // An odd cell is halved only after multiplying: 9 * 15 / 2 is 67, whereas halving first would
    // give 9 * 7 = 63.
    EXPECT_EQ(TextRenderer::measureCp932(line, 15), 67);
}

TEST_F(TextRendererTest, FullWidthPunctuationSitsWhereACellPutsIt) {
    struct Case {
        std::string text;
        bool left;  // the ink belongs in the left half of the cell
    };
    const Case cases[] = {
        {"\x81\x41", true},   // 、
        {"\x81\x42", true},   // 。
        {"\x81\x76", true},   // 」
        {"\x81\x75", false},  // 「
    };
    for (FontFace face : {FontFace::Gothic, FontFace::ProportionalGothic, FontFace::Mincho}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "face " << static_cast<int>(face) << ", "
                                            << static_cast<int>(c.text[1] & 0xFF));
            const Bitmap page = draw(c.text, {face, 16, 0, 0});
            long leftInk = 0, rightInk = 0;
            for (int y = 10; y < 26; ++y)
                for (int x = 10; x < 26; ++x)
                    (x < 18 ? leftInk : rightInk) += 255 - greenOf(page.pixel(x, y));
            // The expected half must hold more than three times the ink of the other, which a mark
            // centred in its cell would not reach.
            EXPECT_GT(c.left ? leftInk : rightInk, 3 * (c.left ? rightInk : leftInk));
        }
    }
}

TEST_F(TextRendererTest, BytesThatDoNotConvertLeaveBlankCells) {
    const TextStyle style{FontFace::Gothic, 16, 0, 0};
    // Each text is a single byte, the last one a lead byte with no second byte after it. Each
    // still advances by half a cell, 8 pixels.
    for (const std::string text : {"\x80", "\xA0", "\xFD", "\x82"}) {
        Bitmap page(40, 30, kPaper);
        EXPECT_EQ(renderer_->drawCp932(page, 2, 2, text, style), 8);
        EXPECT_EQ(page, Bitmap(40, 30, kPaper));
    }
    // The characters after them keep their places.
    EXPECT_EQ(draw("\x80Z", style), draw(" Z", style));
}

TEST_F(TextRendererTest, BoldDrawsMoreInk) {
    for (FontFace face : {FontFace::Mincho, FontFace::Gothic}) {
        const long regular = ink(draw(kKanji, {face, 20, 0, 0}));
        // Weight 400 must look the same as 0, while 700 must add more than a tenth to the ink.
        EXPECT_EQ(ink(draw(kKanji, {face, 20, 400, 0})), regular);
        EXPECT_GT(ink(draw(kKanji, {face, 20, 700, 0})), regular * 11 / 10);
    }
}

TEST_F(TextRendererTest, GlyphsBlendSmoothlyWithWhatIsUnderneath) {
    // Pure red on pure blue makes the blend visible in two channels: as red rises blue must fall
    // by the same amount, for example 100 and 155. Any rounding that differs between the channels
    // breaks the sum of 255.
    Bitmap page(60, 40, 0x0000FF);
    renderer_->drawCp932(page, 4, 4, kKanji, {FontFace::Mincho, 24, 0, 0xFF0000});
    int solid = 0, mixed = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const Color c = page.pixel(x, y);
            EXPECT_EQ(greenOf(c), 0);
            // Every pixel is the colour and the background mixed by one coverage.
            EXPECT_EQ(redOf(c) + blueOf(c), 255);
            if (c == 0xFF0000) ++solid;
            if (c != 0xFF0000 && c != 0x0000FF) ++mixed;
        }
    EXPECT_GT(solid, 0);
    // Pixels that are neither colour prove that edges are smoothed; the solid ones prove that full
    // coverage is reached.
    EXPECT_GT(mixed, 0);
}

TEST_F(TextRendererTest, FacesDiffer) {
    const TextStyle mincho{FontFace::Mincho, 20, 0, 0};
    const TextStyle gothic{FontFace::Gothic, 20, 0, 0};
    EXPECT_NE(draw(kKanji, mincho), draw(kKanji, gothic));
}

// This uses plain TEST because mapping a name needs no installed font, so it still runs where the
// fixture's tests are skipped.
TEST(FontFaceTest, GameFaceNames) {
    EXPECT_EQ(fontFaceFromCp932Name("\x82\x6C\x82\x72\x96\xBE\x92\xA9"), FontFace::Mincho);
    EXPECT_EQ(fontFaceFromCp932Name("\x82\x6C\x82\x72\x83\x53\x83\x56\x83\x62\x83\x4E"),
              FontFace::Gothic);
    EXPECT_EQ(fontFaceFromCp932Name("\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E"),
              FontFace::ProportionalGothic);
    EXPECT_EQ(fontFaceFromCp932Name(""), FontFace::Mincho);
}

TEST_F(TextRendererTest, Utf8TextAdvancesByTheFont) {
    const TextStyle style{FontFace::ProportionalGothic, 16, 0, 0};
    const std::string text = "Save \xE3\x81\x82.kva";
    const int width = renderer_->measureUtf8(text, style);
    EXPECT_GT(width, 0);
    Bitmap page(200, 60, kPaper);
    // Drawing must advance by exactly what measuring promised, or text placed after it would
    // drift.
    EXPECT_EQ(renderer_->drawUtf8(page, 10, 10, text, style), width);
    EXPECT_GT(ink(page), 0);
    // The last glyph may overhang its advance a little, so two extra columns are allowed on the
    // right.
    EXPECT_TRUE(onlyPaperOutside(page, {10, 10, width + 2, 16}));
    // Proportional: "i" is narrower than "W".
    EXPECT_LT(renderer_->measureUtf8("iii", style), renderer_->measureUtf8("WWW", style));
}

}  // namespace
}  // namespace platform
