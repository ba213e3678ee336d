// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo_windows.h"

#include <array>

#include "platform/gfx/raster.h"
#include "platform/gfx/text_renderer.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/edit_field.h"
#include "skin.h"

namespace platform::demo {

namespace {

constexpr TimerId kBounceTimer = 1;
// In milliseconds: 1000 / 40 gives 25 steps of the ball per second.
constexpr Millis kBouncePeriod = 40;
// Shared by the button and animation panels. The three buttons are laid out for this width: the
// last ends at 200 and leaves 20 pixels, the same margin as on the left.
constexpr Size kPanelClient{220, 90};
constexpr Size kNamePanelClient{220, 46};
// Starts at 56 to leave room for the label drawn at 12, and ends at 206 within the 220 pixels of
// the client area.
constexpr Rect kNameFieldFrame{56, 12, 150, 22};
// Also the number of schemes: button i is drawn in the button colour of scheme i and selects that
// scheme.
constexpr int kButtonCount = 3;

struct Scheme {
    Color top;
    Color bottom;
    Color button;
};
constexpr std::array<Scheme, kButtonCount> kSchemes{{
    {rgb(250, 220, 230), rgb(200, 120, 150), rgb(240, 170, 190)},
    {rgb(220, 240, 250), rgb(100, 150, 200), rgb(160, 200, 235)},
    {rgb(230, 250, 210), rgb(110, 170, 90), rgb(170, 220, 140)},
}};

// `title` is CP932, like every text of the game.
WindowSetup toolSetup(Window& owner, Point at, std::string title, Size client = kPanelClient) {
    WindowSetup setup;
    setup.caption = CaptionKind::Tool;
    setup.closeBox = true;
    setup.title = std::move(title);
    setup.position = at;
    setup.clientSize = client;
    setup.owner = &owner;
    return setup;
}

WindowSetup frameSetup() {
    WindowSetup setup;
    setup.caption = CaptionKind::None;
    setup.border = false;
    return setup;
}

}  // namespace

DemoFrame::DemoFrame(Desktop& desktop, std::function<void()> onClose)
    : Window(desktop, frameSetup()), onClose_(std::move(onClose)) {
    setFillsDesktop(true);
}

void DemoFrame::onPaint(const Rect& area) {
    // A checked wallpaper in two quiet tones, 16 pixels a square.
    Bitmap& bits = clientBitmap();
    // Paints only the requested area, but takes the pattern from client coordinates, so partly
    // repainted squares line up with the rest.
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            // At (20, 5) the sum is 1 + 0, odd, which gives the darker tone; at (20, 20) it is 1 +
            // 1, even, which gives the lighter one.
            bits.setPixel(x, y, ((x / 16) + (y / 16)) % 2 ? rgb(70, 90, 110) : rgb(80, 100, 120));
        }
    }
}

// onClose_ must hold a function, since calling an empty std::function throws.
bool DemoFrame::onCloseRequest() {
    // The frame stays up either way: the program ends by leaving its loop.
    onClose_();
    return false;
}

// skin_ has the size of the client area, so onPaint can copy it with the same coordinates on both
// sides. It is drawn here so that the first paint finds it ready.
ButtonPanel::ButtonPanel(Desktop& desktop, Window& owner, Point at)
    : Window(desktop, toolSetup(owner, at, utf8ToCp932("ボタン"))),
      skin_(kPanelClient.width, kPanelClient.height) {
    redraw();
}

// The left edges are 20, 85 and 150: a step of 65 with buttons 50 wide leaves gaps of 15.
Rect ButtonPanel::buttonRect(int index) const {
    return {20 + index * 65, 30, 50, 30};
}

int ButtonPanel::buttonAt(Point p) const {
    for (int i = 0; i < kButtonCount; ++i) {
        if (buttonRect(i).contains(p)) return i;
    }
    // The same -1 stands for "no button" in pressed_.
    return -1;
}

// Builds the whole skin from scheme_, pressed_ and pressedShown_, so callers must set these first.
void ButtonPanel::redraw() {
    const Scheme& scheme = kSchemes[scheme_];
    paintPanelSkin(skin_, skin_.bounds(), scheme.top, scheme.bottom);
    for (int i = 0; i < kButtonCount; ++i) {
        paintButton(skin_, buttonRect(i), kSchemes[i].button, i == pressed_ && pressedShown_);
    }
    invalidate();
}

void ButtonPanel::onPaint(const Rect& area) {
    copyRect(clientBitmap(), area.x, area.y, area.width, area.height, skin_, area.x, area.y,
             RasterOp::Copy);
}

