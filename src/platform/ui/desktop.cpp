// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/desktop.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/gfx/raster.h"
#include "platform/ui/frame_painter.h"
#include "platform/ui/menu_strip.h"
#include "platform/ui/window.h"

namespace platform {

namespace {

// Queues input, routes each event to a window, and keeps a picture of the window tree that is
// composed again only where it changed. dispatchInput hands one queued event to the matching
// handle overload, which finds its target by capture, drag, hit test or focus. dispatchPaint lets
// one window repaint per call, and picture() composes the areas gathered by markChanged. Window
// lists run bottom to top, so hit tests walk them backwards and composing walks them forwards. The
// captured, dragged, focused and active windows are plain pointers, which removeWindow clears
// before a window goes.
KeyState buttonBit(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return kLeftButton;
        case MouseButton::Right:
            return kRightButton;
        case MouseButton::Middle:
            return kMiddleButton;
        case MouseButton::None:
            break;
    }
    return 0;
}

// A key that is no modifier gives 0, which handle(KeyChange) takes as "leave keys_ alone".
KeyState modifierBit(Key key) {
    switch (key) {
        case Key::Shift:
            return kShiftKey;
        case Key::Ctrl:
            return kCtrlKey;
        case Key::Alt:
            return kAltKey;
        default:
            return 0;
    }
}

// True if `w` is `root` or lies inside it through parents (owners do not count:
// hiding an owner leaves its owned windows alone).
bool inSubtree(const Window& root, const Window* w) {
    for (; w; w = w->parent()) {
        if (w == &root) return true;
    }
    return false;
}

// A window that is not in the list is not added, so raising never inserts one.
void moveToEnd(std::vector<Window*>& list, Window* w) {
    if (auto it = std::find(list.begin(), list.end(), w); it != list.end()) {
        list.erase(it);
        list.push_back(w);
    }
}

// Which part of its frame a window-relative point hits.
FramePart framePartAt(const Window& w, Point p) {
    const Size size = w.frameSize();
    // The frame is half open: with a width of 100, x = 99 is inside and x = 100 is Nowhere.
    if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height) return FramePart::Nowhere;
    const Point offset = w.clientOffset();
    const Rect client{offset.x, offset.y, w.clientSize().width, w.clientSize().height};
    if (client.contains(p)) return FramePart::Client;
    // Tested before the caption, so that a press where the two overlap closes the window instead
    // of dragging it.
    if (closeBoxRect(w).contains(p)) return FramePart::CloseBox;
    const int border = w.hasBorder() ? Desktop::kBorderWidth : 0;
    const int caption = Desktop::captionHeight(w.caption());
    if (p.y >= border && p.y < border + caption && p.x >= border && p.x < size.width - border)
        return FramePart::Caption;
    // What remains between the caption's bottom and the client's top is the strip. With a border
    // of 2, a caption of 18 and offset.y of 40, rows 2 to 19 are caption and rows 20 to 39 are
    // strip.
    if (p.y >= border + caption && p.y < offset.y && p.x >= border && p.x < size.width - border)
        return FramePart::MenuStrip;
    return FramePart::Border;
}

// The parts of area outside hole (which lies inside it): bands above and below, and
// the pieces left and right of it.
std::array<Rect, 4> around(const Rect& area, const Rect& hole) {
    if (hole.empty()) return {area, Rect{}, Rect{}, Rect{}};
    // The four pieces never overlap. For an area of 100x80 at (0,0) and a hole of 30x40 at (20,10)
    // they are 100x10 above, 100x30 below, 20x40 on the left and 50x40 on the right: 6800 pixels,
    // which is 8000 less the hole's 1200.
    return {Rect{area.x, area.y, area.width, hole.y - area.y},
            Rect{area.x, hole.bottom(), area.width, area.bottom() - hole.bottom()},
            Rect{area.x, hole.y, hole.x - area.x, hole.height},
            Rect{hole.right(), hole.y, area.right() - hole.right(), hole.height}};
}

}  // namespace

Desktop::Desktop(EventLoop& loop, Size size) : loop_(loop), size_(size) {
    loop_.setWork(this);
}

Desktop::~Desktop() {
    // Takes the pointer back, so that the loop is not left with one to a destroyed desktop.
    loop_.setWork(nullptr);
}

