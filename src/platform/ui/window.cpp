// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/window.h"

#include <utility>

#include "platform/ui/desktop.h"
#include "platform/ui/menu_strip.h"

namespace platform {

// Holds one window's geometry, visibility, pending paint area and client bitmap, and leaves
// stacking, activation, focus and capture to the desktop. invalidate() gathers the area to
// repaint, update() decides whether painting may happen now, and paintNow() runs the handler and
// reports the result to the desktop. A child's position counts from its parent's client area, so
// conversions to the screen climb the parents. The window registers with the desktop when built
// and leaves it when destroyed, so the desktop must outlive it.
Window::Window(Desktop& desktop, const WindowSetup& setup)
    : MessageTarget(desktop.loop()),
      desktop_(desktop),
      parent_(setup.parent),
      owner_(setup.parent ? nullptr : setup.owner),
      caption_(setup.caption),
      closeBox_(setup.closeBox),
      border_(setup.border),
      paintOnlyDraws_(setup.paintOnlyDraws),
      title_(setup.title),
      position_(withinReach(setup.position)),
      clientSize_(setup.clientSize) {
    // The members are set by now, but a derived class is not built yet: virtual calls made from
    // here would reach this class's versions, not its overrides.
    desktop_.addWindow(*this);
}

Window::~Window() {
    desktop_.removeWindow(*this);
}

Window& Window::topLevel() {
    return const_cast<Window&>(std::as_const(*this).topLevel());
}

const Window& Window::topLevel() const {
    const Window* w = this;
    while (w->parent_) w = w->parent_;
    return *w;
}

// A window counts as its own ancestor. At each step the parent goes before the owner, so a popup
// owned by a child of this window is found too.
bool Window::isAncestorOf(const Window& other) const {
    for (const Window* w = &other; w; w = w->parent_ ? w->parent_ : w->owner_) {
        if (w == this) return true;
    }
    return false;
}

Size Window::frameSize() const {
    const Point offset = clientOffset();
    const int border = border_ ? Desktop::kBorderWidth : 0;
    // offset.y already holds the top border, the caption and the strip, so only the bottom border
    // is added to the height.
    return {clientSize_.width + 2 * border, clientSize_.height + offset.y + border};
}

Point Window::clientOffset() const {
    const int border = border_ ? Desktop::kBorderWidth : 0;
    return {border, border + Desktop::captionHeight(caption_) + menuStripHeight()};
}

Rect Window::screenFrameRect() const {
    Point origin = position_;
    // clientToScreen() calls back into this method for the parent, so nested windows are resolved
    // level by level.
    if (parent_) origin = parent_->clientToScreen(position_);
    const Size size = frameSize();
    return {origin.x, origin.y, size.width, size.height};
}

Point Window::clientToScreen(Point p) const {
    const Rect frame = screenFrameRect();
    const Point offset = clientOffset();
    return {frame.x + offset.x + p.x, frame.y + offset.y + p.y};
}

Point Window::screenToClient(Point p) const {
    const Point origin = clientToScreen({0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

void Window::move(Point framePosition) {
    // Limited before the comparison, so a move that ends in the same place marks nothing.
    framePosition = withinReach(framePosition);
    if (framePosition == position_) return;
    // Marked once at the old place and once at the new one, because both parts of the desktop need
    // drawing again.
    desktop_.markWindowChanged(*this);
    position_ = framePosition;
    desktop_.markWindowChanged(*this);
}

void Window::setClientSize(Size size) {
    if (size == clientSize_) return;
    desktop_.markWindowChanged(*this);
    clientSize_ = size;
    // The old pixels are dropped, and a bitmap of the new size is made at the next use. The
    // pending area is cleared too, since it may reach beyond the new client area and invalidate()
    // can only enlarge it.
    client_ = Bitmap();
    updateRect_ = {};
    invalidate();
    desktop_.markWindowChanged(*this);
}

void Window::setFillsDesktop(bool fills) {
    // The flag is kept even when nothing is resized here. Turning it off leaves the window at its
    // present size, and a child is not stretched.
    fillsDesktop_ = fills;
    if (!fills || parent_) return;
    const Point offset = clientOffset();
    const int border = border_ ? Desktop::kBorderWidth : 0;
    const Size desktopSize = desktop_.size();
    move({0, 0});
    setClientSize({desktopSize.width - 2 * border, desktopSize.height - offset.y - border});
}

void Window::setTitle(std::string cp932) {
    title_ = std::move(cp932);
    redrawFrame();
}

void Window::setMenuStrip(MenuStrip* strip) {
    menuStrip_ = strip;
    // The strip takes rows from the client area of a window that fills the desktop.
    if (fillsDesktop_) setFillsDesktop(true);
    redrawFrame();
}

int Window::menuStripHeight() const {
    return menuStrip_ ? menuStrip_->height() : 0;
}

void Window::setShown(bool visible, bool activate) {
    if (visible != visible_) {
        // onShow() runs before the flag changes, so isShown() still gives the former state inside
        // the handler.
        onShow(visible);
        visible_ = visible;
        desktop_.markWindowChanged(*this);
        if (visible) {
            invalidate();
        } else {
            desktop_.windowHidden(*this);
        }
    }
    // Outside the block above, so showing a window that is already visible still brings it
    // forward.
    if (visible && activate) {
        if (parent_) {
            desktop_.raise(*this);
        } else {
            desktop_.activate(this);
        }
    }
}

void Window::show() {
    setShown(true, true);
}
void Window::showWithoutActivation() {
    setShown(true, false);
}
void Window::hide() {
    setShown(false, false);
}

bool Window::isShown() const {
    // A child may have its own flag set and still be unseen because a parent is hidden. Owners are
    // not asked.
    return visible_ && (!parent_ || parent_->isShown());
}

bool Window::paintWaits() const {
    return paintOnlyDraws_ && desktop_.paintingWaits();
}

void Window::activate() {
    desktop_.activate(&topLevel());
}

bool Window::isActive() const {
    return desktop_.activeWindow() == this;
}

void Window::raise() {
    desktop_.raise(*this);
}

void Window::invalidate() {
    invalidate(clientRect());
}

void Window::invalidate(const Rect& area) {
    // A single rectangle is kept, so two small areas in opposite corners make everything between
    // them pending as well.
    updateRect_ = updateRect_.united(area.intersected(clientRect()));
}

void Window::validate(const Rect& area) {
    const Rect painted = area.intersected(updateRect_);
    if (painted.empty()) return;
    if (painted == updateRect_) {
        updateRect_ = {};
        return;
    }
    // One rectangle can only shrink by a band that spans it; anything else stays
    // pending, which at worst paints a few pixels twice.
    Rect& u = updateRect_;
    // With rows 0 to 100 pending, painting rows 0 to 30 across the full width leaves 30 to 100. A
    // band in the middle touches neither end and changes nothing.
    if (painted.x == u.x && painted.width == u.width) {
        if (painted.y == u.y) {
            u = {u.x, painted.bottom(), u.width, u.bottom() - painted.bottom()};
        } else if (painted.bottom() == u.bottom()) {
            u.height = painted.y - u.y;
        }
    } else if (painted.y == u.y && painted.height == u.height) {
        if (painted.x == u.x) {
            u = {painted.right(), u.y, u.right() - painted.right(), u.height};
        } else if (painted.right() == u.right()) {
            u.width = painted.x - u.x;
        }
    }
}

void Window::update() {
    // If painting cannot happen now, the area stays pending for a later call.
    if (!updateRect_.empty() && isShown() && !paintWaits()) paintNow();
}

void Window::paintNow() {
    const Rect area = updateRect_;
    // Cleared before the handler runs, so an area it invalidates itself stays pending for the next
    // update instead of being lost.
    updateRect_ = {};
    painting_ = true;
    onPaint(area);
    painting_ = false;
    desktop_.markClientChanged(*this, area);
}

Bitmap& Window::clientBitmap() {
    return clientBitmap(clientRect());
}

Bitmap& Window::clientBitmap(const Rect& changed) {
    // A paint handler draws inside the area it was given, which shows when it returns.
    if (!painting_) desktop_.markClientChanged(*this, changed);
    return const_cast<Bitmap&>(std::as_const(*this).clientBitmap());
}

const Bitmap& Window::clientBitmap() const {
    // Made on first use and again after a size change, so a window nobody draws on needs no
    // pixels.
    if (client_.size() != clientSize_) client_ = Bitmap(clientSize_.width, clientSize_.height);
    return client_;
}

void Window::redrawFrame() {
    desktop_.markFrameChanged(*this);
}

void Window::captureMouse() {
    desktop_.setCapture(this);
}

void Window::releaseMouse() {
    // Checked first so that a window without the capture does not take it away from another one.
    if (hasCapture()) desktop_.setCapture(nullptr);
}

bool Window::hasCapture() const {
    return desktop_.captureWindow() == this;
}

void Window::setFocus() {
    desktop_.setFocus(this);
}

bool Window::hasFocus() const {
    return desktop_.focusWindow() == this;
}

void Window::requestClose() {
    // Closing only hides the window; the object lives on and can be shown again. A handler that
    // returns false keeps it open.
    if (onCloseRequest()) hide();
}

}  // namespace platform
