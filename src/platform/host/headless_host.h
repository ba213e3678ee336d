// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/host/host.h"
#include "platform/ui/desktop.h"

namespace platform {

// A host with no display for tests: virtual time that moves only when told, input
// given by the test at desktop coordinates, and the desktop picture to look at or
// save. Each input call queues the event and runs the loop until it is idle.
class HeadlessHost final : public Host, private LoopWaiter {
  public:
    explicit HeadlessHost(Size desktopSize = Desktop::kDefaultSize);
    ~HeadlessHost() override;

    const Clock& clock() const override { return clock_; }
    EventLoop& loop() override { return loop_; }
    Desktop& desktop() override { return desktop_; }
    // Runs what is due and returns: nothing else can happen without the test.
    int run() override;
    void holdClockAt(Millis time) override { clock_.setNow(time); }

    void runUntilIdle();
    // Lets `ms` of virtual time pass, running every timer tick on the way.
    void advance(Millis ms);

    void move(Point to);
    void press(Point at, MouseButton button = MouseButton::Left);
    void release(Point at, MouseButton button = MouseButton::Left);
    void click(Point at, MouseButton button = MouseButton::Left);
    // The pointer moves there and the wheel turns one notch up or down.
    void wheel(Point at, bool up);
    void keyDown(Key key);
    void keyUp(Key key);
    void pressKey(Key key);  // down and up
    void type(const std::string& utf8);
    void dropFiles(Point at, std::vector<std::string> paths);
    void requestQuit();  // the host window's close button

    // What the player does when a modal loop (a message box, a file dialog) waits:
    // each wait runs the next step, whose input calls then only queue their events
    // for the modal loop. With no step left the modal loop gives up.
    void whenWaiting(std::function<void(HeadlessHost&)> step);

    // Whether the input method would be on (a field wanting text has the focus).
    bool textInputActive() const { return textInputActive_; }
    // The pointer a screen would show, as the desktop last told the host.
    CursorKind shownCursor() const { return shownCursor_; }

    const Bitmap& picture() { return desktop_.picture(); }
    // Saves the desktop picture as PNG; the same picture always gives the same bytes.
    bool savePicture(const std::string& path);

  private:
    bool waitForWork(std::optional<Millis> deadline) override;
    void settle();

    VirtualClock clock_;
    EventLoop loop_{clock_};
    Desktop desktop_;
    std::deque<std::function<void(HeadlessHost&)>> waitingSteps_;
    bool insideWait_ = false;
    bool textInputActive_ = false;
    CursorKind shownCursor_ = CursorKind::Arrow;
};

}  // namespace platform
