// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/ui/desktop.h"

namespace platform {

// What runs the program: a clock, the event loop over it and the desktop the
// windows live on, shown somewhere (a real window) or nowhere (tests).
class Host {
  public:
    virtual ~Host() = default;
    virtual const Clock& clock() const = 0;
    virtual EventLoop& loop() = 0;
    virtual Desktop& desktop() = 0;
    // Runs the loop until something calls loop().quit(); answers the exit status.
    virtual int run() = 0;
    // The loop's clock reads `time` from now on, until the host's own time goes past
    // it: how a journal's replay sets the time of each wake.
    virtual void holdClockAt(Millis time) = 0;
};

}  // namespace platform
