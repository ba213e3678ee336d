// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "platform/core/geometry.h"
#include "resources/surface.h"

namespace platform {
class Bitmap;
}

// The main frame's wallpaper: "BACK.BMP" of the data folder tiled over a surface as
// large as the desktop, from the top left of the frame's client area, which it fills.
// Without the file the area stays black.
class CWallpaperWnd {
  public:
    static constexpr platform::Size kTileStride{437, 165};

    explicit CWallpaperWnd(const SurfaceServices& services) : surface_(services) {}

    // Builds the tiled picture for a desktop of the given size.
    void Prepare(const std::filesystem::path& dataFolder, platform::Size desktopSize);
    // Copies the area of the client from the same place of the surface.
    void Paint(platform::Bitmap& client, const platform::Rect& area) const;

  private:
    CSurface surface_;
};
