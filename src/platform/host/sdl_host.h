// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/gfx/bitmap.h"
#include "platform/host/host.h"
#include "platform/host/screen_fit.h"
#include "platform/ui/desktop.h"

struct SDL_Cursor;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace platform {

class StopSignals;

struct SdlHostOptions {
    // The desktop's logical size; without one it is chosen from the screen, or with a
    // scale it is Desktop::kDefaultSize.
    std::optional<Size> desktopSize;
    // Each desktop pixel is scale x scale pixels on screen; 0 fits the window to the
    // screen instead.
    int scale = 0;
    // Enlarged by repeating pixels at every scale; else only at whole scales, and
    // smoothly between them.
    bool sharpPixels = false;
    bool fullScreen = false;
    std::string title;  // UTF-8, the title of the host window

    // Reads "--scale N", "--size WxH" and "--fullscreen" out of `args`, leaving the
    // rest in place. False with a message in `error` for a malformed value.
    bool takeArguments(std::vector<std::string>& args, std::string& error);
    // Neither a scale nor a size was asked for: the window fills the screen.
    bool fitsScreen() const { return scale == 0 && !desktopSize; }
    Size desktopSizeOrDefault() const { return desktopSize.value_or(Desktop::kDefaultSize); }
};

// The desktop in one SDL window. The loop sleeps in SDL_WaitEventTimeout until the
// next event or timer deadline; the clock reads the time it woke at until the next
// wake, and hand-overs are taken only then. Alt+Enter toggles full screen. Text input is off except
// while a field wanting text has the focus, so that an input method never eats the
// game's keys.
//
// TERM, INT and HUP end the loop and every modal loop in it; the window manager's
// close button asks the main window to close, after any modal windows end.
//
// Fitted to the screen, the window opens as a maximised one and the desktop's logical
// size is chosen from it; with a scale or a size it is as large as they say, placed on
// the screen. The window can be resized and maximised: the desktop keeps its size and
// its picture is enlarged to the window, its shape kept, with bars where it leaves
// room (full screen with a scale instead gives the desktop the display's size). The
// picture is drawn in the window's own pixels, all of them on a high-density screen,
// and the pointer's points are mapped back through the same fit.
//
// Each frame shows only the areas the desktop composed anew. Shown one to one, they
// are copied into the window's own surface and only they are sent to the display,
// which costs what changed; scaled, they are uploaded into a texture the renderer
// enlarges (or, on a window that opened one to one, the surface is filled whole).
class SdlHost final : public Host, private LoopWaiter {
  public:
    // Starts SDL video and opens the window; null with a message in `error` when
    // there is no display to open it on.
    static std::unique_ptr<SdlHost> open(const SdlHostOptions& options, std::string& error);
    ~SdlHost() override;

    const Clock& clock() const override { return clock_; }
    EventLoop& loop() override { return loop_; }
    Desktop& desktop() override { return desktop_; }
    int run() override;
    void holdClockAt(Millis time) override { clock_.holdAt(time); }

    // Shows the current desktop picture in the window at once.
    void present();
    // Once the next frame is on the screen, writes a line to the file descriptor `fd`
    // and closes it: how a benchmark learns that the program is up.
    void reportNextFrame(int fd);
    // Draws the desktop into the window and reads back what it shows, at the
    // window's own resolution (the scale applied).
    Bitmap screenshot();

    void setFullScreen(bool fullScreen);
    bool fullScreen() const { return fullScreen_; }

  private:
    // renderer is null when the host draws into the window's surface.
    SdlHost(const SdlHostOptions& options, Size desktopSize, SDL_Window* window,
            SDL_Renderer* renderer);
    bool waitForWork(std::optional<Millis> deadline) override;
    void wake() override;
    void handle(const SDL_Event& event);
    void setTextInput(bool active, Rect area);
    void showCursor(CursorKind kind);
    bool fitTexture();
    // Fits the picture to the window's pixels again (opened, resized).
    void refit();
    // A point of the window (in its own units) on the desktop.
    Point desktopPoint(int windowX, int windowY) const;
    // Fills the whole window surface from the picture, enlarged.
    void drawScaledSurface(SDL_Surface* window, SDL_Surface* source);
    bool sharpAt(const PictureFit& fit) const { return options_.sharpPixels || fit.wholeScale(); }
    // Brings the window's pixels up to date with the desktop; answers the areas that
    // changed, in window coordinates.
    const std::vector<SDL_Rect>& draw();
    SDL_Surface* pictureSurface(const Bitmap& picture);

    LatchedClock clock_;
    EventLoop loop_{clock_};
    Desktop desktop_;
    SdlHostOptions options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    // The desktop picture seen as an SDL surface, to copy from into the window's.
    SDL_Surface* pictureSurface_ = nullptr;
    std::vector<SDL_Rect> drawnAreas_;
    // The system's pointers, made once; null where the video driver has none.
    SDL_Cursor* arrowCursor_;
    SDL_Cursor* waitCursor_;
    Size textureSize_;
    PictureFit fit_;
    Size windowPixels_;  // the window's size in pixels
    Size windowUnits_;   // and in the units of its events (points on a high-density screen)
    std::uint32_t wakeEvent_ = 0;
    bool fullScreen_ = false;
    bool mustPresent_ = true;
    int frameReportFd_ = -1;
    // Where the last move or click put the pointer, in desktop coordinates.
    Point pointer_;
    // Files of one drop arrive one event each, between a begin and a complete event.
    std::vector<std::string> droppedFiles_;
    // Last, so that no signal reaches a host being torn down.
    std::unique_ptr<StopSignals> stopSignals_;
};

}  // namespace platform
