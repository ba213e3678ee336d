// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu_strip.h"
#include "platform/ui/window.h"

namespace platform::testing {

// A window that logs its handlers and paints its client area in one colour.
class TestWindow : public Window {
  public:
    // The fill colour defaults to 0, so a test that checks handlers but not pixels can leave it
    // out.
    TestWindow(Desktop& desktop, const WindowSetup& setup, Color fill = 0)
        : Window(desktop, setup), color(fill) {}

    Color color;
    std::vector<Rect> paints;
    std::vector<MouseEvent> mice;
    std::vector<KeyEvent> keys;
    std::vector<std::string> notes;
    bool allowClose = true;

  protected:
    // The area goes into the log before it is filled, so paints holds one entry per call in call
    // order, and a test can compare the logged area with the pixels.
    void onPaint(const Rect& area) override {
        paints.push_back(area);
        clientBitmap().fillRect(area, color);
    }
    void onMouse(const MouseEvent& e) override { mice.push_back(e); }
    void onKey(const KeyEvent& e) override { keys.push_back(e); }
    // The question is noted before allowClose answers it, so a test can see that closing was asked
    // for even when the answer is no.
    bool onCloseRequest() override {
        notes.push_back("close?");
        return allowClose;
    }
    void onShow(bool showing) override { notes.push_back(showing ? "show" : "hide"); }
    void onActivate(bool active) override { notes.push_back(active ? "active" : "inactive"); }
    void onCaptureLost() override { notes.push_back("capture lost"); }
    void onFilesDropped(const std::vector<std::string>& paths) override {
        for (const auto& p : paths) notes.push_back("drop " + p);
    }
};

// Members are built in declaration order and destroyed in reverse: the loop takes the clock and
// the desktop takes the loop, so the clock has to stay first and the desktop last.
struct DesktopFixture {
    VirtualClock clock;
    EventLoop loop{clock};
    Desktop desktop{loop, {320, 240}};

    static WindowSetup setup(Point at, Size client, CaptionKind caption = CaptionKind::None,
                             bool border = false) {
        WindowSetup s;
        s.position = at;
        s.clientSize = client;
        s.caption = caption;
        s.border = border;
        return s;
    }
    // Press and release are queued at the same point, then the loop runs until idle, so the click
    // has been delivered by the time this returns.
    void click(Point p, MouseButton button = MouseButton::Left) {
        desktop.queueMouseButton(button, true, p);
        desktop.queueMouseButton(button, false, p);
        loop.runUntilIdle();
    }
};

}  // namespace platform::testing
