// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct SDL_Window;

namespace platform {

struct SdlHostOptions;

// Opens the host's window, resizable and at the display's full resolution. Fitted to
// the screen, it is maximised on the first display's usable area (or fills the display
// in full screen), and a window manager's frame has settled when it returns, so that
// its size is the one to choose the desktop from; with a scale or a size it is the
// desktop that large, placed with its top left corner on the screen. Null with SDL's
// error when no window opens.
SDL_Window* OpenHostWindow(const SdlHostOptions& options);

}  // namespace platform
