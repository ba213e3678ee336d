// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/picture_cache.h"

#include <algorithm>

// Keeps decoded bitmaps in a list ordered by use and keyed by archive address and entry name. Find
// moves a hit to the front, and Keep evicts from the back until the newcomer fits. Both measure
// nothing themselves: additions and removals go through BytesOf, so used_ stays the sum over the
// list.
std::size_t PictureCache::BytesOf(const platform::Bitmap& picture) {
    return static_cast<std::size_t>(picture.width()) * picture.height() * sizeof(platform::Color);
}

const platform::Bitmap* PictureCache::Find(const CBindFile& archive, std::string_view entry) {
    const auto found = std::ranges::find_if(
        kept_, [&](const Kept& k) { return k.archive == &archive && k.entry == entry; });
    if (found == kept_.end()) return nullptr;
    kept_.splice(kept_.begin(), kept_, found);
    return &kept_.front().picture;
}

platform::Bitmap PictureCache::Keep(const CBindFile& archive, std::string_view entry,
                                    platform::Bitmap&& picture) {
    const std::size_t bytes = BytesOf(picture);
    if (bytes > budget_) return std::move(picture);
    // Goes before the eviction, so a replaced picture's bytes do not push out others.
    std::erase_if(kept_, [&](const Kept& k) {
        const bool same = k.archive == &archive && k.entry == entry;
        if (same) used_ -= BytesOf(k.picture);
        return same;
    });
    platform::Bitmap spare;
    while (used_ + bytes > budget_ && !kept_.empty()) {
        used_ -= BytesOf(kept_.back().picture);
        // Each eviction overwrites spare, so the caller gets the last one dropped.
        spare = std::move(kept_.back().picture);
        kept_.pop_back();
    }
    kept_.push_front({&archive, std::string(entry), std::move(picture)});
    used_ += bytes;
    return spare;
}