void Desktop::resize(Size size) {
    if (size == size_) return;
    // Set before the windows are told, so that one asking for the desktop's size gets the new one.
    size_ = size;
    for (Window* w : topLevels_) {
        if (w->fillsDesktop()) w->setFillsDesktop(true);
    }
    markChanged();
}

int Desktop::captionHeight(CaptionKind kind) {
    switch (kind) {
        case CaptionKind::Normal:
            return kCaptionHeight;
        case CaptionKind::Tool:
            return kToolCaptionHeight;
        case CaptionKind::None:
            break;
    }
    return 0;
}

// The tap sees an event when it is queued, not when it is handled, and before the move below
// empties it.
void Desktop::push(InputEvent event) {
    if (inputTap_) inputTap_(event);
    input_.push_back(std::move(event));
}

void Desktop::queueMouseMove(Point desktopPoint) {
    push(MouseMove{withinReach(desktopPoint)});
}

void Desktop::queueMouseButton(MouseButton button, bool pressed, Point desktopPoint) {
    push(MouseButtonChange{button, pressed, withinReach(desktopPoint)});
}

void Desktop::queueMouseWheel(bool up, Point desktopPoint) {
    push(MouseWheel{up, withinReach(desktopPoint)});
}

void Desktop::queueKey(Key key, bool pressed, bool repeat) {
    push(KeyChange{key, pressed, repeat});
}

void Desktop::queueText(TextEvent text) {
    push(std::move(text));
}

void Desktop::queueFileDrop(Point desktopPoint, std::vector<std::string> paths) {
    push(FileDrop{withinReach(desktopPoint), std::move(paths)});
}

void Desktop::queueQuitRequest() {
    push(QuitRequest{});
}

// Returns the deepest visible window under the point, or null. Children are searched only when the
// point is in their parent's client area, so a child never takes a hit on its parent's caption or
// border, and a hidden window hides its whole subtree from the search.
Window* Desktop::windowAt(Point desktopPoint, FramePart* part) const {
    if (part) *part = FramePart::Nowhere;
    // Search children top to bottom before settling on their parent's client area.
    auto search = [&](auto& self, const std::vector<Window*>& windows) -> Window* {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            Window* w = *it;
            if (!w->isVisible()) continue;
            const Rect frame = w->screenFrameRect();
            const FramePart hit =
                framePartAt(*w, {desktopPoint.x - frame.x, desktopPoint.y - frame.y});
            if (hit == FramePart::Nowhere) continue;
            if (hit == FramePart::Client) {
                if (Window* child = self(self, w->children())) return child;
            }
            // Reached only at the window that is returned, so part belongs to that window and not
            // to one of its parents.
            if (part) *part = hit;
            return w;
        }
        return nullptr;
    };
    return search(search, topLevels_);
}

bool Desktop::runModal(Window& window, const std::function<bool()>& finished) {
    Window* previous = active_;
    // keepModalsOnTop goes through modal_ in order, so the modal added last ends up highest.
    modal_.push_back(&window);
    // The capture holder is told through onCaptureLost; a drag or a held close box is simply
    // dropped, since the release that would end it now belongs to the modal's time.
    setCapture(nullptr);
    dragging_ = nullptr;
    closePressed_ = nullptr;
    window.show();
    bool completed = false;
    // finished() is asked first even while closing, so a window that completes just as a quit
    // arrives still returns true.
    loop_.runModal([&] { return (completed = finished()) || closingModals_; });
    std::erase(modal_, &window);
    // A quit during nested modals has to end all of them first. With two open, the inner loop ends
    // while modal_ still holds the outer, so the exchange is not evaluated and the flag stays set;
    // the outer loop then ends too, modal_ is empty, the flag is cleared, and the quit is queued
    // again to reach the main window.
    if (modal_.empty() && std::exchange(closingModals_, false)) queueQuitRequest();
    window.hide();
    // The window active before may have gone while the modal loop ran.
    if (previous && std::find(topLevels_.begin(), topLevels_.end(), previous) != topLevels_.end() &&
        previous->isVisible()) {
        activate(previous);
    }
    return completed;
}

