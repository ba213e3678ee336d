// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/sdl_host.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/text_scan.h"
#include "platform/host/sdl_host_window.h"
#include "platform/host/sdl_keys.h"
#include "platform/sys/stop_signals.h"

namespace platform {

namespace {

// Carries the desktop's picture out to one SDL window and the user's input back in. SdlHost::open
// starts SDL video and picks between the window's own surface and a renderer, and the constructor
// hooks the host into the loop and the desktop. The loop then waits through waitForWork, which
// presents what changed, sleeps, and passes the events to handle, which queues input on the
// desktop. Drawing and pointer mapping share fit_, so refit must run after any change of window or
// desktop size, or clicks land beside what is seen.
MouseButton buttonFromSdl(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return MouseButton::None;
    }
}

// A fast spin arrives as one event of many notches; more than these are the same to a
// player and would only flood the queue.
constexpr int kMostWheelNotches = 8;

}  // namespace

bool SdlHostOptions::takeArguments(std::vector<std::string>& args, std::string& error) {
    // Arguments not known here collect in order and replace `args` only on success; after an error
    // `args` is as it came, though options read before the bad one are already set.
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--fullscreen") {
            fullScreen = true;
        } else if (arg == "--scale" || arg == "--size") {
            if (i + 1 == args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // Stepping `i` here consumes the value, so the loop does not meet it again as an
            // argument of its own.
            const std::string& value = args[++i];
            if (arg == "--scale") {
                if (!readWholeNumber(value, scale) || scale < 1 || scale > 8) {
                    error = "--scale takes a whole number from 1 to 8, not \"" + value + "\"";
                    return false;
                }
            } else {
                // "800x600" splits at index 3 into "800" and "600". The parts go into a local
                // size, so a malformed value leaves desktopSize as it was.
                const std::size_t x = value.find('x');
                Size size;
                if (x == std::string::npos || !readWholeNumber(value.substr(0, x), size.width) ||
                    !readWholeNumber(value.substr(x + 1), size.height) || size.width < 640 ||
                    size.height < 480 || size.width > 8192 || size.height > 8192) {
                    error = "--size takes WIDTHxHEIGHT of at least 640x480, not \"" + value + "\"";
                    return false;
                }
                desktopSize = size;
            }
        } else {
            rest.push_back(arg);
        }
    }
    args = std::move(rest);
    return true;
}

