// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/gfx/bitmap.h"
#include "resources/surface.h"

// The shown pixels of a panel's area that differ from its blank face, leaving out those
// inside any of the skipped rectangles: what was drawn on top of the face there.
inline int InkOver(const platform::Bitmap& shown, const CSurface& face, platform::Rect area,
                   const std::vector<platform::Rect>& skipped = {}) {
    int count = 0;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            bool skip = false;
            for (const platform::Rect& r : skipped) skip = skip || r.contains({x, y});
            if (!skip && shown.pixel(x, y) != face.GetPixel(x, y)) ++count;
        }
    }
    return count;
}