void Desktop::markChanged(const Rect& area) {
    // Callers may pass areas that reach past the desktop; what lies outside is cut off here, and
    // an empty rest is dropped.
    Rect grown = area.intersected(bounds());
    if (grown.empty()) return;
    // Overlapping areas merge so that no pixel is composed twice; past a few areas the
    // merge that grows least wins, which keeps a busy frame from scattering.
    constexpr std::size_t kMostAreas = 8;
    // Each merge can make grown reach areas it did not touch before, so the search starts over.
    // Every round removes one entry from damage_, so the loop ends.
    for (;;) {
        auto overlapping = std::find_if(damage_.begin(), damage_.end(), [&](const Rect& r) {
            return !r.intersected(grown).empty();
        });
        if (overlapping == damage_.end() && damage_.size() < kMostAreas) break;
        if (overlapping == damage_.end()) {
            const auto growth = [&](const Rect& r) {
                // Growth is the extra area the union would cost: a 10x10 area joined with a 10x10
                // one that starts 20 to its right becomes 30x10, a growth of 300 - 100 = 200. The
                // products are taken in 64 bits so that large areas do not overflow.
                const Rect u = r.united(grown);
                return std::int64_t{u.width} * u.height - std::int64_t{r.width} * r.height;
            };
            overlapping = std::min_element(
                damage_.begin(), damage_.end(),
                [&](const Rect& a, const Rect& b) { return growth(a) < growth(b); });
        }
        // The union comes first, because erase invalidates the iterator.
        grown = grown.united(*overlapping);
        damage_.erase(overlapping);
    }
    // Here grown overlaps no entry and fewer than eight are left, so damage_ stays disjoint and
    // holds at most eight areas.
    damage_.push_back(grown);
}

void Desktop::markClientChanged(const Window& window, const Rect& clientArea) {
    const Point origin = window.clientToScreen({0, 0});
    // Clipped while still in client coordinates, so that an area reaching past the client does not
    // mark the frame or the neighbours.
    markChanged(clientArea.intersected(window.clientRect()).translated(origin.x, origin.y));
}

void Desktop::markFrameChanged(const Window& window) {
    const Rect frame = window.screenFrameRect();
    const Point offset = window.clientOffset();
    const int border = window.hasBorder() ? kBorderWidth : 0;
    // This band is the full offset.y high, so it takes in the border, the caption and the menu
    // strip. Without a border the three areas below it are empty and markChanged ignores them.
    markChanged({frame.x, frame.y, frame.width, offset.y});
    markChanged({frame.x, frame.y, border, frame.height});
    markChanged({frame.right() - border, frame.y, border, frame.height});
    markChanged({frame.x, frame.bottom() - border, frame.width, border});
}

void Desktop::markFramesChanged(const Window& window) {
    markFrameChanged(window);
    // composeFrame draws a child's caption as active when its top-level window is active, so a
    // change of activation alters the frames of the whole subtree.
    for (const Window* child : window.children()) {
        if (child->isVisible()) markFramesChanged(*child);
    }
}

void Desktop::markWindowChanged(const Window& window) {
    markChanged(window.screenFrameRect());
}

const Bitmap& Desktop::picture() {
    composed_.clear();
    // A new bitmap holds nothing of the old picture, so the areas gathered so far are replaced by
    // the whole desktop.
    if (picture_.size() != size_) {
        picture_ = Bitmap(size_.width, size_.height);
        damage_.clear();
        markChanged();
    }
    // composed_ was just emptied, so the swap leaves damage_ empty for new changes while composed_
    // keeps the list of what is composed now.
    std::swap(composed_, damage_);
    for (const Rect& area : composed_) compose(area);
    return picture_;
}

void Desktop::setTextInputHook(std::function<void(bool, Rect)> hook) {
    textInputHook_ = std::move(hook);
    // Forgetting what was last told makes notifyTextInput call the hook even if nothing changed,
    // so a new hook learns the present state at once.
    toldTextInput_.reset();
    notifyTextInput();
}

void Desktop::refreshTextInput() {
    toldTextInput_.reset();
    notifyTextInput();
}

void Desktop::setCursor(CursorKind kind) {
    if (kind == cursor_) return;
    cursor_ = kind;
    if (cursorHook_) cursorHook_(cursor_);
}

void Desktop::setCursorHook(std::function<void(CursorKind)> hook) {
    cursorHook_ = std::move(hook);
    // Later calls come only when the cursor changes, so a new hook is given the present one here.
    if (cursorHook_) cursorHook_(cursor_);
}

