// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/clock.h"

namespace platform {

// Turns steady-clock readings into whole milliseconds and keeps the settable clocks from stepping
// back.
RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

Millis RealClock::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

void VirtualClock::setNow(Millis time) {
    if (time > now_) now_ = time;
}

void LatchedClock::holdAt(Millis time) {
    latched_ = std::max(latched_, time);
    // wallNow() adds this to real_: holding 500 when real_ reads 800 gives -300, so 600 is
    // answered at 900.
    offset_ = latched_ - real_.now();
}

}  // namespace platform
