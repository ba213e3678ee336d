// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"

class CBindFile;

// The archive pictures decoded last, kept up to a budget of pixel memory: the game shows
// the same few again and again (a place's background after each meeting, the faces of
// the message window), and a kept one is only copied. Only pictures that decoded whole
// are kept, so a damaged one is read, refused and reported each time it is asked for.
// An archive's entries never change while it is open, and it stays open while the
// pictures drawn from it are kept.
class PictureCache {
  public:
    explicit PictureCache(std::size_t budgetBytes = kSixPictures) : budget_(budgetBytes) {}
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Six pictures of the picture area's size.
    static constexpr std::size_t kSixPictures = 6 * 640 * 480 * sizeof(platform::Color);
    // Forty of them: about half of what a whole play of the demo shows, enough for
    // nine of ten pictures it asks for to come from the cache.
    static constexpr std::size_t kFortyPictures = 40 * 640 * 480 * sizeof(platform::Color);

    // The entry's kept picture, now the most recently used; null when none is kept.
    const platform::Bitmap* Find(const CBindFile& archive, std::string_view entry);
    // Keeps picture as the entry's, dropping the least recently used ones past the budget
    // (a picture larger than the whole budget is not kept). Answers the memory of one
    // dropped picture, for the caller to decode the next one into, or an empty bitmap.
    platform::Bitmap Keep(const CBindFile& archive, std::string_view entry,
                          platform::Bitmap&& picture);

    std::size_t BytesKept() const { return used_; }

  private:
    struct Kept {
        const CBindFile* archive;
        std::string entry;
        platform::Bitmap picture;
    };
    static std::size_t BytesOf(const platform::Bitmap& picture);

    std::size_t budget_;
    std::size_t used_ = 0;
    std::list<Kept> kept_;  // the most recently used first
};