void Desktop::setTextRenderer(TextRenderer* renderer) {
    textRenderer_ = renderer;
    // Cached captions remember the renderer they were painted with; composing everything again
    // makes composeFrame notice the change.
    markChanged();
}

bool Desktop::dispatchInput() {
    if (input_.empty()) return false;
    // The event leaves the queue before it is handled, because a handler may queue more events or
    // run a modal loop that dispatches the next one.
    InputEvent event = std::move(input_.front());
    input_.pop_front();
    std::visit([this](const auto& e) { handle(e); }, event);
    return true;
}

// Paints at most one window per call and returns true if it did. The search starts from the bottom
// window each time, so a window whose update rectangle is still not empty is found again on the
// next call.
bool Desktop::dispatchPaint() {
    // Parents paint before their children, lower windows before higher ones.
    auto search = [](auto& self, const std::vector<Window*>& windows) -> Window* {
        for (Window* w : windows) {
            if (!w->isVisible()) continue;
            if (!w->updateRect().empty()) return w;
            if (Window* child = self(self, w->children())) return child;
        }
        return nullptr;
    };
    Window* w = search(search, topLevels_);
    if (!w) return false;
    w->paintNow();
    return true;
}

void Desktop::addWindow(Window& window) {
    if (window.parent()) {
        // The end of the list is the top, so a new child starts above its siblings; a new
        // top-level window starts above the others but below the modals and what they own.
        window.parent()->children_.push_back(&window);
    } else {
        topLevels_.push_back(&window);
        keepModalsOnTop();
    }
}

void Desktop::removeWindow(Window& window) {
    // A window being destroyed gets no more notifications; others are told as usual.
    if (inSubtree(window, capture_)) capture_ = nullptr;
    if (inSubtree(window, dragging_)) dragging_ = nullptr;
    if (inSubtree(window, closePressed_)) closePressed_ = nullptr;
    if (inSubtree(window, focus_)) focus_ = nullptr;
    // A direct comparison is enough, since activate() refuses windows that have a parent.
    if (active_ == &window) active_ = nullptr;
    if (mainWindow_ == &window) mainWindow_ = nullptr;
    std::erase(modal_, &window);

    if (Window* parent = window.parent()) {
        std::erase(parent->children_, &window);
    } else {
        std::erase(topLevels_, &window);
    }
    // Children are not destroyed with their parent. They become hidden top-level windows, so that
    // removing one of them later finds it in topLevels_ and not through a parent that is gone.
    for (Window* child : window.children_) {
        child->parent_ = nullptr;
        child->visible_ = false;
        topLevels_.push_back(child);
    }
    window.children_.clear();
    // Owned windows stay as they are but lose the owner pointer, which the menu key search and
    // windowHidden would otherwise follow.
    for (Window* w : topLevels_) {
        if (w->owner_ == &window) w->owner_ = nullptr;
    }
    // The window is already out of topLevels_, so it cannot be picked as its own successor.
    if (!active_) {
        for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
            if ((*it)->isVisible()) {
                activate(*it);
                break;
            }
        }
    }
    // The cache is keyed by address; a later window at the same address must not find this one's
    // caption.
    frames_.erase(&window);
    // focus_ may have been cleared above without setFocus, so the text input hook has not heard of
    // it yet.
    notifyTextInput();
    if (window.isVisible()) markWindowChanged(window);
}

void Desktop::raise(Window& window) {
    std::vector<Window*>& siblings = window.parent() ? window.parent()->children_ : topLevels_;
    // The old order is needed twice: to walk the owned windows while siblings is being rearranged,
    // and to see below which places changed.
    const std::vector<Window*> before = siblings;
    if (window.parent()) {
        moveToEnd(siblings, &window);
    } else {
        // Owned windows follow their owner to the top, keeping their own order.
        moveToEnd(siblings, &window);
        // With A owning D and the order A, D, B, raising A first gives D, B, A; moving D after it
        // gives B, A, D, so the owned window ends above its owner again.
        for (Window* w : before) {
            if (w != &window && window.isAncestorOf(*w)) moveToEnd(siblings, w);
        }
        keepModalsOnTop();
    }
    // Only the windows whose place in the stack changed look different.
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] != before[i] && siblings[i]->isVisible()) markWindowChanged(*siblings[i]);
    }
}

