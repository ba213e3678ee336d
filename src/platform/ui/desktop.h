// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/event_loop.h"
#include "platform/core/geometry.h"
#include "platform/core/loop_hooks.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/compositor.h"
#include "platform/ui/frame_style.h"
#include "platform/ui/input.h"
#include "platform/ui/queued_input.h"

namespace platform {

class TextRenderer;
class Window;

// The shapes of the mouse pointer over the desktop.
enum class CursorKind { Arrow, Wait };

// The host window's logical area: composes the visible windows bottom to top into one
// picture, routes queued input to windows (capture, modal windows, activation on
// click, caption drags, close boxes) and tells the loop which window needs painting.
// The host feeds raw input in desktop coordinates; the desktop tracks the buttons
// and modifiers held, so every event carries a complete key state.
class Desktop final : public LoopWork {
  public:
    static constexpr Size kDefaultSize{1024, 768};
    static constexpr int kBorderWidth = 1;
    static constexpr int kCaptionHeight = 18;
    static constexpr int kToolCaptionHeight = 14;
    static constexpr Color kBackground = rgb(0, 96, 112);

    // Installs itself as the loop's input and paint work. Destroy every window first.
    explicit Desktop(EventLoop& loop, Size size = kDefaultSize);
    ~Desktop() override;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    EventLoop& loop() const { return loop_; }
    Size size() const { return size_; }
    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    // Changes the logical size (full screen, a size given on the command line);
    // windows that fill the desktop follow.
    void resize(Size size);

    static int captionHeight(CaptionKind kind);

    // Bits per pixel of the display the desktop is shown on. Our pictures are always
    // drawn in 32 bits; the host says what the screen itself shows.
    int colorDepth() const { return colorDepth_; }
    void setColorDepth(int bits) { colorDepth_ = bits; }

    // Input from the host, queued and dispatched by the loop one event per step.
    void queueMouseMove(Point desktopPoint);
    void queueMouseButton(MouseButton button, bool pressed, Point desktopPoint);
    // One notch of the wheel, up (away from the player) or down, with the pointer there.
    // It goes to the client area under the pointer, not to where a capture sends moves
    // and clicks; while a press holds the mouse, only the holder gets it.
    void queueMouseWheel(bool up, Point desktopPoint);
    void queueKey(Key key, bool pressed, bool repeat = false);
    void queueText(TextEvent text);
    void queueFileDrop(Point desktopPoint, std::vector<std::string> paths);
    // A close request for the main window (the host window's own close button). Modal
    // windows that run then end as if backed out of, and the main window gets the
    // request once they are gone.
    void queueQuitRequest();
    // Any of the above as the desktop keeps it (a journal's replay).
    void queueInput(QueuedInput event) { push(std::move(event)); }
    // Sees every input event as it is queued (a journal's recorder); empty for none.
    void setInputTap(std::function<void(const QueuedInput&)> tap) { inputTap_ = std::move(tap); }
    // Input queued and not yet dispatched, taken out to be queued again later (the
    // host's keys wait while a journal is replayed).
    std::deque<QueuedInput> takeQueuedInput() { return std::exchange(input_, {}); }
    Point mousePosition() const { return mouse_; }
    KeyState keyState() const { return keys_; }

    // The window the host's close button closes; without one it quits the loop.
    void setMainWindow(Window* window) { mainWindow_ = window; }
    Window* mainWindow() const { return mainWindow_; }

    Window* activeWindow() const { return active_; }
    Window* focusWindow() const { return focus_; }
    Window* captureWindow() const { return capture_; }
    // The modal window on top of the modal stack, if one runs.
    Window* modalWindow() const { return modal_.empty() ? nullptr : modal_.back(); }
    // Top-level windows, bottom to top (hidden ones included).
    const std::vector<Window*>& topLevelWindows() const { return topLevels_; }
    // The deepest shown window under a desktop point, and which part of it is hit.
    Window* windowAt(Point desktopPoint, FramePart* part = nullptr) const;

    // Shows `window` as modal (above everything, the only one to get input together
    // with the windows it owns) and runs the loop until `finished` answers true.
    // Posted messages and timers go on meanwhile. Hides the window afterwards and
    // gives activation back to the window active before. Answers false when the loop
    // stopped for another reason (quit, a close request, or a headless host out of
    // input).
    bool runModal(Window& window, const std::function<bool()>& finished);

    // The composed desktop picture, kept between calls: only the areas that changed
    // since the last call are composed again, into the same bitmap. Windows whose
    // painting waited are painted first.
    const Bitmap& picture();
    // The areas the last picture() call composed (disjoint), for a host that shows
    // only what changed.
    const std::vector<Rect>& composedAreas() const { return compositor_.composedAreas(); }
    // True when the picture changed since the last picture() call.
    bool changed() const { return compositor_.changed(); }
    // Everything changed (a new size, a new text renderer).
    void markChanged() { markChanged(bounds()); }
    // An area of the desktop changed.
    void markChanged(const Rect& area);