std::unique_ptr<SdlHost> SdlHost::open(const SdlHostOptions& options, std::string& error) {
    // The window's own surface takes the changed rectangles as they are; a GL-backed
    // surface would only add the cost of loading the GL stack at start-up.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL would turn TERM and INT into the close button's event, which a modal window
    // ignores; the host takes them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a display SDL would settle for a driver that shows nothing, and the game
    // would run unseen; a driver asked for by name (the tests' dummy one) is taken.
    const bool driverAsked = std::getenv("SDL_VIDEODRIVER") != nullptr;
    constexpr const char* kNoDisplay =
        "no display to show the game on (--headless runs it without one)";
    // Checked before SDL starts, so there is nothing to undo yet. The driver is tested again after
    // the start, since SDL may still have fallen back to one without a screen.
    if (!driverAsked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = kNoDisplay;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return nullptr;
    }
    if (const std::string driver = SDL_GetCurrentVideoDriver();
        !driverAsked && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = kNoDisplay;
        return nullptr;
    }
    SDL_Window* window = OpenHostWindow(options);
    if (!window) {
        // The message is taken before the clean-up, whose own SDL calls could replace it. Until
        // the host exists, each failure must undo by hand what was started before it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Size pixels;
    SDL_GetWindowSizeInPixels(window, &pixels.width, &pixels.height);
    // The fit works from the pixels the window really got, which may differ from the size asked
    // for, and on a high-density screen from its size in units.
    const Size desktop =
        options.fitsScreen() ? FittedDesktopSize(pixels) : options.desktopSizeOrDefault();
    // Shown one to one, the window's own surface takes the changed areas alone; a
    // renderer presents the whole window every frame.
    SDL_Renderer* renderer = nullptr;
    // SDL does not allow a window's surface and a renderer on the same window, so the surface is
    // asked for only when the sizes match. An 800 x 600 desktop at scale 2 in a 1600 x 1200 window
    // goes straight to the renderer; at scale 1 in an 800 x 600 window it takes the surface.
    if (pixels != desktop || !SDL_GetWindowSurface(window)) {
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    // With neither renderer to be had, the surface is the last resort, and draw then enlarges the
    // picture in software.
    if (!renderer && !SDL_GetWindowSurface(window)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the host owns the window and the renderer and its destructor ends SDL video, so
    // the failure below needs no clean-up of its own.
    std::unique_ptr<SdlHost> host(new SdlHost(options, desktop, window, renderer));
    if (!host->fitTexture()) {
        error = std::string("cannot make the desktop picture: ") + SDL_GetError();
        return nullptr;
    }
    // Does nothing when the window already opened in full screen; with a scale or a size it makes
    // the switch and enlarges the desktop.
    if (options.fullScreen) host->setFullScreen(true);
    return host;
}

SdlHost::SdlHost(const SdlHostOptions& options, Size desktopSize, SDL_Window* window,
                 SDL_Renderer* renderer)
    : desktop_(loop_, desktopSize),
      options_(options),
      window_(window),
      renderer_(renderer),
      arrowCursor_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      waitCursor_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT)),
      wakeEvent_(SDL_RegisterEvents(1)) {
    // SDL starts text input with the video; an input method would then eat game keys.
    SDL_StopTextInput();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    // The loop and the desktop now hold pointers back to this host; the destructor takes them out
    // again before anything they use is freed.
    loop_.setWaiter(this);
    loop_.takeHandOversOnlyAtWakes(true);
    desktop_.setTextInputHook([this](bool active, Rect area) { setTextInput(active, area); });
    desktop_.setCursorHook([this](CursorKind kind) { showCursor(kind); });
    SDL_DisplayMode mode;
    // When the display's mode cannot be read, the desktop keeps the colour depth it started with.
    // A 16-bit RGB565 display reports 16.
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
        desktop_.setColorDepth(static_cast<int>(SDL_BITSPERPIXEL(mode.format)));
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit, one of them shared with plain
    // full screen, so the masked value is compared with the whole flag rather than with zero.
    fullScreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                  SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Without a renderer fitTexture returns early and never fits, so the first fit has to be made
    // here, before any drawing or pointer event.
    refit();
    stopSignals_ = StopSignals::install([this] { loop_.quitFromAnyThread(); });
}

SdlHost::~SdlHost() {
    // Signals stop first, as their callback reaches into loop_. The rest goes from user to used:
    // hooks before cursors, texture before renderer, renderer before window, and SDL video last.
    // The picture surface is freed while desktop_, whose pixels it borrows, is still alive.
    stopSignals_.reset();
    if (frameReportFd_ >= 0) close(frameReportFd_);
    loop_.setWaiter(nullptr);
    desktop_.setTextInputHook(nullptr);
    desktop_.setCursorHook(nullptr);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    if (waitCursor_) SDL_FreeCursor(waitCursor_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (pictureSurface_) SDL_FreeSurface(pictureSurface_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlHost::run() {
    // waitForWork latches only after a wait, so this gives the work done before the first wait a
    // current time.
    clock_.latch();
    loop_.run();
    return 0;
}

bool SdlHost::fitTexture() {
    if (!renderer_) return true;
    const Size size = desktop_.size();
    // A failed creation leaves texture_ null, so the next call tries again even though
    // textureSize_ already matches.
    if (texture_ && textureSize_ == size) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 size.width, size.height);
    textureSize_ = size;
    // The scale mode belongs to the texture and must be set on the new one. The refit also sets
    // mustPresent_, without which the empty texture would receive only the changed areas.
    refit();
    return texture_ != nullptr;
}

void SdlHost::refit() {
    // Both sizes are kept because events and the text input area use units while drawing uses
    // pixels; desktopPoint and setTextInput convert between them.
    SDL_GetWindowSize(window_, &windowUnits_.width, &windowUnits_.height);
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &windowPixels_.width, &windowPixels_.height);
    } else {
        SDL_GetWindowSizeInPixels(window_, &windowPixels_.width, &windowPixels_.height);
    }
    fit_ = PictureFit(desktop_.size(), windowPixels_);
    if (texture_) {
        SDL_SetTextureScaleMode(texture_,
                                sharpAt(fit_) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    mustPresent_ = true;
}

Point SdlHost::desktopPoint(int windowX, int windowY) const {
    // Events come in the window's units; on a high-density screen a unit is several pixels.
    const auto toPixels = [](int v, int pixels, int units) {
        // In a window 1440 units and 2880 pixels wide, x = 100 becomes 100 * 2880 / 1440 = 200.
        // The product is taken in long long so that it cannot overflow an int, and a window of no
        // units passes the value through instead of dividing by zero.
        return units > 0 ? static_cast<int>(static_cast<long long>(v) * pixels / units) : v;
    };
    return fit_.toDesktop({toPixels(windowX, windowPixels_.width, windowUnits_.width),
                           toPixels(windowY, windowPixels_.height, windowUnits_.height)});
}

SDL_Surface* SdlHost::pictureSurface(const Bitmap& picture) {
    // The surface is reused while address and size both match. Since it shares the pixels, later
    // changes to the picture show through it without a copy.
    if (pictureSurface_ && pictureSurface_->pixels == picture.data() &&
        pictureSurface_->w == picture.width() && pictureSurface_->h == picture.height()) {
        return pictureSurface_;
    }
    if (pictureSurface_) SDL_FreeSurface(pictureSurface_);
    // The surface borrows the picture's pixels; a new picture (a new size) gets a new one.
    pictureSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color*>(picture.data()), picture.width(), picture.height(), 32,
        picture.width() * static_cast<int>(sizeof(Color)), SDL_PIXELFORMAT_RGB888);
    if (pictureSurface_) SDL_SetSurfaceBlendMode(pictureSurface_, SDL_BLENDMODE_NONE);
    return pictureSurface_;
}

const std::vector<SDL_Rect>& SdlHost::draw() {
    drawnAreas_.clear();
    // Comes before mustPresent_ is read, because a texture made here sets that flag and so gets
    // filled whole in this same call.
    if (!fitTexture()) return drawnAreas_;
    const Bitmap& picture = desktop_.picture();
    // A window shown afresh (exposed, resized, the first frame) needs every pixel.
    if (mustPresent_) {
        drawnAreas_.push_back({0, 0, picture.width(), picture.height()});
    } else {
        for (const Rect& r : desktop_.composedAreas())
            drawnAreas_.push_back({r.x, r.y, r.width, r.height});
    }
    // The pitch is that of the whole picture even for a small area: with four-byte colours, a
    // picture 800 wide steps 3200 bytes from row to row.
    const int pitch = picture.width() * static_cast<int>(sizeof(Color));
    if (renderer_) {
        for (const SDL_Rect& r : drawnAreas_)
            SDL_UpdateTexture(texture_, &r, picture.row(r.y) + r.x, pitch);
        const Rect target = fit_.target();
        const SDL_Rect to{target.x, target.y, target.width, target.height};
        // A renderer's back buffer is not kept from one present to the next, so the bars and the
        // whole texture are drawn every time, even when only a small area was uploaded.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &to);
        return drawnAreas_;
    }
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    SDL_Surface* source = pictureSurface(picture);
    // An empty list tells present that there is nothing to send.
    if (!window || !source) {
        drawnAreas_.clear();
        return drawnAreas_;
    }
    if (!fit_.unscaled()) {
        // A scaled surface is redrawn whole for any change, so the list only decides whether to
        // draw at all.
        if (!drawnAreas_.empty()) drawScaledSurface(window, source);
        return drawnAreas_;
    }
    for (SDL_Rect r : drawnAreas_) {
        SDL_Rect to = r;
        SDL_BlitSurface(source, &r, window, &to);
    }
    return drawnAreas_;
}

void SdlHost::drawScaledSurface(SDL_Surface* window, SDL_Surface* source) {
    // A window that opened one to one has no renderer; resized, it is filled whole.
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    const Rect target = fit_.target();
    SDL_Rect to{target.x, target.y, target.width, target.height};
    const bool sameFormat = window->format->format == source->format->format;
    // The linear stretch works only between surfaces of the same format. Sharp pixels, differing
    // formats or a failed stretch all end in SDL_BlitScaled, which repeats pixels and converts
    // formats.
    if (sharpAt(fit_) || !sameFormat || SDL_SoftStretchLinear(source, nullptr, window, &to) != 0)
        SDL_BlitScaled(source, nullptr, window, &to);
    // The areas came in desktop coordinates, and the fill touched the bars too, so one area
    // covering the window replaces them.
    drawnAreas_.assign(1, {0, 0, window->w, window->h});
}

void SdlHost::present() {
    const std::vector<SDL_Rect>& areas = draw();
    if (renderer_) {
        SDL_RenderPresent(renderer_);
    } else if (!areas.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
    }
    mustPresent_ = false;
    if (frameReportFd_ >= 0) {
        // On X11 SDL ends a window surface's update with a round trip to the server,
        // so the frame has arrived there.
        constexpr char kLine[] = "frame\n";
        // Six bytes go out, without the string's closing zero. The descriptor is then closed and
        // set to -1, so just one frame is reported.
        [[maybe_unused]] const ssize_t written = write(frameReportFd_, kLine, sizeof kLine - 1);
        close(frameReportFd_);
        frameReportFd_ = -1;
    }
}

void SdlHost::reportNextFrame(int fd) {
    // The host takes ownership of `fd`; a descriptor still waiting is closed with no line written
    // to it.
    if (frameReportFd_ >= 0) close(frameReportFd_);
    frameReportFd_ = fd;
}

Bitmap SdlHost::screenshot() {
    // Brings the frame up to date without present, so a pending frame report stays pending.
    draw();
    Bitmap shot;
    if (renderer_) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        shot = Bitmap(width, height);
        // Read before the present below, after which the back buffer's contents are undefined.
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shot.data(),
                             width * static_cast<int>(sizeof(Color)));
        SDL_RenderPresent(renderer_);
    } else if (SDL_Surface* window = SDL_GetWindowSurface(window_)) {
        shot = Bitmap(window->w, window->h);
        SDL_ConvertPixels(window->w, window->h, window->format->format, window->pixels,
                          window->pitch, SDL_PIXELFORMAT_RGB888, shot.data(),
                          window->w * static_cast<int>(sizeof(Color)));
        SDL_UpdateWindowSurface(window_);
    }
    mustPresent_ = false;
    // The read-back may fill the unused top byte; a Bitmap keeps it zero.
    Color* pixels = shot.data();
    for (std::size_t i = 0, n = static_cast<std::size_t>(shot.width()) * shot.height(); i < n; ++i)
        pixels[i] &= 0xFFFFFF;
    return shot;
}