// Press remembers a button, Move shows it up or down, and Release takes its scheme only if the
// pointer is still on it. Pressing at (90, 40) holds button 1; dragging to (140, 40), in the gap,
// shows it up again, and releasing there leaves the scheme as it was.
void ButtonPanel::onMouse(const MouseEvent& event) {
    switch (event.action) {
        case MouseAction::Press:
            if (event.button != MouseButton::Left) return;
            // Capturing lets the panel see the release even when the pointer has left it;
            // otherwise the button would stay held.
            captureMouse();
            pressed_ = buttonAt(event.point);
            pressedShown_ = pressed_ >= 0;
            redraw();
            break;
        case MouseAction::Move:
            // An exact comparison: a move with any further key or button flag set is ignored.
            if (pressed_ < 0 || event.keys != kLeftButton) return;
            // Redraws only when the pointer crosses the button's edge, not on each move.
            if (const bool inside = buttonRect(pressed_).contains(event.point);
                inside != pressedShown_) {
                pressedShown_ = inside;
                redraw();
            }
            break;
        case MouseAction::Release:
            if (event.button != MouseButton::Left) return;
            releaseMouse();
            // Tests the button first pressed, so releasing over another one selects nothing.
            if (pressed_ >= 0 && buttonRect(pressed_).contains(event.point)) scheme_ = pressed_;
            pressed_ = -1;
            pressedShown_ = false;
            redraw();
            update();
            break;
        case MouseAction::WheelUp:
        case MouseAction::WheelDown:
            break;
    }
}

AnimationPanel::AnimationPanel(Desktop& desktop, Window& owner, Point at)
    : Window(desktop, toolSetup(owner, at, utf8ToCp932("アニメ"))) {}

// running_ holds the wish to run, while the timer runs only if the panel is shown as well. Hiding
// the panel therefore pauses the ball, and showing it again resumes it.
void AnimationPanel::setRunning(bool running) {
    running_ = running;
    updateTimer(isVisible());
}

void AnimationPanel::onShow(bool showing) {
    updateTimer(showing);
}

void AnimationPanel::updateTimer(bool shown) {
    if (running_ && shown) {
        setTimer(kBounceTimer, kBouncePeriod);
    } else {
        killTimer(kBounceTimer);
    }
}

// Moves first and then tests the limits, so a turn takes effect on the next tick. In a client area
// 220 wide, the ball turns once its centre is below 8 or at 212 and beyond.
void AnimationPanel::onTimer(TimerId) {
    constexpr int kRadius = 8;
    const Size size = clientSize();
    ball_.x += velocity_.x;
    ball_.y += velocity_.y;
    if (ball_.x < kRadius || ball_.x >= size.width - kRadius) velocity_.x = -velocity_.x;
    if (ball_.y < kRadius || ball_.y >= size.height - kRadius) velocity_.y = -velocity_.y;
    invalidate();
}

void AnimationPanel::onPaint(const Rect& area) {
    // Must equal the radius in onTimer, or the ball would turn away from the edge too early or too
    // late.
    constexpr int kRadius = 8;
    Bitmap& bits = clientBitmap();
    paintPanelSkin(bits, clientRect(), rgb(40, 40, 70), rgb(10, 10, 30));
    for (int dy = -kRadius; dy <= kRadius; ++dy) {
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            // Keeps the points within the circle: (5, 6) gives 61, at most 64, and is painted; (6,
            // 6) gives 72 and is not.
            if (dx * dx + dy * dy <= kRadius * kRadius)
                bits.setPixel(ball_.x + dx, ball_.y + dy, rgb(255, 200, 40));
        }
    }
    (void)area;  // the skin is redrawn whole: the ball moves across all of it
}

NamePanel::NamePanel(Desktop& desktop, Window& owner, Point at)
    : Window(desktop, toolSetup(owner, at, utf8ToCp932("名前"), kNamePanelClient)),
      field_(std::make_unique<EditField>(desktop, *this, kNameFieldFrame, kNameBytes)) {
    field_->show();
}

// Defaulted here, where EditField is a complete type, as unique_ptr needs to delete it.
NamePanel::~NamePanel() = default;

void NamePanel::onActivate(bool active) {
    // Typing goes to the field whenever the panel is the active window.
    if (active) field_->setFocus();
}

void NamePanel::onPaint(const Rect&) {
    Bitmap& bits = clientBitmap();
    paintPanelSkin(bits, clientRect(), rgb(245, 240, 225), rgb(215, 205, 180));
    // Without a text renderer the label is left out and the rest is still painted.
    if (TextRenderer* text = desktop().textRenderer()) {
        // The label's height follows the field's frame: 12 + 5 puts it at 17, so moving the frame
        // moves both.
        text->drawCp932(bits, 12, kNameFieldFrame.y + 5, utf8ToCp932("名前"),
                        {FontFace::ProportionalGothic, 12, 0, rgb(60, 50, 30)});
    }
}

}  // namespace platform::demo
