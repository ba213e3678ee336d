// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wallpaper_wnd.h"

#include <vector>

#include "platform/gfx/raster.h"
#include "platform/sys/name_lookup.h"

// Rebuilds the desktop-sized surface and tiles the picture over it, leaving it untiled if the file
// is missing; Paint then only copies the stale area, or nothing without a bitmap.
void CWallpaperWnd::Prepare(const std::filesystem::path& dataFolder, platform::Size desktopSize) {
    surface_.Release();
    surface_.Create(desktopSize.width, desktopSize.height);
    const auto file = platform::findNoCase(dataFolder, "BACK.BMP");
    if (!file) return;
    std::vector<platform::Point> tiles;
    // The inclusive bound covers the cut-off last column: a width of 1024 gives 1024 / 437 = 2, so
    // tiles start at 0, 437 and 874.
    for (int i = 0; i <= desktopSize.width / kTileStride.width; ++i) {
        for (int j = 0; j <= desktopSize.height / kTileStride.height; ++j)
            tiles.push_back({kTileStride.width * i, kTileStride.height * j});
    }
    surface_.DrawBitmapFileTiles(*file, tiles);
}

void CWallpaperWnd::Paint(platform::Bitmap& client, const platform::Rect& area) const {
    if (const platform::Bitmap* pixels = surface_.bitmap()) {
        platform::copyRect(client, area.x, area.y, area.width, area.height, *pixels, area.x, area.y,
                           platform::RasterOp::Copy);
    }
}