void Desktop::keepModalsOnTop() {
    // Each modal is moved to the end together with the windows it owns, in the order the modals
    // were opened. With M1 and then M2 open, M1 goes up first and M2 lands above it.
    for (Window* modal : modal_) {
        const std::vector<Window*> before = topLevels_;
        moveToEnd(topLevels_, modal);
        for (Window* w : before) {
            if (w != modal && modal->isAncestorOf(*w)) moveToEnd(topLevels_, w);
        }
    }
}

void Desktop::activate(Window* window) {
    // Only a visible top-level window can be active. Null is allowed and leaves no window active.
    if (window && (window->parent() || !window->isVisible())) return;
    // Raising comes before the check for the active window, so that activating it again still
    // brings it to the front.
    if (window) raise(*window);
    if (window == active_) return;
    Window* old = active_;
    // Changed before either window is told, so that code run from onActivate already sees the new
    // active window.
    active_ = window;
    if (old) {
        old->onActivate(false);
        markFramesChanged(*old);
    }
    if (window) {
        window->onActivate(true);
        markFramesChanged(*window);
        // Focus that already lies inside the window is kept; otherwise the window itself takes it.
        if (!focus_ || !window->isAncestorOf(*focus_)) setFocus(window);
    } else {
        setFocus(nullptr);
    }
}

void Desktop::setFocus(Window* window) {
    if (window == focus_) return;
    Window* old = focus_;
    // Set before the notices go out; the old window hears of its loss before the new one hears of
    // its gain.
    focus_ = window;
    if (old) old->onFocus(false);
    if (window) window->onFocus(true);
    notifyTextInput();
}

void Desktop::setCapture(Window* window) {
    if (window == capture_) return;
    Window* old = capture_;
    capture_ = window;
    // Only the window that loses the capture is told; capturing again for the same window returned
    // above without a notice.
    if (old) old->onCaptureLost();
}

void Desktop::windowHidden(Window& window) {
    // Unlike removeWindow, this goes through setCapture, because a window that is only hidden
    // still has to hear that it lost the mouse.
    if (inSubtree(window, capture_)) setCapture(nullptr);
    if (inSubtree(window, dragging_)) dragging_ = nullptr;
    if (inSubtree(window, closePressed_)) closePressed_ = nullptr;
    if (active_ == &window) {
        // Activation passes to the owner, else to the highest window still shown.
        Window* next = window.owner() && window.owner()->isVisible() ? window.owner() : nullptr;
        // The loop is not entered when a visible owner was found. Otherwise it stops at the first
        // visible window from the top, and with none left activate(nullptr) also clears the focus.
        for (auto it = topLevels_.rbegin(); !next && it != topLevels_.rend(); ++it) {
            if (*it != &window && (*it)->isVisible()) next = *it;
        }
        activate(next);
    } else if (inSubtree(window, focus_)) {
        // The hidden part held the focus but was not the active window, so the focus goes back to
        // the active one.
        setFocus(active_);
    }
}

bool Desktop::acceptsInput(const Window& window) const {
    const Window* modal = modalWindow();
    // Without a modal every window takes input; with one, only the modal and the windows it is an
    // ancestor of.
    return !modal || modal->isAncestorOf(window);
}

void Desktop::sendMouse(Window& window, MouseAction action, MouseButton button,
                        Point desktopPoint) {
    // The point is converted to client coordinates, and keys_ carries the held buttons and
    // modifiers. handle(MouseButtonChange) updates keys_ first, so a press arrives with its own
    // bit set and a release with it cleared.
    window.onMouse(MouseEvent{action, button, window.screenToClient(desktopPoint), keys_});
}

void Desktop::sendToMenuStrip(Window& window, MouseAction action, MouseButton button,
                              Point desktopPoint) {
    const Point client = window.clientToScreen({0, 0});
    window.menuStrip()->mouse(MouseEvent{
        // The strip ends where the client begins, so adding its height makes its top row 0. With
        // the client at y = 60 and a strip 20 high, a point at y = 45 becomes 45 - 60 + 20 = 5.
        action,
        button,
        {desktopPoint.x - client.x, desktopPoint.y - client.y + window.menuStripHeight()},
        keys_});
}

