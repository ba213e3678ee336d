#pragma once

#include "app/wallpaper_wnd.h"
#include "platform/ui/window.h"

// The program's top-level window: it fills the desktop, carries the application's title,
// and its client area shows the wallpaper under the game window.
class CMainFrame final : public platform::Window {
  public:
    CMainFrame(platform::Desktop& desktop, const SurfaceServices& services);

    CWallpaperWnd& Wallpaper() { return wallpaper_; }

  protected:
    void onPaint(const platform::Rect& area) override;
    // Closing the frame ends the program.
    bool onCloseRequest() override;

  private:
    CWallpaperWnd wallpaper_;
};
