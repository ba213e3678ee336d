// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/text_renderer.h"

namespace platform {

// A font file and the face inside it (collections hold several).
struct FontFile {
    std::string path;
    int index = 0;
    friend bool operator==(const FontFile&, const FontFile&) = default;
};

// The fonts to try for each face, best first, found through fontconfig once.
class FontCatalog {
  public:
    FontCatalog();

    // The fonts for `face` in the order a glyph is looked for; empty when the
    // system has no Japanese font.
    const std::vector<FontFile>& chain(FontFace face) const;

  private:
    std::vector<FontFile> chains_[3];
};

}  // namespace platform