void Desktop::handle(const MouseMove& e) {
    mouse_ = e.point;
    // The capture holder gets moves wherever the mouse is, with no hit test and no modal check.
    if (capture_) {
        sendMouse(*capture_, MouseAction::Move, MouseButton::None, e.point);
        return;
    }
    if (dragging_) {
        // dragOffset_ is where in the frame the press landed. A press at (130,55) on a frame at
        // (100,50) stores (30,5), so a move to (200,100) puts the frame at (170,95) and the
        // grabbed spot stays under the mouse.
        Point origin{e.point.x - dragOffset_.x, e.point.y - dragOffset_.y};
        // A child is placed relative to its parent's client area, so the desktop position is
        // converted first.
        if (Window* parent = dragging_->parent()) {
            const Point parentClient = parent->clientToScreen({0, 0});
            origin = {origin.x - parentClient.x, origin.y - parentClient.y};
        }
        dragging_->move(origin);
        return;
    }
    // While the close box is held, other windows get no moves.
    if (closePressed_) return;
    FramePart part;
    Window* w = windowAt(e.point, &part);
    if (!w || !acceptsInput(*w)) return;
    if (part == FramePart::Client) {
        sendMouse(*w, MouseAction::Move, MouseButton::None, e.point);
    } else if (part == FramePart::MenuStrip) {
        sendToMenuStrip(*w, MouseAction::Move, MouseButton::None, e.point);
    }
}

void Desktop::handle(const MouseButtonChange& e) {
    mouse_ = e.point;
    if (e.pressed) {
        // Updated before any of the returns below, so that keys_ stays right even for a press or
        // release that no window receives.
        keys_ |= buttonBit(e.button);
    } else {
        keys_ &= ~buttonBit(e.button);
    }
    const MouseAction action = e.pressed ? MouseAction::Press : MouseAction::Release;
    if (capture_) {
        sendMouse(*capture_, action, e.button, e.point);
        return;
    }
    if (dragging_ || closePressed_) {
        // Only releasing the left button ends a drag or a held close box; other button changes are
        // swallowed until then.
        if (e.pressed || e.button != MouseButton::Left) return;
        // Both pointers are cleared before requestClose(), which may run code that opens a modal
        // or removes the window.
        Window* closing = closePressed_;
        dragging_ = nullptr;
        closePressed_ = nullptr;
        if (closing) {
            const Rect frame = closing->screenFrameRect();
            const Point inFrame{e.point.x - frame.x, e.point.y - frame.y};
            // Letting go outside the close box cancels the close.
            if (closeBoxRect(*closing).contains(inFrame)) closing->requestClose();
        }
        return;
    }

    FramePart part;
    Window* w = windowAt(e.point, &part);
    if (!w || !acceptsInput(*w)) return;
    if (e.pressed) {
        // A click activates the window, as the original desktop's mouse activation does.
        activate(&w->topLevel());
        // Activation raises only the top-level window; the child clicked still has to come up
        // among its siblings.
        if (w->parent()) raise(*w);
        // Activation already focused a top-level window; a child takes the focus itself.
        if (part == FramePart::Client && w->parent()) w->setFocus();
    }
    switch (part) {
        case FramePart::Client:
            sendMouse(*w, action, e.button, e.point);
            break;
        case FramePart::Caption:
            if (e.pressed && e.button == MouseButton::Left) {
                // The drag only starts here; the window moves with the mouse moves that follow.
                dragging_ = w;
                const Rect frame = w->screenFrameRect();
                dragOffset_ = {e.point.x - frame.x, e.point.y - frame.y};
            }
            break;
        case FramePart::CloseBox:
            // Nothing closes on the press; the release decides, once the mouse is known to be
            // still on the box.
            if (e.pressed && e.button == MouseButton::Left) closePressed_ = w;
            break;
        case FramePart::MenuStrip:
            sendToMenuStrip(*w, action, e.button, e.point);
            break;
        case FramePart::Border:
        case FramePart::Nowhere:
            break;
    }
    // Reached only when no capture, drag or held close box took the release, so a window that
    // captures the right button suppresses the context menu.
    if (!e.pressed && e.button == MouseButton::Right && contextMenuHook_ && !modalWindow())
        contextMenuHook_(e.point);
}

