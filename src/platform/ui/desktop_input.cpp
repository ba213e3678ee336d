// SPDX-License-Identifier: GPL-3.0-or-later
#include <utility>

#include "platform/ui/desktop.h"
#include "platform/ui/frame_painter.h"
#include "platform/ui/menu_strip.h"
#include "platform/ui/window.h"

// The desktop's input: events queued from the host and routed to windows.
namespace platform {

namespace {

// None maps to no bit, so a change reported for it leaves keys_ as it was.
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

// The 0 for other keys is what handle(KeyChange) tests to leave keys_ alone.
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

// Which part of its frame a window-relative point hits.
FramePart framePartAt(const Window& w, Point p) {
    const Size size = w.frameSize();
    // The far edges are exclusive: a frame 100 wide is hit at x 0 to 99, and x 100 is already
    // outside.
    if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height) return FramePart::Nowhere;
    const Point offset = w.clientOffset();
    const Rect client{offset.x, offset.y, w.clientSize().width, w.clientSize().height};
    if (client.contains(p)) return FramePart::Client;
    // Tested before the caption band, so a point that lies in both counts as the close box.
    if (closeBoxRect(w).contains(p)) return FramePart::CloseBox;
    const int border = w.hasBorder() ? Desktop::kBorderWidth : 0;
    const int caption = Desktop::captionHeight(w.caption());
    // With a border of 1 and a caption height of 18, rows 1 to 18 are caption and row 19 is the
    // first below it.
    if (p.y >= border && p.y < border + caption && p.x >= border && p.x < size.width - border)
        return FramePart::Caption;
    // The strip is whatever lies between the caption's bottom and the client's top; when the
    // client starts right there, the range is empty and nothing hits it.
    if (p.y >= border + caption && p.y < offset.y && p.x >= border && p.x < size.width - border)
        return FramePart::MenuStrip;
    return FramePart::Border;
}

}  // namespace

void Desktop::push(InputEvent event) {
    // The tap must run before the move below, which may leave the event emptied.
    if (inputTap_) inputTap_(event);
    input_.push_back(std::move(event));
}

void Desktop::queueMouseMove(Point desktopPoint) {
    // The point is adjusted before push(), so the tap sees the same point that handle() gets
    // later. queueInput() skips this step and queues its event as given.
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

Window* Desktop::windowAt(Point desktopPoint, FramePart* part) const {
    // Set up front, so a caller can read the part even when no window is found.
    if (part) *part = FramePart::Nowhere;
    // Search children top to bottom before settling on their parent's client area.
    auto search = [&](auto& self, const std::vector<Window*>& windows) -> Window* {
        // The lists run bottom to top, so walking them backwards meets the topmost window first.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            Window* w = *it;
            // Skipping a hidden window skips its children with it.
            if (!w->isVisible()) continue;
            const Rect frame = w->screenFrameRect();
            const FramePart hit =
                framePartAt(*w, {desktopPoint.x - frame.x, desktopPoint.y - frame.y});
            if (hit == FramePart::Nowhere) continue;
            if (hit == FramePart::Client) {
                // Children are searched only under their parent's client area, so a child reaching
                // past it can't be hit there.
                if (Window* child = self(self, w->children())) return child;
            }
            if (part) *part = hit;
            return w;
        }
        return nullptr;
    };
    return search(search, topLevels_);
}

bool Desktop::dispatchInput() {
    if (input_.empty()) return false;
    // The event leaves the queue before it is handled: a handler may queue more input or run a
    // modal loop that dispatches again, and neither may touch or repeat this one.
    InputEvent event = std::move(input_.front());
    input_.pop_front();
    std::visit([this](const auto& e) { handle(e); }, event);
    return true;
}

bool Desktop::acceptsInput(const Window& window) const {
    // Only the top of the modal stack decides, so a modal window opened over another shuts out the
    // lower one too.
    const Window* modal = modalWindow();
    return !modal || modal->isAncestorOf(window);
}

void Desktop::sendMouse(Window& window, MouseAction action, MouseButton button,
                        Point desktopPoint) {
    // Button and key handlers update keys_ first, so a press carries its own button's bit and a
    // release no longer does.
    window.onMouse(MouseEvent{action, button, window.screenToClient(desktopPoint), keys_});
}

void Desktop::sendToMenuStrip(Window& window, MouseAction action, MouseButton button,
                              Point desktopPoint) {
    const Point client = window.clientToScreen({0, 0});
    // The window must have a strip; callers come here only after a MenuStrip hit. With the
    // client's top at 40, a strip 20 high and the pointer at 25, y is 25 - 40 + 20 = 5.
    window.menuStrip()->mouse(MouseEvent{
        action,
        button,
        {desktopPoint.x - client.x, desktopPoint.y - client.y + window.menuStripHeight()},
        keys_});
}

