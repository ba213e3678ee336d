// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/message_target.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/frame_style.h"
#include "platform/ui/input.h"

namespace platform {

class Desktop;
class MenuStrip;
class Window;

// No desktop reaches this far; positions and pointer points are kept inside it, so no
// sum of a position, an offset and a point can overflow.
inline constexpr int kFarthestCoordinate = 1 << 20;
inline Point withinReach(Point p) {
    return {std::clamp(p.x, -kFarthestCoordinate, kFarthestCoordinate),
            std::clamp(p.y, -kFarthestCoordinate, kFarthestCoordinate)};
}

// What a window is made with. A window starts hidden.
struct WindowSetup {
    CaptionKind caption = CaptionKind::Normal;
    bool closeBox = false;
    bool border = true;  // the thin frame line around the window
    std::string title;   // CP932 bytes, like every text of the game
    Point position;      // outer top left: desktop coordinates, or the parent's client ones
    Size clientSize;
    Window* parent = nullptr;  // a child lives inside its parent's client area, clipped to it
    Window* owner = nullptr;   // an owned top-level window always stays above its owner
    // The window's paint only copies pixels it already holds elsewhere, and nothing else
    // depends on it: on a desktop whose painting waits to be looked at, it waits.
    bool paintOnlyDraws = false;
};

// A rectangle of the desktop with a frame drawn by the platform and a client area
// whose pixels the window paints into its own bitmap; the desktop composes them.
// Handlers are virtual functions; every one runs on the loop's thread from the loop,
// except onPaint, which update() may also run at once. Destroying a window drops its
// posted messages and timers and releases the capture, focus and activation it held.
class Window : public MessageTarget {
  public:
    Window(Desktop& desktop, const WindowSetup& setup);
    ~Window() override;

    Desktop& desktop() const { return desktop_; }
    Window* parent() const { return parent_; }
    Window* owner() const { return owner_; }
    const std::vector<Window*>& children() const { return children_; }  // bottom to top
    // The window itself for a top-level window, else its top-level ancestor.
    Window& topLevel();
    const Window& topLevel() const;
    // True if `other` is this window or lies below it through parents or owners.
    bool isAncestorOf(const Window& other) const;

    // Geometry. The frame rectangle is in the parent's client coordinates for a
    // child and in desktop coordinates for a top-level window.
    Rect frameRect() const {
        return {position_.x, position_.y, frameSize().width, frameSize().height};
    }
    Size frameSize() const;
    Size clientSize() const { return clientSize_; }
    Rect clientRect() const { return {0, 0, clientSize_.width, clientSize_.height}; }
    // Offset of the client area's top left from the frame's top left.
    Point clientOffset() const;
    Rect screenFrameRect() const;
    Point clientToScreen(Point p) const;
    Point screenToClient(Point p) const;
    void move(Point framePosition);
    void setClientSize(Size size);
    // A window that fills the desktop follows its size (the "maximised" main frame).
    void setFillsDesktop(bool fills);
    bool fillsDesktop() const { return fillsDesktop_; }

    CaptionKind caption() const { return caption_; }
    bool hasCloseBox() const { return closeBox_; }
    bool hasBorder() const { return border_; }
    const std::string& title() const { return title_; }  // CP932
    void setTitle(std::string cp932);

    // The band below the caption reserved for a menu bar; not owned. Null removes it.
    void setMenuStrip(MenuStrip* strip);
    MenuStrip* menuStrip() const { return menuStrip_; }
    int menuStripHeight() const;

    // Visibility and stacking. show() activates the window (a top-level one) and
    // brings it to the top; showWithoutActivation() leaves activation and stacking
    // as they are. Showing and hiding notify onShow before the change.
    void show();
    void showWithoutActivation();
    void hide();
    bool isVisible() const { return visible_; }
    // Visible itself and through all its parents.
    bool isShown() const;
    // Its painting waits until the desktop's picture is asked for.
    bool paintWaits() const;
    void activate();
    bool isActive() const;
    void raise();  // to the top among its siblings, owned windows kept above it

    // Painting. invalidate grows the update rectangle (clipped to the client area);
    // updateRect reads it without clearing; validate removes a painted part.
    // update() paints the pending rectangle at once; otherwise the loop paints it
    // when no posted or input work is pending. A hidden window keeps its rectangle.
    // A window whose paint only draws, on a desktop whose painting waits, is painted
    // only when the desktop's picture is asked for.
    void invalidate();
    void invalidate(const Rect& area);
    Rect updateRect() const { return updateRect_; }
    void validate(const Rect& area);
    void validate() { validate(clientRect()); }
    void update();
    // The client area's pixels. Writing here shows on the desktop's next picture; a
    // paint handler's drawing shows inside the area it was asked to paint.
    Bitmap& clientBitmap();
    const Bitmap& clientBitmap() const;
    // The same for writing inside `changed` alone: only that area is composed again.
    Bitmap& clientBitmap(const Rect& changed);
    // The frame (caption, title, strip) changed outside the client area.
    void redrawFrame();

    // Mouse capture: while held, every mouse event goes to this window.
    void captureMouse();
    void releaseMouse();
    bool hasCapture() const;

    void setFocus();
    bool hasFocus() const;

    void setAcceptsFiles(bool accepts) { acceptsFiles_ = accepts; }
    bool acceptsFiles() const { return acceptsFiles_; }

    // Asks the window to close, as its close box does: onCloseRequest decides, and
    // when it agrees the window is hidden (windows belong to their creators and are
    // never destroyed by the desktop).
    void requestClose();

    // Called by the desktop.
    void paintNow();

  protected:
    // Draws `area` of the client area into clientBitmap(). The area is already
    // validated when this runs; invalidating during the paint asks for another one.
    virtual void onPaint(const Rect& area) { (void)area; }
    virtual void onMouse(const MouseEvent& event) { (void)event; }
    virtual void onKey(const KeyEvent& event) { (void)event; }
    virtual void onText(const TextEvent& event) { (void)event; }
    // False refuses the close; true lets the window be hidden.
    virtual bool onCloseRequest() { return true; }
    virtual void onShow(bool showing) { (void)showing; }
    virtual void onActivate(bool active) { (void)active; }
    virtual void onFocus(bool focused) { (void)focused; }
    virtual void onCaptureLost() {}
    virtual void onFilesDropped(const std::vector<std::string>& paths) { (void)paths; }

  public:
    // While true and focused, the host delivers typed text (the input method runs).
    virtual bool wantsTextInput() const { return false; }
    // Where the input method's candidate window should go, in client coordinates.
    virtual Rect textInputArea() const { return clientRect(); }

  private:
    friend class Desktop;
    void setShown(bool visible, bool activate);

    Desktop& desktop_;
    Window* parent_;
    Window* owner_;
    std::vector<Window*> children_;
    CaptionKind caption_;
    bool closeBox_;
    bool border_;
    bool paintOnlyDraws_;
    std::string title_;
    Point position_;
    Size clientSize_;
    // Made black when first asked for, so a panel never shown holds no pixels.
    mutable Bitmap client_;
    Rect updateRect_;
    MenuStrip* menuStrip_ = nullptr;
    bool visible_ = false;
    bool fillsDesktop_ = false;
    bool acceptsFiles_ = false;
    bool painting_ = false;
};

}  // namespace platform