void Desktop::handle(const MouseWheel& e) {
    mouse_ = e.point;
    // A held press (a button, an open menu) or a drag owns the mouse until it ends; a
    // turn elsewhere then goes nowhere, and the holder itself gets it as a wheel turn.
    FramePart part;
    Window* w = windowAt(e.point, &part);
    if (!w || part != FramePart::Client || !acceptsInput(*w) || dragging_ || closePressed_ ||
        (capture_ && capture_ != w))
        return;
    sendMouse(*w, e.up ? MouseAction::WheelUp : MouseAction::WheelDown, MouseButton::None, e.point);
}

void Desktop::handle(const KeyChange& e) {
    // keys_ changes before the event is built, so pressing Shift reports the Shift bit as set and
    // releasing it reports it as cleared.
    if (const KeyState bit = modifierBit(e.key)) {
        if (e.pressed) {
            keys_ |= bit;
        } else {
            keys_ &= ~bit;
        }
    }
    const KeyEvent event{e.key, e.pressed, e.repeat, keys_};
    // Menu keys go to the strip of the active window or of the window owning it.
    if (e.pressed && !modalWindow()) {
        // The search stops at the first window in the owner chain that has a strip. A key the
        // strip takes goes no further; one it refuses goes on to the focused window, as key
        // releases do without asking the strip.
        for (Window* w = active_; w; w = w->owner()) {
            if (w->menuStrip()) {
                if (w->menuStrip()->key(event)) return;
                break;
            }
        }
    }
    Window* target = focus_ ? focus_ : active_;
    if (target && acceptsInput(*target)) target->onKey(event);
}

void Desktop::handle(const TextEvent& e) {
    if (focus_ && focus_->wantsTextInput() && acceptsInput(*focus_)) focus_->onText(e);
}

void Desktop::handle(const FileDrop& e) {
    for (Window* w = windowAt(e.point); w; w = w->parent()) {
        // The nearest window that accepts files settles the drop: if a modal blocks it, the files
        // are dropped and no parent further up is tried.
        if (!w->acceptsFiles()) continue;
        if (acceptsInput(*w)) w->onFilesDropped(e.paths);
        return;
    }
}

void Desktop::handle(const QuitRequest&) {
    if (modalWindow()) {
        // Only a note for runModal, whose loops end on it and which queues the request again once
        // no modal is left.
        closingModals_ = true;
        return;
    }
    if (mainWindow_) {
        // The main window is asked rather than closed here; without one there is nothing to ask
        // and the loop ends.
        mainWindow_->requestClose();
    } else {
        loop_.quit();
    }
}

void Desktop::notifyTextInput() {
    if (!textInputHook_) return;
    const bool wanted = focus_ && focus_->wantsTextInput() && focus_->isShown();
    Rect area;
    if (wanted) {
        const Rect local = focus_->textInputArea();
        // The input area is relative to the window's client; the hook gets it in desktop
        // coordinates.
        const Point origin = focus_->clientToScreen({local.x, local.y});
        area = {origin.x, origin.y, local.width, local.height};
    }
    const std::pair<bool, Rect> state{wanted, area};
    // Skips calls that would repeat what the hook knows. After a reset toldTextInput_ is empty and
    // equals no state, so the hook is called in any case.
    if (toldTextInput_ == state) return;
    toldTextInput_ = state;
    textInputHook_(wanted, area);
}

void Desktop::compose(const Rect& area) {
    // Windows paint every pixel of their frame rectangle, so composing starts at the
    // highest window that covers the whole area: nothing below it would show.
    const auto covers = [&](const Window* w) {
        return w->isVisible() && w->screenFrameRect().intersected(area) == area;
    };
    const auto highestCovering = std::find_if(topLevels_.rbegin(), topLevels_.rend(), covers);
    auto first = topLevels_.begin();
    if (highestCovering == topLevels_.rend()) {
        picture_.fillRect(area, kBackground);
    } else {
        // base() of a reverse iterator points one past its element in forward order. If the
        // covering window has index 2, base() is at 3 and prev gives 2 again, so composing starts
        // with that window itself.
        first = std::prev(highestCovering.base());
    }
    for (auto it = first; it != topLevels_.end(); ++it) {
        if ((*it)->isVisible()) composeWindow(**it, bounds(), area);
    }
}