void Desktop::handle(const MouseMove& e) {
    mouse_ = e.point;
    // The holder gets moves wherever the pointer is, without a hit test or a modal check.
    if (capture_) {
        sendMouse(*capture_, MouseAction::Move, MouseButton::None, e.point);
        return;
    }
    if (dragging_) {
        // Keeps the grabbed spot under the pointer: a frame at (100, 50) pressed at (110, 55) has
        // offset (10, 5), so a move to (130, 60) puts it at (120, 55).
        Point origin{e.point.x - dragOffset_.x, e.point.y - dragOffset_.y};
        if (Window* parent = dragging_->parent()) {
            // A child's position counts from its parent's client area, so the desktop point is
            // converted first.
            const Point parentClient = parent->clientToScreen({0, 0});
            origin = {origin.x - parentClient.x, origin.y - parentClient.y};
        }
        dragging_->move(origin);
        return;
    }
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
        // Done before any return below, so the held buttons stay right even when no window gets
        // the event.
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
        // Only the left release ends a drag or a close-box press; other button changes meanwhile
        // are swallowed.
        if (e.pressed || e.button != MouseButton::Left) return;
        // Both states are cleared before requestClose(), which may run a nested loop or end the
        // window; input handled then must not find the old press.
        Window* closing = closePressed_;
        dragging_ = nullptr;
        closePressed_ = nullptr;
        if (closing) {
            const Rect frame = closing->screenFrameRect();
            const Point inFrame{e.point.x - frame.x, e.point.y - frame.y};
            // Letting go outside the box cancels the close.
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
                dragging_ = w;
                const Rect frame = w->screenFrameRect();
                dragOffset_ = {e.point.x - frame.x, e.point.y - frame.y};
            }
            break;
        case FramePart::CloseBox:
            // The press is only remembered; the close is requested on release.
            if (e.pressed && e.button == MouseButton::Left) closePressed_ = w;
            break;
        case FramePart::MenuStrip:
            sendToMenuStrip(*w, action, e.button, e.point);
            break;
        case FramePart::Border:
        case FramePart::Nowhere:
            break;
    }
    // A release on a caption or border counts too, but one sent to a capture or ending inside a
    // drag has returned earlier.
    if (!e.pressed && e.button == MouseButton::Right && contextMenuHook_ && !modalWindow())
        contextMenuHook_(e.point);
}

void Desktop::handle(const MouseWheel& e) {
    mouse_ = e.point;
    // A held press (a button, an open menu) or a drag owns the mouse until it ends; a
    // turn elsewhere then goes nowhere, and the holder itself gets it as a wheel turn.
    FramePart part;
    Window* w = windowAt(e.point, &part);
    // Even the capture holder gets the turn only with the pointer over its own client area.
    if (!w || part != FramePart::Client || !acceptsInput(*w) || dragging_ || closePressed_ ||
        (capture_ && capture_ != w))
        return;
    sendMouse(*w, e.up ? MouseAction::WheelUp : MouseAction::WheelDown, MouseButton::None, e.point);
}

void Desktop::handle(const KeyChange& e) {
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
        // The search stops at the first window with a strip. If that strip declines the key,
        // owners further up aren't asked and the key goes on to the focus.
        for (Window* w = active_; w; w = w->owner()) {
            if (w->menuStrip()) {
                if (w->menuStrip()->key(event)) return;
                break;
            }
        }
    }
    // The active window stands in only when nothing has the focus, not when a modal window shuts
    // the focused one out.
    Window* target = focus_ ? focus_ : active_;
    if (target && acceptsInput(*target)) target->onKey(event);
}

void Desktop::handle(const TextEvent& e) {
    // Unlike keys, text has no fallback to the active window.
    if (focus_ && focus_->wantsTextInput() && acceptsInput(*focus_)) focus_->onText(e);
}

void Desktop::handle(const FileDrop& e) {
    // A drop on a child climbs to the nearest window taking files. That one settles it: if a modal
    // window blocks it, the drop is lost and no parent is tried.
    for (Window* w = windowAt(e.point); w; w = w->parent()) {
        if (!w->acceptsFiles()) continue;
        if (acceptsInput(*w)) w->onFilesDropped(e.paths);
        return;
    }
}

void Desktop::handle(const QuitRequest&) {
    if (modalWindow()) {
        // A flag, not a queued event, so repeated requests during modal windows merge into one.
        closingModals_ = true;
        return;
    }
    if (mainWindow_) {
        mainWindow_->requestClose();
    } else {
        loop_.quit();
    }
}

}  // namespace platform
