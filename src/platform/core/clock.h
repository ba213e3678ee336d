// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>

#include "platform/core/message.h"

namespace platform {

// The one source of time: the event loop, timers and everything animated read it.
class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes backwards.
    virtual Millis now() const = 0;
};

// Wall time from the monotonic system clock, starting near 0 at construction.
class RealClock final : public Clock {
  public:
    RealClock();
    Millis now() const override;

  private:
    std::chrono::steady_clock::time_point start_;
};

// Time that moves only when told to, for the headless host and tests. Running the
// timers that fall due on the way is EventLoop::advance's job; this only keeps time.
class VirtualClock final : public Clock {
  public:
    Millis now() const override { return now_; }
    // Moves to `time`; a time in the past is ignored so that time never runs back.
    void setNow(Millis time);

  private:
    Millis now_ = 0;
};

// The real host's clock: wall time read once when the loop wakes, so that every
// handler of a burst of work reads the same time and a journal of wakes can bring the
// burst back exactly. A replay holds it at the journal's times; the wall time then
// goes on from the last of them.
class LatchedClock final : public Clock {
  public:
    Millis now() const override { return latched_; }
    // The wall time, going on from the last time held.
    Millis wallNow() const { return std::max(latched_, real_.now() + offset_); }
    // The loop woke: now() answers the wall time until the next wake.
    void latch() { latched_ = wallNow(); }
    // now() answers `time` (never earlier than before), and the wall time goes on from it.
    void holdAt(Millis time);

  private:
    RealClock real_;
    Millis offset_ = 0;
    Millis latched_ = 0;
};

}  // namespace platform
