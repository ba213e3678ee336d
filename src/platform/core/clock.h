// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

}  // namespace platform
