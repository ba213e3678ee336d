// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/headless_host.h"

#include "platform/gfx/png_writer.h"

namespace platform {

// Drives the desktop from calls instead of a real window system: the input methods put events in
// the desktop's queue, then settle() runs the loop until it is idle. This host is also the loop's
// waiter, so a loop that has to wait comes to waitForWork(), which runs the next step given to
// whenWaiting(). The two hooks keep what the desktop last reported about text input and the
// cursor.
HeadlessHost::HeadlessHost(Size desktopSize) : desktop_(loop_, desktopSize) {
    loop_.setWaiter(this);
    desktop_.setTextInputHook([this](bool active, Rect) { textInputActive_ = active; });
    desktop_.setCursorHook([this](CursorKind kind) { shownCursor_ = kind; });
}

HeadlessHost::~HeadlessHost() {
    // Cleared before the members go, so the loop holds no pointer to this host while desktop_ and
    // then loop_ are destroyed.
    loop_.setWaiter(nullptr);
}

int HeadlessHost::run() {
    loop_.runUntilIdle();
    return 0;
}

void HeadlessHost::runUntilIdle() {
    loop_.runUntilIdle();
}

void HeadlessHost::advance(Millis ms) {
    loop_.advance(clock_, ms);
}

void HeadlessHost::settle() {
    // During a waiting step a loop is already running further up the stack; it gets the queued
    // events once the step returns.
    if (!insideWait_) loop_.runUntilIdle();
}

void HeadlessHost::move(Point to) {
    desktop_.queueMouseMove(to);
    settle();
}

void HeadlessHost::press(Point at, MouseButton button) {
    desktop_.queueMouseMove(at);
    desktop_.queueMouseButton(button, true, at);
    settle();
}

void HeadlessHost::release(Point at, MouseButton button) {
    desktop_.queueMouseMove(at);
    desktop_.queueMouseButton(button, false, at);
    settle();
}

void HeadlessHost::click(Point at, MouseButton button) {
    // All three events are queued before the loop runs, whereas press() and then release() let it
    // go idle in between.
    desktop_.queueMouseMove(at);
    desktop_.queueMouseButton(button, true, at);
    desktop_.queueMouseButton(button, false, at);
    settle();
}

void HeadlessHost::wheel(Point at, bool up) {
    desktop_.queueMouseMove(at);
    desktop_.queueMouseWheel(up, at);
    settle();
}

void HeadlessHost::keyDown(Key key) {
    desktop_.queueKey(key, true);
    settle();
}

void HeadlessHost::keyUp(Key key) {
    desktop_.queueKey(key, false);
    settle();
}

void HeadlessHost::pressKey(Key key) {
    desktop_.queueKey(key, true);
    desktop_.queueKey(key, false);
    settle();
}

void HeadlessHost::type(const std::string& utf8) {
    desktop_.queueText(TextEvent{utf8, false, 0});
    settle();
}

void HeadlessHost::dropFiles(Point at, std::vector<std::string> paths) {
    desktop_.queueFileDrop(at, std::move(paths));
    settle();
}

void HeadlessHost::requestQuit() {
    desktop_.queueQuitRequest();
    settle();
}

void HeadlessHost::whenWaiting(std::function<void(HeadlessHost&)> step) {
    waitingSteps_.push_back(std::move(step));
}

bool HeadlessHost::waitForWork(std::optional<Millis>) {
    // Time stands still here: only a step the test gave can bring new work.
    if (waitingSteps_.empty()) return false;
    // Taken off the queue before it runs, so a wait reached from inside the step gets the next
    // one, not this one again.
    auto step = std::move(waitingSteps_.front());
    waitingSteps_.pop_front();
    insideWait_ = true;
    step(*this);
    insideWait_ = false;
    return true;
}

bool HeadlessHost::savePicture(const std::string& path) {
    return savePng(picture(), path);
}

}  // namespace platform
