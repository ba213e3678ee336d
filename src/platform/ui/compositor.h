// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/gfx/bitmap.h"

namespace platform {

class TextRenderer;
class Window;

// The desktop's picture: the shown windows composed bottom to top into one bitmap,
// kept between calls and composed again only where something changed. Windows paint
// every pixel of their client areas; the compositor draws their borders, captions and
// menu strips, and paints a caption again only when what it shows changes.
class Compositor {
  public:
    // What the desktop holds when it is composed.
    struct Scene {
        Size size;
        const std::vector<Window*>& windows;  // top-level, bottom to top
        const Window* active;                 // the active top-level window
        TextRenderer* text;                   // for the captions' titles; may be null
    };

    // An area of the desktop changed (inside it).
    void markChanged(const Rect& area);
    // True when an area changed since the last compose().
    bool changed() const { return !damage_.empty(); }
    // The picture with the changed areas composed again (all of it at a new size).
    const Bitmap& compose(const Scene& scene);
    // The areas the last compose() composed (disjoint).
    const std::vector<Rect>& composedAreas() const { return composed_; }
    // A window goes: its caption is no longer kept.
    void forget(const Window& window) { frames_.erase(&window); }

  private:
    // A window's border and caption and its menu strip as last painted.
    struct FramePicture {
        Bitmap frame;
        bool painted = false;
        bool active = false;
        std::string title;
        const TextRenderer* text = nullptr;
        Bitmap strip;
    };

    void composeArea(const Scene& scene, const Rect& area);
    // clip is where the window may show (its parent's client area); area is the part
    // of the desktop being composed.
    void composeWindow(const Scene& scene, const Window& window, const Rect& clip,
                       const Rect& area);
    void composeFrame(const Scene& scene, const Window& window, const Rect& frame, const Rect& clip,
                      const Rect& area);

    Bitmap picture_;
    std::vector<Rect> damage_;    // disjoint areas to compose next
    std::vector<Rect> composed_;  // what the last compose() composed
    std::unordered_map<const Window*, FramePicture> frames_;
};

}  // namespace platform
