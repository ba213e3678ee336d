// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/loop_hooks.h"
#include "platform/ui/desktop.h"
#include "platform/ui/window.h"

namespace widget_test {

// Sleeps like a headless host: jumps the virtual clock to the next timer, and gives
// up when no timer runs, so that a modal loop with nothing left to do ends.
class VirtualTimeWaiter final : public platform::LoopWaiter {
  public:
    explicit VirtualTimeWaiter(platform::VirtualClock& clock) : clock_(clock) {}
    bool waitForWork(std::optional<platform::Millis> deadline) override {
        if (!deadline) return false;
        clock_.setNow(*deadline);
        return true;
    }

  private:
    platform::VirtualClock& clock_;
};

// Runs a test's action on a timer tick or a posted message.
class Scripted final : public platform::MessageTarget {
  public:
    using MessageTarget::MessageTarget;
    std::function<void()> action;
    int ticks = 0;
    void onTimer(platform::TimerId) override {
        ++ticks;
        if (action) std::exchange(action, nullptr)();
    }
    void onMessage(const platform::Message&) override {
        if (action) std::exchange(action, nullptr)();
    }
};

// A plain top-level window that records the keys it is given.
class KeyLog final : public platform::Window {
  public:
    KeyLog(platform::Desktop& desktop, platform::Size size = {200, 100})
        : Window(desktop, setup(size)) {}
    std::vector<platform::Key> keys;

  protected:
    void onKey(const platform::KeyEvent& e) override {
        if (e.pressed) keys.push_back(e.key);
    }

  private:
    static platform::WindowSetup setup(platform::Size size) {
        platform::WindowSetup s;
        s.position = {10, 10};
        s.clientSize = size;
        return s;
    }
};

struct TestDesktop {
    platform::VirtualClock clock;
    platform::EventLoop loop{clock};
    VirtualTimeWaiter waiter{clock};
    platform::Desktop desktop{loop};

    TestDesktop() { loop.setWaiter(&waiter); }

    void press(platform::Key key, platform::KeyState modifiers = 0) {
        using platform::Key;
        if (modifiers & platform::kCtrlKey) desktop.queueKey(Key::Ctrl, true);
        if (modifiers & platform::kShiftKey) desktop.queueKey(Key::Shift, true);
        if (modifiers & platform::kAltKey) desktop.queueKey(Key::Alt, true);
        desktop.queueKey(key, true);
        desktop.queueKey(key, false);
        if (modifiers & platform::kAltKey) desktop.queueKey(Key::Alt, false);
        if (modifiers & platform::kShiftKey) desktop.queueKey(Key::Shift, false);
        if (modifiers & platform::kCtrlKey) desktop.queueKey(Key::Ctrl, false);
    }
    void type(const std::string& utf8) { desktop.queueText({utf8, false, 0}); }
    void click(platform::Point screen) {
        desktop.queueMouseMove(screen);
        desktop.queueMouseButton(platform::MouseButton::Left, true, screen);
        desktop.queueMouseButton(platform::MouseButton::Left, false, screen);
    }
};

}  // namespace widget_test
