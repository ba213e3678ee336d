// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/compositor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/gfx/raster.h"
#include "platform/ui/desktop.h"
#include "platform/ui/frame_painter.h"
#include "platform/ui/menu_strip.h"
#include "platform/ui/window.h"

namespace platform {

namespace {

// The parts of area outside hole (which lies inside it): bands above and below, and
// the pieces left and right of it.
std::array<Rect, 4> around(const Rect& area, const Rect& hole) {
    if (hole.empty()) return {area, Rect{}, Rect{}, Rect{}};
    return {Rect{area.x, area.y, area.width, hole.y - area.y},
            Rect{area.x, hole.bottom(), area.width, area.bottom() - hole.bottom()},
            Rect{area.x, hole.y, hole.x - area.x, hole.height},
            Rect{hole.right(), hole.y, area.right() - hole.right(), hole.height}};
}

}  // namespace

void Compositor::markChanged(const Rect& area) {
    Rect grown = area;
    if (grown.empty()) return;
    // Overlapping areas merge so that no pixel is composed twice; past a few areas the
    // merge that grows least wins, which keeps a busy frame from scattering.
    constexpr std::size_t kMostAreas = 8;
    for (;;) {
        auto overlapping = std::find_if(damage_.begin(), damage_.end(), [&](const Rect& r) {
            return !r.intersected(grown).empty();
        });
        if (overlapping == damage_.end() && damage_.size() < kMostAreas) break;
        if (overlapping == damage_.end()) {
            const auto growth = [&](const Rect& r) {
                const Rect u = r.united(grown);
                return std::int64_t{u.width} * u.height - std::int64_t{r.width} * r.height;
            };
            overlapping = std::min_element(
                damage_.begin(), damage_.end(),
                [&](const Rect& a, const Rect& b) { return growth(a) < growth(b); });
        }
        grown = grown.united(*overlapping);
        damage_.erase(overlapping);
    }
    damage_.push_back(grown);
}

const Bitmap& Compositor::compose(const Scene& scene) {
    composed_.clear();
    if (picture_.size() != scene.size) {
        picture_ = Bitmap(scene.size.width, scene.size.height);
        damage_ = {picture_.bounds()};
    }
    std::swap(composed_, damage_);
    for (const Rect& area : composed_) composeArea(scene, area);
    return picture_;
}

void Compositor::composeArea(const Scene& scene, const Rect& area) {
    // Windows paint every pixel of their frame rectangle, so composing starts at the
    // highest window that covers the whole area: nothing below it would show.
    const auto covers = [&](const Window* w) {
        return w->isVisible() && w->screenFrameRect().intersected(area) == area;
    };
    const std::vector<Window*>& windows = scene.windows;
    const auto highestCovering = std::find_if(windows.rbegin(), windows.rend(), covers);
    auto first = windows.begin();
    if (highestCovering == windows.rend()) {
        picture_.fillRect(area, Desktop::kBackground);
    } else {
        first = std::prev(highestCovering.base());
    }
    for (auto it = first; it != windows.end(); ++it) {
        if ((*it)->isVisible()) composeWindow(scene, **it, picture_.bounds(), area);
    }
}

void Compositor::composeWindow(const Scene& scene, const Window& window, const Rect& clip,
                               const Rect& area) {
    const Rect frame = window.screenFrameRect();
    if (frame.intersected(clip).intersected(area).empty()) return;

    const Point offset = window.clientOffset();
    if (offset.x > 0 || offset.y > 0 || window.hasBorder())
        composeFrame(scene, window, frame, clip, area);
    const Rect client{frame.x + offset.x, frame.y + offset.y, window.clientSize().width,
                      window.clientSize().height};
    const Rect shownClient = client.intersected(clip);
    const Rect drawn = shownClient.intersected(area);
    if (drawn.empty()) return;
    // The largest child paints all of its part itself, so the client is copied around it.
    Rect hole;
    for (const Window* child : window.children()) {
        if (!child->isVisible()) continue;
        const Rect covered = child->screenFrameRect().intersected(drawn);
        if (std::int64_t{covered.width} * covered.height > std::int64_t{hole.width} * hole.height) {
            hole = covered;
        }
    }
    const Bitmap& pixels = window.clientBitmap();
    for (const Rect& piece : around(drawn, hole)) {
        copyRect(picture_, piece.x, piece.y, piece.width, piece.height, pixels, piece.x - client.x,
                 piece.y - client.y, RasterOp::Copy);
    }
    for (const Window* child : window.children()) {
        if (child->isVisible()) composeWindow(scene, *child, shownClient, area);
    }
}

void Compositor::composeFrame(const Scene& scene, const Window& window, const Rect& frame,
                              const Rect& clip, const Rect& area) {
    // Only the band above the client (border and caption) is kept painted: the sides
    // and the bottom are plain border, and the client is copied over the rest.
    const Point offset = window.clientOffset();
    const Size above{frame.width, offset.y};
    FramePicture& cached = frames_[&window];
    const bool active = &window.topLevel() == scene.active;
    if (!cached.painted || cached.frame.size() != above || cached.active != active ||
        cached.title != window.title() || cached.text != scene.text) {
        if (cached.frame.size() == above) {
            cached.frame.fill(0);
        } else {
            cached.frame = Bitmap(above.width, above.height);
        }
        paintWindowFrame(cached.frame, window, active, scene.text);
        cached.painted = true;
        cached.active = active;
        cached.title = window.title();
        cached.text = scene.text;
    }
    const Rect top =
        Rect{frame.x, frame.y, above.width, above.height}.intersected(clip).intersected(area);
    copyRect(picture_, top.x, top.y, top.width, top.height, cached.frame, top.x - frame.x,
             top.y - frame.y, RasterOp::Copy);
    if (window.hasBorder()) {
        const int border = Desktop::kBorderWidth;
        const int below = frame.y + above.height;
        const Rect edges[] = {{frame.x, below, border, frame.bottom() - below},
                              {frame.right() - border, below, border, frame.bottom() - below},
                              {frame.x, frame.bottom() - border, frame.width, border}};
        for (const Rect& edge : edges)
            picture_.fillRect(edge.intersected(clip).intersected(area), windowBorderColor());
    }

    // The strip is shown only where it fits whole; its state is its own, so it is
    // painted afresh whenever its band is composed.
    MenuStrip* strip = window.menuStrip();
    if (!strip) return;
    const Rect band{frame.x + offset.x, frame.y + offset.y - strip->height(),
                    window.clientSize().width, strip->height()};
    const Rect shownBand = band.intersected(area);
    if (band.intersected(clip) != band || shownBand.empty()) return;
    if (cached.strip.size() == Size{band.width, band.height}) {
        cached.strip.fill(0);
    } else {
        cached.strip = Bitmap(band.width, band.height);
    }
    strip->paint(cached.strip, {0, 0, band.width, band.height});
    copyRect(picture_, shownBand.x, shownBand.y, shownBand.width, shownBand.height, cached.strip,
             shownBand.x - band.x, shownBand.y - band.y, RasterOp::Copy);
}

}  // namespace platform
