// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/message.h"

namespace platform {

// Input and paint work that the event loop pulls between posted messages and
// timer ticks; the desktop provides it.
class LoopWork {
  public:
    virtual ~LoopWork() = default;
    // Handles one queued input event; false when none is queued.
    virtual bool dispatchInput() = 0;
    // Paints one window with a pending update; false when nothing needs painting.
    virtual bool dispatchPaint() = 0;
};

// How the loop sleeps when it has nothing to do; the host provides it.
class LoopWaiter {
  public:
    virtual ~LoopWaiter() = default;
    // Blocks until new work may exist (host input, a hand-over from another thread)
    // or until `deadline` on the loop's clock passes (no deadline: wait for input).
    // Answers false when no work can ever come this way (a headless host with no
    // scripted input left), so that a modal loop gives up instead of hanging.
    virtual bool waitForWork(std::optional<Millis> deadline) = 0;
    // Called from any thread after a hand-over, to cut a wait short. Must be thread-safe.
    virtual void wake() {}
};

// What a journal of the loop sees: each step before and after it runs, and each
// hand-over from another thread as the loop takes it (not those a handler hands over
// on the loop's own thread: they come again by themselves). `depth` counts the steps
// running around this one (0: the loop's top level, more inside a modal loop).
class LoopTap {
  public:
    virtual ~LoopTap() = default;
    virtual void beforeStep(int depth) = 0;
    virtual void afterStep(int depth, bool worked) = 0;
    // False drops the hand-over (a replay brings its own instead).
    virtual bool admitHandOver(std::uint64_t targetId, const Message& message) = 0;
};

}  // namespace platform
