// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_watch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <thread>

namespace {

// Finds the largest visible top-level window on an X display and compares the screen's pixels
// under it with a stored picture. remember() fills area_ and picture_, and waitFor() polls until a
// window has that same place and size and the pixels match byte for byte, so remember() must
// succeed first. Both go through largestWindow() and grab(), which use the connection unchecked:
// callers test connected() beforehand.
Display* asDisplay(void* display) {
    return static_cast<Display*>(display);
}

// How often the screen is looked at: often enough to time a start to a millisecond,
// seldom enough that the looking costs the display server little.
constexpr auto kPollPeriod = std::chrono::microseconds(500);

// A window that goes away between two requests is no reason to stop watching.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

ScreenWatch::ScreenWatch(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    // The handler applies to the whole process, not just this connection; Xlib's default one would
    // end the program on an error such as a vanished window.
    XSetErrorHandler(ignoreError);
}

ScreenWatch::~ScreenWatch() {
    if (display_) XCloseDisplay(asDisplay(display_));
}

std::optional<ScreenWatch::Area> ScreenWatch::largestWindow() {
    Display* display = asDisplay(display_);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Area> largest;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Zero means the request failed, for instance because the window was destroyed after the
        // tree was queried. Unmapped and input-only windows show no pixels.
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable || attributes.c_class != InputOutput)
            continue;
        // On equal areas the earlier child stays, which is the lower one in the stacking order.
        if (!largest || attributes.width * attributes.height > largest->width * largest->height)
            largest = Area{attributes.x, attributes.y, attributes.width, attributes.height};
    }
    if (children) XFree(children);
    return largest;
}

std::optional<std::vector<std::uint8_t>> ScreenWatch::grab(const Area& area) {
    Display* display = asDisplay(display_);
    // The root window holds what is on the screen: the server composes no other way.
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image->data);
    // Copies whole rows, including any padding, before the image that owns them is destroyed.
    std::vector<std::uint8_t> picture(bytes, bytes + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return picture;
}

bool ScreenWatch::remember() {
    const std::optional<Area> window = largestWindow();
    if (!window) return false;
    std::optional<std::vector<std::uint8_t>> picture = grab(*window);
    if (!picture) return false;
    // Assigned only once both steps have succeeded, so a failed call keeps the earlier area and
    // picture.
    area_ = *window;
    picture_ = std::move(*picture);
    return true;
}

bool ScreenWatch::waitFor(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<Area> window = largestWindow();
        // Comparing the geometry first spares the costly grab until the window is in place.
        if (window && window->x == area_.x && window->y == area_.y &&
            window->width == area_.width && window->height == area_.height) {
            const std::optional<std::vector<std::uint8_t>> picture = grab(area_);
            if (picture && *picture == picture_) return true;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    return false;
}
