// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/message.h"

namespace platform {

class EventLoop;

// Anything that receives posted messages and timer ticks from an EventLoop.
// A target is known to its loop from construction to destruction; destroying it
// drops its pending messages and timers, so nothing arrives at a dead object.
class MessageTarget {
  public:
    explicit MessageTarget(EventLoop& loop);
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    EventLoop& loop() const { return loop_; }
    // A number unique for the loop's life, never reused; other threads address the
    // target by it (EventLoop::postFromAnyThread) because the object may be gone.
    std::uint64_t targetId() const { return id_; }

    // Enqueues a message to this target; it runs later, never inside the caller.
    void post(MessageId id, std::intptr_t param1 = 0, std::intptr_t param2 = 0);
    // Starts timer `id` with `period` ms, or restarts it with the new period.
    void setTimer(TimerId id, Millis period);
    // Stops timer `id` and drops its pending tick; unknown ids are ignored.
    void killTimer(TimerId id);

    // An override handles the ids it knows and passes any other to this base, which
    // tells the loop that nobody handled the message (EventLoop::unhandledMessages).
    virtual void onMessage(const Message& message);
    virtual void onTimer(TimerId id) { (void)id; }

  private:
    EventLoop& loop_;
    std::uint64_t id_;
};

}  // namespace platform
