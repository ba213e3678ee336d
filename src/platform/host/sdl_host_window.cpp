// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/sdl_host_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/host/sdl_host.h"

namespace platform {

namespace {

// Where windows may go on the first display: its area less the panels and docks of the
// session, or the whole display where the system does not say.
SDL_Rect UsableArea() {
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) {
        if (SDL_GetDisplayBounds(0, &area) != 0) area = {0, 0, 0, 0};
    }
    return area;
}

// A window of `size` on `area`: centred where it fits, else from the area's top left,
// so that its caption and the menu bar are never off the screen.
SDL_Point PlaceOn(const SDL_Rect& area, Size size) {
    return {area.x + std::max(0, (area.w - size.width) / 2),
            area.y + std::max(0, (area.h - size.height) / 2)};
}

// A window manager frames the window and maximises it after it is shown; the size it
// gives arrives as events. Without one (nothing frames the window) it keeps its size.
void LetTheFrameSettle(SDL_Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
        top + left + bottom + right == 0) {
        return;
    }
    constexpr Uint32 kLongestWait = 500;
    constexpr Uint32 kQuietTime = 100;
    const Uint32 start = SDL_GetTicks();
    Uint32 lastChange = start;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    while (SDL_GetTicks() - start < kLongestWait && SDL_GetTicks() - lastChange < kQuietTime) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w != width || h != height) {
            width = w;
            height = h;
            lastChange = SDL_GetTicks();
        }
        SDL_Delay(5);
    }
}

}  // namespace

SDL_Window* OpenHostWindow(const SdlHostOptions& options) {
    const SDL_Rect area = UsableArea();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect frame;
    if (options.fitsScreen() && area.w > 0) {
        frame = area;
        flags |= options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_MAXIMIZED;
    } else {
        const Size desktop = options.desktopSizeOrDefault();
        const int scale = std::max(options.scale, 1);
        const Size size{desktop.width * scale, desktop.height * scale};
        const SDL_Point at = PlaceOn(area, size);
        frame = {at.x, at.y, size.width, size.height};
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), frame.x, frame.y, frame.w, frame.h, flags);
    if (window && options.fitsScreen() && !options.fullScreen) LetTheFrameSettle(window);
    return window;
}

}  // namespace platform