    // Called with the desktop point of a right-button release that reached a window
    // while no modal window runs and nothing held the mouse, after the window had it:
    // where the program opens its context menu.
    void setContextMenuHook(std::function<void(Point)> hook) { contextMenuHook_ = std::move(hook); }

    // The host's input method switch: called with true and the desktop rectangle for
    // the candidate window when a window wanting text gets the focus, false when none
    // has it. Called at once with the current state.
    void setTextInputHook(std::function<void(bool, Rect)> hook);
    // Tells the hook again (the focused field moved its caret).
    void refreshTextInput();

    // The pointer shown over the whole desktop; the program switches it (the wait
    // cursor while a voice clip holds the game), the host shows it.
    CursorKind cursor() const { return cursor_; }
    void setCursor(CursorKind kind);
    // The host's pointer switch: called at once with the current kind and after every
    // change.
    void setCursorHook(std::function<void(CursorKind)> hook);

    // The text renderer captions and the platform's widgets draw with; not owned.
    // Without one, captions are drawn without their titles.
    void setTextRenderer(TextRenderer* renderer);
    TextRenderer* textRenderer() const { return textRenderer_; }

    // Where nothing shows the desktop as it goes (a headless run), the windows whose
    // paint only draws are painted when the picture is asked for, not by the loop or
    // their update(): their pixels are the same then, and a run that never looks
    // saves the copying.
    void setPaintingWaits(bool waits) { paintingWaits_ = waits; }
    bool paintingWaits() const { return paintingWaits_; }

    // LoopWork
    bool dispatchInput() override;
    bool dispatchPaint() override;

  private:
    friend class Window;
    using MouseMove = queued::MouseMove;
    using MouseButtonChange = queued::MouseButtonChange;
    using MouseWheel = queued::MouseWheel;
    using KeyChange = queued::KeyChange;
    using FileDrop = queued::FileDrop;
    using QuitRequest = queued::QuitRequest;
    using InputEvent = QueuedInput;
    void push(InputEvent event);

    // Called by windows.
    void addWindow(Window& window);
    void removeWindow(Window& window);
    void raise(Window& window);
    void activate(Window* window);
    void setFocus(Window* window);
    void setCapture(Window* window);
    void windowHidden(Window& window);

    void handle(const MouseMove& e);
    void handle(const MouseButtonChange& e);
    void handle(const MouseWheel& e);
    void handle(const KeyChange& e);
    void handle(const TextEvent& e);
    void handle(const FileDrop& e);
    void handle(const QuitRequest& e);
    void sendMouse(Window& window, MouseAction action, MouseButton button, Point desktopPoint);
    // The strip measures from its band's top left: the client's left edge, below the
    // caption, whatever the border.
    void sendToMenuStrip(Window& window, MouseAction action, MouseButton button,
                         Point desktopPoint);
    bool acceptsInput(const Window& window) const;
    void keepModalsOnTop();
    void notifyTextInput();
    // What windows report: a part of the client area, the non-client parts, or the
    // whole window with its children, in desktop coordinates.
    void markClientChanged(const Window& window, const Rect& clientArea);
    void markFrameChanged(const Window& window);
    // The frames of a window and its children, whose captions look active with it.
    void markFramesChanged(const Window& window);
    void markWindowChanged(const Window& window);
    // The first shown window, parents before children and lower before higher, with
    // an area left to paint; windows whose painting waits count only when `waiting`.
    Window* nextToPaint(bool waiting) const;

    EventLoop& loop_;
    Size size_;
    int colorDepth_ = 32;
    bool paintingWaits_ = false;
    std::deque<InputEvent> input_;
    std::function<void(const QueuedInput&)> inputTap_;
    std::vector<Window*> topLevels_;
    std::vector<Window*> modal_;
    // A close request came while modal windows ran: they all end as if backed out of,
    // and the request is taken again once the last of them has gone.
    bool closingModals_ = false;
    Window* mainWindow_ = nullptr;
    Window* active_ = nullptr;
    Window* focus_ = nullptr;
    Window* capture_ = nullptr;
    Point mouse_;
    KeyState keys_ = 0;

    // A caption drag or a close-box press in progress.
    Window* dragging_ = nullptr;
    Point dragOffset_;
    Window* closePressed_ = nullptr;

    Compositor compositor_;
    std::function<void(Point)> contextMenuHook_;
    std::function<void(bool, Rect)> textInputHook_;
    std::optional<std::pair<bool, Rect>> toldTextInput_;
    CursorKind cursor_ = CursorKind::Arrow;
    std::function<void(CursorKind)> cursorHook_;
    TextRenderer* textRenderer_ = nullptr;
};

}  // namespace platform
