// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/picture_cache.h"

#include <gtest/gtest.h>

#include "resources/bind_file.h"

namespace {

constexpr std::size_t kPictureBytes = 4 * 4 * sizeof(platform::Color);

TEST(PictureCache, KeepsTheLastUsedWithinItsBudget) {
    const CBindFile parts, backs;
    PictureCache cache(3 * kPictureBytes);
    EXPECT_EQ(cache.Find(parts, "A.KVC"), nullptr);
    for (const char* entry : {"A.KVC", "B.KVC", "C.KVC"})
        EXPECT_TRUE(cache.Keep(parts, entry, platform::Bitmap(4, 4, entry[0])).empty());
    // The same name in another archive is another picture.
    EXPECT_EQ(cache.Find(backs, "A.KVC"), nullptr);
    ASSERT_NE(cache.Find(parts, "A.KVC"), nullptr);  // A is now the most recent
    EXPECT_EQ(cache.Find(parts, "A.KVC")->pixel(0, 0), platform::Color{'A'});

    // A fourth drops the least recently used (B) and hands its memory back.
    const platform::Bitmap spare = cache.Keep(backs, "A.KVC", platform::Bitmap(4, 4, 1));
    EXPECT_EQ(spare.size(), (platform::Size{4, 4}));
    EXPECT_EQ(cache.Find(parts, "B.KVC"), nullptr);
    EXPECT_NE(cache.Find(parts, "C.KVC"), nullptr);
    EXPECT_NE(cache.Find(parts, "A.KVC"), nullptr);
    EXPECT_EQ(cache.BytesKept(), 3 * kPictureBytes);

    // Keeping an entry again replaces it; one larger than the budget is given back.
    cache.Keep(parts, "A.KVC", platform::Bitmap(4, 4, 2));
    EXPECT_EQ(cache.Find(parts, "A.KVC")->pixel(3, 3), 2u);
    EXPECT_EQ(cache.BytesKept(), 3 * kPictureBytes);
    EXPECT_EQ(cache.Keep(parts, "HUGE.KVC", platform::Bitmap(8, 8)).size(),
              (platform::Size{8, 8}));
    EXPECT_EQ(cache.Find(parts, "HUGE.KVC"), nullptr);
    EXPECT_EQ(cache.BytesKept(), 3 * kPictureBytes);
}

}  // namespace