// Draws the frame, then the client, then the children from bottom to top, so that later windows
// cover earlier ones. A window outside clip or area ends its whole branch here.
void Desktop::composeWindow(Window& window, const Rect& clip, const Rect& area) {
    const Rect frame = window.screenFrameRect();
    if (frame.intersected(clip).intersected(area).empty()) return;

    const Point offset = window.clientOffset();
    if (offset.x > 0 || offset.y > 0 || window.hasBorder()) composeFrame(window, frame, clip, area);
    const Rect client{frame.x + offset.x, frame.y + offset.y, window.clientSize().width,
                      window.clientSize().height};
    // This becomes the children's clip, so a nested window is cut by the client area of each of
    // its ancestors.
    const Rect shownClient = client.intersected(clip);
    const Rect drawn = shownClient.intersected(area);
    if (drawn.empty()) return;
    // The largest child paints all of its part itself, so the client is copied around it.
    Rect hole;
    for (const Window* child : window.children()) {
        if (!child->isVisible()) continue;
        const Rect covered = child->screenFrameRect().intersected(drawn);
        // The largest is judged by its part inside drawn, not by its full size. Smaller children
        // are simply painted over the copied client pixels.
        if (std::int64_t{covered.width} * covered.height > std::int64_t{hole.width} * hole.height) {
            hole = covered;
        }
    }
    const Bitmap& pixels = std::as_const(window).clientBitmap();
    for (const Rect& piece : around(drawn, hole)) {
        // The source position is relative to the client: with the client at x = 100, a piece at x
        // = 130 is read from column 30 of its bitmap.
        copyRect(picture_, piece.x, piece.y, piece.width, piece.height, pixels, piece.x - client.x,
                 piece.y - client.y, RasterOp::Copy);
    }
    for (Window* child : window.children()) {
        // Clip and area are passed on separately because composeFrame tests whether a menu strip
        // fits whole in the clip. Joined into one, a strip only partly inside the changed area
        // would count as not fitting and would not be drawn again.
        if (child->isVisible()) composeWindow(*child, shownClient, area);
    }
}

void Desktop::composeFrame(Window& window, const Rect& frame, const Rect& clip, const Rect& area) {
    // Only the band above the client (border and caption) is kept painted: the sides
    // and the bottom are plain border, and the client is copied over the rest.
    const Point offset = window.clientOffset();
    const Size above{frame.width, offset.y};
    // A window seen for the first time gets a new entry here, whose painted flag makes the caption
    // be painted below.
    FramePicture& cached = frames_[&window];
    const bool active = &window.topLevel() == active_;
    // These are the things the kept caption depends on. The size covers a wider frame as well as a
    // changed height above the client.
    if (!cached.painted || cached.frame.size() != above || cached.active != active ||
        cached.title != window.title() || cached.text != textRenderer_) {
        if (cached.frame.size() == above) {
            // At an unchanged size the bitmap is cleared and used again instead of being replaced.
            cached.frame.fill(0);
        } else {
            cached.frame = Bitmap(above.width, above.height);
        }
        paintWindowFrame(cached.frame, window, active, textRenderer_);
        cached.painted = true;
        cached.active = active;
        cached.title = window.title();
        cached.text = textRenderer_;
    }
    const Rect top =
        Rect{frame.x, frame.y, above.width, above.height}.intersected(clip).intersected(area);
    copyRect(picture_, top.x, top.y, top.width, top.height, cached.frame, top.x - frame.x,
             top.y - frame.y, RasterOp::Copy);
    if (window.hasBorder()) {
        const int border = kBorderWidth;
        const int below = frame.y + above.height;
        // The side edges start below the kept band, which already has its own part of the border.
        // The bottom edge spans the full width and overlaps both sides in the corners, which does
        // no harm as all have one colour.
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
    // Fitting is judged against the clip alone; the changed area only decides whether there is
    // anything to draw now.
    if (band.intersected(clip) != band || shownBand.empty()) return;
    if (cached.strip.size() == Size{band.width, band.height}) {
        cached.strip.fill(0);
    } else {
        cached.strip = Bitmap(band.width, band.height);
    }
    // Painted whole at its own origin even when a part is needed; only the shown part is copied
    // into the picture.
    strip->paint(cached.strip, {0, 0, band.width, band.height});
    copyRect(picture_, shownBand.x, shownBand.y, shownBand.width, shownBand.height, cached.strip,
             shownBand.x - band.x, shownBand.y - band.y, RasterOp::Copy);
}

}  // namespace platform
