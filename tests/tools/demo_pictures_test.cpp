// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bmp_encoder.h"
#include "demo_output.h"
#include "picture_catalog.h"
#include "platform/gfx/picture_decoder.h"
#include "scenery.h"

namespace {

// Checks the generated demo pictures from three sides: addPictures must deliver every catalogued
// picture at its layout size and the same bytes on each run, captions must resolve to the right
// place and time of day, and encoded bitmaps must decode back to their pixels. The content folder
// is found through KORVA_SOURCE_DIR or, when that is unset, from the working directory. Decoding
// ignores the file signature, since the encoder is given one of its own instead of the usual "BM".
std::filesystem::path contentDir() {
    const char* source = std::getenv("KORVA_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content" / "demo";
}

// A layout without an archive names a loose file as it stands; otherwise the picture is the
// archive entry called name plus ".KVC". The result points into `out`, so it holds only as long as
// `out` is alive and unchanged; null means the picture was not produced.
const demo::Bytes* findPicture(const demo::DemoOutput& out, const demo::PictureLayout& layout) {
    if (layout.archive.empty()) {
        const auto file = out.files().find(layout.name);
        return file == out.files().end() ? nullptr : &file->second;
    }
    const auto archive = out.archives().find(layout.archive);
    if (archive == out.archives().end()) return nullptr;
    for (const auto& entry : archive->second)
        if (entry.name == layout.name + ".KVC") return &entry.data;
    return nullptr;
}

// Joins four bytes, lowest first, into a signed value as the BMP header stores width and height.
// The caller must have checked that at + 4 lies within the data.
std::int32_t headerField(const demo::Bytes& bmp, std::size_t at) {
    return static_cast<std::int32_t>(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 |
                                     bmp[at + 3] << 24);
}

TEST(DemoPictures, EveryCataloguePictureHasItsLayoutSizeAndTwoRunsAgree) {
    demo::DemoOutput first, second;
    ASSERT_TRUE(demo::addPictures(first, contentDir()));
    ASSERT_TRUE(demo::addPictures(second, contentDir()));

    for (const demo::PictureLayout& layout : demo::pictureCatalog()) {
        SCOPED_TRACE(layout.name);
        const demo::Bytes* bmp = findPicture(first, layout);
        ASSERT_NE(bmp, nullptr);
        // 54 is the 14-byte file header plus the 40-byte info header, so the two reads below, at
        // 18 and 22, stay inside the data.
        ASSERT_GE(bmp->size(), 54u);
        EXPECT_EQ(headerField(*bmp, 18), layout.width);
        EXPECT_EQ(headerField(*bmp, 22), layout.height);
        const auto decoded = platform::decodePicture(*bmp, {.ignoreSignature = true});
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(decoded.bitmap->width(), layout.width);
        EXPECT_EQ(decoded.bitmap->height(), layout.height);
    }
    EXPECT_EQ(first.files(), second.files());
    // Archives are compared entry by entry, so a failure names the picture that differs. The size
    // checks come first because the loop indexes both lists with the same i.
    ASSERT_EQ(first.archives().size(), second.archives().size());
    for (const auto& [archive, entries] : first.archives()) {
        const auto& other = second.archives().at(archive);
        ASSERT_EQ(entries.size(), other.size()) << archive;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].name, other[i].name);
            EXPECT_TRUE(entries[i].data == other[i].data) << entries[i].name;
        }
    }
}

