#pragma once

#include <functional>

#include "app/wallpaper_wnd.h"
#include "platform/ui/window.h"

// The program's top-level window: it fills the desktop, carries the application's title,
// and its client area shows the wallpaper under the game window.
class CMainFrame final : public platform::Window {
  public:
    CMainFrame(platform::Desktop& desktop, const SurfaceServices& services);

    CWallpaperWnd& Wallpaper() { return wallpaper_; }
    // Runs when the frame is closed, while the event loop still runs (a message box
    // can still be answered), before the program ends.
    void SetClosing(std::function<void()> closing) { closing_ = std::move(closing); }

  protected:
    void onPaint(const platform::Rect& area) override;
    // Closing the frame ends the program.
    bool onCloseRequest() override;

  private:
    CWallpaperWnd wallpaper_;
    std::function<void()> closing_;
};