void SdlHost::setFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        // On failure fullScreen_ and the desktop's size stay as they were, so the state still
        // matches the window.
        return;
    }
    fullScreen_ = fullScreen;
    // Fitted to the screen, the desktop keeps its size and is enlarged to the display.
    if (!options_.fitsScreen()) {
        const Size asked = options_.desktopSizeOrDefault();
        const int scale = std::max(options_.scale, 1);
        // Leaving full screen, or failing to read the display's mode, gives the size asked for.
        // Entering at scale 2 on a 1920 x 1080 display with 800 x 600 asked gives 960 x 600: half
        // of 1080 is 540, less than the 600 asked.
        Size size = asked;
        SDL_DisplayMode mode;
        if (fullScreen &&
            SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0) {
            // The desktop takes the display's size, but never less than it was asked to be.
            size = {std::max(mode.w / scale, asked.width), std::max(mode.h / scale, asked.height)};
        }
        desktop_.resize(size);
    }
    fitTexture();
    // Needed besides fitTexture, which returns early without a renderer or when the texture's size
    // still matches.
    refit();
}

void SdlHost::setTextInput(bool active, Rect area) {
    if (!active) {
        SDL_StopTextInput();
        return;
    }
    // The candidate window is placed in the window's units, so the fit applies.
    const Rect pixels = fit_.toOutput(area);
    // The reverse of the conversion in desktopPoint: 200 pixels in a window of 2880 pixels and
    // 1440 units come to 100 units.
    const auto toUnits = [](int v, int units, int pixelCount) {
        return pixelCount > 0 ? static_cast<int>(static_cast<long long>(v) * units / pixelCount)
                              : v;
    };
    SDL_Rect rect{toUnits(pixels.x, windowUnits_.width, windowPixels_.width),
                  toUnits(pixels.y, windowUnits_.height, windowPixels_.height),
                  toUnits(pixels.width, windowUnits_.width, windowPixels_.width),
                  toUnits(pixels.height, windowUnits_.height, windowPixels_.height)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void SdlHost::showCursor(CursorKind kind) {
    SDL_Cursor* cursor = kind == CursorKind::Wait ? waitCursor_ : arrowCursor_;
    // A cursor the driver could not make leaves the present one showing.
    if (cursor) SDL_SetCursor(cursor);
}

bool SdlHost::waitForWork(std::optional<Millis> deadline) {
    // Presenting comes before the sleep; otherwise finished changes would stay unseen until the
    // next event or deadline.
    if (desktop_.changed() || mustPresent_) present();
    SDL_Event event;
    int got = 0;
    if (deadline) {
        // A deadline already past gives 0, which takes a waiting event without sleeping. The upper
        // limit keeps the value within an int; a wait that ends there just returns to the loop
        // early.
        const Millis wait = std::clamp<Millis>(*deadline - clock_.wallNow(), 0, 1'000'000);
        got = SDL_WaitEventTimeout(&event, static_cast<int>(wait));
    } else {
        got = SDL_WaitEvent(&event);
    }
    if (got) {
        // Everything already queued is handled in one wake, so a burst of mouse moves leads to one
        // frame rather than one each.
        handle(event);
        while (SDL_PollEvent(&event)) handle(event);
    }
    clock_.latch();
    return true;
}

void SdlHost::wake() {
    SDL_Event event{};
    // The type registered in the constructor matches no case in handle; its arrival alone ends the
    // wait. SDL_PushEvent may be called from other threads.
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            desktop_.queueQuitRequest();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                refit();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                mustPresent_ = true;
            }
            break;
        case SDL_MOUSEMOTION:
            // Kept because wheel events use this point rather than one of their own.
            pointer_ = desktopPoint(event.motion.x, event.motion.y);
            desktop_.queueMouseMove(pointer_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointer_ = desktopPoint(event.button.x, event.button.y);
            if (const MouseButton button = buttonFromSdl(event.button.button);
                button != MouseButton::None) {
                desktop_.queueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, pointer_);
            }
            break;
        case SDL_MOUSEWHEEL: {
            // The turn happens where the pointer was seen last. SDL has already applied
            // the system's choice of direction: positive is "up".
            const int notches = std::clamp(event.wheel.y, -kMostWheelNotches, kMostWheelNotches);
            for (int i = 0; i < std::abs(notches); ++i)
                desktop_.queueMouseWheel(notches > 0, pointer_);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode code = event.key.keysym.sym;
            if (event.type == SDL_KEYDOWN && (code == SDLK_RETURN || code == SDLK_KP_ENTER) &&
                (event.key.keysym.mod & KMOD_ALT)) {
                // Held keys repeat, and without this test the window would flip back and forth.
                // The repeats are still swallowed, so the desktop sees no Enter from them.
                if (!event.key.repeat) setFullScreen(!fullScreen_);
                break;
            }
            if (const Key key = keyFromSdl(code); key != Key::Unknown) {
                desktop_.queueKey(key, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            }
            break;
        }
        case SDL_TEXTINPUT:
            // The flag tells finished text from a composition still being edited, which also
            // carries its cursor position.
            desktop_.queueText(TextEvent{event.text.text, false, 0});
            break;
        case SDL_TEXTEDITING:
            desktop_.queueText(TextEvent{event.edit.text, true, event.edit.start});
            break;
        case SDL_DROPBEGIN:
            droppedFiles_.clear();
            break;
        case SDL_DROPFILE:
            droppedFiles_.emplace_back(event.drop.file);
            // SDL hands over the path's memory with the event, so it is freed once the string has
            // its copy.
            SDL_free(event.drop.file);
            break;
        case SDL_DROPCOMPLETE:
            if (!droppedFiles_.empty()) {
                desktop_.queueFileDrop(desktop_.mousePosition(), std::move(droppedFiles_));
                // A moved-from vector has no promised contents, so it is emptied before the next
                // drop.
                droppedFiles_.clear();
            }
            break;
        default:
            break;
    }
}

}  // namespace platform
