// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/desktop.h"

#include <algorithm>
#include <utility>

#include "platform/ui/window.h"

namespace platform {

namespace {

// True if `w` is `root` or lies inside it through parents (owners do not count:
// hiding an owner leaves its owned windows alone).
bool inSubtree(const Window& root, const Window* w) {
    for (; w; w = w->parent()) {
        if (w == &root) return true;
    }
    return false;
}

void moveToEnd(std::vector<Window*>& list, Window* w) {
    if (auto it = std::find(list.begin(), list.end(), w); it != list.end()) {
        list.erase(it);
        list.push_back(w);
    }
}

}  // namespace

Desktop::Desktop(EventLoop& loop, Size size) : loop_(loop), size_(size) {
    loop_.setWork(this);
}

Desktop::~Desktop() {
    loop_.setWork(nullptr);
}

void Desktop::resize(Size size) {
    if (size == size_) return;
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

bool Desktop::runModal(Window& window, const std::function<bool()>& finished) {
    Window* previous = active_;
    modal_.push_back(&window);
    setCapture(nullptr);
    dragging_ = nullptr;
    closePressed_ = nullptr;
    window.show();
    bool completed = false;
    loop_.runModal([&] { return (completed = finished()) || closingModals_; });
    std::erase(modal_, &window);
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
    compositor_.markChanged(area.intersected(bounds()));
}

void Desktop::markClientChanged(const Window& window, const Rect& clientArea) {
    const Point origin = window.clientToScreen({0, 0});
    markChanged(clientArea.intersected(window.clientRect()).translated(origin.x, origin.y));
}

void Desktop::markFrameChanged(const Window& window) {
    const Rect frame = window.screenFrameRect();
    const Point offset = window.clientOffset();
    const int border = window.hasBorder() ? kBorderWidth : 0;
    markChanged({frame.x, frame.y, frame.width, offset.y});
    markChanged({frame.x, frame.y, border, frame.height});
    markChanged({frame.right() - border, frame.y, border, frame.height});
    markChanged({frame.x, frame.bottom() - border, frame.width, border});
}

void Desktop::markFramesChanged(const Window& window) {
    markFrameChanged(window);
    for (const Window* child : window.children()) {
        if (child->isVisible()) markFramesChanged(*child);
    }
}

void Desktop::markWindowChanged(const Window& window) {
    markChanged(window.screenFrameRect());
}

const Bitmap& Desktop::picture() {
    while (Window* w = nextToPaint(true)) w->paintNow();
    return compositor_.compose({size_, topLevels_, active_, textRenderer_});
}

void Desktop::setTextInputHook(std::function<void(bool, Rect)> hook) {
    textInputHook_ = std::move(hook);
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
    if (cursorHook_) cursorHook_(cursor_);
}

void Desktop::setTextRenderer(TextRenderer* renderer) {
    textRenderer_ = renderer;
    markChanged();
}

Window* Desktop::nextToPaint(bool waiting) const {
    auto search = [waiting](auto& self, const std::vector<Window*>& windows) -> Window* {
        for (Window* w : windows) {
            if (!w->isVisible()) continue;
            if (!w->updateRect().empty() && (waiting || !w->paintWaits())) return w;
            if (Window* child = self(self, w->children())) return child;
        }
        return nullptr;
    };
    return search(search, topLevels_);
}

bool Desktop::dispatchPaint() {
    Window* w = nextToPaint(false);
    if (!w) return false;
    w->paintNow();
    return true;
}

void Desktop::addWindow(Window& window) {
    if (window.parent()) {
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
    if (active_ == &window) active_ = nullptr;
    if (mainWindow_ == &window) mainWindow_ = nullptr;
    std::erase(modal_, &window);

    if (Window* parent = window.parent()) {
        std::erase(parent->children_, &window);
    } else {
        std::erase(topLevels_, &window);
    }
    for (Window* child : window.children_) {
        child->parent_ = nullptr;
        child->visible_ = false;
        topLevels_.push_back(child);
    }
    window.children_.clear();
    for (Window* w : topLevels_) {
        if (w->owner_ == &window) w->owner_ = nullptr;
    }
    if (!active_) {
        for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
            if ((*it)->isVisible()) {
                activate(*it);
                break;
            }
        }
    }
    compositor_.forget(window);
    notifyTextInput();
    if (window.isVisible()) markWindowChanged(window);
}

void Desktop::raise(Window& window) {
    std::vector<Window*>& siblings = window.parent() ? window.parent()->children_ : topLevels_;
    const std::vector<Window*> before = siblings;
    if (window.parent()) {
        moveToEnd(siblings, &window);
    } else {
        // Owned windows follow their owner to the top, keeping their own order.
        moveToEnd(siblings, &window);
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
    for (Window* modal : modal_) {
        const std::vector<Window*> before = topLevels_;
        moveToEnd(topLevels_, modal);
        for (Window* w : before) {
            if (w != modal && modal->isAncestorOf(*w)) moveToEnd(topLevels_, w);
        }
    }
}

void Desktop::activate(Window* window) {
    if (window && (window->parent() || !window->isVisible())) return;
    if (window) raise(*window);
    if (window == active_) return;
    Window* old = active_;
    active_ = window;
    if (old) {
        old->onActivate(false);
        markFramesChanged(*old);
    }
    if (window) {
        window->onActivate(true);
        markFramesChanged(*window);
        if (!focus_ || !window->isAncestorOf(*focus_)) setFocus(window);
    } else {
        setFocus(nullptr);
    }
}

void Desktop::setFocus(Window* window) {
    if (window == focus_) return;
    Window* old = focus_;
    focus_ = window;
    if (old) old->onFocus(false);
    if (window) window->onFocus(true);
    notifyTextInput();
}

void Desktop::setCapture(Window* window) {
    if (window == capture_) return;
    Window* old = capture_;
    capture_ = window;
    if (old) old->onCaptureLost();
}

void Desktop::windowHidden(Window& window) {
    if (inSubtree(window, capture_)) setCapture(nullptr);
    if (inSubtree(window, dragging_)) dragging_ = nullptr;
    if (inSubtree(window, closePressed_)) closePressed_ = nullptr;
    if (active_ == &window) {
        // Activation passes to the owner, else to the highest window still shown.
        Window* next = window.owner() && window.owner()->isVisible() ? window.owner() : nullptr;
        for (auto it = topLevels_.rbegin(); !next && it != topLevels_.rend(); ++it) {
            if (*it != &window && (*it)->isVisible()) next = *it;
        }
        activate(next);
    } else if (inSubtree(window, focus_)) {
        setFocus(active_);
    }
}

void Desktop::notifyTextInput() {
    if (!textInputHook_) return;
    const bool wanted = focus_ && focus_->wantsTextInput() && focus_->isShown();
    Rect area;
    if (wanted) {
        const Rect local = focus_->textInputArea();
        const Point origin = focus_->clientToScreen({local.x, local.y});
        area = {origin.x, origin.y, local.width, local.height};
    }
    const std::pair<bool, Rect> state{wanted, area};
    if (toldTextInput_ == state) return;
    toldTextInput_ = state;
    textInputHook_(wanted, area);
}

}  // namespace platform