// A caption decides what its picture shows, so it may name one place only; what it
// says is seen through a window is not where the picture stands.
TEST(DemoPictures, ACaptionShowsTheFirstPlaceItNamesAndNamesOneOnly) {
    using demo::Place;
    using demo::DayTime;
    const struct {
        const char* caption;
        Place place;
        DayTime time;
        // False when the caption names a second place: the classroom one also mentions the sea,
        // but its picture still shows School, named first.
        bool onePlace;
    } cases[] = {
        {"夜、自宅の門の前に立つ人影", Place::Town, DayTime::Night, true},
        {"朝、家の門の前で手を振る春菜", Place::Town, DayTime::Morning, true},
        {"夜の自室、机の上のポケベルと窓の外の月", Place::Room, DayTime::Night, true},
        {"夕方の商店街、灯りのともりはじめた通り", Place::Town, DayTime::Evening, true},
        {"灯籠祭りの夜、川面を流れていく無数の灯籠", Place::Riverside, DayTime::Night, true},
        {"放課後の高校の教室、窓からの海", Place::School, DayTime::Evening, false},
        {"朝の通学路、坂の向こうに海が見える", Place::Town, DayTime::Morning, false},
        {"夕暮れの帰り道", Place::Park, DayTime::Evening, true},  // the fallback place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The fallback is a park by day. The last caption names no place, so Park stays, but its
        // dusk still replaces Day with Evening; a caption naming no place passes namesOnePlace as
        // well.
        const demo::Setting setting = demo::settingFromCaption(c.caption, {Place::Park, DayTime::Day});
        EXPECT_EQ(setting.place, c.place);
        EXPECT_EQ(setting.time, c.time);
        EXPECT_EQ(demo::namesOnePlace(c.caption), c.onePlace);
    }
}

// A picture with few colours comes back exactly in every format; one with many
// colours comes back close in the indexed formats.
TEST(DemoPictures, EncodedBitmapsDecodeToTheirPixels) {
    // Both widths are odd, so rows need padding: 13 pixels take 39 bytes in 24 bits and are stored
    // as 40. The single pixel at (12, 6) sits in the last column and row, where a slip in row
    // order or padding would show.
    platform::Bitmap few(13, 7, 0x102030);
    few.fillRect({2, 1, 5, 4}, 0xFF8000);
    few.setPixel(12, 6, 0x00FF00);
    // Red is x * 7 and green y * 9, both at most 252 and so never wrapping. Each of the 37 x 29 =
    // 1073 pixels thus has its own colour, far more than the 256 an indexed bitmap can hold.
    platform::Bitmap many(37, 29);
    for (int y = 0; y < many.height(); ++y)
        for (int x = 0; x < many.width(); ++x)
            many.setPixel(x, y,
                          platform::rgb(std::uint8_t(x * 7), std::uint8_t(y * 9),
                                        std::uint8_t((x * y) % 256)));

    struct Case {
        const platform::Bitmap* picture;
        demo::BmpFormat format;
        int tolerance;
    };
    const Case cases[] = {
        {&few, demo::BmpFormat::Indexed8, 0},   {&few, demo::BmpFormat::Indexed8Rle, 0},
        {&few, demo::BmpFormat::Rgb24, 0},      {&many, demo::BmpFormat::Rgb24, 0},
        {&many, demo::BmpFormat::Indexed8, 32}, {&many, demo::BmpFormat::Indexed8Rle, 32},
    };
    for (const Case& c : cases) {
        const auto bytes = demo::encodeBmp(*c.picture, c.format, "KV");
        const auto decoded = platform::decodePicture(bytes, {.ignoreSignature = true});
        ASSERT_TRUE(decoded) << decoded.error;
        const platform::Bitmap& back = *decoded.bitmap;
        ASSERT_EQ(back.size(), c.picture->size());
        // Collects the largest difference in one colour channel over the whole picture, so a bad
        // format gives one failure instead of one per pixel.
        int worst = 0;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) {
                const auto a = c.picture->pixel(x, y), b = back.pixel(x, y);
                worst = std::max({worst, std::abs(platform::redOf(a) - platform::redOf(b)),
                                  std::abs(platform::greenOf(a) - platform::greenOf(b)),
                                  std::abs(platform::blueOf(a) - platform::blueOf(b))});
            }
        EXPECT_LE(worst, c.tolerance) << static_cast<int>(c.format);
    }
}

}  // namespace
